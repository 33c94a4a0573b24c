/*
 * Checks WidgetMap, which writes one JSON line per window each time the set of visible named
 * widgets changes, or whether they are enabled. Each line gives the window's object name and each
 * control's object name, client-area rectangle and enabled flag. The fixture builds a window with
 * two pages and a label in an unnamed container, and it re-reads the whole output file to parse
 * it. NextLine waits until a line past those already seen appears. A separate test covers building
 * the map from an environment variable.
 */
#include "ui/widgetmap.h"

#include "testsupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace zel {
namespace {

struct Control
{
    QRect rect;
    bool enabled;
};

struct Line
{
    QString window;
    // A std::map keeps names sorted, so Names() lists them alphabetically, matching the sorted
    // lists the tests expect.
    std::map<QString, Control> controls;
};

// A window with two pages (the second hidden), a named label inside an
// unnamed container, and a map writing into a fresh folder.
class WidgetMapTest : public ::testing::Test
{
protected:
    WidgetMapTest()
    {
        window.setObjectName(QStringLiteral("TFtest"));
        window.resize(400, 300);
        pageA = Named<QWidget>(&window, "PN_A", QRect(10, 20, 100, 50));
        Named<QPushButton>(pageA, "BT_A1", QRect(5, 5, 30, 20));
        pageB = Named<QWidget>(&window, "PN_B", QRect(10, 20, 100, 50));
        Named<QPushButton>(pageB, "BT_B1", QRect(40, 5, 30, 20));
        pageB->hide();
        auto *container = new QWidget(&window);
        container->setGeometry(150, 100, 80, 40);
        label = Named<QLabel>(container, "LB_X", QRect(3, 4, 20, 10));
        Named<QWidget>(container, "qt_inner_part", QRect(0, 0, 5, 5)); // Qt's own, never reported
    }

    template<typename W>
    static W *Named(QWidget *parent, const char *name, QRect geometry)
    {
        auto *w = new W(parent);
        w->setObjectName(QLatin1String(name));
        w->setGeometry(geometry);
        return w;
    }

    // Reads and parses the whole file again on each call. A line that fails to parse gives an
    // empty window name and no controls.
    QList<Line> Lines() const
    {
        QList<Line> lines;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray &text : file.readAll().split('\n')) {
            if (text.isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(text).object();
            Line line {o.value(QStringLiteral("window")).toString(), {}};
            for (const QJsonValue &v : o.value(QStringLiteral("controls")).toArray()) {
                const QJsonObject c = v.toObject();
                const QRect rect(c.value(QStringLiteral("x")).toInt(), c.value(QStringLiteral("y")).toInt(),
                                 c.value(QStringLiteral("w")).toInt(), c.value(QStringLiteral("h")).toInt());
                line.controls[c.value(QStringLiteral("objectName")).toString()]
                    = {rect, c.value(QStringLiteral("enabled")).toBool()};
            }
            lines.append(line);
        }
        return lines;
    }

    // Waits for the next line and returns it (empty window name if none came).
    Line NextLine()
    {
        // seen counts lines already handed out, so each call returns the first line after them,
        // even when several have arrived.
        const qsizetype before = seen;
        if (!test::PumpUntil([&] { return Lines().size() > before; }))
            return {};
        const QList<Line> lines = Lines();
        seen = lines.size();
        return lines.at(before);
    }

    static QStringList Names(const Line &line)
    {
        QStringList names;
        for (const auto &[name, control] : line.controls)
            names.append(name);
        return names;
    }

