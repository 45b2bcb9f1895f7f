#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include "client/table/RegisterTableTypes.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    hokm::client::RegisterTableTypes();
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Hokm/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    return app.exec();
}
