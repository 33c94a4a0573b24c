// The front panel strip: the device's own face with its knobs and keys.
#include "mainlayout.h"
#include "skinwidgets.h"

#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {

const KeySpec kFrontKeys[] = {
    {"BT_UNT_MIC_UP", KeyFamily::Step, {267, 12}, "\u25b3", false},
    {"BT_UNT_MIC_DN", KeyFamily::Step, {267, 74}, "\u25bd", false},
    {"BT_UNT_KEY_UP", KeyFamily::Step, {345, 12}, "#", false},
    {"BT_UNT_KEY_DN", KeyFamily::Step, {345, 74}, "\u266d", false},
    {"BT_MIC_01", KeyFamily::MicSelect, {21, 60}, "1", true},
    {"BT_MIC_02", KeyFamily::MicSelect, {75, 60}, "2", true},
    {"BT_MIC_03", KeyFamily::MicSelect, {128, 60}, "3", true},
    {"BT_UNT_MEMU", KeyFamily::Page, {688, 19}, "MENU", false},
    {"BT_UNT_MIC", KeyFamily::Page, {759, 19}, "MIC", true},
    {"BT_UNT_MSC", KeyFamily::Page, {759, 62}, "MUSIC", true},
    {"BT_UNT_EFT", KeyFamily::Page, {819, 19}, "EFFECT", true},
    {"BT_UNT_OUT", KeyFamily::Page, {819, 62}, "OUT", true},
    {"BT_UNT_EFT_LGH", KeyFamily::Mute, {908, -1}, "MUTE", true},
    {"BT_UNT_MIC_LGH", KeyFamily::Mute, {1006, -1}, "MUTE", true},
    {"BT_UNT_MSC_LGH", KeyFamily::Mute, {1103, -1}, "MUTE", true},
    {"IM_UNT_PWR", KeyFamily::Power, {1177, 20}, "", true},
};

struct KnobSpec
{
    const char *name;
    QPoint at;
    RingColour ring;
};

const KnobSpec kFrontKnobs[] = {
    {"NB_UNT_FBC", {189, 30}, RingColour::Blue},
    {"NB_UNT_EFT", {913, 30}, RingColour::Orange},
    {"NB_UNT_MIC", {1008, 30}, RingColour::Orange},
    {"NB_UNT_MSC", {1109, 30}, RingColour::Orange},
};

struct LedLine
{
    const char *name;
    int top;
    int pixels;
};

// The preset line above the two parameter lines.
const LedLine kLedLines[] = {{"LB_LED_03", 46, 13}, {"LB_LED_01", 65, 16}, {"LB_LED_02", 87, 16}};
constexpr int kLedLeft = 443;
constexpr QSize kLedSize {234, 25};

} // namespace

void BuildFrontStrip(QWidget *client, const TFimage_form &form, const TFimage_button &knobs)
{
    QWidget *strip = MakePanel(client, QStringLiteral("PN_UNT"), QRect(0, 0, 1280, 136));
    MakeImage(strip, QStringLiteral("IM_UNT"), {0, 0}, form.FrontPanel());
    for (const KnobSpec &k : kFrontKnobs)
        MakeKnob(strip, knobs, QString::fromLatin1(k.name), k.at, k.ring);
    for (const KeySpec &k : kFrontKeys)
        MakeKey(strip, form, k);
    strip->findChild<TMultiImageButton *>(QStringLiteral("BT_UNT_MIC_UP"))->setB_sVal01(QStringLiteral("UP"));
    strip->findChild<TMultiImageButton *>(QStringLiteral("BT_UNT_MIC_DN"))->setB_sVal01(QStringLiteral("DN"));
    for (const LedLine &l : kLedLines)
        MakeText(strip, QString::fromLatin1(l.name), QRect(QPoint(kLedLeft, l.top), kLedSize), QString(), l.pixels,
                 true, Qt::white);
}

void UNT_Position_Display(QWidget *client)
{
    for (const KeySpec &k : kFrontKeys)
        if (auto *w = client->findChild<QWidget *>(QString::fromLatin1(k.name)))
            w->move(k.at);
    for (const KnobSpec &k : kFrontKnobs)
        if (auto *w = client->findChild<QWidget *>(QString::fromLatin1(k.name)))
            w->move(k.at);
    for (const LedLine &l : kLedLines)
        if (auto *w = client->findChild<QWidget *>(QString::fromLatin1(l.name)))
            w->setGeometry(QRect(QPoint(kLedLeft, l.top), kLedSize));
}

const QStringList &PageKeyNames()
{
    static const QStringList names = {QStringLiteral("BT_UNT_MIC"), QStringLiteral("BT_UNT_MSC"),
                                      QStringLiteral("BT_UNT_EFT"), QStringLiteral("BT_UNT_OUT")};
    return names;
}

} // namespace zel
