// Saves a picture of a scene of the app, drawn offscreen on the manual clock:
// hokm-shell-screenshot <out.png> [Menu|GameOnline] [seconds of game time]
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <cstdio>

#include "client/platform/AppServices.h"
#include "client/platform/FrameDriver.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/SceneLoader.h"
#include "platform/MemoryPrefs.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hokm-shell-screenshot <out.png> [scene] [seconds]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    hokm::client::AppOptions options;
    options.manualClock = true;
    options.sound = false;
    hokm::client::AppBootstrap shell(options, std::make_unique<hokm::MemoryPrefs>());
    QStringList problems;
    if (!shell.Start(&problems)) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join('\n')));
        return 1;
    }
    if (argc > 2) shell.scenes().LoadScene(argv[2]);
    double seconds = argc > 3 ? std::atof(argv[3]) : 1.0;
    for (double t = 0; t < seconds; t += 0.1) {
        QCoreApplication::processEvents();
        shell.services().frameDriver().Advance(0.1);
    }
    QCoreApplication::processEvents();
    QImage image = shell.window()->grabWindow();
    if (image.isNull() || !image.save(argv[1])) {
        std::fprintf(stderr, "could not save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
