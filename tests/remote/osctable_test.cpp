// docs/remote.md shows the address table of every field as the program
// prints it; a field added, renamed or rescaled must be shown there too
// (scripts/update_osc_table.sh).

#include "remote/osctable.h"
#include "state/store.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace zel {
namespace {

TEST(OscAddressTable, TheDocumentShowsTheCurrentTable)
{
    QFile doc(QStringLiteral(ZEL_SOURCE_DIR "/docs/remote.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    const QString begin = QStringLiteral("<!-- osc-table begin -->\n");
    const qsizetype from = text.indexOf(begin);
    const qsizetype to = text.indexOf(QStringLiteral("<!-- osc-table end -->"));
    ASSERT_TRUE(from >= 0 && to > from) << "the table markers are missing";
    const auto store = std::make_unique<ParameterStore>();
    SetStartValues(*store);
    EXPECT_EQ(text.mid(from + begin.size(), to - from - begin.size()), OscAddressTable(*store))
        << "docs/remote.md is not current: run scripts/update_osc_table.sh";
}

} // namespace
} // namespace zel
