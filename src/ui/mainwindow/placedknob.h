#pragma once

// A knob of a page's placement table: where it sits, how it looks, and the
// field it shows. The page places it; the knob desk gives it the field's
// job, so its N, limits, LED lines and commands all come from the field.

#include "sections/knobjobs.h"
#include "ui/controls/knobcontrol.h"
#include "ui/imagestore.h"

#include <QPoint>
#include <QString>

class QWidget;

namespace zel {

struct PlacedKnob
{
    KnobControl *knob;
    KnobField field;
};

// The knob control of a placement row, N its field's row count.
KnobControl *MakeFieldKnob(QWidget *parent, const TFimage_button &pictures, const QString &name, QPoint at,
                           RingColour ring, KnobLook look, const KnobField &field);

} // namespace zel
