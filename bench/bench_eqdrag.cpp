// One step of a ball drag on the EQ graph: the mouse event on the ball, the
// graph-move drain that snaps it, stores it and queues its "A3" command,
// and the repaint of everything the step changed (graph, ball, fader,
// labels, LED), painted synchronously as the window would on its next
// update. Anchors in the same run: building and queueing the same "A3"
// command alone, and evaluating the bare curve of the fifteen bands and two
// filters. Goal: a step within 2 ms.
#include "benchwindow.h"
#include "controls/commandsender.h"
#include "controls/registermap_rows.h"
#include "eq/graphaxes.h"
#include "sections/eqedit.h"
#include "state/eqgraph.h"
#include "state/eqtables.h"
#include "state/store.h"
#include "ui/controls/curvegraph.h"
#include "ui/mainwindow/eqpage.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <benchmark/benchmark.h>

namespace {

using namespace zel;

void Shape(ParameterStore &store)
{
    SetStartValues(store);
    EQ_Reset(store, u"ALL", 0);
    store.P_eMain_Mode = MainMode::Mic;
    store.P_iMIC_Sel_No = 1;
    store.P_ePEQ_GEQ = EqMode::Parametric;
    for (int b = 0; b < kEqBandCount; ++b)
        store.MicPeqBand[1][b].Gain = float((b % 5) * 2 - 4);
    store.GraphHpf = {80.0F, kGraphFilterQ, kGraphSampleRate, 0};
    store.GraphLpf = {12000.0F, kGraphFilterQ, kGraphSampleRate, kFilterLowPass};
}

void BM_A3CommandAlone(benchmark::State &state)
{
    CommandQueue queue;
    const InputTarget target = InputTarget::Microphones(true, 1);
    int gain = 30;
    for (auto _ : state) {
        gain = gain == 30 ? 34 : 30;
        SendCommands(queue, BuildInputEqBandRows(target, EqMode::Parametric, 3, gain, 113, 10));
        benchmark::DoNotOptimize(queue.TryTake());
    }
}

void BM_BareCurve(benchmark::State &state)
{
    ParameterStore store;
    Shape(store);
    std::array<int, kEqGraphWidth> rows;
    for (auto _ : state) {
        MicMusicCurveRows(store, kAxisColumnOffset, rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

void Send(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *w)
        : m_widget(w)
    {
        w->installEventFilter(this);
    }
    ~PaintCounter() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    qint64 Count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    qint64 m_count = 0;
};

void BM_BallDragStep(benchmark::State &state)
{
    // Every reading is 30 ms after the last: no drag step is thinned away.
    bench::SteppingClock clock(30);
    bench::BenchWindow w("eqdrag", &clock);
    ParameterStore &store = w.store;
    TFmain &window = w.window;
    Shape(store);
    window.Eq().ShowAll();
    QWidget *page = window.findChild<QWidget *>(QStringLiteral("PN_MIC"));
    auto *ball = window.findChild<TMultiImageButton *>(QStringLiteral("BT_MIC_BAL_04"));
    Send(ball, QEvent::MouseButtonPress, ball->rect().center(), Qt::LeftButton, Qt::LeftButton);
    // Two spots a few dB apart: every step changes the band.
    const QPoint spots[] = {{554, 116}, {554, 160}};
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const PaintCounter graphPaints(window.Eq().Graph());
    int i = 0;
    qint64 commands = 0;
    for (auto _ : state) {
        Send(ball, QEvent::MouseMove, ball->mapFrom(page, spots[i++ % 2]), Qt::NoButton, Qt::LeftButton);
        window.Eq().TM_GRPTimer();
        while (store.P_tCmd_Queue.TryTake())
            ++commands;
        // The window's pending update, now: it paints what the step
        // changed into the back buffer and flushes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    Send(ball, QEvent::MouseButtonRelease, ball->rect().center(), Qt::LeftButton, Qt::NoButton);
    // Every step must have repainted the graph, or the figure is not a step.
    if (graphPaints.Count() < state.iterations())
        state.SkipWithError("a drag step left the graph unpainted");
    state.counters["commands_per_step"] = double(commands) / double(state.iterations());
    state.counters["graph_paints_per_step"] = double(graphPaints.Count()) / double(state.iterations());
}

// Prints each figure as a ratio of the anchors and in milliseconds.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const double unit = r.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0;
            const double ns = r.GetAdjustedRealTime() * unit;
            const std::string name = r.benchmark_name();
            if (name.find("A3CommandAlone") != std::string::npos)
                m_command = ns;
            else if (name.find("BareCurve") != std::string::npos)
                m_curve = ns;
            else if (m_command > 0 && m_curve > 0)
                // CPU time beside it: on a shared machine the wall clock
                // also counts the other processes.
                std::printf("ball drag step: %.3f ms (CPU %.3f ms; goal <= 2 ms); ratio to the A3 command alone: "
                            "%.1f, to the bare curve: %.2f\n",
                            ns / 1e6, r.GetAdjustedCPUTime() * unit / 1e6, ns / m_command, ns / m_curve);
        }
    }

private:
    double m_command = 0;
    double m_curve = 0;
};

} // namespace

BENCHMARK(BM_A3CommandAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCurve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BallDragStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    RatioReporter reporter;
    return zel::bench::RunBenchmarks(argc, argv, &reporter);
}
