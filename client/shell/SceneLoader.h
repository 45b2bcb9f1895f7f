#pragma once
// Swaps the window's root screen: "Menu" and "GameOnline". Main.qml's one
// Loader shows currentSource.

#include <QObject>
#include <QString>
#include <QUrl>

namespace hokm::client {

class SceneLoader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentScene READ currentScene NOTIFY sceneChanged)
    Q_PROPERTY(QUrl currentSource READ currentSource NOTIFY sceneChanged)
public:
    explicit SceneLoader(QObject* parent = nullptr);

    QString currentScene() const { return scene_; }
    QUrl currentSource() const { return source_; }

    // Unknown names are logged and ignored.
    Q_INVOKABLE void LoadScene(const QString& name);
    // The menu's offline button: an offline game of the chosen length (3 when
    // none was chosen yet).
    Q_INVOKABLE void StartOfflineGame();

    // The screen file of a scene, or an empty URL.
    static QUrl SourceOf(const QString& name);

signals:
    void sceneChanged();
    void sceneLeft(const QString& name);

private:
    QString scene_;
    QUrl source_;
};

}  // namespace hokm::client
