// What a key press means on each window, read from the action table alone.

#include "ui/actions/actiontable.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace zel::test {
namespace {

// One row of the parameterised test: on `window`, pressing `key` with exactly `modifiers` must
// yield `means`, and std::nullopt means the combination must match no row at all.
struct KeyCase
{
    ActionWindow window;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<Action> means;
};

// Short aliases keep each case on one line; joined with | they form Qt::KeyboardModifiers.
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kAlt = Qt::AltModifier;
// Qt sets this flag on keys from the numeric keypad. Ctrl+Z with kKeypad expects Undo while
// Ctrl+Alt+Z expects nothing, so among the flags tested only this one is disregarded on the main
// window.
constexpr auto kKeypad = Qt::KeypadModifier;
constexpr auto kNone = Qt::NoModifier;

// TEST_P needs a fixture derived from TestWithParam; each KeyCase in the Values list below becomes
// one instance of IsTheRowsAction.
class KeyMeaning : public ::testing::TestWithParam<KeyCase>
{ };

TEST_P(KeyMeaning, IsTheRowsAction)
{
    const KeyCase &c = GetParam();
    // Both sides are optionals, so a match where none is expected fails as much as a wrong action;
    // the streamed window name and KeyText name the failing combination instead of only the
    // instance index.
    EXPECT_EQ(MatchAction(c.window, c.key, c.modifiers), c.means)
        << WindowName(c.window).toStdString() << " "
        << KeyText(QKeyCombination(c.modifiers, Qt::Key(c.key))).toStdString();
}

INSTANTIATE_TEST_SUITE_P(ActionTable, KeyMeaning,
                         ::testing::Values(
                             // Main window keys need exactly their modifiers; the keypad's mark is no modifier.
                             KeyCase {ActionWindow::Main, Qt::Key_F1, kCtrl, Action::ShowLog},
                             KeyCase {ActionWindow::Main, Qt::Key_F1, kCtrl | kShift, std::nullopt},
                             KeyCase {ActionWindow::Main, Qt::Key_F1, kNone, std::nullopt},
                             KeyCase {ActionWindow::Main, Qt::Key_Z, kCtrl, Action::Undo},
                             KeyCase {ActionWindow::Main, Qt::Key_Z, kCtrl | kKeypad, Action::Undo},
                             KeyCase {ActionWindow::Main, Qt::Key_Z, kCtrl | kShift, Action::Redo},
                             KeyCase {ActionWindow::Main, Qt::Key_Z, kCtrl | kAlt, std::nullopt},
                             KeyCase {ActionWindow::Main, Qt::Key_Y, kCtrl, Action::Redo},
                             KeyCase {ActionWindow::Main, Qt::Key_Y, kCtrl | kShift, std::nullopt},
                             KeyCase {ActionWindow::Main, Qt::Key_S, kCtrl, Action::SavePresetFile},
                             KeyCase {ActionWindow::Main, Qt::Key_S, kCtrl | kShift, Action::SavePresetFileAs},
                             KeyCase {ActionWindow::Main, Qt::Key_S, kNone, std::nullopt},
                             KeyCase {ActionWindow::Main, Qt::Key_O, kCtrl, Action::OpenPresetFile},
                             KeyCase {ActionWindow::Main, Qt::Key_D, kCtrl, Action::CompareFileWithDevice},
                             KeyCase {ActionWindow::Main, Qt::Key_P, kCtrl, Action::WriteSetupSheet},
                             // A key means something only on its own window.
                             KeyCase {ActionWindow::Main, Qt::Key_F5, kCtrl, std::nullopt},
                             KeyCase {ActionWindow::Main, Qt::Key_Return, kNone, std::nullopt},
                             KeyCase {ActionWindow::Log, Qt::Key_F1, kCtrl, std::nullopt},
                             KeyCase {ActionWindow::Log, Qt::Key_Z, kCtrl, std::nullopt},
                             KeyCase {ActionWindow::Log, Qt::Key_F3, kCtrl, Action::ToggleCommandEntry},
                             KeyCase {ActionWindow::Log, Qt::Key_F3, kCtrl | kShift, std::nullopt},
                             KeyCase {ActionWindow::Log, Qt::Key_F5, kCtrl, Action::SaveLog},
                             KeyCase {ActionWindow::Log, Qt::Key_F5, kCtrl | kShift, std::nullopt},
                             KeyCase {ActionWindow::Log, Qt::Key_F5, kCtrl | kAlt, std::nullopt},
                             KeyCase {ActionWindow::Log, Qt::Key_F5, kNone, std::nullopt},
                             // The remote window's field keys mean the same with any modifier.
                             KeyCase {ActionWindow::Remote, Qt::Key_Return, kNone, Action::NextField},
                             KeyCase {ActionWindow::Remote, Qt::Key_Enter, kKeypad, Action::NextField},
                             KeyCase {ActionWindow::Remote, Qt::Key_Down, kShift, Action::NextField},
                             KeyCase {ActionWindow::Remote, Qt::Key_Up, kNone, Action::PreviousField},
                             KeyCase {ActionWindow::Remote, Qt::Key_Up, kCtrl, Action::PreviousField},
                             KeyCase {ActionWindow::Remote, Qt::Key_Tab, kNone, std::nullopt},
                             KeyCase {ActionWindow::Remote, Qt::Key_Escape, kNone, std::nullopt},
                             KeyCase {ActionWindow::Remote, Qt::Key_Z, kCtrl, std::nullopt}));

// Two rows of one window on one key would leave one of them unreachable.
TEST(ActionTable, NoTwoActionsOfAWindowShareAKey)
{
    // Indexed loops rather than range-for so the inner loop can skip row i itself.
    const auto rows = ActionTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row without keys could never be matched; ASSERT ends the test here, since there is no
        // key to report beside the name.
        ASSERT_FALSE(rows[i].keys.empty()) << rows[i].name;
        for (const QKeyCombination &key : rows[i].keys) {
            // Whatever the table says for this key on this window is this row.
            EXPECT_EQ(MatchAction(rows[i].window, key.key(), key.keyboardModifiers()), rows[i].action)
                << rows[i].name << " " << KeyText(key).toStdString();
            // Every key of row i is checked against every key of each other row on the same
            // window, so a clashing pair is reported twice, once from each side.
            for (std::size_t j = 0; j < rows.size(); ++j) {
                if (j == i || rows[j].window != rows[i].window)
                    continue;
                for (const QKeyCombination &other : rows[j].keys) {
                    // A row with anyModifiers claims its key under every modifier, so it clashes
                    // with another row of its window on that key whatever either's modifiers;
                    // otherwise only equal modifiers clash, so Ctrl+Z and Ctrl+Shift+Z may sit on
                    // two rows.
                    const bool same = other.key() == key.key()
                        && (rows[i].anyModifiers || rows[j].anyModifiers
                            || other.keyboardModifiers() == key.keyboardModifiers());
                    EXPECT_FALSE(same) << rows[i].name << " and " << rows[j].name << " share "
                                       << KeyText(key).toStdString();
                }
            }
        }
    }
}

