/*
 * Tests the dialog layer in two ways: through a DialogService built over a CommandQueue and a
 * DialogContext of lambdas, and by creating single dialog classes and driving them with QTest key
 * and mouse events. The service's show hook records each dialog's object name in `shown`, lets the
 * test's `answer` drive it, then rejects it if still open, so each X_ call returns with its
 * result, its cleared guard flags, the password stored through the context and the commands it
 * queued. Cases that need the service reassign `answer` before each call. The last tests cover the
 * skinned DialogKey buttons and the strip that drags a dialog.
 */
#include "ui/dialogs/dialogkey.h"
#include "ui/dialogs/dialoglook.h"
#include "ui/dialogs/dialogservice.h"
#include "ui/dialogs/tepmoveform.h"
#include "ui/dialogs/tfedit_msg.h"
#include "ui/dialogs/tfetc_msg.h"
#include "ui/dialogs/tfmsg.h"
#include "ui/dialogs/tfnum_msg.h"
#include "ui/dialogs/tfpass_msg.h"

#include "core/commandqueue.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace zel {
namespace {

// Sixty names where every fifth slot is empty, so duplicate checks meet empty slots, plain names
// and one with capitals, a space and a hyphen.
QStringList PresetNames()
{
    QStringList names;
    for (int i = 1; i <= 60; ++i)
        names.append(i % 5 == 0 ? QString() : QStringLiteral("SONG%1").arg(i));
    // Index 6 is preset 7: messages number presets from 1 with two digits, as "07 : My Song-7" and
    // "12 : SONG12" below show.
    names[6] = QStringLiteral("My Song-7");
    return names;
}

// The dialog functions with a recorded device and a hook that answers each
// dialog the way the test says.
class Dialogs : public ::testing::Test
{
protected:
    // Members are built in declaration order and service is declared last, so queue, password,
    // shown and answer exist before the service and the lambdas from Context() use them.
    Dialogs()
        : service(nullptr, queue, Context())
    {
        service.SetShowHook([this](ZelDialog &dialog) {
            shown.append(dialog.objectName());
            // With no answer set the dialog is left to the reject below.
            if (answer)
                answer(dialog);
            if (dialog.isVisible()) // never leave a test waiting on a dialog
                dialog.reject();
        });
    }

    // presetNames gives the list name entries are checked against; the two password lambdas read
    // and write the fixture's password, so a test can see a new password stored.
    DialogContext Context()
    {
        DialogContext context;
        context.presetNames = [] { return PresetNames(); };
        context.devicePassword = [this] { return password; };
        context.setDevicePassword = [this](const QString &p) { password = p; };
        return context;
    }

