#include "state/paramedit.h"

#include "controls/commandsender.h"
#include "state/store.h"

namespace zel {

int GetParam(const ParameterStore &store, ParamId id, int channel)
{
    return Param(id).get(store, channel);
}

bool SetParam(ParameterStore &store, ParamId id, int channel, int value, const void *origin)
{
    const ParamDef &def = Param(id);
    if (def.get(store, channel) == value)
        return false;
    def.set(store, channel, value);
    store.Observers.Notify(int(id), channel, origin);
    return true;
}

InputTarget InputTargetOf(const ParameterStore &store, int channel)
{
    if (channel == 0)
        return InputTarget::Music();
    return InputTarget::Microphones(store.P_bMIC_ALL_Mode_Yn, store.P_iMIC_Sel_No);
}

ParamEditResult EditParam(ParameterStore &store, ParamId id, int channel, int value, const void *origin)
{
    ParamEditResult result;
    const ParamDef &def = Param(id);
    if (HasRows(def) && !Scale_Of(def.scale).Valid_Row(value))
        return result; // a control never offers such a row; refuse rather than send garbage
    if (!SetParam(store, id, channel, value, origin))
        return result;
    result.changed = true;
    result.ledLine1 = def.ledTitle ? QString::fromUtf16(def.ledTitle) : QString::fromUtf16(def.name);
    result.ledLine2 = ParamValueText(def, value);
    store.P_sLED_Line1 = result.ledLine1;
    store.P_sLED_Line2 = result.ledLine2;
    result.commands = BuildParamCommands(def, InputTargetOf(store, channel), channel, value);
    SendCommands(store.P_tCmd_Queue, result.commands);
    return result;
}

} // namespace zel
