#pragma once

// What a key press means, as data: every named action of the program's
// windows with its keys and the words a person (or a screen reader) is told.
// Nothing here knows a window; the windows bind their handlers through
// ActionKeys, and the README's shortcut list is printed from this table.

#include <QKeyCombination>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace zel {

// The windows that take keys.
enum class ActionWindow { Main, Log, Remote };

enum class Action {
    ShowLog,
    Undo,
    Redo,
    SavePresetFile,
    SavePresetFileAs,
    OpenPresetFile,
    CompareFileWithDevice,
    WriteSetupSheet,
    ToggleCommandEntry,
    SaveLog,
    NextField,
    PreviousField,
};

struct ActionRow
{
    Action action;
    ActionWindow window;
    const char *name; // a short English label, a screen reader's accessible name
    std::vector<QKeyCombination> keys; // the first one is the one shown first
    // Matched whatever modifier is held (the remote window's field keys).
    bool anyModifiers = false;
    // A held key repeats the action; when false the repeats are taken and
    // dropped, so that one press saves one file.
    bool repeats = true;
};

std::span<const ActionRow> ActionTable();
const ActionRow &RowOf(Action action);

// The action a key press means on a window, if any. The keypad modifier is
// not a modifier here: keypad and main keys mean the same.
std::optional<Action> MatchAction(ActionWindow window, int key, Qt::KeyboardModifiers modifiers);

// The key as the program writes it ("Ctrl+Shift+Z", "Enter").
QString KeyText(QKeyCombination key);
// The window's own name as a person calls it ("Main window").
QString WindowName(ActionWindow window);
// Every shortcut as a Markdown table: window, action, keys.
QString ShortcutTable();

} // namespace zel
