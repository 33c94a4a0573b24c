/*
 * Keeps the program's actions as one static list of rows and answers questions about it: which row
 * an action has, which action a key means on a window, and how keys and windows are written for
 * people. ShortcutTable walks the same rows, so the printed list and the key handling cannot
 * disagree. MatchAction searches the rows in order, so if two rows of one window share a key, the
 * earlier row wins.
 */
#include "actiontable.h"

#include <QKeySequence>
#include <QStringList>

#include <algorithm>

namespace zel {

namespace {

constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const std::vector<ActionRow> &Rows()
{
    // The list is built once, on first use, and shared by every caller. The trailing booleans are
    // anyModifiers, then repeats: the log rows drop held-key repeats, and the remote rows match
    // whatever modifier is held.
    static const std::vector<ActionRow> rows {
        {Action::ShowLog, ActionWindow::Main, "Show log window", {kCtrl | Qt::Key_F1}},
        {Action::Undo, ActionWindow::Main, "Undo", {kCtrl | Qt::Key_Z}},
        {Action::Redo, ActionWindow::Main, "Redo", {kCtrlShift | Qt::Key_Z, kCtrl | Qt::Key_Y}},
        {Action::SavePresetFile, ActionWindow::Main, "Save preset file", {kCtrl | Qt::Key_S}},
        {Action::SavePresetFileAs, ActionWindow::Main, "Save preset file as", {kCtrlShift | Qt::Key_S}},
        {Action::OpenPresetFile, ActionWindow::Main, "Open preset file", {kCtrl | Qt::Key_O}},
        {Action::CompareFileWithDevice, ActionWindow::Main, "Compare preset file with device", {kCtrl | Qt::Key_D}},
        {Action::WriteSetupSheet, ActionWindow::Main, "Write setup sheet", {kCtrl | Qt::Key_P}},
        {Action::ToggleCommandEntry,
         ActionWindow::Log,
         "Show or hide command entry",
         {kCtrl | Qt::Key_F3},
         false,
         false},
        {Action::SaveLog, ActionWindow::Log, "Save log", {kCtrl | Qt::Key_F5}, false, false},
        {Action::NextField,
         ActionWindow::Remote,
         "Next field",
         {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Enter), QKeyCombination(Qt::Key_Down)},
         true},
        {Action::PreviousField, ActionWindow::Remote, "Previous field", {QKeyCombination(Qt::Key_Up)}, true},
    };
    return rows;
}

} // namespace

std::span<const ActionRow> ActionTable()
{
    return Rows();
}

const ActionRow &RowOf(Action action)
{
    const auto &rows = Rows();
    // Each Action value must have a row in this table; the search result is used without a check
    // against the end.
    return *std::find_if(rows.begin(), rows.end(), [action](const ActionRow &row) { return row.action == action; });
}

std::optional<Action> MatchAction(ActionWindow window, int key, Qt::KeyboardModifiers modifiers)
{
    // Keypad keys arrive with KeypadModifier. Clearing it lets the keypad's Up arrow match the
    // plain Qt::Key_Up row.
    modifiers &= ~Qt::KeypadModifier;
    for (const ActionRow &row : Rows()) {
        if (row.window != window)
            continue;
        for (const QKeyCombination &k : row.keys)
            if (k.key() == key && (row.anyModifiers || k.keyboardModifiers() == modifiers))
                return row.action;
    }
    return std::nullopt;
}

QString KeyText(QKeyCombination key)
{
    // Qt calls the main Enter key Return and the keypad's Enter.
    QString text = QKeySequence(key).toString(QKeySequence::PortableText);
    // Only the key's own name is renamed: Ctrl+Return reads Ctrl+Enter, and the keypad's key reads
    // keypad Enter, so the two keys are still told apart.
    if (key.key() == Qt::Key_Return)
        text.replace(QStringLiteral("Return"), QStringLiteral("Enter"));
    else if (key.key() == Qt::Key_Enter)
        text.replace(QStringLiteral("Enter"), QStringLiteral("keypad Enter"));
    return text;
}

QString WindowName(ActionWindow window)
{
    switch (window) {
    case ActionWindow::Main:
        return QStringLiteral("Main window");
    case ActionWindow::Log:
        return QStringLiteral("Log window");
    case ActionWindow::Remote:
        return QStringLiteral("Remote setup");
    }
    // Reached only for a value outside the three enumerators; the name is then empty.
    return {};
}

QString ShortcutTable()
{
    QString out = QStringLiteral("| Window | Action | Keys |\n|---|---|---|\n");
    for (const ActionRow &row : Rows()) {
        QStringList keys;
        for (const QKeyCombination &k : row.keys)
            keys << QStringLiteral("`") + KeyText(k) + QStringLiteral("`");
        out += QStringLiteral("| %1 | %2 | %3 |\n")
                   .arg(WindowName(row.window), QString::fromLatin1(row.name), keys.join(QStringLiteral(", ")));
    }
    return out;
}

} // namespace zel
