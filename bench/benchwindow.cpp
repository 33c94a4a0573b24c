#include "benchwindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace zel::bench {

QString ProgramFolder(const char *tag)
{
    // One folder a tag for the whole run; the directories go at exit.
    static std::map<std::string, std::unique_ptr<QTemporaryDir>> folders;
    // `operator[]` inserts an empty pointer on a tag's first call, so each tag gets one folder and
    // later calls return the same path.
    std::unique_ptr<QTemporaryDir> &dir = folders[tag];
    if (!dir) {
        QDir().mkpath(QStringLiteral(ZEL_BENCH_TMP));
        dir = std::make_unique<QTemporaryDir>(QStringLiteral(ZEL_BENCH_TMP "/") + QString::fromLatin1(tag)
                                              + QStringLiteral("-XXXXXX"));
    }
    return dir->path() + u'/';
}

// The window takes the given clock, or else the member `steady`. The store, usb and steady members
// are declared before window, so they exist when it is built.
BenchWindow::BenchWindow(const char *tag, LinkClock *clock)
    : window(store, usb, clock ? *clock : steady, {ProgramFolder(tag), false, 1.0})
{
    window.show();
    QCoreApplication::processEvents();
}

double Seconds(const benchmark::BenchmarkReporter::Run &run)
{
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

AnchorReporter::AnchorReporter(std::string anchor, Print print)
    : m_anchorName(std::move(anchor))
    , m_print(std::move(print))
{ }

void AnchorReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
        // The anchor is fixed once, by the first run whose name contains the anchor name. Runs
        // reported before it and the anchor run itself print no line.
        if (m_anchor <= 0 && r.benchmark_name().find(m_anchorName) != std::string::npos)
            m_anchor = Seconds(r);
        else if (m_anchor > 0 && m_print)
            m_print(r, m_anchor);
    }
}

int RunBenchmarks(int argc, char **argv, benchmark::BenchmarkReporter *reporter, const char *platform)
{
    // Set before QApplication is constructed, because the platform is chosen then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zel::bench
