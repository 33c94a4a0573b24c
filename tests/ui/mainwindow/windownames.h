#pragma once

// The window's regions and keys by the names a script outside the program
// finds them by.

#include <QStringList>

namespace zel::test {

using namespace Qt::StringLiterals;

// The window's regions by their names.
inline QStringList SidePanelNames()
{
    return {u"PN_ETC_EFT"_qs, u"PN_ETC_OUT_NOT"_qs, u"PN_ETC_OUT"_qs, u"PN_OUT_PQS"_qs,
            u"PN_OUT_HPF"_qs, u"PN_MIC_PQS"_qs,     u"PN_MIC_PQH"_qs, u"PN_SYS_SET"_qs,
            u"PN_SYS_VOL"_qs, u"PN_MIC_PRS"_qs,     u"PN_MSC_NOS"_qs, u"PN_MIC_NOS"_qs};
}
inline QStringList EditingPanelNames()
{
    return QStringList {u"PN_UNT"_qs, u"PN_OUT"_qs, u"PN_MIC"_qs, u"PN_EFT"_qs, u"PN_ETC"_qs} + SidePanelNames();
}
inline QStringList PageKeyNames()
{
    return {u"BT_UNT_MIC"_qs, u"BT_UNT_MSC"_qs, u"BT_UNT_EFT"_qs, u"BT_UNT_OUT"_qs};
}

} // namespace zel::test
