// Faults of the window's shell met at the first touch, without a device:
// the SETTING keys, the dialog messages, the log's first line and the
// MEMORY plates.
#include "windowfixture.h"

#include "ui/dialogs/tfedit_msg.h"
#include "ui/dialogs/tfetc_msg.h"
#include "ui/dialogs/tfnum_msg.h"
#include "ui/dialogs/tfpass_msg.h"
#include "ui/logwindow/logview.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/presetpanel.h"
#include "ui/mainwindow/settingpanel.h"
#include "ui/remocon/tfremocon.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>
#include <functional>

namespace zel::test {
namespace {

using ShellFaults = WindowTest;

// Relative luminance as the accessibility guidelines define it.
double Luminance(QColor c)
{
    // sRGB channel linearised with the 0.03928 threshold; e.g. 0.5 gives ((0.5 + 0.055) /
    // 1.055)^2.4 ≈ 0.214, white 1, black 0.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Ratio of the lighter to the darker luminance, each plus 0.05, so it is at least 1; white on
// black gives 1.05 / 0.05 = 21.
double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour the dialog shows behind the label, the label hidden.
QColor BackgroundBehind(QWidget &dialog, QLabel *label)
{
    // The label is hidden so the grab holds only what lies behind it, then shown again because
    // ExpectReadable asserts it visible and later grabs need it.
    label->hide();
    const QImage image = dialog.grab(label->geometry()).toImage();
    label->show();
    double r = 0, g = 0, b = 0;
    const double n = double(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.redF();
            g += c.greenF();
            b += c.blueF();
        }
    }
    // Plain per-channel mean of the grabbed pixels' sRGB values.
    return QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
}

// A message the user must read: all of it inside its strip, in a colour that
// stands out from what is behind it.
void ExpectReadable(QWidget &dialog, QLabel *label, const QString &text)
{
    SCOPED_TRACE(dialog.objectName().toStdString() + " " + label->objectName().toStdString() + " \""
                 + text.toStdString() + '"');
    ASSERT_EQ(label->text(), text);
    ASSERT_TRUE(label->isVisible());
    // contentsRect leaves out margins; the text, wrapped and centred in that strip, must need no
    // more than the strip gives it.
    const QRect strip = label->contentsRect();
    const QRect needed = QFontMetrics(label->font()).boundingRect(strip, Qt::AlignCenter | Qt::TextWordWrap, text);
    EXPECT_TRUE(strip.contains(needed)) << "needs " << needed.width() << " x " << needed.height() << ", has "
                                        << strip.width() << " x " << strip.height();
    // A font set by point size reports a pixelSize of -1, so the point size is the fallback;
    // either must be at least 12.
    EXPECT_GE(label->font().pixelSize() > 0 ? label->font().pixelSize() : label->font().pointSize(), 12);
    // Polishing applies the style before the palette is read, so the ink is the colour actually
    // drawn.
    label->ensurePolished();
    const QColor ink = label->palette().color(label->foregroundRole());
    // 4.5 is the accessibility guidelines' minimum contrast for normal text.
    EXPECT_GE(Contrast(ink, BackgroundBehind(dialog, label)), 4.5) << ink.name().toStdString();
}

// Clearing first keeps digits from being appended to what an earlier step typed.
void Type(QLineEdit *edit, const QString &digits)
{
    edit->clear();
    QTest::keyClicks(edit, digits);
}

TEST_F(ShellFaults, RemoteSetupWithoutTheDeviceIsRefusedLikeTheOtherSettingKeys)
{
    // The hook counts any opening of the remote table and closes it at once, so a wrong opening
    // cannot leave a dialog hanging.
    int opened = 0;
    window->Settings().SetRemoconHook([&](TFremocon &remocon) {
        ++opened;
        remocon.closeKey->click();
    });
    Press(Key("BT_UNT_MEMU"));
    Press(Key("BT_ETC_SET"));
    ASSERT_EQ(FrontSide(), QStringLiteral("PN_SYS_SET"));
    Press(Key("BT_REMOCON"));
    EXPECT_EQ(opened, 0) << "a table of 00 shown as if the device had sent it";
    EXPECT_EQ(shownMessages, QStringList {QStringLiteral("The USB device is not connected.")});
    // Nothing may be queued for a device that is not there.
    EXPECT_EQ(store->P_tCmd_Queue.Count(), 0);
}

TEST_F(ShellFaults, EveryDialogMessageFitsItsStripAndReadsOnItsBackground)
{
    // The password dialogs compare what is typed with the status's System_Password, so 1234 is the
    // right one here.
    DeviceStatus status = store->Link.Status();
    status.System_Password = QStringLiteral("1234");
    store->Link.SetStatus(status);
    int checked = 0;
    // check is replaced before each dialog is requested; the show hook runs whichever check is
    // current, counts it, and rejects a dialog the check left open.
    std::function<void(ZelDialog &)> check;
    window->Dialogs().SetShowHook([&](ZelDialog &dialog) {
        check(dialog);
        ++checked;
        if (dialog.isVisible())
            dialog.reject();
    });
    DialogService &dialogs = window->Dialogs();

    // First a wrong current password, then the right one with a new and a confirmation that
    // differ; the leading space is part of the expected text because ExpectReadable compares
    // exactly.
    check = [](ZelDialog &dialog) {
        auto &change = dynamic_cast<TFnum_msg &>(dialog);
        Type(change.ED_CUR, QStringLiteral("9999"));
        QTest::mouseClick(change.BT_YES, Qt::LeftButton);
        ExpectReadable(change, change.LB_MSG, QStringLiteral(" The current password is incorrect."));
        Type(change.ED_CUR, QStringLiteral("1234"));
        Type(change.ED_NEW, QStringLiteral("1111"));
        Type(change.ED_CNF, QStringLiteral("2222"));
        QTest::mouseClick(change.BT_YES, Qt::LeftButton);
        ExpectReadable(change, change.LB_MSG, QStringLiteral(" The new password you entered is incorrect."));
    };
    dialogs.X_Pass_Msg();

    check = [](ZelDialog &dialog) {
        auto &reset = dynamic_cast<TFpass_msg &>(dialog);
        ExpectReadable(reset, reset.LB_MSG, QStringLiteral("Your system will change Factory mode."));
        Type(reset.ED_EDT, QStringLiteral("9999"));
        QTest::mouseClick(reset.BT_YES, Qt::LeftButton);
        ExpectReadable(reset, reset.LB_RST, QStringLiteral("Password is incorrect."));
    };
    dialogs.X_System_Default_Msg();

    const std::pair<const char *, const char *> choices[]
        = {{"LOCK", "YOUR FRONT PANEL BUTTON WILL LOCK?"}, {"POWER", "Select a mode.[POWER SETUP]"}};
    // One select dialog for each mode, each expected to show its own question.
    for (const auto &[mode, text] : choices) {
        check = [text](ZelDialog &dialog) {
            auto &choice = dynamic_cast<TFetc_msg &>(dialog);
            ExpectReadable(choice, choice.LB_MSG, QLatin1String(text));
        };
        dialogs.X_System_Select_Msg(QLatin1String(mode));
    }

    check = [](ZelDialog &dialog) {
        auto &name = dynamic_cast<TFedit_msg &>(dialog);
        ExpectReadable(name, name.LB_MSG, QStringLiteral("Enter preset name."));
    };
    dialogs.X_Edit_Msg(QStringLiteral("Enter preset name."), QStringLiteral("PRESET EDIT(RENAME)"), QString());

    // The longest texts of the program, in the red and the blue box.
    const struct
    {
        const char *text;
        int colour;
    } boxes[] = {
        {"This preset can not be deleted.(CURRENT PRESET)\r\n\r\n25 : MY SONG", 2},
        {"Do you really want to overwrite this preset? \r\n\r\n25 : MY SONG", 3},
        {"System State could not be loaded.\r\n\r\nPress \"ON-LINE\" to try again.", 2},
    };
    for (const auto &box : boxes) {
        check = [&box](ZelDialog &dialog) {
            auto &message = dynamic_cast<TFmsg &>(dialog);
            // The label is expected to show each CRLF as a single newline.
            ExpectReadable(message, message.LB_MSG,
                           QString::fromLatin1(box.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        };
        // The third argument is 2 for colour 3 and 1 otherwise.
        dialogs.X_Msg(QString::fromLatin1(box.text), QStringLiteral("Message"), box.colour == 3 ? 2 : 1, box.colour, 0);
    }
    // 8 dialogs: password change, factory reset, two select dialogs, the name edit and three
    // message boxes.
    EXPECT_EQ(checked, 8);
}

TEST_F(ShellFaults, ALogSavedRightAfterStartIsNotEmpty)
{
    // The saved log is expected as the only file in Down, so the folder is created empty first.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Down")));
    const QStringList lines = LogLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), QStringLiteral("TM_CMD Timer ON"));

    TFlog &log = window->Log();
    log.show();
    QTest::keyClick(log.MM_MEMO(), Qt::Key_F5, Qt::ControlModifier);
    const QStringList saved = QDir(home.file(QStringLiteral("Down"))).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    QFile file(home.file(QStringLiteral("Down/") + saved.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved line has its bracketed prefix before the text and ends in CRLF.
    EXPECT_TRUE(file.readAll().contains("]TM_CMD Timer ON\r\n"));
}

TEST_F(ShellFaults, CtrlF1ShowsTheLogWindowAtItsOwnWidth)
{
    // The window is placed 320 wide with its frame; a frame of up to 20 on
    // each side, or a wider type, must not make its controls push it wider.
    constexpr int kRoom = 40;
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::ControlModifier);
    TFlog &log = window->Log();
    ASSERT_TRUE(log.isVisible());
    QCoreApplication::processEvents();
    // The frame width must equal kWidth exactly, and the minimum size hint must leave the frame's
    // room, so neither frame nor font can push the window wider.
    EXPECT_EQ(log.frameGeometry().width(), TFlog::kWidth);
    EXPECT_LE(log.minimumSizeHint().width(), TFlog::kWidth - kRoom);
    // With the hand-entry panel open too.
    QTest::keyClick(log.MM_MEMO(), Qt::Key_F3, Qt::ControlModifier);
    ASSERT_TRUE(log.PN_CMD()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(log.frameGeometry().width(), TFlog::kWidth);
    EXPECT_LE(log.minimumSizeHint().width(), TFlog::kWidth - kRoom);
}

TEST_F(ShellFaults, EmptyUserPlatesShowTheirNumberAndNamedPlatesTheirName)
{
    DeviceStatus status = store->Link.Status();
    // Index 26 is the preset that plate 2 shows once bank 3 is picked, as the captions checked
    // below expect.
    status.Preset_Names[26] = QStringLiteral("MY SONG");
    store->Link.SetStatus(status);
    Press(Key("BT_UNT_MEMU"));
    Press(Key("BT_ETC_MEM"));
    ASSERT_EQ(FrontSide(), QStringLiteral("PN_MIC_PRS"));
    PresetPanel &memory = window->Presets();
    const auto shownNumber = [&](int plate) {
        const QLabel *number = memory.plateNumbers[std::size_t(plate - 1)];
        return number && number->isVisible() ? number->text() : QString();
    };

    // System presets are the device's own: their plates stay as they are.
    EXPECT_EQ(shownNumber(1), QString());

    // Twelve plates per bank: bank 3 starts at (3 - 1) * 12 + 1 = 25, so plate 12 is 36; bank 5
    // makes plate 12 4 * 12 + 12 = 60.
    Press(Key("PN_MIC_PRS_BAL_03"));
    ASSERT_EQ(Key("BT_PRS_01")->B_sVal01(), QStringLiteral("25"));
    EXPECT_EQ(shownNumber(1), QStringLiteral("25"));
    EXPECT_EQ(Key("BT_PRS_01")->Caption(), QString()); // the caption is the name
    EXPECT_EQ(shownNumber(2), QString());
    EXPECT_EQ(Key("BT_PRS_02")->Caption(), QStringLiteral("MY SONG"));
    EXPECT_EQ(shownNumber(12), QStringLiteral("36"));

    // Shown over the plate, the number leaves the press to the plate: a
    // click where the window shows it selects preset 36.
    QWidget *plate = Key("BT_PRS_12");
    // The click goes to the window handle at the plate's centre in window coordinates, so whatever
    // lies on top there gets it; the number label drawn over the plate must let it through.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, plate->mapTo(window.get(), plate->rect().center()));
    EXPECT_EQ(store->Link.P_iPreset_Sel_No.load(), 36);

    Press(Key("PN_MIC_PRS_BAL_05"));
    EXPECT_EQ(shownNumber(12), QStringLiteral("60"));
}

} // namespace
} // namespace zel::test
