// GoogleTest entry point for client tests: a QGuiApplication on the
// offscreen platform, so Qt Quick, fonts and images work without a display.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStandardPaths>

#include "client/platform/GameAnimationDriver.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Settings and data files of the code under test go to a test folder,
    // never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Before any window, as in the app: animations run on the game clock.
    hokm::client::GameAnimationDriver::InstallForApp();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
