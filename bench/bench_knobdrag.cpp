// One knob drag step, from the mouse event to the command queued and the
// knob repainted, against the bare cost of building the same command with
// the register builder and pushing it to the queue (the anchor), in the
// same run. The clock is stepped past the 37 ms drag thinning between
// steps, so every step is taken, changes the row and sends.
#include "benchwindow.h"

#include "controls/commandsender.h"
#include "controls/registermap_rows.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QMouseEvent>

#include <cstdio>

namespace {

using namespace zel;
using namespace zel::bench;

void BM_BuildAndQueueTheCommand(benchmark::State &state)
{
    CommandQueue queue;
    int row = 10;
    for (auto _ : state) {
        row = row == 10 ? 12 : 10;
        SendCommands(queue, BuildMasterVolumeRow(MasterParam::MicVolume, row));
        while (queue.TryTake()) { }
    }
}

void BM_KnobDragStep(benchmark::State &state)
{
    // 50 ms between readings: no step is thinned away.
    SteppingClock clock(50);
    BenchWindow w("knobdrag", &clock);
    ParameterStore &store = w.store;
    auto *knob = w.window.findChild<TMultiImageButton *>(QStringLiteral("NB_UNT_MIC"));
    // Pressed at the top; the steps swing between the left and the right.
    const QPoint top(45, 2);
    const QPoint sides[] = {QPoint(2, 45), QPoint(88, 45)};
    QMouseEvent press(QEvent::MouseButtonPress, top, knob->mapToGlobal(top), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(knob, &press);
    int i = 0;
    for (auto _ : state) {
        const QPoint at = sides[i++ % 2];
        QMouseEvent move(QEvent::MouseMove, at, knob->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(knob, &move);
        knob->repaint(); // the new picture on screen
        if (!store.P_tCmd_Queue.TryTake())
            state.SkipWithError("the step sent nothing");
        while (store.P_tCmd_Queue.TryTake()) { }
    }
}

} // namespace

BENCHMARK(BM_BuildAndQueueTheCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KnobDragStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    using namespace zel::bench;
    // The drag step as a ratio of the anchor and in milliseconds.
    AnchorReporter reporter("BuildAndQueue", [](const AnchorReporter::Run &r, double anchor) {
        std::printf("knob drag step: %.3f ms (goal <= 2 ms), ratio to building and queueing the command: %.1f\n",
                    Seconds(r) * 1e3, Seconds(r) / anchor);
    });
    return RunBenchmarks(argc, argv, &reporter);
}