    CommandQueue queue;
    QString password = QStringLiteral("1234");
    QStringList shown;
    // Reassigned by each case before the service call that shows the dialog.
    std::function<void(ZelDialog &)> answer;
    DialogService service;
};

TEST_F(Dialogs, MessageBoxKeysAndAnswers)
{
    // buttons 1 shows only OK and 2 shows YES and NO; key nullptr means the box is left with
    // Escape; result is what X_Msg must return.
    const struct
    {
        int buttons;
        const char *key;
        bool result;
    } cases[] = {
        {1, "BT_OK", true}, {2, "BT_YES", true}, {2, "BT_NO", false}, {1, nullptr, false}, {2, nullptr, false},
    };
    for (const auto &c : cases) {
        // Captures c by reference; this holds because X_Msg runs the hook before returning, within
        // this iteration.
        answer = [&](ZelDialog &dialog) {
            auto &box = static_cast<TFmsg &>(dialog);
            EXPECT_EQ(box.BT_OK->isVisible(), c.buttons != 2);
            EXPECT_EQ(box.BT_YES->isVisible(), c.buttons == 2);
            EXPECT_EQ(box.BT_NO->isVisible(), c.buttons == 2);
            // Enter is no answer: no key is a default key.
            QTest::keyClick(&box, Qt::Key_Return);
            // An ASSERT inside the lambda returns only from the lambda; the hook then rejects the
            // still open box.
            ASSERT_TRUE(box.isVisible());
            if (c.key)
                box.findChild<QPushButton *>(QLatin1String(c.key))->click();
            else
                QTest::keyClick(&box, Qt::Key_Escape);
        };
        // The failure message names the case by button count and the key used.
        EXPECT_EQ(service.X_Msg(QStringLiteral("text"), QString(), c.buttons, 3, 0), c.result)
            << c.buttons << (c.key ? c.key : "Escape");
        // The guard must be cleared whatever the answer, or the next box would be refused as in
        // the next test.
        EXPECT_FALSE(service.P_bMsg_Show);
    }
}

TEST_F(Dialogs, SecondMessageBoxIsRefusedWhileOneShows)
{
    bool nested = true;
    answer = [&](ZelDialog &dialog) {
        auto &box = static_cast<TFmsg &>(dialog);
        // The call below passes an empty title, which the box shows as "Message".
        EXPECT_EQ(box.LB_TIT->text(), QStringLiteral("Message"));
        // Called while the first box is still open inside the hook: it must return false without
        // showing anything, so shown holds one name.
        nested = service.X_Msg(QStringLiteral("again"), QString(), 1, 2, 0);
        box.BT_OK->click();
    };
    EXPECT_TRUE(service.X_Msg(QStringLiteral("first"), QString(), 1, 2, 0));
    EXPECT_FALSE(nested);
    EXPECT_EQ(shown, QStringList {QStringLiteral("TFmsg")});
}

TEST(NameEntry, KeyFilterLetsOnlyNameCharactersThrough)
{
    TFedit_msg dialog;
    dialog.show();
    // "!", "_" and "*" are dropped; letters, digits, hyphen and space pass.
    QTest::keyClicks(dialog.ED_EDT, QStringLiteral("Ab!-1 _z*"));
    EXPECT_EQ(dialog.ED_EDT->text(), QStringLiteral("Ab-1 z"));

    // Of the editing keys only Left, Right and Backspace reach the field.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Up, Qt::Key_Tab})
        QTest::keyClick(dialog.ED_EDT, key);
    // The ignored keys left the cursor at the end of "Ab-1 z": Left puts it before "z", Delete is
    // ignored and Backspace removes the space, giving "Ab-1z".
    QTest::keyClick(dialog.ED_EDT, Qt::Key_Left);
    QTest::keyClick(dialog.ED_EDT, Qt::Key_Delete);
    QTest::keyClick(dialog.ED_EDT, Qt::Key_Backspace);
    EXPECT_EQ(dialog.ED_EDT->text(), QStringLiteral("Ab-1z"));
    // Pasting with Ctrl+V does not reach the field either.
    QTest::keyClick(dialog.ED_EDT, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.ED_EDT->text(), QStringLiteral("Ab-1z"));

    // Ten more digits fill the field to kNameLength and the rest are dropped.
    QTest::keyClicks(dialog.ED_EDT, QStringLiteral("0123456789"));
    EXPECT_EQ(dialog.ED_EDT->text().size(), TFedit_msg::kNameLength);
}

TEST(NameEntry, NameCheckCleansComparesAndStaysOpenOnDuplicates)
{
    // Leading and trailing spaces and dropped characters are removed before comparing: "  New-One
    // 2 !" becomes "New-One 2", " My Song-7 " clashes with preset 7, "my song-7" passes because
    // case counts, and "!!" cleans to nothing and is refused without any message.
    const struct
    {
        QString typed;
        bool accepted;
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral("  New-One 2 !"), true, QStringLiteral("New-One 2"), QString()},
        {QStringLiteral("my song-7"), true, QStringLiteral("my song-7"), QString()},
        {QStringLiteral(" My Song-7 "), false, QString(),
         QStringLiteral("Same preset name error.\r\n\r\n07 : My Song-7")},
        {QStringLiteral("SONG12"), false, QString(), QStringLiteral("Same preset name error.\r\n\r\n12 : SONG12")},
        {QStringLiteral("!!"), false, QString(), QString()},
    };
    for (const auto &c : cases) {
        TFedit_msg dialog;
        // "start" shows that a refused name leaves p_sName untouched.
        dialog.p_sName = QStringLiteral("start");
        dialog.p_aPreset_Names = PresetNames();
        QStringList messages;
        // Replaces the message box, so the duplicate message is caught with the title, button
        // count and colour it is asked for.
        dialog.p_fnMsg = [&](const QString &m, const QString &t, int b, int color, int) {
            messages.append(m);
            EXPECT_EQ(t, QStringLiteral("Message"));
            EXPECT_EQ(b, 1);
            EXPECT_EQ(color, 2);
            return true;
        };
        dialog.show();
        // Set directly: the key filter would already drop some characters.
        dialog.ED_EDT->setText(c.typed);
        // Enter answers as YES does.
        QTest::keyClick(dialog.ED_EDT, Qt::Key_Return);
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.typed.toStdString();
        EXPECT_EQ(dialog.p_bRet, c.accepted);
        EXPECT_EQ(dialog.p_sName, c.accepted ? c.name : QStringLiteral("start"));
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList {c.message});
    }
}

