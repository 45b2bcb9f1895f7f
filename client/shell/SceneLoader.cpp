/*
 * Maps a scene name to a bundled QML file and publishes name and URL together. The latest loader
 * constructed registers itself in current_, which is how both C++ and the QML singleton reach it.
 */
#include "client/shell/SceneLoader.h"

#include <QJSEngine>

#include <QFile>

#include "platform/Log.h"

namespace hokm::client {
namespace {

const char kQmlRoot[] = "qrc:/qt/qml/Hokm/";

// QFile needs the ":/" form of a resource path, while the URL given to QML needs "qrc:/".
bool Bundled(const QString& file) { return QFile::exists(QStringLiteral(":/qt/qml/Hokm/") + file); }

}  // namespace

SceneLoader::SceneLoader(QObject* parent) : QObject(parent) { current_ = this; }

SceneLoader::~SceneLoader() {
    // A newer loader may have taken the place, and its registration must stay.
    if (current_ == this) current_ = nullptr;
}

SceneLoader* SceneLoader::create(QQmlEngine*, QJSEngine*) {
    // Otherwise the QML engine would own the singleton and delete an object that C++ keeps.
    if (current_) QJSEngine::setObjectOwnership(current_, QJSEngine::CppOwnership);
    return current_;
}

QUrl SceneLoader::SourceOf(const QString& name) {
    QString file;
    if (name == QLatin1String("Loading")) {
        file = "Loading.qml";
    } else if (name == QLatin1String("Menu")) {
        file = "MainMenu.qml";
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
    // Both fields are set before either signal, so handlers see the new scene; sceneLeft carries
    // the old name and is not sent for the first scene.
    emit sceneChanged();
    if (!left.isEmpty()) emit sceneLeft(left);
}

}  // namespace hokm::client