// The names become what a screen reader says: a capitalised phrase of plain
// words, each told apart from every other action of its window.
TEST(ActionTable, NamesArePlainEnglishAndDistinctPerWindow)
{
    // One capital first letter, then lowercase letters, then further lowercase words each after a
    // single space: "Show the log" passes, while "Show Log", "Show log." or a trailing space fail.
    const QRegularExpression phrase(QStringLiteral("^[A-Z][a-z]*( [a-z]+)*$"));
    const auto rows = ActionTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString name = QString::fromLatin1(rows[i].name);
        EXPECT_TRUE(phrase.match(name).hasMatch()) << rows[i].name;
        // The addresses are equal only if RowOf finds this very row in the same storage the table
        // gives, so an action placed on two rows fails here for one of them.
        EXPECT_EQ(&RowOf(rows[i].action), &rows[i]) << rows[i].name;
        // j starts after i so each pair is compared once; the same name may appear on different
        // windows.
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE(rows[j].window == rows[i].window && name == QLatin1String(rows[j].name)) << rows[i].name;
    }
}

TEST(ActionTable, KeysAreWrittenAsAPersonTypesThem)
{
    // Modifiers come first in the order Ctrl then Shift, joined with '+'; Key_Return reads "Enter"
    // and Key_Enter "keypad Enter", so the two keys stay apart in the text.
    EXPECT_EQ(KeyText(QKeyCombination(kCtrl | kShift, Qt::Key_Z)), QStringLiteral("Ctrl+Shift+Z"));
    EXPECT_EQ(KeyText(QKeyCombination(kCtrl, Qt::Key_F1)), QStringLiteral("Ctrl+F1"));
    EXPECT_EQ(KeyText(QKeyCombination(Qt::Key_Return)), QStringLiteral("Enter"));
    EXPECT_EQ(KeyText(QKeyCombination(Qt::Key_Enter)), QStringLiteral("keypad Enter"));
    EXPECT_EQ(KeyText(QKeyCombination(Qt::Key_Down)), QStringLiteral("Down"));
}

// README.md lists the shortcuts between two marks; scripts/shortcuts.sh
// writes them there from the table.
TEST(ActionTable, TheReadmeListsEveryShortcutFromTheTable)
{
    // ZEL_README must expand to a string literal holding the README path, since QStringLiteral
    // takes only a literal.
    QFile readme(QStringLiteral(ZEL_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The begin mark ends with its newline, so the compared text starts on the line after it; the
    // end mark has none, so the table's last newline belongs to the compared text.
    const QString begin = QStringLiteral("<!-- shortcuts: scripts/shortcuts.sh writes this table -->\n");
    const QString end = QStringLiteral("<!-- end of shortcuts -->");
    // indexOf gives -1 when a mark is absent: ASSERT_GE catches a missing begin mark, ASSERT_GT a
    // missing end mark or one placed before the begin.
    const qsizetype from = text.indexOf(begin);
    const qsizetype to = text.indexOf(end);
    ASSERT_GE(from, 0) << "no shortcut table in README.md";
    ASSERT_GT(to, from);
    // With the begin mark at 100, begin.size() 60 and the end mark at 400, mid takes 240
    // characters starting at 160; comparing std::strings lets gtest print both tables on a
    // mismatch.
    EXPECT_EQ(text.mid(from + begin.size(), to - from - begin.size()).toStdString(), ShortcutTable().toStdString())
        << "README.md's shortcut table differs from the action table: run scripts/shortcuts.sh";
}

} // namespace
} // namespace zel::test