TEST_F(Dialogs, DuplicateNameShowsTheMessageBoxAboveTheOpenEntry)
{
    QString boxText;
    // The hook sees both dialogs: first the entry, then, from within its YES click, the message
    // box above it, which is why the box branch is tested first.
    answer = [&](ZelDialog &dialog) {
        if (auto *box = qobject_cast<TFmsg *>(&dialog)) {
            boxText = box->p_sMsg;
            box->BT_OK->click();
            return;
        }
        auto &entry = static_cast<TFedit_msg &>(dialog);
        // "SONG3" equals preset 3 exactly, so it is refused and the entry stays open; "Song3"
        // differs in case and is accepted.
        entry.ED_EDT->setText(QStringLiteral("SONG3"));
        entry.BT_YES->click();
        EXPECT_TRUE(entry.isVisible());
        entry.ED_EDT->setText(QStringLiteral("Song3"));
        entry.BT_YES->click();
    };
    // The third argument is the starting name; on acceptance the entered name is left in P_sName.
    EXPECT_TRUE(service.X_Edit_Msg(QStringLiteral("Enter a name"), QString(), QStringLiteral("SONG3")));
    EXPECT_EQ(service.P_sName, QStringLiteral("Song3"));
    EXPECT_EQ(boxText, QStringLiteral("Same preset name error.\r\n\r\n03 : SONG3"));
    // The entry is listed before the box, so the box opened while the entry was still shown.
    EXPECT_EQ(shown, (QStringList {QStringLiteral("TFedit_msg"), QStringLiteral("TFmsg")}));
    EXPECT_FALSE(service.P_bMsg_Edit_Show);
    EXPECT_FALSE(service.P_bMsg_Show);
}

TEST_F(Dialogs, NameEntryNoClearsAndEscapeKeepsTheName)
{
    // NO returns false and empties P_sName.
    answer = [](ZelDialog &dialog) { static_cast<TFedit_msg &>(dialog).BT_NO->click(); };
    EXPECT_FALSE(service.X_Edit_Msg(QString(), QString(), QStringLiteral("OLD")));
    EXPECT_TRUE(service.P_sName.isEmpty());

    answer = [](ZelDialog &dialog) {
        auto &entry = static_cast<TFedit_msg &>(dialog);
        // Escape returns false and keeps the starting name, dropping the typed "X".
        QTest::keyClicks(entry.ED_EDT, QStringLiteral("X"));
        QTest::keyClick(entry.ED_EDT, Qt::Key_Escape);
    };
    EXPECT_FALSE(service.X_Edit_Msg(QString(), QString(), QStringLiteral("OLD")));
    EXPECT_EQ(service.P_sName, QStringLiteral("OLD"));
}

TEST_F(Dialogs, EntryDialogsShareOneGuard)
{
    bool nested = true;
    answer = [&](ZelDialog &dialog) {
        // X_Pass_Msg shows TFnum_msg; inside it X_System_Select_Msg is refused because both entry
        // dialogs share one guard, and the reject makes X_Pass_Msg fail with nothing queued.
        if (qobject_cast<TFnum_msg *>(&dialog)) {
            nested = service.X_System_Select_Msg(QStringLiteral("LOCK"));
            dialog.reject();
        }
    };
    EXPECT_FALSE(service.X_Pass_Msg());
    EXPECT_FALSE(nested);
    EXPECT_EQ(shown, QStringList {QStringLiteral("TFnum_msg")});
    EXPECT_EQ(queue.Count(), 0);
}

