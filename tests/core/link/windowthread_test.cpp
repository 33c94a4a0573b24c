// What the link does on and for the window thread: the wait that keeps
// events flowing, and the queued hand-over of interface calls.

#include "fakelink.h"

#include "core/link/linkui.h"
#include "core/link/xsleep.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

#include <thread>

namespace zel {
namespace {

TEST(XSleepTest, WaitsLongerThanAskedAndKeepsTheWindowThreadLive)
{
    QObject receiver;
    bool delivered = false;
    // The queued lambda runs only when the receiver's thread, the test's main thread, processes
    // its events.
    QMetaObject::invokeMethod(
        &receiver, [&] { delivered = true; }, Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    // Called on the main thread, so delivered being true afterwards shows the wait processed
    // pending events.
    X_Sleep(30);
    EXPECT_GT(timer.elapsed(), 30);
    EXPECT_TRUE(delivered);
}

TEST(XSleepTest, OffTheWindowThreadItIsAPlainWait)
{
    QObject receiver;
    bool delivered = false;
    QMetaObject::invokeMethod(
        &receiver, [&] { delivered = true; }, Qt::QueuedConnection);
    qint64 elapsed = 0;
    // On a second thread the wait does not touch the main thread's queue, so the posted call stays
    // pending.
    std::thread other([&] {
        QElapsedTimer timer;
        timer.start();
        X_Sleep(20);
        elapsed = timer.elapsed();
    });
    other.join();
    EXPECT_GT(elapsed, 20);
    EXPECT_FALSE(delivered); // nothing of the window thread ran
    // Processing events on the main thread now runs the pending lambda.
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
}

TEST(QueuedLinkUiTest, CallsFromAnotherThreadArriveOnTheWindowThreadInOrder)
{
    QObject window;
    test::RecordingUi target;
    QueuedLinkUi queued(target, &window);
    std::thread port([&] {
        for (int i = 0; i < 50; ++i) {
            queued.Memo_Add(QString::number(i));
            queued.Form_Enabled_Process(i % 2 == 0);
        }
        queued.Delay_Message_Display("done", false);
    });
    port.join();
    // The worker has finished, but nothing ran yet because the main thread has not processed
    // events.
    EXPECT_TRUE(target.Log().isEmpty()); // nothing runs off the window thread
    QCoreApplication::processEvents();
    QStringList expected;
    for (int i = 0; i < 50; ++i)
        expected.append(QString::number(i));
    // Log holds only the Memo_Add texts, in the order they were posted from the worker.
    EXPECT_EQ(target.Log(), expected);
    EXPECT_EQ(target.Calls().size(), 51);
    // The Delay_Message_Display call with false is the last entry recorded.
    EXPECT_EQ(target.Calls().constLast(), "DELAY HIDE");
}

TEST(QueuedLinkUiTest, CallsAfterTheWindowIsGoneAreDropped)
{
    test::RecordingUi target;
    auto window = std::make_unique<QObject>();
    QueuedLinkUi queued(target, window.get());
    queued.Memo_Add("before");
    // The window goes before any event processing; the Log staying empty shows that the call
    // queued while the window existed is dropped too.
    window.reset();
    queued.Memo_Add("after");
    QCoreApplication::processEvents();
    EXPECT_TRUE(target.Log().isEmpty());
}

} // namespace
} // namespace zel
