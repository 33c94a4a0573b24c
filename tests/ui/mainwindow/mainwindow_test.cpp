// The main window: what the page keys and the menu put in front, the click
// test at the rectangle's edges, Ctrl+F1, the first show and the close path.
#include "windowfixture.h"

#include "eq/filtercoef.h"
#include "ui/actions/actionkeys.h"
#include "ui/dialogs/dialoglook.h"
#include "ui/imagestore.h"
#include "ui/mainwindow/clickcheck.h"
#include "ui/mainwindow/windowplacement.h"

#include <QApplication>
#include <QResizeEvent>

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, StartsWithTheGreetingAndTheMicrophonePage)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ZEL-100   [2014.02.27]"));
    EXPECT_EQ(Text("LB_LED_01"), QStringLiteral("QK MEDIA"));
    EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("ZEL-100"));
    EXPECT_EQ(Text("LB_LED_03"), QStringLiteral("[  ---  ]"));
    EXPECT_EQ(FrontPage(), QStringLiteral("PN_MIC"));
    EXPECT_EQ(FrontSide(), QStringLiteral("PN_MIC_NOS"));
    EXPECT_TRUE(Key("BT_UNT_MIC")->A_Button_Flip_Yn());
    EXPECT_FALSE(Ctl(QStringLiteral("PN_DLY"))->isVisible());
    // Every region and every front panel control is there by its name.
    for (const QString &name : SidePanelNames() + EditingPanelNames() + PageKeyNames())
        EXPECT_NE(Ctl(name), nullptr) << name.toStdString();
    EXPECT_EQ(Ctl(QStringLiteral("IM_UNT_PWR"))->pos(), QPoint(1177, 20));
    EXPECT_EQ(Ctl(QStringLiteral("LB_LED_03"))->geometry(), QRect(443, 46, 234, 25));
}

// The first screen is painted before the controls of the panels it covers
// are built; they follow in a later pass of the event loop.
TEST_F(MainWindowTest, TheCoveredPanelsAreBuiltAfterTheFirstPaint)
{
    window.reset();
    store = std::make_unique<ParameterStore>();
    window = std::make_unique<TFmain>(*store, usb, clock, TFmain::Options {home.path() + u'/', false, 1.0});
    struct FirstPaint : QObject
    {
        TFmain *w = nullptr;
        bool seen = false;
        bool builtThen = false;
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            if (!seen && e->type() == QEvent::Paint && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->window() == w) {
                seen = true;
                builtThen = w->CoveredPartsBuilt();
            }
            return false;
        }
    } paint;
    paint.w = window.get();
    qApp->installEventFilter(&paint);
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return paint.seen; }, 10000));
    qApp->removeEventFilter(&paint);
    EXPECT_FALSE(paint.builtThen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->CoveredPartsBuilt(); }, 10000));
    // Then every covered control is there, showing the start state.
    for (const char *name : {"BT_EFT_FAD_LPF", "IM_MSC_CMP", "BT_ETC_SET_MIC_LB_02", "IM_OUT_GRF", "BT_PRS_SYS"})
        EXPECT_NE(Ctl(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(store->EchoTapTime[2], 76);
}

// Asked for before that pass (a page key, a caller), they are built at once
// and show what the store holds, not the start state.
TEST_F(MainWindowTest, ACoveredPageNeededEarlyShowsWhatTheStoreHolds)
{
    window.reset();
    store = std::make_unique<ParameterStore>();
    window = std::make_unique<TFmain>(*store, usb, clock, TFmain::Options {home.path() + u'/', false, 1.0});
    ASSERT_FALSE(window->CoveredPartsBuilt());
    store->P_iOUT_SEL = 1;
    store->OutChannel[1].DelayL = 20;
    window->Modes().Mode_Change(MainMode::Out);
    EXPECT_TRUE(window->CoveredPartsBuilt());
    EXPECT_EQ(FrontPage(), QStringLiteral("PN_OUT"));
    EXPECT_EQ(Key("NB_OUT_DLY")->B_iVal01(), 21); // row 20, shown as its value
}

struct PageCase
{
    const char *key;
    const char *page;
    const char *side;
    const char *led;
    MainMode mode;
};

TEST_F(MainWindowTest, PageKeysBringTheirPageAndSidePanelToTheFront)
{
    const PageCase cases[] = {
        {"BT_UNT_EFT", "PN_EFT", "PN_ETC_EFT", "EFFECT MODE", MainMode::Effect},
        {"BT_UNT_OUT", "PN_OUT", "PN_ETC_OUT", "OUT MODE", MainMode::Out},
        {"BT_UNT_MSC", "PN_MIC", "PN_MSC_NOS", "MUSIC MODE", MainMode::Music},
        {"BT_UNT_MIC", "PN_MIC", "PN_MIC_NOS", "MIC MODE", MainMode::Mic},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.key);
        Press(Key(c.key));
        EXPECT_EQ(FrontPage(), QString::fromLatin1(c.page));
        EXPECT_EQ(FrontSide(), QString::fromLatin1(c.side));
        EXPECT_EQ(Text("LB_LED_01"), QString::fromLatin1(c.led));
        EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("-"));
        EXPECT_EQ(store->P_eMain_Mode, c.mode);
        for (const QString &k : PageKeyNames())
            EXPECT_EQ(Ctl<TMultiImageButton>(k)->A_Button_Flip_Yn(), k == QLatin1String(c.key));
    }
}

