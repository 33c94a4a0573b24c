// A preset file edited without the device: what a save writes back, and
// what a refused open or a failed save leave.

#include "analysis_support.h"

#include "state/analysis.h"
#include "state/imagefields.h"
#include "state/nullanalysisui.h"
#include "state/presetdocument.h"
#include "state/readback.h"
#include "testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zel {
namespace {

// A file that cannot be opened reads as an empty array, so a comparison against expected bytes
// fails instead of stopping the test.
QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh temporary folder, store, silent analysis interface and document, so no
// file or edit carries over between tests.
class PresetDocumentTest : public ::testing::Test
{
protected:
    // Failing to create the file is only an expectation, so the returned path is still handed on
    // and the later load reports the problem.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString file = dir.file(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    // Opens as the window does: load, analyse, baseline.
    void Open(const QString &file)
    {
        // An empty string from Load means success; Baseline must come after the analysis so the
        // analysed store becomes the unmodified reference, which is why Modified reads false right
        // after opening.
        ASSERT_EQ(document.Load(file), QString());
        B5_Analyze(store, ui, document.Image(), false);
        document.Baseline(store);
    }

    test::TempDir dir;
    ParameterStore store;
    NullAnalysisUi ui;
    PresetDocument document;
};

// The content is a function so each test builds its bytes when it runs; the name becomes the
// test's suffix and so uses underscores only.
struct KeepCase
{
    const char *name;
    std::function<QByteArray()> content;
};

class KeepEveryByte : public PresetDocumentTest, public ::testing::WithParamInterface<KeepCase>
{ };

TEST_P(KeepEveryByte, OpenedAndSavedWithoutAChange)
{
    // Comparing every byte shows that a save with no change keeps the digits' case, the line end,
    // anything after the line and codes no row knows.
    const QByteArray bytes = GetParam().content();
    Open(Write(QStringLiteral("in.zpr"), bytes));
    EXPECT_FALSE(document.Modified(store));
    const QString out = dir.file(QStringLiteral("out.zpr"));
    ASSERT_EQ(document.Save(store, out), QString());
    EXPECT_EQ(ReadAll(out), bytes);
}

// The device writes upper-case digits and CR LF; other writers may not, and
// a code no row has (FF in every byte) must survive a save as well.
INSTANTIATE_TEST_SUITE_P(
    Files, KeepEveryByte,
    ::testing::Values(KeepCase {"device", [] { return ImageToHex(test::DistinctImage()) + "\r\n"; }},
                      KeepCase {"lower_case_lf", [] { return ImageToHex(test::DistinctImage()).toLower() + "\n"; }},
                      KeepCase {"no_line_end", [] { return ImageToHex(test::DistinctImage()); }},
                      KeepCase {"longer_line_and_more",
                                [] { return ImageToHex(test::DistinctImage()) + "00\r\nX\r\n"; }},
                      KeepCase {"unknown_codes", [] { return QByteArray(kImageHexSize, 'F') + "\r\n"; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PresetDocumentTest, AnEditRewritesOnlyTheDigitsOfItsField)
{
    const QByteArray bytes = ImageToHex(test::DistinctImage()).toLower() + "\r\n";
    const QString file = Write(QStringLiteral("song.zpr"), bytes);
    Open(file);
    const ImageField &vol = *FindImageField(QStringLiteral("MIC VOL"));
    // Picking 20 or 21 against the current value guarantees a change whatever row the distinct
    // image gave.
    store.MicVolume = store.MicVolume == 20 ? 21 : 20;
    EXPECT_TRUE(document.Modified(store));

    ASSERT_EQ(document.Save(store, file), QString());
    EXPECT_FALSE(document.Modified(store));
    const QByteArray saved = ReadAll(file);
    ASSERT_EQ(saved.size(), bytes.size());
    for (qsizetype i = 0; i < saved.size(); ++i) {
        // A field at byte offset n takes hex characters 2n to 2n+3; an offset of 10, for example,
        // spans characters 20 to 23, and only those may change.
        const bool inField = i >= qsizetype(2 * vol.offset) && i < qsizetype(2 * vol.offset + 4);
        if (!inField) {
            EXPECT_EQ(saved[i], bytes[i]) << "character " << i;
        }
    }
    // Taking the first kImageHexSize characters leaves out the CR LF before decoding.
    const ImageDecodeResult now = ImageFromHex(saved.left(kImageHexSize));
    ASSERT_TRUE(now.ok());
    const QStringList differences = ReadbackDifferences(test::DistinctImage(), now.image);
    // Exactly one difference, the microphone volume, shows the save touched no other field.
    ASSERT_EQ(differences.size(), 1) << differences.join(u'|').toStdString();
    EXPECT_TRUE(differences[0].startsWith(QStringLiteral("MIC VOL :")));
    EXPECT_EQ(FieldRow(vol, now.image), store.MicVolume);
}

TEST_F(PresetDocumentTest, ARefusedFileLeavesTheOpenOne)
{
    const QString file = Write(QStringLiteral("song.zpr"), ImageToHex(test::DistinctImage()) + "\r\n");
    Open(file);
    // The G is not a hexadecimal digit, so this load is refused and must leave the open file's
    // name and image in place.
    const QString bad = Write(QStringLiteral("bad.zpr"), "12G4\r\n");
    EXPECT_NE(document.Load(bad), QString());
    EXPECT_EQ(document.FileName(), file);
    EXPECT_EQ(ImageBytes(document.Image()), ImageBytes(test::DistinctImage()));
}

TEST_F(PresetDocumentTest, AFailedSaveKeepsTheFileAndTheChanges)
{
    const QByteArray bytes = ImageToHex(test::DistinctImage()) + "\r\n";
    const QString file = Write(QStringLiteral("song.zpr"), bytes);
    Open(file);
    store.MicVolume = store.MicVolume == 20 ? 21 : 20;
    // The folder does not exist, so the save fails, and the edit must stay unsaved with the open
    // file unchanged on disk.
    EXPECT_NE(document.Save(store, dir.file(QStringLiteral("no such folder/song.zpr"))), QString());
    EXPECT_TRUE(document.Modified(store));
    EXPECT_EQ(document.FileName(), file);
    EXPECT_EQ(ReadAll(file), bytes);
}

} // namespace
} // namespace zel
