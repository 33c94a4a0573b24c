/*
 * Builds a Markdown table with one row per field from EveryField: its OSC address (prefix plus OSC
 * name), its name, its row count, and the value texts of its first and last rows.
 */
#include "remote/osctable.h"

#include "remote/oscrequest.h"

namespace zel {

QString OscAddressTable(const ParameterStore &store)
{
    QString out = QStringLiteral("| Address | Field | Rows | First value | Last value |\n|---|---|---|---|---|\n");
    for (const FieldRef &f : EveryField()) {
        const int rows = FieldRows(f);
        out += QStringLiteral("| `%1%2` | %3 | %4 | %5 | %6 |\n")
                   .arg(QLatin1StringView(kOscFieldPrefix), OscFieldName(f), FieldName(f))
                   .arg(rows)
                   .arg(OscValueText(store, f, 0), OscValueText(store, f, rows - 1));
    }
    return out;
}

} // namespace zel
