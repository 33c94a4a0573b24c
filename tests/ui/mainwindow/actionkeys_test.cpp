// The action table walked through the real windows: every key of every
// action reaches the handler its window bound.

#include "windowfixture.h"

#include "ui/actions/actionkeys.h"
#include "ui/logwindow/logview.h"
#include "ui/mainwindow/documentcontroller.h"
#include "ui/mainwindow/presetpanel.h"
#include "ui/remocon/tfremocon.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <map>

namespace zel::test {
namespace {

class ActionKeysTest : public WindowTest
{
protected:
    // Each window with the part a key is typed on: the main window's keys
    // work on any of its parts, the log's from its text, the remote
    // window's from a code field.
    struct Target
    {
        ActionKeys *keys;
        QWidget *typedOn;
    };
};

TEST_F(ActionKeysTest, EveryKeyOfEveryActionReachesTheHandlerOfItsWindow)
{
    // The handlers run for real; their file dialogs are cancelled.
    window->Document().SetFileDialogHook([](const FileDialogRequest &) { return QString(); });
    window->Presets().SetFileDialogHook([](const FileDialogRequest &) { return QString(); });
    TFlog &log = window->Log();
    log.show();
    TFremocon remote(store->P_tCmd_Queue, store->Link, {}, window.get());
    const std::map<ActionWindow, Target> targets {
        {ActionWindow::Main, {&window->Keys(), Key("NB_UNT_FBC")}},
        {ActionWindow::Log, {&log.Keys(), log.MM_MEMO()}},
        {ActionWindow::Remote, {&remote.Keys(), remote.fields[3]}},
    };
    for (const ActionRow &row : ActionTable()) {
        const Target &target = targets.at(row.window);
        EXPECT_TRUE(target.keys->Bound(row.action)) << row.name;
        for (const QKeyCombination &key : row.keys) {
            QList<Action> ran;
            const auto seen = QObject::connect(target.keys, &ActionKeys::Ran, [&](Action a) { ran << a; });
            QTest::keyClick(target.typedOn, key.key(), key.keyboardModifiers());
            QObject::disconnect(seen);
            EXPECT_EQ(ran, QList<Action> {row.action}) << row.name << " by " << KeyText(key).toStdString();
        }
    }
}

TEST_F(ActionKeysTest, TheRemoteWindowsFieldKeysMoveTheFocusAndNeverReachTheField)
{
    TFremocon remote(store->P_tCmd_Queue, store->Link, {}, window.get());
    remote.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&remote));
    remote.TM_STR.stop();
    remote.fields[3]->setFocus();
    remote.fields[3]->setText(QStringLiteral("1A"));
    QTest::keyClick(remote.fields[3], Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(remote.focusWidget(), remote.fields[4]);
    QTest::keyClick(remote.fields[4], Qt::Key_Up);
    EXPECT_EQ(remote.focusWidget(), remote.fields[3]);
    QTest::keyClick(remote.fields[3], Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(remote.focusWidget(), remote.fields[4]);
    EXPECT_EQ(remote.fields[3]->text(), QStringLiteral("1A"));
}

// A held key repeats what it means, except where one press must do one
// thing: a held Ctrl+F5 writes one log file.
TEST_F(ActionKeysTest, AHeldKeyRepeatsOnlyWhereItsRowSaysSo)
{
    TFlog &log = window->Log();
    int saves = 0;
    const auto counted
        = QObject::connect(&log.Keys(), &ActionKeys::Ran, [&](Action a) { saves += a == Action::SaveLog; });
    EXPECT_TRUE(log.Keys().Press(Qt::Key_F5, Qt::ControlModifier, true));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(log.Keys().Press(Qt::Key_F5, Qt::ControlModifier, false));
    EXPECT_EQ(saves, 1);
    QObject::disconnect(counted);

    int undos = 0;
    const auto undone
        = QObject::connect(&window->Keys(), &ActionKeys::Ran, [&](Action a) { undos += a == Action::Undo; });
    EXPECT_TRUE(window->Keys().Press(Qt::Key_Z, Qt::ControlModifier, false));
    EXPECT_TRUE(window->Keys().Press(Qt::Key_Z, Qt::ControlModifier, true));
    EXPECT_EQ(undos, 2);
    QObject::disconnect(undone);
}

} // namespace
} // namespace zel::test