TEST(PasswordChange, ChecksInOrderAndKeepsTheDialogOpenOnErrors)
{
    const struct
    {
        // Typed current, new and confirming passwords; the messages keep their leading space.
        const char *cur, *neu, *cnf;
        const char *message; // nullptr: accepted
    } cases[] = {
        {"0000", "5678", "5678", " The current password is incorrect."},
        {"0000", "5678", "9999", " The current password is incorrect."},
        {"1234", "5678", "5679", " The new password you entered is incorrect."},
        {"1234", "56", "56", " The new password you entered is incorrect."},
        {"1234", "5678", "5678", nullptr},
    };
    for (const auto &c : cases) {
        TFnum_msg dialog;
        dialog.p_sCur_Password = QStringLiteral("1234");
        dialog.show();
        QTest::keyClicks(dialog.ED_CUR, QLatin1String(c.cur));
        // Return and Down both move the focus to the next field, so typing follows focusWidget().
        QTest::keyClick(dialog.ED_CUR, Qt::Key_Return); // on to the next field
        QTest::keyClicks(dialog.focusWidget(), QLatin1String(c.neu));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
        QTest::keyClicks(dialog.focusWidget(), QLatin1String(c.cnf));
        // The two moves must have reached the confirming field.
        ASSERT_EQ(dialog.focusWidget(), dialog.ED_CNF);
        QTest::keyClick(dialog.ED_CNF, Qt::Key_Return);
        // The new password field keeps what was typed, whatever the outcome.
        EXPECT_EQ(dialog.ED_NEW->text(), QLatin1String(c.neu));
        if (c.message) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.LB_MSG->text(), QLatin1String(c.message));
            // TM_CLR clears the message after 5000 ms; the test calls its slot instead of waiting.
            EXPECT_TRUE(dialog.TM_CLR->isActive());
            EXPECT_EQ(dialog.TM_CLR->interval(), 5000);
            dialog.TM_CLRTimer();
            EXPECT_TRUE(dialog.LB_MSG->text().isEmpty());
        } else {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_TRUE(dialog.p_bRet);
            EXPECT_EQ(dialog.p_sNew_Password, QStringLiteral("5678"));
        }
    }
}

TEST(PasswordChange, FieldsTakeFourDigitsAndArrowsMoveBetweenThem)
{
    TFnum_msg dialog;
    dialog.p_sCur_Password = QStringLiteral("1234");
    dialog.show();
    // Only digits pass and the field stops at four, so the trailing 5 is dropped too.
    QTest::keyClicks(dialog.ED_CUR, QStringLiteral("1a2 3.45"));
    EXPECT_EQ(dialog.ED_CUR->text(), QStringLiteral("1234"));
    EXPECT_EQ(dialog.ED_CUR->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.ED_CUR->displayText(), QStringLiteral("****")); // a star for each digit
    QTest::keyClick(dialog.ED_CUR, Qt::Key_Up); // back from the first wraps to the last
    EXPECT_EQ(dialog.focusWidget(), dialog.ED_CNF);
    // Up from the confirming field goes back to the new one.
    QTest::keyClick(dialog.ED_CNF, Qt::Key_Up);
    EXPECT_EQ(dialog.focusWidget(), dialog.ED_NEW);
    QTest::keyClick(dialog.ED_NEW, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.p_bRet);
}

TEST(PasswordChange, AnUnknownDevicePasswordIsNeverMatched)
{
    // With p_sCur_Password not set, YES on fields left as they are must be refused with the wrong
    // password message.
    TFnum_msg change;
    change.show();
    change.BT_YES->click();
    EXPECT_TRUE(change.isVisible());
    EXPECT_EQ(change.LB_MSG->text(), QStringLiteral(" The current password is incorrect."));

    // The reset dialog refuses the same way, with its own message label.
    TFpass_msg reset;
    reset.show();
    reset.BT_YES->click();
    EXPECT_TRUE(reset.isVisible());
    EXPECT_EQ(reset.LB_RST->text(), QStringLiteral("Password is incorrect."));
}

