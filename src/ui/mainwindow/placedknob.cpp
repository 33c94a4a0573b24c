/*
 * Wraps a skin knob from MakeKnob in a KnobControl set up from the field: its parameter id, row
 * count, look and channel.
 */
#include "placedknob.h"

#include "skinwidgets.h"

namespace zel {

KnobControl *MakeFieldKnob(QWidget *parent, const TFimage_button &pictures, const QString &name, QPoint at,
                           RingColour ring, KnobLook look, const KnobField &field)
{
    const FieldRef &f = field.field;
    // A field that is not a parameter gets ParamId::Count.
    const ParamId param = f.IsParam() ? ParamId(f.id) : ParamId::Count;
    return new KnobControl(MakeKnob(parent, pictures, name, at, ring), pictures,
                           {param, FieldRows(f), look, f.channel});
}

} // namespace zel
