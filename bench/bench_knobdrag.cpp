// One knob drag step, from the mouse event to the command queued and the
// knob repainted, against the bare cost of building the same command with
// the register builder and pushing it to the queue (the anchor), in the
// same run. The clock is stepped past the 37 ms drag thinning between
// steps, so every step is taken, changes the row and sends.
#include "controls/commandsender.h"
#include "controls/registermap_rows.h"
#include "core/link/linkclock.h"
#include "core/link/usbtransport.h"
#include "state/store.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace zel;

class NoDevice : public UsbTransport
{
public:
    int Open() override { return 2; }
    void Close() override { }
    void Write(QByteArrayView) override { }
    QByteArray Read() override { return QByteArray(64, '\0'); }
};

// Moves on by 50 ms whenever it is asked, so no step is thinned away.
class SteppingClock : public LinkClock
{
public:
    qint64 NowMs() override { return m_now += 50; }
    void Sleep(quint32) override { }

private:
    qint64 m_now = 0;
};

QString Folder()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-knob-XXXXXX"));
    return dir.path() + u'/';
}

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
    ParameterStore store;
    NoDevice usb;
    SteppingClock clock;
    TFmain window(store, usb, clock, {Folder(), false, 1.0});
    window.show();
    QCoreApplication::processEvents();
    auto *knob = window.findChild<TMultiImageButton *>(QStringLiteral("NB_UNT_MIC"));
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

// Prints the drag step as a ratio of the anchor and in milliseconds.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const double ns = r.GetAdjustedRealTime() * 1000.0; // reported in microseconds
            if (r.benchmark_name().find("BuildAndQueue") != std::string::npos) {
                m_anchor = ns;
            } else if (m_anchor > 0) {
                std::printf("knob drag step: %.3f ms (goal <= 2 ms), ratio to building and queueing the "
                            "command: %.1f\n",
                            ns / 1e6, ns / m_anchor);
            }
        }
    }

private:
    double m_anchor = 0;
};

} // namespace

BENCHMARK(BM_BuildAndQueueTheCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KnobDragStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
