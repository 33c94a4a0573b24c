// The right column: header pictures with their selector keys, the version
// plates, the stacked side panels, and the wait panel over the pages.
#include "sidecolumn.h"

#include "skinwidgets.h"

#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {

// The side panels are children of the client, not of the column, so kSidePanelRect is in client
// coordinates like kColumnRect.
constexpr QRect kColumnRect {888, 136, 392, 616};
constexpr QRect kSidePanelRect {894, 251, 371, 482};
constexpr QPoint kStripAt {0, 467};
constexpr QPoint kHeaderAt {6, 15};
const QColor kPlate(0xc8, 0xcd, 0xd4);

struct SidePanelPlace
{
    // Object name of the panel; its picture names are made from it.
    const char *name;
    const char *image; // picture of the image store
};

// Built in this order, so the last one starts at the front.
const SidePanelPlace kSidePanels[] = {
    {"PN_ETC_EFT", "IM_EFT_ETC"}, {"PN_ETC_OUT_NOT", "IM_OUT_NOT"}, {"PN_ETC_OUT", "IM_OUT_SET"},
    {"PN_OUT_PQS", "IM_FAD_PEQ"}, {"PN_OUT_HPF", "IM_FAD_HGH"},     {"PN_MIC_PQS", "IM_FAD_PEQ"},
    {"PN_MIC_PQH", "IM_FAD_HGH"}, {"PN_SYS_SET", "IM_SYS_SET"},     {"PN_SYS_VOL", "IM_SYS_VOL"},
    {"PN_MIC_PRS", "IM_Z2"},      {"PN_MSC_NOS", "IM_NOS"},         {"PN_MIC_NOS", "IM_NOS"},
};

struct HeaderKey
{
    KeyPlace place;
    // Pointer to a SideColumn member; the constructor stores the made key through it.
    TMultiImageButton *SideColumn::*slot; // null for the menu keys
};

// Keeps the table and the SidePanel enum the same length, so every enum value has a panel.
static_assert(std::size(kSidePanels) == std::size_t(SidePanel::Count));

// Four keys with a slot, then the three menu keys, which fill menuKeys in table order.
const HeaderKey kHeaderKeys[] = {
    {{"BT_ETC_BGM", KeyFamily::Header, {110, 42}, "BGM", true}, &SideColumn::bgm},
    {{"BT_ETC_AUX", KeyFamily::Header, {199, 42}, "AUX", true}, &SideColumn::aux},
    {{"BT_MIC_ALL", KeyFamily::Header, {110, 42}, "ALL", true}, &SideColumn::micAll},
    {{"BT_MIC_ECH", KeyFamily::Header, {199, 42}, "EACH", true}, &SideColumn::micEach},
    {{"BT_ETC_VOL", KeyFamily::Menu, {22, 35}, "VOLUME", true}, nullptr},
    {{"BT_ETC_MEM", KeyFamily::Menu, {134, 35}, "MEMORY", true}, nullptr},
    {{"BT_ETC_SET", KeyFamily::Menu, {247, 35}, "SETTING", true}, nullptr},
};

struct Header
{
    const char *name;
    QLabel *SideColumn::*slot;
};

const Header kHeaders[] = {
    {"IM_TT1", &SideColumn::sourceHeader},
    {"IM_TT2", &SideColumn::menuHeader},
    {"IM_TT3", &SideColumn::micModeHeader},
};

QLabel *FillPresetPanel(QWidget *panel)
{
    // The plates, page dots and keys belong to the MEMORY panel's controller.
    return MakeText(panel, QStringLiteral("PN_MIC_PRS_TIT"), QRect(18, 10, 335, 30), QStringLiteral("SYSTEM PRESET"),
                    14, true, Qt::white);
}

std::array<TMultiImageButton *, 6> FillVolumePanel(QWidget *panel, const TFimage_form &form)
{
    // names[i] and lefts[i] pair up; the faders stand at y 100, 50 then 52 pixels apart.
    const char *names[]
        = {"BT_ETC_SET_MIC", "BT_ETC_SET_EFF", "BT_ETC_SET_MSC", "BT_ETC_SET_CEN", "BT_ETC_SET_SUB", "BT_ETC_SET_SUR"};
    const int lefts[] = {36, 86, 138, 190, 242, 294};
    const QPixmap track = form.Picture(QStringLiteral("IM_FAD_B_TRK"));
    std::array<TMultiImageButton *, 6> faders {};
    for (int i = 0; i < 6; ++i) {
        auto *fader = new TMultiImageButton(panel);
        fader->setObjectName(QString::fromLatin1(names[i]));
        // Sized to the track picture's device-independent size, so a high-density picture gives
        // the same logical size.
        fader->setGeometry(QRect(QPoint(lefts[i], 100), track.deviceIndependentSize().toSize()));
        fader->setObject_Type(QStringLiteral("FADER"));
        fader->setA_Picture04(track);
        fader->setA_Picture04_Yn(true);
        faders[std::size_t(i)] = fader;
    }
    return faders;
}

} // namespace