TEST_F(MainWindowTest, FifthOutputShowsItsCoverAndOwnSidePanel)
{
    store->P_iOUT_SEL = 5;
    Press(Key("BT_UNT_OUT"));
    EXPECT_EQ(FrontSide(), QStringLiteral("PN_ETC_OUT_NOT"));
    EXPECT_TRUE(Ctl(QStringLiteral("IM_OUT_EM1"))->isVisible());
    EXPECT_FALSE(Ctl(QStringLiteral("NB_OUT_DLY"))->isVisible());
}

TEST_F(MainWindowTest, CoveredPanelsAreHiddenAndTheirPicturesWait)
{
    // Only the panel in front of each stack is shown; what lies under it is
    // neither painted nor drawn until it comes to the front.
    const auto shownOf = [this](const QList<QWidget *> &stack) {
        QStringList shown;
        for (const QWidget *w : stack)
            if (w->isVisible())
                shown << w->objectName();
        return shown;
    };
    const QList<QWidget *> sides(window->Side().panels.begin(), window->Side().panels.end());
    const QList<QWidget *> pages = window->Modes().StackOf(window->Modes().Front_Page());
    ASSERT_EQ(pages.size(), 3);
    const TFimage_form &pictures = window->Pictures();
    for (const char *covered : {"IM_Z2", "IM_SYS_SET", "IM_SYS_VOL", "IM_OUT_SET", "IM_EFT_ETC", "IM_FAD_PEQ",
                                "IM_FAD_HGH", "IM_EFT_ECHO_NOT", "IM_OUT_EM1", "IM_TT2"})
        EXPECT_FALSE(pictures.Drawn(QString::fromLatin1(covered))) << covered;

    struct Visit
    {
        std::vector<const char *> keys;
        const char *page;
        const char *side;
        const char *picture; // drawn once its panel is in front
    };
    const Visit visits[] = {
        {{}, "PN_MIC", "PN_MIC_NOS", "IM_NOS"},
        {{"BT_UNT_EFT"}, "PN_EFT", "PN_ETC_EFT", "IM_EFT_ECHO_NOT"},
        {{"BT_UNT_OUT"}, "PN_OUT", "PN_ETC_OUT", "IM_OUT_SET"},
        {{"BT_UNT_MEMU", "BT_ETC_MEM"}, "PN_OUT", "PN_MIC_PRS", "IM_Z2"},
        {{"BT_ETC_SET"}, "PN_OUT", "PN_SYS_SET", "IM_SYS_SET"},
        {{"BT_UNT_MIC"}, "PN_MIC", "PN_MIC_NOS", "IM_TT3"},
    };
    for (const Visit &v : visits) {
        SCOPED_TRACE(v.side);
        for (const char *key : v.keys)
            Press(Key(key));
        EXPECT_EQ(shownOf(pages), QStringList {QString::fromLatin1(v.page)});
        EXPECT_EQ(shownOf(sides), QStringList {QString::fromLatin1(v.side)});
        EXPECT_EQ(FrontPage(), QString::fromLatin1(v.page));
        EXPECT_EQ(FrontSide(), QString::fromLatin1(v.side));
        EXPECT_TRUE(pictures.Drawn(QString::fromLatin1(v.picture)));
    }
    // One header of the column at a time as well.
    EXPECT_TRUE(Ctl(QStringLiteral("IM_TT3"))->isVisible());
    EXPECT_FALSE(Ctl(QStringLiteral("IM_TT1"))->isVisible() || Ctl(QStringLiteral("IM_TT2"))->isVisible());

    // A controller that raises a covered panel itself gets it shown, and the
    // one it covers hidden.
    window->Side().Panel(SidePanel::OutPeqEdit)->raise();
    EXPECT_EQ(shownOf(sides), QStringList {u"PN_OUT_PQS"_s});
    EXPECT_TRUE(pictures.Drawn(u"IM_FAD_PEQ"_s));
    Ctl(u"PN_EFT"_s)->raise();
    EXPECT_EQ(shownOf(pages), QStringList {u"PN_EFT"_s});
}

