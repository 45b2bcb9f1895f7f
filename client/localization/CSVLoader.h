#pragma once
// Reads the text table "Localization": one line per key, fields joined by
// quote-comma-quote, line 0 the header, column 0 the keys and one column per
// language. Lines that do not fit the header are logged by number; they are
// still read as far as they go.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace hokm::client {

class CSVLoader {
public:
    static constexpr const char* kResourcePath = ":/localization/Localization.csv";

    // Reads and splits the table; false (and logged) when it cannot be read,
    // which leaves the table empty.
    bool LoadCSV(const QString& path = QString::fromLatin1(kResourcePath));
    // Splits a table held in memory; `source` names it in log lines.
    void LoadText(const QString& text, const QString& source);

    // One line's fields, after trimming white space and the outer quotes.
    static QStringList SeparateFields(const QString& line);

    // The column of the first header field holding the lower-cased name, or -1.
    int ColumnOf(const QString& languageName) const;
    // Key to text in that language's column; the first line of a key wins.
    // Empty when the table has no such column.
    QHash<QString, QString> GetLocalizedValues(const QString& languageName) const;

    const QString& source() const { return source_; }
    bool empty() const { return lines_.isEmpty(); }

private:
    void ReportMisfits() const;

    QList<QStringList> lines_;
    QString source_;
};

}  // namespace hokm::client