TEST_F(Dialogs, PasswordChangeStoresAndQueuesTheNewPassword)
{
    answer = [](ZelDialog &dialog) {
        auto &change = static_cast<TFnum_msg &>(dialog);
        // Set directly, bypassing the key filter; YES is clicked instead of pressing Enter.
        change.ED_CUR->setText(QStringLiteral("1234"));
        change.ED_NEW->setText(QStringLiteral("0777"));
        change.ED_CNF->setText(QStringLiteral("0777"));
        change.BT_YES->click();
    };
    EXPECT_TRUE(service.X_Pass_Msg());
    // Stored through the context's setDevicePassword into the fixture.
    EXPECT_EQ(password, QStringLiteral("0777"));
    // The change is also queued as one command for the device.
    const auto command = queue.TryTake();
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->sCmd, QStringLiteral("F1"));
    EXPECT_EQ(command->sVal, QStringLiteral("SYSTEM PASSWD 0777"));
}

TEST_F(Dialogs, SystemSelectQueuesTheChoice)
{
    const struct
    {
        // mode selects the dialog, key the button clicked, title the shown heading; choice is what
        // the service writes back and command the queued value, nullptr meaning nothing queued.
        const char *mode;
        const char *key; // nullptr: Escape
        const char *title;
        const char *choice;
        const char *command;
    } cases[] = {
        {"LOCK", "BT_NO", "SYSTEM LOCK", "UNLOCK", "SYSTEM LOCK UNLOCK"},
        {"LOCK", "BT_OK", "SYSTEM LOCK", "LOCK", "SYSTEM LOCK LOCK"},
        {"POWER", "BT_NO", "POWER SETUP", "INITIAL", "SYSTEM SETUP INIT"},
        {"POWER", "BT_OK", "POWER SETUP", "LAST", "SYSTEM SETUP LAST"},
        {"LOCK", nullptr, "SYSTEM LOCK", "", nullptr},
    };
    for (const auto &c : cases) {
        answer = [&](ZelDialog &dialog) {
            auto &choose = static_cast<TFetc_msg &>(dialog);
            EXPECT_EQ(choose.LB_TIT->text(), QLatin1String(c.title));
            if (c.key)
                choose.findChild<QPushButton *>(QLatin1String(c.key))->click();
            else
                QTest::keyClick(&choose, Qt::Key_Escape);
        };
        // "unset" shows that the choice is written even on Escape, where it becomes empty.
        QString choice = QStringLiteral("unset");
        // true exactly when a key answered rather than Escape.
        EXPECT_EQ(service.X_System_Select_Msg(QLatin1String(c.mode), &choice), c.key != nullptr);
        EXPECT_EQ(choice, QLatin1String(c.choice));
        const auto command = queue.TryTake();
        // TryTake removes the command, so each case sees only its own.
        ASSERT_EQ(command.has_value(), c.command != nullptr) << c.mode << c.choice;
        if (command) {
            EXPECT_EQ(command->sVal, QLatin1String(c.command));
        }
    }
}

