/*
 * Maps a key press to a knob or fader step through a fixed table searched in order; the first row
 * holding the pressed key wins, and an unlisted key gives no step.
 */
#include "ui/mainwindow/stepkeys.h"

#include <QKeyEvent>

namespace zel {

namespace {
struct StepKeyRow
{
    Qt::Key key;
    StepKey step;
};
const StepKeyRow kStepKeys[] = {
    {Qt::Key_Up, {KnobKey::Up, false}},         {Qt::Key_Right, {KnobKey::Up, false}},
    {Qt::Key_Down, {KnobKey::Down, false}},     {Qt::Key_Left, {KnobKey::Down, false}},
    {Qt::Key_PageUp, {KnobKey::PageUp, false}}, {Qt::Key_PageDown, {KnobKey::PageDown, false}},
    {Qt::Key_Home, {KnobKey::Lowest, false}},   {Qt::Key_End, {KnobKey::Highest, false}},
    {Qt::Key_Delete, {KnobKey::Lowest, true}},  {Qt::Key_Backspace, {KnobKey::Lowest, true}},
};
} // namespace

std::optional<StepKey> StepKeyOf(const QKeyEvent &key)
{
    // Shift is not in the mask, so Shift with an arrow key still steps.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    for (const StepKeyRow &row : kStepKeys)
        if (row.key == key.key())
            return row.step;
    return std::nullopt;
}

} // namespace zel
