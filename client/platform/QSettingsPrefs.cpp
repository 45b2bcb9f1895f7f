/*
 * Stores strings in an INI file through QSettings, percent-encoding each key first and calling
 * sync after every change. On construction the install key is read from its own file, or drawn and
 * saved there, and handed to SetProtectionKey.
 */
#include "client/platform/QSettingsPrefs.h"

#include <array>

#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

#include "platform/Log.h"

namespace hokm::client {
namespace {

constexpr char kInstallKey[] = "ProtectionKey";
constexpr int kInstallKeyBytes = 32;

}  // namespace

QSettingsPrefs::QSettingsPrefs(const QString& storePath, const QString& installKeyPath)
    : store_(storePath, QSettings::IniFormat) {
    SetProtectionKey(LoadOrCreateInstallKey(installKeyPath));
}

std::unique_ptr<QSettingsPrefs> QSettingsPrefs::ForUser() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return std::make_unique<QSettingsPrefs>(folder + "/prefs.ini", folder + "/install.ini");
}

std::string QSettingsPrefs::LoadOrCreateInstallKey(const QString& path) {
    QSettings file(path, QSettings::IniFormat);
    // A missing entry decodes to an empty array and a cut one to a shorter array, so the size test
    // below catches both and a new key is drawn.
    QByteArray key = QByteArray::fromHex(file.value(kInstallKey).toByteArray());
    if (key.size() != kInstallKeyBytes) {
        // The generator fills 32-bit values, so the 32 bytes are drawn as 8 words of 4 bytes.
        std::array<quint32, kInstallKeyBytes / 4> words;
        QRandomGenerator::system()->generate(words.begin(), words.end());
        key = QByteArray(reinterpret_cast<const char*>(words.data()), kInstallKeyBytes);
        file.setValue(kInstallKey, QString::fromLatin1(key.toHex()));
        file.sync();
        if (file.status() != QSettings::NoError)
            hokm::Log::Warning("cannot store the preferences key; protected values last only this run");
    }
    return key.toStdString();
}

QString QSettingsPrefs::StorageKey(const std::string& key) {
    // A key such as a/b becomes a%2Fb before it reaches QSettings, so it stays one entry instead
    // of entry b in group a.
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(key)));
}

bool QSettingsPrefs::HasKey(const std::string& key) const { return store_.contains(StorageKey(key)); }

std::optional<std::string> QSettingsPrefs::GetString(const std::string& key) const {
    QVariant value = store_.value(StorageKey(key));
    // An invalid variant means the key is absent, which keeps that case apart from a stored empty
    // string.
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

void QSettingsPrefs::SetString(const std::string& key, const std::string& value) {
    store_.setValue(StorageKey(key), QString::fromStdString(value));
    store_.sync();
}

void QSettingsPrefs::DeleteKey(const std::string& key) {
    store_.remove(StorageKey(key));
    store_.sync();
}

void QSettingsPrefs::DeleteAll() {
    store_.clear();
    store_.sync();
}

}  // namespace hokm::client