TEST_F(Dialogs, FactoryResetNeedsTheDevicePassword)
{
    answer = [](ZelDialog &dialog) {
        auto &reset = static_cast<TFpass_msg &>(dialog);
        QTest::keyClicks(reset.ED_EDT, QStringLiteral("12x9"));
        // The reset field lets only digits through.
        EXPECT_EQ(reset.ED_EDT->text(), QStringLiteral("129"));
        // "129" is wrong: the dialog stays open, shows the message and starts its clear timer.
        QTest::keyClick(reset.ED_EDT, Qt::Key_Return);
        EXPECT_TRUE(reset.isVisible());
        EXPECT_EQ(reset.LB_RST->text(), QStringLiteral("Password is incorrect."));
        EXPECT_TRUE(reset.TM_CLR->isActive());
        // Backspace drops the "9" and "34" completes "1234", the fixture's device password, so
        // this Enter accepts.
        QTest::keyClick(reset.ED_EDT, Qt::Key_Backspace);
        QTest::keyClicks(reset.ED_EDT, QStringLiteral("34"));
        QTest::keyClick(reset.ED_EDT, Qt::Key_Return);
    };
    EXPECT_TRUE(service.X_System_Default_Msg());

    answer = [](ZelDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
    EXPECT_FALSE(service.X_System_Default_Msg());
    // Checked after both calls, so neither the accepted nor the escaped reset queued a command.
    EXPECT_EQ(queue.Count(), 0);
}

// ---- The keys ----------------------------------------------------------

TEST(DialogKeys, EveryKeyIsASkinnedKeyWithItsNameAndCaption)
{
    // Shows the dialog and checks every QPushButton in it against the expected name and caption
    // map, so an unexpected or missing button fails the count.
    const auto check = [](ZelDialog &dialog, const std::map<QString, QString> &captions) {
        dialog.show();
        const QList<QPushButton *> keys = dialog.findChildren<QPushButton *>();
        ASSERT_EQ(keys.size(), qsizetype(captions.size())) << dialog.objectName().toStdString();
        for (QPushButton *key : keys) {
            SCOPED_TRACE(key->objectName().toStdString());
            auto *skinned = qobject_cast<DialogKey *>(key);
            ASSERT_NE(skinned, nullptr);
            ASSERT_TRUE(captions.count(key->objectName()));
            EXPECT_EQ(key->text(), captions.at(key->objectName()));
            // Sized to its picture, which is the skin's and not blank.
            ASSERT_FALSE(skinned->Picture().isNull());
            // The button's size must equal its picture's device independent size, and the click
            // rectangle must lie within it.
            EXPECT_EQ(key->size(), skinned->Picture().deviceIndependentSize().toSize());
            EXPECT_TRUE(key->rect().contains(skinned->ClickRect()));
            // Keys never take Enter or the focus from the fields.
            EXPECT_EQ(key->focusPolicy(), Qt::NoFocus);
            EXPECT_FALSE(key->isDefault());
            EXPECT_FALSE(key->autoDefault());
            // Painted by the key itself, in its picture's colours, not the style's.
            const QImage painted = key->grab().toImage();
            const QImage picture = skinned->Picture().toImage().scaled(painted.size());
            // One point 12 pixels in at half height, compared by grey level within 24 against the
            // picture scaled to the grab's size.
            const QPoint face(12, key->height() / 2);
            EXPECT_LE(std::abs(qGray(painted.pixel(face)) - qGray(picture.pixel(face))), 24);
        }
    };
    TFmsg box;
    // findChildren also finds hidden keys, so OK is counted beside YES and NO.
    box.p_iButton_Cnt = 2;
    check(box, {{"BT_YES", "YES"}, {"BT_OK", "OK"}, {"BT_NO", "NO"}});
    TFedit_msg entry;
    check(entry, {{"BT_YES", "YES"}, {"BT_NO", "NO"}});
    TFnum_msg change;
    check(change, {{"BT_YES", "YES"}, {"BT_NO", "NO"}});
    TFpass_msg reset;
    check(reset, {{"BT_YES", "YES"}, {"BT_NO", "NO"}});
    TFetc_msg choose;
    // In POWER mode the two keys read LAST and INITIAL.
    choose.p_sMode = QStringLiteral("POWER");
    check(choose, {{"BT_OK", "LAST"}, {"BT_NO", "INITIAL"}});
}

TEST_F(Dialogs, KeysAnswerTheMouseOnlyOnTheirFace)
{
    answer = [](ZelDialog &dialog) {
        auto &box = static_cast<TFmsg &>(dialog);
        // On the shadow at the edge: nothing.
        QTest::mouseClick(box.BT_YES, Qt::LeftButton, {}, QPoint(1, 1));
        ASSERT_TRUE(box.isVisible());
        // Held down it shows its pressed picture; released on the face it answers.
        const QPixmap normal = box.BT_NO->Picture();
        QTest::mousePress(box.BT_NO, Qt::LeftButton, {}, box.BT_NO->rect().center());
        EXPECT_TRUE(box.BT_NO->isDown());
        EXPECT_NE(box.BT_NO->Picture().toImage(), normal.toImage());
        QTest::mouseRelease(box.BT_NO, Qt::LeftButton, {}, box.BT_NO->rect().center());
    };
    // NO was released on its face, so X_Msg returns false, and the shadow click before it answered
    // nothing.
    EXPECT_FALSE(service.X_Msg(QStringLiteral("Sure?"), QString(), 2, 3, 0));
    EXPECT_EQ(shown, QStringList {QStringLiteral("TFmsg")});

    answer = [](ZelDialog &dialog) {
        auto &box = static_cast<TFmsg &>(dialog);
        QTest::mouseClick(box.BT_YES, Qt::LeftButton, {}, box.BT_YES->rect().center());
    };
    EXPECT_TRUE(service.X_Msg(QStringLiteral("Sure?"), QString(), 2, 3, 0));
}

TEST(DialogKeys, RedBoxesAndEntryDialogsPressDarkRed)
{
    // Presses the key, takes its picture and releases it, so later comparisons see the unpressed
    // picture.
    const auto pressedLook = [](DialogKey *key) {
        key->setDown(true);
        const QImage look = key->Picture().toImage();
        key->setDown(false);
        return look;
    };
    TFmsg blue;
    blue.p_iForm_Color = DialogBlue;
    blue.show();
    TFmsg red;
    red.p_iForm_Color = DialogRed;
    red.show();
    // Only the red box's keys press in the alert look.
    EXPECT_FALSE(blue.BT_OK->AlertPress());
    EXPECT_TRUE(red.BT_OK->AlertPress());
    EXPECT_NE(pressedLook(blue.BT_OK), pressedLook(red.BT_OK));
    // Not pressed, both look the same.
    EXPECT_EQ(blue.BT_OK->Picture().toImage(), red.BT_OK->Picture().toImage());

    TFpass_msg reset;
    // The reset dialog's key presses in the alert look without any colour set, and its pressed
    // picture equals the red box's.
    EXPECT_TRUE(reset.BT_YES->AlertPress());
    EXPECT_EQ(pressedLook(reset.BT_YES), pressedLook(red.BT_OK));
}

TEST(DialogKeys, ClickingAKeyLeavesTheKeyboardWithTheField)
{
    TFpass_msg reset;
    reset.p_sCur_Password = QStringLiteral("1234");
    reset.show();
    // The password field has the keyboard as soon as the dialog shows.
    ASSERT_EQ(reset.focusWidget(), reset.ED_EDT);
    QTest::keyClicks(reset.ED_EDT, QStringLiteral("12"));
    // "12" is wrong, so the click is refused; the key takes no focus, so the field keeps it.
    QTest::mouseClick(reset.BT_YES, Qt::LeftButton, {}, reset.BT_YES->rect().center());
    EXPECT_TRUE(reset.isVisible());
    EXPECT_EQ(reset.LB_RST->text(), QStringLiteral("Password is incorrect."));
    // The field still has the keyboard: typing goes on, Enter answers.
    EXPECT_EQ(reset.focusWidget(), reset.ED_EDT);
    QTest::keyClicks(reset.ED_EDT, QStringLiteral("34"));
    // Now "1234" is in the field, and Enter accepts.
    QTest::keyClick(reset.ED_EDT, Qt::Key_Return);
    EXPECT_FALSE(reset.isVisible());
    EXPECT_TRUE(reset.p_bRet);
}

TEST(MoveStrip, DraggingMovesTheDialogByTheMouseDistance)
{
    TFetc_msg dialog;
    dialog.move(100, 100);
    dialog.show();
    auto *strip = dialog.findChild<TepMoveForm *>(QStringLiteral("MV_FORM"));
    ASSERT_NE(strip, nullptr);
    // The strip spans the dialog's top, 800 by 96.
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 800, 96));
    const QPoint start = dialog.pos();

    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The global position is derived from the strip, so the dialog moves by the mouse's change
        // in position.
        QMouseEvent event(type, at, strip->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    // The mouse went from (10,10) to (40,25), so the dialog moves by (30,15).
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 15));
    send(QEvent::MouseButtonRelease, QPoint(40, 25), Qt::LeftButton, Qt::NoButton);
    // After the release, moving without a button held does not drag.
    send(QEvent::MouseMove, QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 15));
}

} // namespace
} // namespace zel