TEST_F(MainWindowTest, MenuSwitchesTheSideColumnButNotThePage)
{
    Press(Key("BT_UNT_EFT"));
    Press(Key("BT_UNT_MEMU"));
    EXPECT_TRUE(store->P_bSetting_Mode);
    EXPECT_EQ(FrontPage(), QStringLiteral("PN_EFT"));
    EXPECT_EQ(FrontSide(), QStringLiteral("PN_SYS_VOL"));
    EXPECT_EQ(Text("LB_LED_01"), QStringLiteral("SYSTEM SETTING"));
    EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("VOLUME"));
    EXPECT_TRUE(Key("BT_UNT_MEMU")->isEnabled());

    struct Item
    {
        const char *key;
        const char *side;
        const char *led;
    };
    for (const Item &i : {Item {"BT_ETC_MEM", "PN_MIC_PRS", "MEMORY"}, Item {"BT_ETC_SET", "PN_SYS_SET", "SETTING"},
                          Item {"BT_ETC_VOL", "PN_SYS_VOL", "VOLUME"}}) {
        SCOPED_TRACE(i.key);
        Press(Key(i.key));
        EXPECT_EQ(FrontSide(), QString::fromLatin1(i.side));
        EXPECT_EQ(Text("LB_LED_02"), QString::fromLatin1(i.led));
        EXPECT_TRUE(Key(i.key)->A_Button_Flip_Yn());
    }
    EXPECT_EQ(Text("PN_MIC_PRS_TIT"), QStringLiteral("SYSTEM PRESET"));

    // A page key leaves the menu: the music header goes up, then the page's own.
    Press(Key("BT_UNT_OUT"));
    EXPECT_FALSE(store->P_bSetting_Mode);
    EXPECT_EQ(FrontSide(), QStringLiteral("PN_ETC_OUT"));
    const QObjectList &column = Ctl(QStringLiteral("PN_ETC"))->children();
    EXPECT_GT(column.indexOf(Ctl(QStringLiteral("IM_TT1"))), column.indexOf(Ctl(QStringLiteral("IM_TT2"))));
}

