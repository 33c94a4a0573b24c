// The three left pages. Their editing controls are placed and named here;
// what they do comes with the pages' own handlers.
#include "mainlayout.h"
#include "skinwidgets.h"

#include "ui/multiimagebutton.h"

#include <QComboBox>
#include <QLabel>

namespace zel {

namespace {

constexpr QRect kPageRect {0, 136, 888, 616};
constexpr QPoint kSubImageAt {15, 15};
const QColor kLegend(0xe9, 0xec, 0xf0);

struct PageSpec
{
    const char *panel;
    const char *base;
    const char *sub;
};

const PageSpec kPages[] = {
    {"PN_OUT", "IM_OUT_BAS", "IM_OUT_SUB"},
    {"PN_EFT", "IM_EFT_BAS", "IM_EFT_SUB"},
    {"PN_MIC", "IM_MIC_BAS", "IM_MIC_SUB"},
};

struct PageKey
{
    const char *page;
    KeySpec key;
};

const PageKey kPageKeys[] = {
    {"PN_MIC", {"BT_MIC_PEQ", KeyFamily::Page, {40, 282}, "PEQ", true}},
    {"PN_MIC", {"BT_MIC_GEQ", KeyFamily::Page, {100, 282}, "GEQ", true}},
    {"PN_MIC", {"BT_MIC_BPS", KeyFamily::Page, {70, 330}, "BYPASS", true}},
    {"PN_EFT", {"BT_EFT_ECH", KeyFamily::Page, {40, 300}, "ECHO", true}},
    {"PN_EFT", {"BT_EFT_REV", KeyFamily::Page, {100, 300}, "REVERB", true}},
    {"PN_EFT", {"BT_EFT_TB1", KeyFamily::Page, {476, 224}, "TAP 1", true}},
    {"PN_EFT", {"BT_EFT_TB2", KeyFamily::Page, {536, 224}, "TAP 2", true}},
    {"PN_EFT", {"BT_EFT_TB3", KeyFamily::Page, {596, 224}, "TAP 3", true}},
    {"PN_EFT", {"BT_EFT_TB4", KeyFamily::Page, {656, 224}, "TAP 4", true}},
    {"PN_OUT", {"BT_OUT_01", KeyFamily::Wide, {15, 9}, "MAIN", true}},
    {"PN_OUT", {"BT_OUT_02", KeyFamily::Wide, {186, 9}, "CENTER", true}},
    {"PN_OUT", {"BT_OUT_03", KeyFamily::Wide, {358, 9}, "SUBWOOFER", true}},
    {"PN_OUT", {"BT_OUT_04", KeyFamily::Wide, {529, 9}, "SURROUND", true}},
    {"PN_OUT", {"BT_OUT_05", KeyFamily::Wide, {701, 9}, "RECORD", true}},
};

struct PageKnob
{
    const char *page;
    const char *name;
    QPoint at;
    const char *label;
    const char *labelName;
};

const PageKnob kPageKnobs[] = {
    {"PN_MIC", "NB_MIC_INP", {60, 60}, "MIC\r\nINPUT", "LB_MIC_INP"},
    {"PN_EFT", "NB_EFT_LVL", {40, 60}, "LEVEL", nullptr},
    {"PN_EFT", "NB_EFT_DLY", {140, 60}, "DELAY", nullptr},
    {"PN_EFT", "NB_EFT_FDB", {240, 60}, "FEEDBACK", nullptr},
    {"PN_EFT", "NB_EFT_HDP", {40, 170}, "HIGH DAMP", nullptr},
    {"PN_EFT", "NB_EFT_LDP", {140, 170}, "LOW DAMP", nullptr},
    {"PN_EFT", "NB_EFT_PHS", {240, 170}, "PHASE", nullptr},
    {"PN_EFT", "NB_EFT_TIM", {500, 320}, nullptr, nullptr},
    {"PN_EFT", "NB_EFT_PAN", {620, 320}, nullptr, nullptr},
    {"PN_OUT", "NB_OUT_DLY", {40, 300}, "DELAY", "LB_OUT_05"},
    {"PN_OUT", "NB_OUT_PHA", {140, 300}, "PHASE", "LB_OUT_06"},
};

struct PageCover
{
    const char *page;
    const char *name;
    QPoint at;
    bool shown;
};

const PageCover kCovers[] = {
    {"PN_MIC", "IM_PEQ_NOT", {520, 282}, false},
    {"PN_EFT", "IM_EFT_ECHO_NOT", {462, 278}, true},
    {"PN_OUT", "IM_OUT_EM1", {14, 273}, false},
};

} // namespace

void BuildPages(QWidget *client, const TFimage_form &form, const TFimage_button &knobs)
{
    const QPixmap base = form.Picture(QStringLiteral("IM_LEF_BAS"));
    const QPixmap sub = form.Picture(QStringLiteral("IM_LEF_SUB"));
    for (const PageSpec &p : kPages) {
        QWidget *page = MakePanel(client, QString::fromLatin1(p.panel), kPageRect);
        MakeImage(page, QString::fromLatin1(p.base), {0, 0}, base);
        MakeImage(page, QString::fromLatin1(p.sub), kSubImageAt, sub);
    }
    auto page = [client](const char *name) { return client->findChild<QWidget *>(QString::fromLatin1(name)); };

    MakeImage(page("PN_MIC"), QStringLiteral("IM_MIC_GRF"), {162, 40}, form.EqGraph());
    for (const PageKey &k : kPageKeys)
        MakeKey(page(k.page), form, k.key);
    for (const PageKnob &k : kPageKnobs) {
        QWidget *parent = page(k.page);
        auto *knob = MakeKnob(parent, knobs, QString::fromLatin1(k.name), k.at, RingColour::Orange);
        if (k.label) {
            const QString labelName = k.labelName ? QString::fromLatin1(k.labelName) : QString();
            MakeText(parent, labelName, QRect(k.at.x() - 10, k.at.y() + 82, 100, 34), QString::fromLatin1(k.label), 11,
                     true, kLegend, Qt::AlignHCenter | Qt::AlignTop);
        }
        Q_UNUSED(knob);
    }
    for (const PageCover &c : kCovers)
        MakeImage(page(c.page), QString::fromLatin1(c.name), c.at, form.Picture(QString::fromLatin1(c.name)))
            ->setVisible(c.shown);

    QWidget *eft = page("PN_EFT");
    for (const char *name : {"CB_EFT_ECH", "CB_EFT_REV"}) {
        auto *list = new QComboBox(eft);
        list->setObjectName(QString::fromLatin1(name));
        list->setGeometry(536, 64, 200, 28);
    }
    MakeText(page("PN_OUT"), QStringLiteral("LB_OUT_MODE"), QRect(381, 267, 160, 20), QString(), 12, true, kLegend);
}

} // namespace zel
