#pragma once

// What the window benchmarks share: the main window over no device in a
// program folder of its own under the build tree, clocks that never thin a
// drag step away, a quiet view for the state analysis, a reporter that prints each figure against the anchor
// measured in the same run, and main() under Qt's offscreen platform.

#include "core/link/linkclock.h"
#include "core/link/usbtransport.h"
#include "state/analysis.h"
#include "state/nullanalysisui.h"
#include "state/store.h"
#include "ui/mainwindow/tfmain.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace zel::bench {

// A transport with nothing behind it: writes vanish, reads are empty packets.
class NoDevice : public UsbTransport
{
public:
    int Open() override { return 2; }
    void Close() override { }
    void Write(QByteArrayView) override { }
    QByteArray Read() override { return QByteArray(64, '\0'); }
};

// Moves on by `stepMs` whenever it is read, so no drag step or send is
// thinned away.
class SteppingClock : public LinkClock
{
public:
    explicit SteppingClock(qint64 stepMs)
        : m_step(stepMs)
    { }
    qint64 NowMs() override { return m_now += m_step; }
    void Sleep(quint32) override { }

private:
    qint64 m_step;
    qint64 m_now = 0;
};

// The analysis' view of a window without waits or log: the page switch goes
// to `window` when there is one.
class QuietAnalysisUi : public NullAnalysisUi
{
public:
    explicit QuietAnalysisUi(TFmain *window = nullptr)
        : m_window(window)
    { }
    void Mode_Change(MainMode mode) override
    {
        if (m_window)
            m_window->Modes().Mode_Change(mode);
    }

private:
    TFmain *m_window;
};

// A program folder under the build tree, <build>/bench-tmp/<tag>-XXXXXX/,
// made on the first call and removed at exit.
QString ProgramFolder(const char *tag);

// The main window over no device, shown with its first events run. The
// clock is the steady one unless another is given.
class BenchWindow
{
public:
    explicit BenchWindow(const char *tag, LinkClock *clock = nullptr);

    ParameterStore store;
    NoDevice usb;
    SteadyLinkClock steady;
    TFmain window;
};

// A run's wall-clock time in seconds.
double Seconds(const benchmark::BenchmarkReporter::Run &run);

// The console table, then for each run after the anchor (the first run
// whose name holds `anchor`) one line from `print`.
class AnchorReporter : public benchmark::ConsoleReporter
{
public:
    using Print = std::function<void(const Run &run, double anchorSeconds)>;
    AnchorReporter(std::string anchor, Print print);
    void ReportRuns(const std::vector<Run> &runs) override;

private:
    std::string m_anchorName;
    Print m_print;
    double m_anchor = 0;
};

// main(): Qt's offscreen platform (`platform`, unless QT_QPA_PLATFORM
// names one), the application, and every registered benchmark reported by
// `reporter` (the console's when null).
int RunBenchmarks(int argc, char **argv, benchmark::BenchmarkReporter *reporter = nullptr,
                  const char *platform = "offscreen");

} // namespace zel::bench
