#pragma once
// Swaps the window's root screen: "Loading" (the start-up), "Menu" and
// "GameOnline". Main.qml's one Loader shows currentSource.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace hokm::client {

class SceneLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentScene READ currentScene NOTIFY sceneChanged)
    Q_PROPERTY(QUrl currentSource READ currentSource NOTIFY sceneChanged)
public:
    // No default constructor: QML would build its own instead of calling create().
    explicit SceneLoader(QObject* parent);
    ~SceneLoader() override;

    // QML's singleton: the running app's loader, kept by C++ (none without one).
    static SceneLoader* create(QQmlEngine*, QJSEngine*);
    // The running app's loader, or none.
    static SceneLoader* instance() { return current_; }

    QString currentScene() const { return scene_; }
    QUrl currentSource() const { return source_; }

    // Unknown names are logged and ignored.
    Q_INVOKABLE void LoadScene(const QString& name);

    // The screen file of a scene, or an empty URL.
    static QUrl SourceOf(const QString& name);

signals:
    void sceneChanged();
    void sceneLeft(const QString& name);

private:
    static inline SceneLoader* current_ = nullptr;
    QString scene_;
    QUrl source_;
};

}  // namespace hokm::client