TEST_F(MainWindowTest, ClickRectangleEdgesAreInclusive)
{
    TMultiImageButton *key = Key("BT_UNT_EFT");
    const int x = key->C_Click_Rect_X(), y = key->C_Click_Rect_Y();
    const int w = key->C_Click_Rect_W(), h = key->C_Click_Rect_H();
    ASSERT_LT(w + 1, key->width()); // a point past the edge still lands on the key
    ASSERT_LT(h + 1, key->height());
    struct Case
    {
        QPoint at;
        bool accepted;
    };
    const Case cases[] = {{{w, h}, true},      {{x, y}, true},      {{w + 1, h}, false},
                          {{w, h + 1}, false}, {{x - 1, y}, false}, {{x, y - 1}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(Mouse_Position_Check(key, key->mapToGlobal(QPointF(c.at))), c.accepted);
        Press(Key("BT_UNT_MIC"));
        PressAt(key, c.at);
        EXPECT_EQ(store->P_eMain_Mode == MainMode::Effect, c.accepted);
    }
    // Only image buttons take part.
    EXPECT_FALSE(Mouse_Position_Check(Ctl(QStringLiteral("LB_LED_01")), key->mapToGlobal(QPointF(x, y))));
}

TEST_F(MainWindowTest, ClickTestFollowsTheWindowWherever_ItIs)
{
    window->move(window->pos() + QPoint(37, 53));
    TMultiImageButton *key = Key("IM_UNT_PWR");
    const QPointF edge(key->C_Click_Rect_W(), key->C_Click_Rect_H());
    EXPECT_TRUE(Mouse_Position_Check(key, key->mapToGlobal(edge)));
    EXPECT_FALSE(Mouse_Position_Check(key, key->mapToGlobal(edge + QPointF(0, 1))));
}

TEST_F(MainWindowTest, CtrlF1OpensTheLogBesideTheWindowOnlyWithCtrlAlone)
{
    EXPECT_FALSE(window->Keys().Press(Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(window->Keys().Press(Qt::Key_F1, Qt::NoModifier));
    EXPECT_FALSE(window->Log().isVisible());
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::ControlModifier);
    ASSERT_TRUE(window->Log().isVisible());
    const QRect main = window->frameGeometry();
    EXPECT_EQ(window->Log().geometry().topLeft(), QPoint(main.x() + main.width(), main.y()));
    EXPECT_EQ(window->Log().height(), main.height());
    EXPECT_EQ(window->Log().width(), 320);
}

TEST_F(MainWindowTest, TheArtworkFillsTheClientArea)
{
    EXPECT_EQ(window->size(), kMainClientSize);
    EXPECT_EQ(Ctl(u"CLIENT"_s)->size(), kMainClientSize);
}

TEST_F(MainWindowTest, AResizeOutsideTheLimitsIsTakenBack)
{
    // On a small screen the window is sizeable within limits. A window
    // manager may ignore the size hints (dropped here); the window refuses.
    window->Program_Excute_Position(QRect(0, 0, 1024, 700));
    const QSize before = window->size();
    window->setMinimumSize(0, 0);
    window->resize(640, 480);
    EXPECT_EQ(window->size(), before);
    window->resize(900, 650); // within the limits
    EXPECT_EQ(window->size(), QSize(900, 650));
}

TEST_F(MainWindowTest, AFilterThatCannotBeComputedShowsTheGraphErrorBox)
{
    TBIQUAD_COEF coef {};
    HPF_Coef(TFILTER_PARAM {100.0F, 0.0F, kGraphSampleRate, 0}, coef);
    EXPECT_EQ(shownMessages, QStringList {QString(kGraphErrorText)});
}

TEST_F(MainWindowTest, CloseQuestionNoKeepsEverything)
{
    store->P_tCmd_Queue.Cmd_Push(QStringLiteral("A1"), QStringLiteral("A9000000"));
    window->close();
    EXPECT_EQ(shownMessages, QStringList {QStringLiteral("Do you really want to close the program?")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(endCodes.isEmpty());
    EXPECT_EQ(usb.Closes(), 0);
    EXPECT_EQ(store->P_tCmd_Queue.Count(), 1);
}

TEST_F(MainWindowTest, CloseQuestionYesClosesTheDeviceAndEndsWithZero)
{
    answerYes = true;
    window->close();
    EXPECT_EQ(usb.Closes(), 1); // also while OFF-LINE
    EXPECT_EQ(endCodes, QList<int> {0});
}

// The process ends without destructors: what the picture cache still has
// queued is written first, or the next start would draw it again.
TEST_F(MainWindowTest, EndingWritesThePicturesStillQueuedForTheCache)
{
    const QString cache = home.path() + QStringLiteral("/cache");
    Create(cache);
    QString late;
    for (const QString &name : window->Pictures().Names())
        if (late.isEmpty() && !window->Pictures().Drawn(name))
            late = name;
    ASSERT_FALSE(late.isEmpty());
    window->Pictures().Picture(late); // queued: written a second later
    answerYes = true;
    window->close();
    ASSERT_EQ(endCodes, QList<int> {0});
    QStringList kept;
    for (QDirIterator it(cache, {late + QStringLiteral("-*")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        kept << it.next();
    EXPECT_EQ(kept.size(), 1) << late.toStdString();
}

TEST_F(MainWindowTest, FirstShowInstallsADownloadedUpdaterAndReadsTheVersion)
{
    window.reset();
    QDir(home.path()).mkpath(QStringLiteral("Down"));
    QFile updater(home.file(QStringLiteral("Down/ZEL100_UPG.EXE")));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("new updater");
    updater.close();
    QFile ini(home.file(QStringLiteral("Setup_ZEL100.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SETUP]\r\nVERSION=1.05 ; released\r\n");
    ini.close();

    Create();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("Down/ZEL100_UPG.EXE"))));
    QFile installed(home.file(QStringLiteral("ZEL100_UPG.EXE")));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), QByteArray("new updater"));
    EXPECT_EQ(Text("LB_VER_SW"), QStringLiteral("SW : 1.05"));

    // A second show lays out nothing again.
    Press(Key("BT_UNT_EFT"));
    window->hide();
    window->show();
    EXPECT_EQ(FrontPage(), QStringLiteral("PN_EFT"));
}

// The settings are not read from a file far past any real one's size: the
// window starts at once with the defaults and says why.
TEST_F(MainWindowTest, AnOversizedSettingsFileIsRefusedWithAMessage)
{
    window.reset();
    QFile ini(home.file(QStringLiteral("Setup_ZEL100.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SETUP]\r\nVERSION=1.05\r\n");
    ini.write(QByteArray(2 * 1024 * 1024, ';'));
    ini.close();

    Create();
    EXPECT_EQ(Text("LB_VER_SW"), QStringLiteral("SW : ----"));
    ASSERT_EQ(shownMessages.size(), 1);
    EXPECT_TRUE(shownMessages[0].contains(ini.fileName())) << shownMessages[0].toStdString();
    EXPECT_TRUE(shownMessages[0].contains(u"default settings")) << shownMessages[0].toStdString();
}

TEST_F(MainWindowTest, MissingSettingsFileShowsNoVersion)
{
    EXPECT_EQ(Text("LB_VER_SW"), QStringLiteral("SW : ----"));
    EXPECT_EQ(Text("LB_VER_HW"), QStringLiteral("HW : ----"));
}

} // namespace
} // namespace zel::test

namespace zel::test {
namespace {

TEST_F(MainWindowTest, MessageBoxesWearThePictureOfTheirColour)
{
    QList<QColor> titleColours;
    window->Dialogs().SetShowHook([&](ZelDialog &dialog) {
        titleColours.append(dialog.grab().toImage().pixelColor(40, 30));
        dialog.reject();
    });
    window->Dialogs().X_Msg(QStringLiteral("question"), QStringLiteral("Notification"), 2, 3, 0);
    window->Dialogs().X_Msg(QStringLiteral("error"), QStringLiteral("Error"), 1, 2, 0);
    ASSERT_EQ(titleColours.size(), 2);
    // The skin's picture, not the plain colour of the form.
    const auto pictureAt
        = [&](MessageColour c) { return window->Pictures().MessagePicture(c, true).toImage().pixelColor(40, 30); };
    EXPECT_EQ(titleColours[0], pictureAt(MessageColour::Blue));
    EXPECT_EQ(titleColours[1], pictureAt(MessageColour::Red));
    EXPECT_NE(titleColours[0], DialogBackground(DialogBlue));
}

TEST_F(MainWindowTest, MemoryAndSettingPanelsWithoutTheDevice)
{
    Press(Key("BT_UNT_MEMU"));
    Press(Key("BT_ETC_MEM"));
    EXPECT_EQ(FrontSide(), QStringLiteral("PN_MIC_PRS"));
    // The start selection is preset 1 on page 1, lit though nameless.
    EXPECT_TRUE(Key("BT_PRS_01")->A_Picture02_Yn());
    EXPECT_EQ(Key("BT_PRS_01")->B_sVal01(), QStringLiteral("01"));
    EXPECT_TRUE(Key("PN_MIC_PRS_BAL_01")->A_Picture02_Yn());
    EXPECT_FALSE(Key("BT_PRS_EDT")->isVisible());
    EXPECT_FALSE(Key("BT_PRS_PC_SAVE")->isVisible());

    // Every device key asks for the device first and sends nothing.
    for (const char *key : {"BT_PRS_LOD", "BT_PRS_SAV"})
        Press(Key(key));
    Press(Key("BT_ETC_SET"));
    EXPECT_EQ(FrontSide(), QStringLiteral("PN_SYS_SET"));
    for (const char *key : {"BT_SET_PSW", "BT_SET_LCK", "BT_SET_PWR", "BT_SET_DFT"})
        Press(Key(key));
    EXPECT_EQ(shownMessages, QStringList(6, QStringLiteral("The USB device is not connected.")));
    EXPECT_EQ(store->P_tCmd_Queue.Count(), 0);
    EXPECT_EQ(Key("LB_SET_LCK")->Caption(), QStringLiteral("---"));

    // A press outside a key's click rectangle is not taken.
    shownMessages.clear();
    PressAt(Key("BT_SET_LCK"), {1, 1});
    EXPECT_TRUE(shownMessages.isEmpty()) << shownMessages.join(u'/').toStdString();
}

} // namespace
} // namespace zel::test
