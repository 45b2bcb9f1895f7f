// Plays into an offline game on the real window system and saves the window
// as a PNG: hokm-table-screenshot [out.png] [moment] [seconds], the moment being the
// number of cards on the table mid-trick (default 2), "hokm" (the user's
// hokm choice, seeded so the user is hakem), "end" (the end panel), "side"
// (the side menu open mid-trick) or "exit" (its exit confirmation), and
// seconds the game time to let pass after it (default 0.6); a fourth
// argument WxH resizes the window first.
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <cstdio>

#include "TableDriver.h"
#include "client/shell/AppBootstrap.h"
#include "client/table/CardContainer.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "client/table/UIManager.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "rules/GameManager.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? argv[1] : "/tmp/hokm-table.png";
    const QString moment = argc > 2 ? argv[2] : "2";
    const bool sideMenu = moment == "side" || moment == "exit";
    const int wanted = sideMenu ? 2 : moment.toInt();
    hokm::client::AppOptions options;
    options.offline = true;
    options.manualClock = true;
    options.sound = false;
    if (moment == "hokm") {
        // The first hakem is the first draw: choose a seed that makes it the user.
        std::uint64_t seed = 1;
        for (;; ++seed) {
            hokm::UniformRandom::Seed(seed);
            if (hokm::UniformRandom::Range(0, 4) == 0) break;
        }
        hokm::UniformRandom::Seed(seed);
    }
    hokm::client::AppBootstrap bootstrap(options, std::make_unique<hokm::MemoryPrefs>());
    QStringList problems;
    if (!bootstrap.Start(&problems)) {
        std::fprintf(stderr, "cannot start: %s\n", qPrintable(problems.join("; ")));
        return 1;
    }
    if (argc > 4) {
        const QStringList size = QString(argv[4]).split('x');
        if (size.size() == 2) bootstrap.window()->resize(size[0].toInt(), size[1].toInt());
    }
    hokm::client::TableDriver driver(bootstrap);
    for (int steps = 0; steps < 5000 && driver.failure.isEmpty(); ++steps) {
        hokm::client::UIManager* ui = driver.ui();
        if (ui && moment == "hokm" && ui->panels()->hokmSelectionPanel()) break;
        const bool inTrick = driver.game() && (driver.game()->currentState == hokm::GameState::Playing ||
                                                driver.game()->currentState == hokm::GameState::EvaluatingTrick);
        if (ui && wanted > 0 && inTrick && ui->tableCards()->trickHolder().count() >= wanted) {
            break;
        }
        if (!driver.Step()) break;
    }
    driver.Advance(argc > 3 ? std::atof(argv[3]) : 0.6);
    if (sideMenu) driver.ClickItem("sideMenuButton");
    if (moment == "exit") driver.ClickItem("exitButton");
    driver.Advance(0.3);
    QImage shot = bootstrap.window()->grabWindow();
    if (!shot.save(out)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(out));
        return 1;
    }
    std::printf("saved %s (%dx%d)%s\n", qPrintable(out), shot.width(), shot.height(),
                driver.failure.isEmpty() ? "" : qPrintable(" after: " + driver.failure));
    return 0;
}
