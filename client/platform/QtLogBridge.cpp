#include "client/platform/QtLogBridge.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <cstring>
#include <string>

#include "platform/Log.h"

namespace hokm::client {
namespace {

// Info lines show only when asked for (QT_LOGGING_RULES="hokm.info=true").
Q_LOGGING_CATEGORY(lcHokm, "hokm", QtWarningMsg)

QtMessageHandler previous = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QtLogBridge::IsHarmless(message.toUtf8().constData())) return;
    if (previous) previous(type, context, message);
}

}  // namespace

bool QtLogBridge::IsHarmless(const char* message) {
    // The window's render loop brings its own animation driver; the game
    // clock's driver was installed first and stays (see GameAnimationDriver).
    return std::strstr(message, "QUnifiedTimer: animation driver already installed") != nullptr;
}

void QtLogBridge::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    previous = qInstallMessageHandler(&Filter);
    hokm::Log::SetSink([](hokm::LogLevel level, std::string_view text) {
        QByteArray line = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
        switch (level) {
            case hokm::LogLevel::Info: qCInfo(lcHokm, "%s", line.constData()); break;
            case hokm::LogLevel::Warning: qCWarning(lcHokm, "%s", line.constData()); break;
            case hokm::LogLevel::Error: qCCritical(lcHokm, "%s", line.constData()); break;
        }
    });
}

}  // namespace hokm::client
