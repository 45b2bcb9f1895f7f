/*
 * Turns the text table into rows of fields and picks one language's texts out of them. LoadCSV
 * reads the file and passes its content to LoadText, which splits every line with SeparateFields,
 * keeps the rows in lines_ and has ReportMisfits log the odd ones. Lookups start from the header
 * row: ColumnOf finds the language's column there and GetLocalizedValues collects that column by
 * key. Each load replaces the rows of the one before, and without rows the lookups give -1 and an
 * empty hash.
 */
#include "client/localization/CSVLoader.h"

#include <QFile>

#include "platform/Log.h"

namespace hokm::client {
namespace {

// Includes the quotes on both sides of the comma, so a plain comma inside a text does not split
// it.
const QString kSeparator = QStringLiteral("\",\"");

void Warn(const QString& text) { hokm::Log::Warning(text.toStdString()); }

}  // namespace

bool CSVLoader::LoadCSV(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Drops the rows of an earlier load, so a failed reload does not go on serving old texts.
        lines_.clear();
        source_ = path;
        hokm::Log::Error(QStringLiteral("Localization table %1 cannot be read (%2): every text is empty")
                             .arg(path, file.errorString())
                             .toStdString());
        return false;
    }
    LoadText(QString::fromUtf8(file.readAll()), path);
    return true;
}

void CSVLoader::LoadText(const QString& text, const QString& source) {
    source_ = source;
    lines_.clear();
    // Every line feed ends a row, so a text cannot contain a real one; the carriage return of a
    // CRLF file is trimmed off in SeparateFields.
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (const QString& line : raw) lines_.append(SeparateFields(line));
    // A final line feed leaves one empty line behind: not a line of the table.
    if (lines_.size() > 1 && raw.last().trimmed().isEmpty()) lines_.removeLast();
    ReportMisfits();
}

// The line "a","b" loses its outer quotes, becomes a","b and splits into a and b. A blank line
// gives one empty field, the form ReportMisfits skips.
QStringList CSVLoader::SeparateFields(const QString& line) {
    QString cleaned = line.trimmed();
    qsizetype start = 0, end = cleaned.size();
    while (start < end && cleaned.at(start) == QLatin1Char('"')) ++start;
    while (end > start && cleaned.at(end - 1) == QLatin1Char('"')) --end;
    return cleaned.mid(start, end - start).split(kSeparator);
}

void CSVLoader::ReportMisfits() const {
    if (lines_.isEmpty()) return;
    const QStringList& header = lines_.first();
    if (header.size() < 2) {
        hokm::Log::Error(QStringLiteral("Localization table %1: the header \"%2\" names no language column "
                                        "(fields are joined by quote-comma-quote)")
                             .arg(source_, header.join(kSeparator))
                             .toStdString());
        return;
    }
    QHash<QString, qsizetype> firstLineOf;
    for (qsizetype i = 1; i < lines_.size(); ++i) {
        const QStringList& fields = lines_.at(i);
        const QString where = QStringLiteral("Localization table %1 line %2").arg(source_).arg(i + 1);
        if (fields.size() == 1 && fields.first().isEmpty()) continue;  // a blank line
        const QString key = fields.first();
        if (fields.size() < header.size()) {
            // With a header of key, x, y and a row of two fields, header.mid(2) names y as the
            // text that is lacking.
            Warn(QStringLiteral("%1 (\"%2\") has %3 of %4 fields: no %5 text (fields are joined by quote-comma-quote)")
                     .arg(where, key)
                     .arg(fields.size())
                     .arg(header.size())
                     .arg(header.mid(fields.size()).join(QStringLiteral(", "))));
        } else if (fields.size() > header.size()) {
            Warn(QStringLiteral("%1 (\"%2\") has %3 fields where the header has %4: the extra ones are not read")
                     .arg(where, key)
                     .arg(fields.size())
                     .arg(header.size()));
        }
        auto seen = firstLineOf.constFind(key);
        if (seen != firstLineOf.constEnd()) {
            Warn(QStringLiteral("%1 repeats the key \"%2\" of line %3: the first one is used")
                     .arg(where, key)
                     .arg(*seen + 1));
        } else {
            firstLineOf.insert(key, i);
        }
    }
}

int CSVLoader::ColumnOf(const QString& languageName) const {
    if (lines_.isEmpty() || languageName.isEmpty()) return -1;
    // Only the wanted name is lower-cased, so the header must spell its languages in lower case to
    // be found.
    const QString wanted = languageName.toLower();
    const QStringList& header = lines_.first();
    // Column 0 holds the keys, never a language.
    for (qsizetype column = 1; column < header.size(); ++column) {
        if (header.at(column).contains(wanted, Qt::CaseSensitive)) return static_cast<int>(column);
    }
    return -1;
}

QHash<QString, QString> CSVLoader::GetLocalizedValues(const QString& languageName) const {
    QHash<QString, QString> texts;
    const int column = ColumnOf(languageName);
    if (column < 0) return texts;
    for (const QStringList& fields : lines_) {
        // A row too short for the column is passed over before it can claim its key, so a later
        // row with the same key can still supply the text.
        if (fields.size() > column && !texts.contains(fields.first())) texts.insert(fields.first(), fields.at(column));
    }
    return texts;
}

}  // namespace hokm::client
