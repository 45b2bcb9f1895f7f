/*
 * Runs either the audio check's child or the game client. The client sets up Qt and logging,
 * parses its options, starts the bootstrap and enters the event loop. The exit code is the check's
 * result, the parser's code, 3 when the start fails, or the event loop's own.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <variant>

#include "client/platform/AudioBackendProbe.h"
#include "client/platform/QtLogBridge.h"
#include "client/platform/QuitOnSignal.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/AppOptionsParser.h"

int main(int argc, char* argv[]) {
    // The audio check's child: no window, only the media backend.
    if (argc == 2 && std::strcmp(argv[1], hokm::client::AudioBackendProbe::kChildArgument) == 0) {
        QCoreApplication check(argc, argv);
        return hokm::client::AudioBackendProbe::RunCheck();
    }
    hokm::client::AppBootstrap::ProcessClock();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("hokm");
    QGuiApplication::setOrganizationName("hokm");
    QGuiApplication::setApplicationDisplayName("حکم");
    hokm::client::QtLogBridge::Install();

    // Needs the application object above, which holds the arguments.
    auto parsed = hokm::client::AppOptionsParser::Parse(QGuiApplication::arguments());
    if (auto* exit = std::get_if<hokm::client::AppOptionsParser::Exit>(&parsed)) {
        // A message that ends the run with code 0 is ordinary output; the others go to the error
        // stream.
        std::fprintf(exit->code == 0 ? stdout : stderr, "%s\n", qPrintable(exit->message));
        return exit->code;
    }

    auto options = std::get<hokm::client::AppOptions>(parsed);
    // The server key may come in the environment, where other local users
    // cannot read it (a command line they can); it goes no further.
    if (options.serverKey.isEmpty()) options.serverKey = qEnvironmentVariable("HOKM_SERVER_KEY").trimmed();
    // Cleared even when the options already held a key, and before the bootstrap exists, because
    // child processes inherit the environment.
    qunsetenv("HOKM_SERVER_KEY");
    // Declared after app, so it is destroyed first, while Qt's application object still exists.
    hokm::client::AppBootstrap bootstrap(options);
    QStringList problems;
    if (!bootstrap.Start(&problems)) {
        std::fprintf(stderr, "hokm: cannot start:\n");
        for (const QString& problem : problems) std::fprintf(stderr, "  %s\n", qPrintable(problem));
        return 3;
    }
    hokm::client::QuitOnSignal quitOnSignal;
    return QGuiApplication::exec();
}
