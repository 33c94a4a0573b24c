// zel100-osc-table: prints the OSC address table of every field (the
// table of docs/remote.md; scripts/update_osc_table.sh puts it there).

#include "remote/osctable.h"
#include "state/store.h"

#include <cstdio>
#include <memory>

int main()
{
    const auto store = std::make_unique<zel::ParameterStore>();
    zel::SetStartValues(*store);
    std::fputs(zel::OscAddressTable(*store).toUtf8().constData(), stdout);
    return 0;
}
