// The editor's sheet: its store written over the last image it had, the
// header ON-LINE and OFF-LINE, and the volume limits only the device keeps.

#include "report/editorsheet.h"

#include "presets/presetjson.h"
#include "sheetimages.h"
#include "state/analysis.h"
#include "state/nullanalysisui.h"
#include "state/paramedit.h"
#include "state/paramtable.h"
#include "state/store.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

// The varied sheet image with MIC MODE set to 0; both tests that load a store from it start from
// this image.
stDSP3716 EachImage()
{
    stDSP3716 image = test::VariedSheetImage();
    test::SetField(image, "MIC MODE", 0);
    return image;
}

// Loading an image with B5_Analyze and writing the store back over that same image must give no
// differences. After that, each edit must appear in the diff and nothing else.
TEST(EditorSheet, TheStoreIsWrittenOverTheLastImageAndChangesOnlyWhatWasEdited)
{
    const stDSP3716 image = EachImage();
    ParameterStore store;
    SetStartValues(store);
    NullAnalysisUi ui;
    B5_Analyze(store, ui, image, false);
    EXPECT_EQ(DiffPresetImages(image, ImageOfStore(store, image)), QStringList {});

    // An edit after the load is in the sheet's image, and nothing else.
    const ImageField &gate = *FindImageField(u"MIC2 NOISE GATE"_s);
    // Picks a row that surely differs from the loaded one, 6 if it was 5 and 5 otherwise, so the
    // diff has exactly one line.
    const int row = FieldRow(gate, image) == 5 ? 6 : 5;
    Param(ParamId::InputGate).set(store, 2, row);
    EXPECT_EQ(
        DiffPresetImages(image, ImageOfStore(store, image)),
        QStringList {u"MIC2 NOISE GATE: %1 -> %2"_s.arg(FieldText(gate, FieldRow(gate, image)), FieldText(gate, row))});

    // An edit of MAIN's band went to both of its sides.
    const ImageField &left = *FindImageField(u"MAIN L EQ BAND 2 GAIN"_s);
    const ImageField &right = *FindImageField(u"MAIN R EQ BAND 2 GAIN"_s);
    // The same trick with rows 40 and 41 for the MAIN band gain.
    const int bandRow = FieldRow(left, image) == 40 ? 41 : 40;
    // One store value is written for MAIN's band, and the image must show it on both the L and the
    // R field.
    store.OutChannel[1].Band[1].GainIdx = bandRow;
    const stDSP3716 edited = ImageOfStore(store, image);
    EXPECT_EQ(FieldRow(left, edited), bandRow);
    EXPECT_EQ(FieldRow(right, edited), bandRow);
    // Three differences: the MIC2 gate edit made above is still in the store, plus the MAIN L and
    // MAIN R band gains.
    EXPECT_EQ(DiffPresetImages(image, edited).size(), 3);
}

// An empty store gives a default image. An upload frame gives the opened file's image. A device
// reply in the receive buffer, with the link open, takes over from the file. A receive buffer that
// holds no image falls back to the upload frame.
TEST(EditorSheet, TheLastImageComesFromTheDevicesReplyOrTheOpenedFile)
{
    const stDSP3716 device = EachImage();
    const stDSP3716 file = sim::FactoryImage();
    ParameterStore store;
    EXPECT_EQ(DiffPresetImages(LastImageOf(store), stDSP3716 {}), QStringList {});
    // The image's hex sits between a fixed head and tail, the form in which LastImageOf finds it.
    store.Link.SetUploadFrame("#0597A5" + ImageToHex(file) + "00$");
    EXPECT_EQ(DiffPresetImages(LastImageOf(store), file), QStringList {});
    store.Link.SetRecvBuffer("#0597B5" + ImageToHex(device) + "00$");
    store.Link.P_bUSB_OpenYn = true;
    EXPECT_EQ(DiffPresetImages(LastImageOf(store), device), QStringList {});
    // A reply that is no image is passed over.
    store.Link.SetRecvBuffer("#000DBF12345600$");
    EXPECT_EQ(DiffPresetImages(LastImageOf(store), file), QStringList {});
}

// Off-line, the header has preset number 0 and no device fields or versions, and the date reads
// "2026-12-17 09:30" for 17 December 2026 at 9:30. On-line, the preset name loses its trailing
// space ("MY SONG " becomes "MY SONG"). The header gains 12 device fields and the hardware
// version. No field shows the system password, and the sheet's file name is the preset name.
TEST(EditorSheet, OnLineTheHeaderNamesThePresetAndTheDeviceAndAddsTheLimits)
{
    ParameterStore store;
    SetStartValues(store);
    const SetupSheet offline = EditorSetupSheet(store, u"ZEL100 1.0"_s, QDateTime({2026, 12, 17}, {9, 30}));
    EXPECT_EQ(offline.header.presetNumber, 0);
    EXPECT_EQ(offline.header.date, u"2026-12-17 09:30"_s);
    EXPECT_TRUE(offline.header.deviceFields.empty());
    EXPECT_TRUE(offline.header.deviceVersions.isEmpty());

    DeviceStatus status;
    status.Preset_Names[27] = u"MY SONG "_s;
    status.System_Password = u"1234"_s;
    store.Link.SetStatus(status);
    store.Link.P_iPreset_Sel_No = 27;
    store.Link.P_bUSB_OpenYn = true;
    store.P_sVersion_HW_Bin = u"1.02"_s;
    store.VolLimitMax[0] = 5;
    const SetupSheet online = EditorSetupSheet(store, u"ZEL100 1.0"_s, QDateTime::currentDateTime());
    EXPECT_EQ(online.header.presetName, u"MY SONG"_s);
    EXPECT_EQ(online.header.presetNumber, 27);
    EXPECT_TRUE(online.header.deviceVersions.contains(u"1.02"_s));
    EXPECT_EQ(online.header.deviceFields.size(), 12u);
    for (const SheetField &f : online.header.deviceFields)
        EXPECT_NE(f.value, u"1234"_s) << f.name.toStdString();
    EXPECT_EQ(EditorSheetFileName(store), u"MY SONG"_s);
}

} // namespace
} // namespace zel
