/*
 * Turns the argument list into AppOptions, or into an exit code with a message, without printing
 * or quitting itself. The syntax is checked first, then help, stray arguments and repeated
 * options, and last each value and the combinations allowed. The first problem found ends the
 * parse, so the caller gets either a complete set of options or a single complaint.
 */
#include "client/shell/AppOptionsParser.h"

#include <QCommandLineParser>

#include "client/server/ClientSettings.h"

namespace hokm::client {
namespace {

// Not 0, so the caller sends the message to stderr.
constexpr int kUsageError = 2;

}  // namespace

std::variant<AppOptions, AppOptionsParser::Exit> AppOptionsParser::Parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Hokm, the Persian trick-taking card game.");
    // Makes "-offline" mean "--offline" instead of a row of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QCommandLineOption help({"h", "help"}, "Show this help.");
    QCommandLineOption offline("offline", "Open straight into an offline game against three computer players (no server).");
    QCommandLineOption rounds("rounds", "With --offline: rounds a team must win, 3, 5 or 7 (default 3).", "count", "3");
    QCommandLineOption level("level",
                             "With --offline: the computer players' level, easy, normal or hard "
                             "(default: the one last chosen in the offline options, else normal).",
                             "level");
    QCommandLineOption stats("stats", "Print start-up time, CPU per frame and memory after a game and on quit.");
    QCommandLineOption server("server", "The game server to connect to (default: the settings file).", "host:port");
    QCommandLineOption serverKey("server-key", "The game server's key (default: the settings file).", "key");
    QCommandLineOption playOnline("play-online", "Open straight into matchmaking at stake 1, 2, 3 or 4.", "stake");
    QCommandLineOption autoplay("autoplay",
                                "The computer strategy plays the user's hokm and cards; online, matchmaking "
                                "starts again after each game.");
    parser.addOption(help);
    parser.addOption(server);
    parser.addOption(serverKey);
    parser.addOption(offline);
    parser.addOption(rounds);
    parser.addOption(level);
    parser.addOption(stats);
    parser.addOption(playOnline);
    parser.addOption(autoplay);

    // Falls back to "hokm" when the list is empty.
    QString program = arguments.value(0, "hokm");
    auto refuse = [&](const QString& why) {
        // Both places are filled in one call, so a "%2" typed by the user inside the reason is
        // left as it is.
        return Exit{kUsageError, QStringLiteral("hokm: %1\nTry '%2 --help'.").arg(why, program)};
    };
    // Unlike process(), parse() only reports an error and leaves the exit to the caller.
    if (!parser.parse(arguments)) return refuse(parser.errorText());
    // Answered before the values are checked, so "--help --rounds 4" still shows the help.
    if (parser.isSet(help)) return Exit{0, parser.helpText()};
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    // Qt would quietly take the last of several values. Plain switches are not listed, as
    // repeating them changes nothing.
    for (const auto* once : {&rounds, &level, &server, &serverKey, &playOnline}) {
        if (parser.values(*once).size() > 1)
            return refuse(QStringLiteral("--%1 is given more than once").arg(once->names().first()));
    }

    AppOptions options;
    options.offline = parser.isSet(offline);
    options.stats = parser.isSet(stats);
    // The default "3" does not count as set, so a run without --rounds passes here and keeps the 3
    // from AppOptions.
    if (parser.isSet(rounds)) {
        if (!options.offline) return refuse("--rounds goes with --offline");
        QString text = parser.value(rounds);
        // Compared as text, so "03" is refused although toInt would read it as 3.
        if (text != "3" && text != "5" && text != "7")
            return refuse(QStringLiteral("--rounds must be 3, 5 or 7, not '%1'").arg(text));
        options.rounds = text.toInt();
    }
    options.autoplay = parser.isSet(autoplay);
    if (parser.isSet(playOnline)) {
        // One opens a game without a server, the other needs a server to find opponents.
        if (options.offline) return refuse("--play-online and --offline cannot go together");
        const QString text = parser.value(playOnline);
        if (text != "1" && text != "2" && text != "3" && text != "4")
            return refuse(QStringLiteral("--play-online takes a stake 1, 2, 3 or 4, not '%1'").arg(text));
        options.playOnline = text.toInt();
    }
    if (parser.isSet(level)) {
        if (!options.offline) return refuse("--level goes with --offline");
        QString text = parser.value(level);
        // An unknown word gives an empty level, which must be refused here: later it would mean
        // the stored level.
        options.level = ParseBotLevel(text.toStdString());
        if (!options.level) return refuse(QStringLiteral("--level must be easy, normal or hard, not '%1'").arg(text));
    }
    if (parser.isSet(server)) {
        QString error;
        if (!ClientSettings::ParseServerAddress(parser.value(server), &options.serverHost, &options.serverPort, &error))
            return refuse(error);
    }
    if (parser.isSet(serverKey)) {
        options.serverKey = parser.value(serverKey).trimmed();
        // An empty key means "use the settings file" further on, so a blank one would otherwise be
        // ignored without a word.
        if (options.serverKey.isEmpty()) return refuse("--server-key must not be empty");
    }
    return options;
}

}  // namespace hokm::client