SideColumn::SideColumn(QWidget *client, const TFimage_form &form)
{
    column = MakePanel(client, QStringLiteral("PN_ETC"), kColumnRect);
    MakeImage(column, QStringLiteral("IM_ETC_BAS"), {0, 0}, form, QStringLiteral("IM_ETC_BAS"));
    // Each header picture is stored through its member pointer; all three share the kHeaderAt
    // position.
    for (const Header &h : kHeaders)
        this->*h.slot = MakeImage(column, QString::fromLatin1(h.name), kHeaderAt, form, QString::fromLatin1(h.name));
    // item counts menu keys only: VOLUME gets B_iVal05 1, MEMORY 2 and SETTING 3, one more than
    // their menuKeys index.
    int item = 0;
    for (const HeaderKey &k : kHeaderKeys) {
        TMultiImageButton *key = MakeKey(column, form, k.place);
        if (k.slot) {
            this->*k.slot = key;
        } else {
            menuKeys[std::size_t(item)] = key;
            key->setB_iVal05(++item);
        }
    }

    // Picture names come from the panel name with "PN_" dropped by mid(3): PN_ETC_OUT gives
    // IM_ETC_OUT_BAS and IM_ETC_OUT_BTM.
    for (std::size_t i = 0; i < std::size(kSidePanels); ++i) {
        const SidePanelPlace &s = kSidePanels[i];
        const QString name = QString::fromLatin1(s.name);
        QWidget *panel = MakePanel(client, name, kSidePanelRect);
        MakeImage(panel, QStringLiteral("IM_") + name.mid(3) + QStringLiteral("_BAS"), {0, 0}, form,
                  QString::fromLatin1(s.image));
        MakeImage(panel, QStringLiteral("IM_") + name.mid(3) + QStringLiteral("_BTM"), kStripAt, form,
                  QStringLiteral("IM_ETC_BTM"));
        // Later siblings stack above earlier ones in Qt, so PN_MIC_NOS, built last, starts in
        // front.
        panels[i] = panel;
    }
    presetTitle = FillPresetPanel(Panel(SidePanel::Presets));
    upgrade
        = MakeKey(Panel(SidePanel::SystemSettings), form, {"BT_UPGRADE", KeyFamily::Wide, {50, 341}, "UPGRADE", false});
    // The six volume faders are built on the VOLUME panel and handed back in table order.
    limitFaders = FillVolumePanel(Panel(SidePanel::VolumeLimits), form);
    // The version plates sit on the SETTING panel, beside UPGRADE.
    versionSw = MakeText(Panel(SidePanel::SystemSettings), QStringLiteral("LB_VER_SW"), QRect(206, 342, 150, 24),
                         QStringLiteral("SW : ----"), 11, true, kPlate, Qt::AlignLeft | Qt::AlignVCenter);
    versionHw = MakeText(Panel(SidePanel::SystemSettings), QStringLiteral("LB_VER_HW"), QRect(206, 374, 150, 24),
                         QStringLiteral("HW : ----"), 11, true, kPlate, Qt::AlignLeft | Qt::AlignVCenter);

    // The wait panel is made on the client after the side panels and starts hidden; ShowWaitPanel
    // sizes it later.
    delayPanel = MakePanel(client, QStringLiteral("PN_DLY"), QRect(342, 192, 600, 180));
    delayImage = MakeImage(delayPanel, QStringLiteral("IM_DLY"), {0, 0}, QPixmap());
    // The text covers the whole panel and wraps.
    delayText = MakeText(delayPanel, QStringLiteral("LB_DLY"), delayPanel->rect(), QString(), 18, true, Qt::white);
    delayText->setWordWrap(true);
    delayPanel->hide();
}

void SideColumn::ShowWaitPanel(const QString &text, bool view, const QPixmap &picture)
{
    if (view) {
        // The panel takes the picture's size at the same top-left and the text is stretched over
        // it; e.g. a 500 by 120 picture makes the panel 500 by 120 at (342,192).
        SetImage(delayImage, picture);
        delayImage->move(0, 0);
        delayPanel->setGeometry(QRect(QPoint(342, 192), delayImage->size()));
        delayText->setGeometry(delayPanel->rect());
        delayText->setText(text);
        delayPanel->show();
        // Raised while shown so it covers the pages and side panels.
        delayPanel->raise();
    } else {
        delayPanel->lower();
        delayPanel->hide();
    }
}

} // namespace zel
