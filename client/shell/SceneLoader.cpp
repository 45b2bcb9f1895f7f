#include "client/shell/SceneLoader.h"

#include <QJSEngine>

#include <QFile>

#include "platform/Log.h"
#include "client/shell/Init.h"

namespace hokm::client {
namespace {

const char kQmlRoot[] = "qrc:/qt/qml/Hokm/";

bool Bundled(const QString& file) { return QFile::exists(QStringLiteral(":/qt/qml/Hokm/") + file); }

}  // namespace

SceneLoader::SceneLoader(QObject* parent) : QObject(parent) { current_ = this; }

SceneLoader::~SceneLoader() {
    if (current_ == this) current_ = nullptr;
}

SceneLoader* SceneLoader::create(QQmlEngine*, QJSEngine*) {
    if (current_) QJSEngine::setObjectOwnership(current_, QJSEngine::CppOwnership);
    return current_;
}

QUrl SceneLoader::SourceOf(const QString& name) {
    QString file;
    if (name == QLatin1String("Menu")) {
        // The placeholder stands in until the real menu screen is bundled.
        file = Bundled("Menu.qml") ? "Menu.qml" : "MenuPlaceholder.qml";
    } else if (name == QLatin1String("GameOnline")) {
        file = "GameOnline.qml";
    }
    if (file.isEmpty() || !Bundled(file)) return {};
    return QUrl(QString::fromLatin1(kQmlRoot) + file);
}

void SceneLoader::LoadScene(const QString& name) {
    QUrl source = SourceOf(name);
    if (source.isEmpty()) {
        hokm::Log::Error(QStringLiteral("no scene is named %1").arg(name).toStdString());
        return;
    }
    QString left = scene_;
    scene_ = name;
    source_ = source;
    emit sceneChanged();
    if (!left.isEmpty()) emit sceneLeft(left);
}

void SceneLoader::StartOfflineGame() {
    Init::isOnline = false;
    Init::table = 0;
    if (Init::roundCount <= 0) Init::roundCount = 3;
    LoadScene("GameOnline");
}

}  // namespace hokm::client
