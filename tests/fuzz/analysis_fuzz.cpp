// Feeds arbitrary bytes to the preset-file reader, the image decoding of a
// received "B5" reply and the state analysis: nothing may crash, a line the
// reader accepts must decode, and every stored row must stay inside its
// value table.

#include "controls/scales.h"
#include "state/analysis.h"
#include "state/nullanalysisui.h"
#include "state/presetfile.h"
#include "state/store.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace zel;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// With the log detail on, so that the detail lines are built from the
// fuzzed input too.
class NullUi : public NullAnalysisUiOf<PresetFileUi>
{
public:
    NullUi()
        : NullAnalysisUiOf<PresetFileUi>(true)
    { }
    QString File_Dialog(const FileDialogRequest &) override { return {}; }
    bool X_Msg(const QString &, const QString &, int, int, int) override { return true; }
};

ParameterStore &Store()
{
    static ParameterStore *store = [] {
        auto *s = new ParameterStore;
        // The dumps go to a folder of their own in the build tree: the
        // tests' folder, or the fuzzing run's working folder.
        s->P_sPath = qEnvironmentVariable("ZEL_TEST_TMP", QDir::currentPath()) + QStringLiteral("/zel_analysis_fuzz/");
        s->P_eMain_Mode = MainMode::Mic;
        s->P_eECH_REV = EffectMode::Echo;
        // Whatever the image holds, the type lists are only ever told of
        // selections they have.
        s->Observers.Add([s](int item, int, const void *) {
            if (item == int(StoreItem::EffectTypes))
                Check(s->P_iEffect_Type_Revb_Sel >= 0 && s->P_iEffect_Type_Revb_Sel <= 16
                      && s->P_iEffect_Type_Echo_Sel >= 0 && s->P_iEffect_Type_Echo_Sel <= 5);
        });
        return s;
    }();
    return *store;
}

void CheckRows(const ParameterStore &s)
{
    const auto in = [](int row, const Scale &scale) { Check(scale.Valid_Row(row)); };
    for (int mic = 1; mic <= kMicCount; ++mic) {
        in(s.InChannel[mic].HpfIdx, Scales::Hpf());
        in(s.InChannel[mic].Input, Scales::InGain());
        for (int j = 0; j < kEqBandCount; ++j) {
            in(s.MicPeqBand[mic][j].FreqIdx, Scales::PeqFreq());
            in(s.MicPeqBand[mic][j].QIdx, Scales::PeqQ());
            in(s.MicGeqBand[mic][j].GainIdx, Scales::EqGain());
        }
    }
    for (int c = 1; c <= kOutputCount; ++c) {
        in(s.OutChannel[c].Volume, Scales::Vol());
        in(s.OutChannel[c].MusicR, Scales::Vol());
    }
    in(s.OutChannel[2].Lpf.FreqIdx, Scales::CenterLpf());
    in(s.OutChannel[3].Hpf.FreqIdx, Scales::OutFilter());
    for (int c = 0; c <= 5; ++c) {
        Check(s.VolLimitStart[c] >= 0 && s.VolLimitStart[c] <= 35);
        Check(s.VolLimitMax[c] >= 0 && s.VolLimitMax[c] <= 35);
    }
    Check(s.Reverb.ToneGain >= 0 && s.Reverb.ToneGain <= 48);
    Check(s.P_iEffect_Type_Revb_Sel >= 0 && s.P_iEffect_Type_Revb_Sel <= 16);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ParameterStore &s = Store();
    NullUi ui;

    // As a preset file: an accepted line always decodes.
    const PresetFileLine line = PresetLineOf(QStringLiteral("fuzz.zpr"), bytes);
    if (line.ok()) {
        const ImageDecodeResult decoded = ImageFromHex(line.line);
        Check(decoded.ok());
        B5_Analyze(s, ui, decoded.image, false);
        CheckRows(s);
    }

    // As a received reply, with the input's tail as the status text.
    s.Link.SetRecvBuffer(bytes.toByteArray());
    DeviceStatus status;
    status.Status_Text = QString::fromLatin1(bytes.last(std::min<qsizetype>(bytes.size(), 200)));
    s.Link.SetStatus(status);
    s.Link.CmdTimerTag = 1;
    TM_CMDTimer(s, ui);
    Check(s.Link.CmdTimerTag.load() == 0);

    // As a raw image.
    stDSP3716 image {};
    if (ImageFromBytes(bytes.first(std::min<qsizetype>(bytes.size(), kImageSize)), &image)) {
        B5_Analyze(s, ui, image, true);
        CheckRows(s);
    }
    while (s.P_tCmd_Queue.TryTake()) { }
    return 0;
}
