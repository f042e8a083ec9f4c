// The watch that tells a window when the window manager has framed it: put
// on a platform window once, whatever else the platform window holds, and
// telling each exposure, move and resize while the window is exposed.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "platform/ui/FrameWatch.h"

// A platform window holds other objects than its watch (the toolkit hangs
// its own helpers on it): the window still gets its watch, and one only,
// however often it is shown.
TEST(FrameWatch, APlatformWindowWithOtherChildrenGetsItsWatchOnce) {
    QWindow window;
    auto* other = new QObject(&window);
    int toldFirst = 0;
    int toldSecond = 0;

    FrameWatch::watch(window, [&] { ++toldFirst; });
    FrameWatch::watch(window, [&] { ++toldSecond; });

    ASSERT_NE(FrameWatch::of(window), nullptr);
    EXPECT_NE(static_cast<QObject*>(FrameWatch::of(window)), other);
    EXPECT_EQ(window.findChildren<FrameWatch*>(Qt::FindDirectChildrenOnly).size(), 1);

    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int toldOnShow = toldFirst;
    EXPECT_GT(toldOnShow, 0);
    window.resize(400, 260);
    EXPECT_TRUE(QTest::qWaitFor([&] { return toldFirst > toldOnShow; }));
    EXPECT_EQ(toldSecond, 0);
}

// A platform window never watched has no watch, although it has children.
TEST(FrameWatch, AWindowNeverWatchedHasNone) {
    QWindow window;
    new QObject(&window);
    EXPECT_EQ(FrameWatch::of(window), nullptr);
}
