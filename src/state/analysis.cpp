/*
 * Fills the parameter store from one decoded DSP image and hands the editor back afterwards.
 * TM_CMDTimer claims the port thread's tag, decodes the hex digits that follow the reply header,
 * and passes a good image to B5_Analyze. B5_Analyze writes a dump, runs the mapping steps in a
 * fixed order, reads the mute, source and volume-limit words from the device status text, redraws
 * the current page and queues the microphone-mode command. StateLoading stays set for the whole
 * run and is cleared even after an exception, before the settle wait and the re-enabling of the
 * panels.
 */
#include "state/analysis.h"

#include "core/frame.h"
#include "core/systemcommand.h"
#include "state/analysis_p.h"
#include "state/eqtables.h"
#include "state/presetpage.h"

#include <QDir>
#include <QSaveFile>

#include <exception>

namespace zel {

namespace {

using analysis::Run;

constexpr qsizetype kImageOffset = 7; // after '#', four length digits and "B5"
constexpr int kAllOutputs = 6;

struct LimitKey
{
    const char *key;
    int c;
};
// Keys as they appear in the status text's VOL( field; c is the channel index of VolLimitStart and
// VolLimitMax.
constexpr LimitKey kLimitKeys[] = {{"MI:", 0}, {"EF:", 1}, {"MU:", 2}, {"CE:", 3}, {"SB:", 4}, {"SU:", 5}};
constexpr int kLimitCodeLength = 6;
// After each key come the start code, one separator character and the maximum code: 6 + 1 + 6 = 13
// characters.
constexpr int kLimitFieldLength = 2 * kLimitCodeLength + 1; // start, separator, maximum
// A code that matches no row falls back to this row, which stores 0: 0 dB for the start and no
// limit for the maximum.
constexpr int kVolLastRow = kVolRowZeroDb;

void WriteDump(const QString &fileName, const stDSP3716 &image)
{
    // Whole or not at all; a failure is of no consequence to the load.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    // When the file cannot be opened, the dump is skipped and the analysis goes on; QSaveFile
    // replaces the old dump only on commit.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(ImageBytes(image));
    file.commit();
}

void SystemModes(const Run &r)
{
    const stSystem &sys = r.b.System;
    r.s.P_bMIC_ALL_Mode_Yn = sys.MicEachOrAll == 1;
    // The store's microphone arrays count from 1, the image's from 0.
    for (int i = 1; i <= kMicCount; ++i)
        r.s.P_aMIC_PEQ_GEQ_SEL[i] = sys.MicEQMode[i - 1] == 1 ? EqMode::Graphic : EqMode::Parametric;
    r.s.P_eMSC_PEQ_GEQ = sys.MusicEQMode == 1 ? EqMode::Graphic : EqMode::Parametric;
    r.Detail(QStringLiteral("tB5.System.MicEachOrAll [") + analysis::Hex(sys.MicEachOrAll) + u']');
    r.s.Observers.Notify(StoreItem::EqModes);
}

void StatusSwitches(const Run &r, const QString &status)
{
    r.s.MusicSourceBgm = status.contains(u"INPUT:BGM");
    // A mute key lights unless the status says its mute is off.
    r.s.MuteEffect = !status.contains(u"EF:OFF");
    r.s.MuteMic = !status.contains(u"MI:OFF");
    r.s.MuteMusic = !status.contains(u"MU:OFF");
    r.s.Observers.Notify(StoreItem::StatusSwitches);
}

int LimitRow(QStringView code)
{
    // -1 covers unknown, empty and cut-short codes alike.
    const int row = Code_Index_Text(Scales::Vol().Val_Column(), Scales::Vol().Last(), code);
    return row < 0 ? kVolLastRow : row;
}

void VolumeLimits(const Run &r, const QString &status)
{
    const qsizetype open = status.indexOf(u"VOL(");
    // Without a VOL( field the stored limits stay as they were and no VolumeLimits notice is sent.
    if (open < 0)
        return;
    const qsizetype close = status.indexOf(u')', open);
    // Without a closing bracket the field runs to the end of the text.
    const QString field = close < 0 ? status.mid(open) : status.mid(open, close - open + 1);
    r.ui.Memo_Add(QStringLiteral("SYS VOL : ") + field);
    for (const LimitKey &k : kLimitKeys) {
        const qsizetype at = field.indexOf(QLatin1StringView(k.key));
        if (at < 0)
            continue;
        // A field cut short yields short codes, which match no row.
        const QStringView after
            = QStringView(field).sliced(at + 3).first(std::min<qsizetype>(kLimitFieldLength, field.size() - at - 3));
        const QStringView start = after.first(std::min<qsizetype>(kLimitCodeLength, after.size()));
        const QStringView max
            = after.size() > kLimitCodeLength + 1 ? after.sliced(kLimitCodeLength + 1) : QStringView();
        // The store keeps the distance from the last row, so the zero-dB row is stored as 0.
        r.s.VolLimitStart[k.c] = kVolLastRow - LimitRow(start);
        r.s.VolLimitMax[k.c] = kVolLastRow - LimitRow(max);
    }
    r.s.Observers.Notify(StoreItem::VolumeLimits);
}

void Redraw(const Run &r)
{
    r.ui.Delay_Message_Display(QString(), false);
    r.s.P_iMIC_Sel_No = 1;
    Out_Ball_Init(r.s, kAllOutputs, true);
    r.s.Observers.Notify(StoreItem::EqBands);
    r.s.Observers.Notify(StoreItem::Outputs);
    r.ui.Mode_Change(r.s.P_eMain_Mode);
    // The preset page shown is the one that holds the preset named on the LED.
    r.s.P_iPreset_Sel_Page = Preset_Page_Of(r.s.LedPresetTag);
    r.s.Observers.Notify(StoreItem::Presets);
}

void MicMode(const Run &r)
{
    r.s.P_iMIC_Sel_No = 1;
    r.s.Observers.Notify(StoreItem::MicMode);
    // Sent after the selection is reset to microphone 1, from the mode SystemModes has just
    // stored.
    systemcommand::Push(r.s.P_tCmd_Queue, systemcommand::MicMode(r.s.P_bMIC_ALL_Mode_Yn));
}

} // namespace

QString DumpFileName(const QString &sPath, bool bF3_Dispay_Yn)
{
    return sPath + (bF3_Dispay_Yn ? QStringLiteral("Down/ZEL100_B5.Hex") : QStringLiteral("Down/ZEL100_A5.Hex"));
}

void B5_Analyze(ParameterStore &store, AnalysisUi &ui, const stDSP3716 &tB5, bool bF3_Dispay_Yn)
{
    ui.Memo_Add(QStringLiteral("B5_Analyze Strart"));
    // Set before the dump and the mapping, so store observers can tell that a load is running;
    // StateLoads counts every analysis started.
    store.StateLoading = true;
    ++store.StateLoads;
    // Without a program folder (the tools) there is nowhere to keep a dump.
    if (!store.P_sPath.isEmpty())
        WriteDump(DumpFileName(store.P_sPath, bF3_Dispay_Yn), tB5);

    try {
        const Run r {store, ui, tB5, ui.Log_Detail_On()};
        EQ_Reset(store, u"ALL", 0);
        analysis::MapFrontControls(r);
        analysis::MapInputChannels(r);
        analysis::MapEqBands(r);
        analysis::MapEffects(r);
        analysis::MapOutputs(r);
        SystemModes(r);

        // Read once, so both status parsers see the same text.
        const DeviceStatus status = store.Link.Status();
        StatusSwitches(r, status.Status_Text);
        VolumeLimits(r, status.Status_Text);
        store.Observers.Notify(StoreItem::SystemWords);

        Redraw(r);
        MicMode(r);
    } catch (const std::exception &e) {
        // A failed redraw must not leave the editor locked behind the wait
        // panel: it is hidden below whatever step failed, and the log says
        // which error cut the analysis short.
        ui.Memo_Add(QStringLiteral("B5_Analyze ERR : ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ui.Memo_Add(QStringLiteral("B5_Analyze ERR : unknown error"));
    }

    // Reached both after a full run and after any exception.
    store.StateLoading = false;
    ui.X_Sleep(kAnalysisSettleMs);
    ui.Delay_Message_Display(QString(), false);
    ui.Form_Enabled_Process(true);
    ui.Process_Messages();
}

QString B5ErrorLine(const QByteArray &digits, qsizetype pos)
{
    // Positions past the digits print as a space, so a pair cut off at the end still gives a line.
    const auto at = [&](qsizetype i) { return i < digits.size() ? QChar::fromLatin1(digits.at(i)) : QChar(u' '); };
    // Example: a bad pair at pos 10 is reported as 18, the buffer offset of its second character
    // (7 + 10 + 1).
    return QStringLiteral("B5 ERR : ") + FormatPadded(kImageOffset + pos + 1, u",0").trimmed() + QStringLiteral("  -  ")
        + at(pos) + QStringLiteral("  -  ") + at(pos + 1);
}

bool TM_CMDTimer(ParameterStore &store, AnalysisUi &ui)
{
    int expected = 1;
    // Only a tag of 1 lets the call go on, and it is reset to 0 at once, so each raised tag is
    // handled once; with the tag at 0 nothing is done.
    if (!store.Link.CmdTimerTag.compare_exchange_strong(expected, 0))
        return false;
    ui.Memo_Add(QStringLiteral("TM_CMD.Tag = 1"));
    ui.Memo_Add(QString());

    const QByteArray recv = store.Link.RecvBuffer();
    // A short buffer yields fewer digits, which ImageFromHex reports as the first missing pair.
    const QByteArray digits = recv.mid(kImageOffset, kImageHexSize);
    const ImageDecodeResult decoded = ImageFromHex(digits);
    if (!decoded.ok()) {
        ui.Memo_Add(B5ErrorLine(digits, decoded.badPosition));
        // Nothing is analysed, but the load is over: give the editor back.
        ui.Delay_Message_Display(QString(), false);
        ui.Form_Enabled_Process(true);
        return false;
    }
    B5_Analyze(store, ui, decoded.image, true);
    return true;
}

} // namespace zel
