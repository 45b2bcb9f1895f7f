#pragma once
// Running a whole app on the manual clock, for the screenshot tools: one
// frame of game time once the network has answered what it was asked.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "client/platform/AppServices.h"
#include "client/platform/Completion.h"
#include "client/platform/FrameDriver.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/Menu.h"

namespace hokm::client::testing {

inline void Frame(AppBootstrap& app) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (NetworkActivity::InFlight() <= 0 || waited.elapsed() > 15000) break;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::WaitForMoreEvents);
    }
    app.services().frameDriver().Advance(FrameDriver::kFrameSeconds);
}

inline bool RunUntil(AppBootstrap& app, const std::function<bool()>& done, double maxSeconds = 30) {
    for (double t = 0; !done(); t += FrameDriver::kFrameSeconds) {
        if (t >= maxSeconds) return false;
        Frame(app);
    }
    return true;
}

inline void Run(AppBootstrap& app, double seconds) {
    RunUntil(app, [] { return false; }, seconds);
}

inline Menu* MenuOf(AppBootstrap& app) {
    for (QObject* root : app.engine().rootObjects()) {
        if (auto* menu = root->findChild<Menu*>()) return menu;
    }
    return nullptr;
}

}  // namespace hokm::client::testing
