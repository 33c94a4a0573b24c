/*
 * Reads and writes one copy of a parameter through its table row, and picks where an input
 * channel's commands are sent.
 */
#include "state/paramedit.h"

#include "state/store.h"

namespace zel {

int GetParam(const ParameterStore &store, ParamId id, int channel)
{
    return Param(id).get(store, channel);
}

bool SetParam(ParameterStore &store, ParamId id, int channel, int value, const void *origin)
{
    const ParamDef &def = Param(id);
    // An equal value neither stores nor notifies, so observers hear only real changes.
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

} // namespace zel