    test::TempDir dir;
    QString path = dir.file(QStringLiteral("map.jsonl"));
    // map is declared before window, so it is built first and destroyed after the window.
    WidgetMap map {path};
    QWidget window;
    QWidget *pageA = nullptr;
    QWidget *pageB = nullptr;
    QLabel *label = nullptr;
    qsizetype seen = 0;
};

TEST_F(WidgetMapTest, OneLinePerChangeOfTheVisibleSetInClientCoordinates)
{
    window.show();
    const Line start = NextLine();
    EXPECT_EQ(start.window, QStringLiteral("TFtest"));
    EXPECT_EQ(Names(start), (QStringList {"BT_A1", "LB_X", "PN_A"}));
    // Rectangles are relative to the window: BT_A1 at (5, 5) inside PN_A at (10, 20) gives (15,
    // 25), and LB_X at (3, 4) inside the container at (150, 100) gives (153, 104).
    EXPECT_EQ(start.controls.at(QStringLiteral("BT_A1")).rect, QRect(15, 25, 30, 20));
    EXPECT_EQ(start.controls.at(QStringLiteral("LB_X")).rect, QRect(153, 104, 20, 10));
    EXPECT_TRUE(start.controls.at(QStringLiteral("LB_X")).enabled);
    // Keys in the documented order, for readers that match text.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw text must begin with window, then controls, then objectName as the first key of a
    // control.
    EXPECT_TRUE(file.readLine().startsWith(R"({"window":"TFtest","controls":[{"objectName":")"));

    // A page switch hides and shows several widgets: one line.
    pageA->hide();
    pageB->show();
    const Line switched = NextLine();
    EXPECT_EQ(Names(switched), (QStringList {"BT_B1", "LB_X", "PN_B"}));
    EXPECT_EQ(switched.controls.at(QStringLiteral("BT_B1")).rect, QRect(50, 25, 30, 20));

    // Flickering back to the same set writes nothing; the next real change
    // is the next line.
    pageB->hide();
    pageB->show();
    label->setEnabled(false);
    const Line disabled = NextLine();
    EXPECT_EQ(Names(disabled), Names(switched));
    EXPECT_FALSE(disabled.controls.at(QStringLiteral("LB_X")).enabled);
    // Three lines in all: the flicker of pageB wrote none of its own.
    EXPECT_EQ(Lines().size(), 3);
}

TEST_F(WidgetMapTest, DialogsGetLinesOfTheirOwnAndAnEmptyOneWhenGone)
{
    window.show();
    ASSERT_EQ(NextLine().window, QStringLiteral("TFtest"));

    auto *dialog = new QDialog(&window);
    dialog->setObjectName(QStringLiteral("TFmsg"));
    dialog->resize(200, 100);
    Named<QPushButton>(dialog, "BT_OK", QRect(60, 60, 80, 30));
    dialog->show();
    const Line shown = NextLine();
    EXPECT_EQ(shown.window, QStringLiteral("TFmsg"));
    EXPECT_EQ(Names(shown), QStringList {"BT_OK"});
    EXPECT_EQ(shown.controls.at(QStringLiteral("BT_OK")).rect, QRect(60, 60, 80, 30));

    // Closed and freed in one go, as every dialog of the program is.
    dialog->hide();
    delete dialog;
    const Line gone = NextLine();
    EXPECT_EQ(gone.window, QStringLiteral("TFmsg"));
    // A line with the dialog's name and no controls marks that it has gone.
    EXPECT_TRUE(gone.controls.empty());

    // The main window's set never changed: no line of its own.
    for (const Line &line : Lines().mid(1))
        EXPECT_NE(line.window, QStringLiteral("TFtest"));
}

TEST(WidgetMapEnvironment, WritesOnlyWhenTheVariableNamesAFile)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("map.jsonl"));
    QWidget window;
    auto *key = new QPushButton(&window);
    key->setObjectName(QStringLiteral("BT_YES"));

    qunsetenv(WidgetMap::kVariable);
    // Both an unset and an empty variable give no map.
    EXPECT_EQ(WidgetMap::FromEnvironment(), nullptr);
    qputenv(WidgetMap::kVariable, QByteArray());
    EXPECT_EQ(WidgetMap::FromEnvironment(), nullptr);

    qputenv(WidgetMap::kVariable, QFile::encodeName(path));
    const auto map = WidgetMap::FromEnvironment();
    // The variable is cleared right after the map is made, and the map still writes, so the path
    // is taken when the map is created.
    qunsetenv(WidgetMap::kVariable);
    ASSERT_NE(map, nullptr);
    window.show();
    EXPECT_TRUE(test::PumpUntil([&] { return QFile::exists(path); }));
    // Only the named file appears in the folder, and nothing else is written there.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("map.jsonl")});
}

} // namespace
} // namespace zel
