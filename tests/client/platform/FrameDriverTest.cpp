/*
 * Shows that coroutine waits, Qt property animations and QML animations all follow one manual game
 * clock, moved by the frame driver. Time passes only through Advance, so the tests need no real
 * waiting. The moc include at the end is required because a Q_OBJECT class is defined in this
 * source file.
 */
#include <gtest/gtest.h>

#include <QPropertyAnimation>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include "client/platform/FrameDriver.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

// QPropertyAnimation writes the angle by its property name, so the string passed to it must match.
class Dial : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal angle MEMBER angle)
public:
    qreal angle = 0;
};

// The flag is held by reference across the wait, so it must outlive the coroutine.
Task<> WaitThenMark(double seconds, bool& done) {
    co_await Wait(seconds);
    done = true;
}

class FrameDriverTest : public ::testing::Test {
protected:
    // Declared before the driver, which is built on it and must be destroyed first.
    Scheduler scheduler;
    FrameDriver driver{scheduler};
};

TEST_F(FrameDriverTest, WaitsAndPropertyAnimationsAdvanceTogether) {
    Dial dial;
    QPropertyAnimation animation(&dial, "angle");
    animation.setDuration(1000);
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    bool waited = false;
    scheduler.Spawn(WaitThenMark(1.0, waited));
    animation.start();

    driver.Advance(0.5);
    // Half of 1000 ms gives about 50; the tolerance allows for rounding to whole frames and
    // milliseconds.
    EXPECT_NEAR(dial.angle, 50.0, 2.0);
    EXPECT_FALSE(waited);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Running);

    driver.Advance(0.5);
    EXPECT_DOUBLE_EQ(dial.angle, 100.0);
    EXPECT_TRUE(waited);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
}

TEST_F(FrameDriverTest, AdvanceRunsWholeFramesOfASixtiethAndTheRemainder) {
    driver.Advance(0.1);
    // 0.1 s is six frames of 1/60 s.
    EXPECT_EQ(driver.FramesRun(), 6u);
    EXPECT_NEAR(scheduler.Now(), 0.1, 1e-9);
    driver.Advance(0.02);
    EXPECT_EQ(driver.FramesRun(), 8u);  // one full frame and the 1/300 s rest
    EXPECT_NEAR(scheduler.Now(), 0.12, 1e-9);
}

TEST(FrameDriverHandOverTest, AnAnimationRunningAcrossAClockHandOverContinuesWithoutAJump) {
    Dial dial;
    QPropertyAnimation animation(&dial, "angle");
    animation.setDuration(10000);
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    {
        // The scope destroys the first driver and its clock while the animation is still running.
        Scheduler earlier;
        FrameDriver first(earlier);
        animation.start();
        first.Advance(0.5);
    }
    Scheduler later;  // a fresh clock starting again at 0
    FrameDriver second(later);
    second.Advance(0.25);
    // 500 ms from the first clock plus 250 ms from the second, although the second clock itself
    // reads only 0.25 s.
    EXPECT_NEAR(animation.currentTime(), 750, 2);
    second.Advance(0.25);
    EXPECT_NEAR(animation.currentTime(), 1000, 2);
}

TEST_F(FrameDriverTest, QmlAnimationsInAWindowFollowTheGameClock) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Window {
            width: 100; height: 100; visible: true
            property alias boxX: box.x
            Rectangle {
                id: box; width: 10; height: 10
                NumberAnimation on x { from: 0; to: 80; duration: 2000; running: true }
            }
        })", QUrl());
    // Declared after the engine, so the window is destroyed before it.
    std::unique_ptr<QObject> window(component.create());
    ASSERT_TRUE(window) << component.errorString().toStdString();

    driver.Advance(1.0);
    // Half of the 2000 ms run covers half of the 80 pixels.
    EXPECT_NEAR(window->property("boxX").toDouble(), 40.0, 2.0);
    driver.Advance(1.0);
    EXPECT_DOUBLE_EQ(window->property("boxX").toDouble(), 80.0);
}

}  // namespace
}  // namespace hokm::client

#include "FrameDriverTest.moc"
