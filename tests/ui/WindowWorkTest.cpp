// Long work of a window on a worker thread: the result comes back, an error
// comes back as itself, and meanwhile the window repaints but can be neither
// used nor closed.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "platform/data/DatabaseError.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowWork.h"

namespace {

TEST(WindowWork, ResultAndErrorComeBackFromTheWorker) {
    Form window(nullptr);
    window.show();
    const Qt::HANDLE windowThread = QThread::currentThreadId();
    Qt::HANDLE workerThread = nullptr;
    const int result = runOffTheWindowThread(window, [&] {
        workerThread = QThread::currentThreadId();
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_NE(workerThread, windowThread);

    try {
        runOffTheWindowThread(window, [] { throw DatabaseError("banco fora do ar", -902); });
        FAIL() << "the error was lost";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), "banco fora do ar");
        EXPECT_EQ(error.sqlCode(), -902);
    }
    EXPECT_TRUE(window.isEnabled());
}

TEST(WindowWork, WindowIsHeldWhileTheWorkRunsAndEventsGoOn) {
    Form window(nullptr);
    auto* button = new QPushButton(QStringLiteral("Sair"), &window);
    QObject::connect(button, &QPushButton::clicked, &window, &QWidget::close);
    window.show();
    std::atomic<bool> release = false;
    bool enabledDuring = true;
    bool stillOpen = false;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        enabledDuring = window.isEnabled();
        window.close();  // refused while the work runs
        stillOpen = window.isVisible();
        release = true;
    });
    tick.start(0);
    runOffTheWindowThread(window, [&] {
        while (!release) QThread::msleep(1);
    });
    tick.stop();
    EXPECT_GE(ticks, 1);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(window.isEnabled());
    window.close();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
