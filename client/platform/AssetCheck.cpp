/*
 * Runs through the bundled card designs, fonts and sounds and collects one line of text per
 * problem, so an empty list means nothing was found. Run covers every design of the library it was
 * given, while RunForStart covers only the design in use and leaves the others to
 * CheckOtherDesignsInBackground. Card checks go through CardDesignLibrary, so designs opened here
 * stay open in it for later drawing; fonts and sounds are read straight from their files.
 */
#include "client/platform/AssetCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QRawFont>
#include <QtEndian>

#include "client/platform/BundledAssets.h"
#include "client/platform/CardDesignLibrary.h"
#include "client/platform/CardSprites.h"

namespace hokm::client {
namespace {

// A PCM WAV file with a non-empty data chunk.
QString WavProblem(const QByteArray& data) {
    if (data.size() < 44 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") return "not a WAV file";
    int at = 12;
    // Walks the chunks after the 12-byte RIFF header, each an id, a little-endian length and the
    // content. A 16-byte chunk at 12 puts the next one at 12 + 8 + 16 = 36. Odd lengths are
    // followed by a pad byte, hence the length & 1.
    while (at + 8 <= data.size()) {
        QByteArray id = data.mid(at, 4);
        quint32 length = qFromLittleEndian<quint32>(data.constData() + at + 4);
        if (id == "data") return length > 0 && at + 8 + qint64(length) <= data.size() ? QString() : "sound data is cut short";
        at += 8 + int(length) + int(length & 1);
    }
    return "no sound data";
}

}  // namespace

QStringList AssetCheck::Run() const {
    return CheckCardDesigns() + CheckFonts(BundledAssets::FontPaths()) +
           CheckSounds(BundledAssets::SoundNames(), &BundledAssets::SoundPath);
}

QStringList AssetCheck::RunForStart(int designInUse) const {
    return CheckCardDesign(designInUse) + CheckFonts(BundledAssets::FontPaths()) +
           CheckSounds(BundledAssets::SoundNames(), &BundledAssets::SoundPath);
}

QStringList AssetCheck::CheckCardDesigns() const {
    QStringList problems;
    for (int design = 0; design < designs_.count(); ++design) problems += CheckCardDesign(design);
    return problems;
}

QStringList AssetCheck::CheckCardDesign(int design) const {
    QString error;
    // A design that does not open gives this single problem rather than one for each sprite.
    if (!designs_.CanOpen(design, &error)) return {QStringLiteral("Card_%1: %2").arg(design).arg(error)};
    QStringList problems;
    for (const QString& sprite : CardSprites::AllSpriteNames()) {
        if (!designs_.HasElement(design, *CardSprites::ElementId(sprite), &error))
            problems << QStringLiteral("Card_%1/%2: %3").arg(design).arg(sprite, error);
    }
    return problems;
}

std::thread AssetCheck::CheckOtherDesignsInBackground(int designInUse,
                                                      std::function<void(const QStringList&)> report) {
    // The lambda holds copies and never touches an AssetCheck or its library, so the caller's
    // objects may go away while the thread runs.
    return std::thread([designInUse, report = std::move(report)] {
        QStringList problems;
        for (int design = 0; design < BundledAssets::kCardDesignCount; ++design) {
            if (design == designInUse) continue;
            CardDesignLibrary own;  // released as soon as the design is checked
            problems += AssetCheck(own).CheckCardDesign(design);
        }
        // report is not called at all when nothing is wrong, so it cannot serve as a sign that the
        // check has ended.
        if (problems.isEmpty() || !QCoreApplication::instance()) return;
        // Queued to the application object, so report runs from that thread's event loop and not
        // on this one.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [report, problems] { report(problems); },
                                  Qt::QueuedConnection);
    });
}

QStringList AssetCheck::CheckFonts(const QStringList& paths) {
    QStringList problems;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            problems << QStringLiteral("font %1: missing").arg(path);
        } else if (!QRawFont(file.readAll(), 12).isValid()) {
            // The file opened, but Qt could not read a font from its bytes.
            problems << QStringLiteral("font %1: damaged").arg(path);
        }
    }
    return problems;
}

QStringList AssetCheck::CheckSounds(const QStringList& names, QString (*pathOf)(const QString&)) {
    QStringList problems;
    for (const QString& name : names) {
        QFile file(pathOf(name));
        if (!file.open(QIODevice::ReadOnly)) {
            problems << QStringLiteral("sound %1: missing (%2)").arg(name, file.fileName());
            continue;
        }
        QString problem = WavProblem(file.readAll());
        if (!problem.isEmpty()) problems << QStringLiteral("sound %1: %2").arg(name, problem);
    }
    return problems;
}

}  // namespace hokm::client
