// B5_Analyze of a full image: the store, the ball placement of every
// output and the dump file; the window's redraw routines are empty here.

#include "state/analysis.h"
#include "state/store.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace zel;

class QuietUi : public AnalysisUi
{
public:
    explicit QuietUi(bool detail)
        : m_detail(detail)
    { }
    void Memo_Add(const QString &) override { }
    bool Log_Detail_On() const override { return m_detail; }
    void Delay_Message_Display(const QString &, bool) override { }
    void Form_Enabled_Process(bool) override { }
    void X_Sleep(quint32) override { } // the settle wait is not the analysis' work
    void Process_Messages() override { }
    void Knob_Show(const QString &, int, int) override { }
    void Mic_Music_Fader_Move(int, int, const QString &, const QString &, int, bool) override { }
    void Effect_Type_List_Select(const QString &, int) override { }
    void Effect_Type_Select(bool) override { }
    void Button_Switch(const QString &, bool) override { }
    void Label_Text(const QString &, const QString &) override { }
    void Volume_Limit_Display() override { }
    void Graph_Draw_OUT_Process(int, int, const QString &) override { }
    void Mode_Change(const QString &) override { }
    int LED_Preset_Tag() const override { return 25; }
    void System_Preset_Button_Image_Change(bool) override { }

private:
    bool m_detail;
};

stDSP3716 SomeImage()
{
    std::mt19937 rng(5);
    QByteArray bytes(kImageSize, '\0');
    for (char &b : bytes)
        b = char(rng() % 128);
    stDSP3716 image {};
    ImageFromBytes(bytes, &image);
    return image;
}

void BM_B5_Analyze(benchmark::State &state)
{
    // The dump goes under the build tree (the benchmark's working folder).
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-analysis-XXXXXX"));
    ParameterStore store;
    store.P_sPath = dir.path() + u'/';
    store.P_sMain_Mode = QStringLiteral("MIC");
    store.P_sECH_REV = QStringLiteral("ECHO");
    DeviceStatus status;
    status.Status_Text = QStringLiteral("INPUT:BGM EF:ON MI:ON MU:OFF VOL(MI:10F000 20F000 EF:00F000 00F000)");
    store.Link.SetStatus(status);
    QuietUi ui(state.range(0) != 0);
    const stDSP3716 image = SomeImage();
    for (auto _ : state) {
        B5_Analyze(store, ui, image, true);
        while (store.P_tCmd_Queue.TryTake()) { }
    }
    state.SetLabel(state.range(0) ? "detail log on" : "detail log off");
}
BENCHMARK(BM_B5_Analyze)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
