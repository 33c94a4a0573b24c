// The setup sheet of a state against the window showing the same state:
// every curve the sheet draws lies on the curve the window's graph draws,
// within a pixel of the sheet's picture; and the MEMORY panel's REPORT key
// and Ctrl+P write the sheet of what the editor holds, or say why not.

#include "windowfixture.h"

#include "../../report/sheetimages.h"
#include "report/sheetlayout.h"
#include "report/sheetpainter.h"
#include "state/analysis.h"
#include "state/nullanalysisui.h"
#include "ui/controls/curvegraph.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/presetpanel.h"
#include "ui/mainwindow/sidecolumn.h"

#include <QFile>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

class SetupSheetWindow : public WindowTest
{
protected:
    // A state whose microphones each have their own EQ, in both modes.
    static stDSP3716 Image()
    {
        stDSP3716 image = VariedSheetImage();
        SetField(image, "MIC MODE", 0);
        SetField(image, "MIC1 EQ MODE", 0);
        SetField(image, "MIC2 EQ MODE", 1);
        SetField(image, "MIC3 EQ MODE", 0);
        SetField(image, "CENTER LPF TYPE", 2);
        SetField(image, "SUBWOOFER HPF TYPE", 1);
        return image;
    }

    void Load(const stDSP3716 &image)
    {
        NullAnalysisUi ui;
        B5_Analyze(*store, ui, image, false);
    }

    const std::vector<int> &WindowRows(const char *graph) const
    {
        return Ctl<CurveGraph>(QString::fromLatin1(graph))->CurveRows();
    }

    // The sheet's curve against the window's rows, sampled every few
    // columns: the point drawn and the window's point at the sheet's scale
    // lie within one pixel of the sheet's picture.
    static void ExpectSameCurve(const SheetGraphBox &box, const std::vector<int> &window)
    {
        SCOPED_TRACE(box.graph->title.toStdString());
        ASSERT_EQ(window.size(), box.graph->rows.size());
        const std::vector<QPointF> drawn = SheetCurvePoints(box, box.graph->rows);
        const double pixel = 72.0 / kSheetPictureDpi;
        int sampled = 0;
        for (std::size_t c = 0; c < window.size(); c += 7) {
            const QPointF expected = box.At(double(c), window[c]);
            ASSERT_LE(std::abs(drawn[c].x() - expected.x()), pixel) << "column " << c;
            ASSERT_LE(std::abs(drawn[c].y() - expected.y()), pixel) << "column " << c;
            ++sampled;
        }
        EXPECT_GT(sampled, 20);
    }

    const SheetGraphBox &Box(const SheetPage &page, const QString &title) const
    {
        for (const SheetGraphBox &box : page.graphs) {
            if (box.graph->title.startsWith(title))
                return box;
        }
        ADD_FAILURE() << "no graph " << title.toStdString();
        return page.graphs.front();
    }
};

TEST_F(SetupSheetWindow, EveryCurveOfTheSheetIsTheCurveTheWindowDraws)
{
    const stDSP3716 image = Image();
    Load(image);
    const SetupSheet sheet = BuildSetupSheet(image, {});
    const SheetPage page = LayOutCurvesPage(sheet);
    ASSERT_EQ(page.graphs.size(), 17u);

    for (int mic = 1; mic <= 3; ++mic) {
        Press(Key(QStringLiteral("BT_MIC_0%1").arg(mic).toLatin1().constData()));
        Press(Key("BT_UNT_MIC"));
        ASSERT_EQ(store->P_iMIC_Sel_No, mic);
        ExpectSameCurve(Box(page, u"MIC%1 "_s.arg(mic) + (mic == 2 ? u"GEQ"_s : u"PEQ"_s)), WindowRows("IM_MIC_GRF"));
        ExpectSameCurve(Box(page, u"MIC%1 COMPRESSOR"_s.arg(mic)), WindowRows("IM_MIC_CMP"));
    }
    Press(Key("BT_UNT_MSC"));
    ExpectSameCurve(Box(page, u"MUSIC "_s), WindowRows("IM_MIC_GRF"));
    ExpectSameCurve(Box(page, u"MUSIC COMPRESSOR"_s), WindowRows("IM_MSC_CMP"));

    Press(Key("BT_UNT_OUT"));
    const char *outputs[] = {"MAIN", "CENTER", "SUBWOOFER", "SURROUND", "RECORD"};
    for (int out = 1; out <= 5; ++out) {
        Press(Key(QStringLiteral("BT_OUT_0%1").arg(out).toLatin1().constData()));
        clock.Advance(100);
        const QString name = QString::fromLatin1(outputs[out - 1]);
        ExpectSameCurve(Box(page, name + u" EQ"_s), WindowRows("IM_OUT_GRF"));
        if (out < 5)
            ExpectSameCurve(Box(page, name + u" LIMITER"_s), WindowRows("IM_OUT_CMP"));
    }
}

TEST_F(SetupSheetWindow, TheReportKeyAndCtrlPWriteTheSheetOfTheEditorsState)
{
    Load(Image());
    PresetPanel &memory = window->Presets();
    Press(window->Front().menuKey);
    Press(window->Side().menuKeys[1]);
    EXPECT_FALSE(memory.pcReport->isVisible()); // the device keys show
    memory.System_Preset_Button_Image_Change(true);
    ASSERT_TRUE(memory.pcReport->isVisible());
    EXPECT_EQ(memory.pcReport->Caption(), u"REPORT(PDF)"_s);

    QList<FileDialogRequest> asked;
    QString answer = home.file(u"sheet.pdf"_s);
    memory.SetFileDialogHook([&](const FileDialogRequest &request) {
        asked.append(request);
        return answer;
    });
    Press(memory.pcReport);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].defaultExt, u"pdf"_s);
    QFile pdf(answer);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));

    answer = home.file(u"curves.png"_s);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(QFile::exists(answer));

    // A folder that is not there: told, nothing written.
    answer = home.file(u"missing/sheet.pdf"_s);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(shownMessages.size(), 1);
    EXPECT_TRUE(shownMessages[0].startsWith(answer)) << shownMessages[0].toStdString();
    EXPECT_FALSE(QFile::exists(answer));

    // A cancelled dialog writes nothing and tells nothing. (The message box
    // took the focus; the offscreen platform does not give it back.)
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    answer.clear();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(shownMessages.size(), 1);
}

} // namespace
} // namespace zel::test
