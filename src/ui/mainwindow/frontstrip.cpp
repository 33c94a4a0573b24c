// The front panel strip: the device's own face with its knobs and keys.
#include "frontstrip.h"

#include "skinwidgets.h"

#include "ui/multiimagebutton.h"

#include <QLabel>

namespace zel {

namespace {

using Strip = FrontStrip;
using KeySlot = TMultiImageButton *Strip::*;

// One key of the strip: what MakeKey builds it from and the member that receives it.
struct FrontKey
{
    KeyPlace place;
    KeySlot slot; // or null for the page and microphone keys
};

// Order matters: the microphone keys sit at indexes 4 to 6 and the page keys at 8 to 11, in
// MainMode order MIC, MUSIC, EFFECT, OUT; the menu key at 7 and the mute and power keys after 11
// have their own slots.
const FrontKey kFrontKeys[] = {
    {{"BT_UNT_MIC_UP", KeyFamily::Step, {267, 12}, "\u25b3", false, "Preset up"}, &Strip::presetUp},
    {{"BT_UNT_MIC_DN", KeyFamily::Step, {267, 74}, "\u25bd", false, "Preset down"}, &Strip::presetDown},
    {{"BT_UNT_KEY_UP", KeyFamily::Step, {345, 12}, "#", false, "Music key up"}, &Strip::keyUp},
    {{"BT_UNT_KEY_DN", KeyFamily::Step, {345, 74}, "\u266d", false, "Music key down"}, &Strip::keyDown},
    {{"BT_MIC_01", KeyFamily::MicSelect, {21, 60}, "1", true, "Microphone 1"}, nullptr},
    {{"BT_MIC_02", KeyFamily::MicSelect, {75, 60}, "2", true, "Microphone 2"}, nullptr},
    {{"BT_MIC_03", KeyFamily::MicSelect, {128, 60}, "3", true, "Microphone 3"}, nullptr},
    {{"BT_UNT_MEMU", KeyFamily::Page, {688, 19}, "MENU", false}, &Strip::menuKey},
    {{"BT_UNT_MIC", KeyFamily::Page, {759, 19}, "MIC", true, "Microphone page"}, nullptr},
    {{"BT_UNT_MSC", KeyFamily::Page, {759, 62}, "MUSIC", true, "Music page"}, nullptr},
    {{"BT_UNT_EFT", KeyFamily::Page, {819, 19}, "EFFECT", true, "Effect page"}, nullptr},
    {{"BT_UNT_OUT", KeyFamily::Page, {819, 62}, "OUT", true, "Output page"}, nullptr},
    {{"BT_UNT_EFT_LGH", KeyFamily::Mute, {908, -1}, "MUTE", true, "Mute effect"}, &Strip::muteEffect},
    {{"BT_UNT_MIC_LGH", KeyFamily::Mute, {1006, -1}, "MUTE", true, "Mute microphone"}, &Strip::muteMic},
    {{"BT_UNT_MSC_LGH", KeyFamily::Mute, {1103, -1}, "MUTE", true, "Mute music"}, &Strip::muteMusic},
    {{"IM_UNT_PWR", KeyFamily::Power, {1177, 20}, "", true, "ON-LINE"}, &Strip::power},
};
// Indexes into kFrontKeys.
constexpr int kFirstMicKey = 4;
// Among rows with no slot, those from this index on are page keys and those before it are
// microphone keys.
constexpr int kFirstPageKey = 8;

// A knob of the strip with its place, ring colour, look, the field it edits and the member it
// fills.
struct FrontKnob
{
    const char *name;
    QPoint at;
    RingColour ring;
    KnobLook look;
    KnobField field;
    KnobControl *Strip::*slot;
};

const FrontKnob kFrontKnobs[] = {
    {"NB_UNT_FBC", {189, 30}, RingColour::Blue, KnobLook::FrequencyShift, {FieldRef::Of(ParamId::Fbc)}, &Strip::fbc},
    {"NB_UNT_EFT",
     {913, 30},
     RingColour::Orange,
     KnobLook::General,
     {FieldRef::Of(ParamId::EffectVolume)},
     &Strip::effectVolume},
    {"NB_UNT_MIC",
     {1008, 30},
     RingColour::Orange,
     KnobLook::General,
     {FieldRef::Of(ParamId::MicVolume)},
     &Strip::micVolume},
    {"NB_UNT_MSC",
     {1109, 30},
     RingColour::Orange,
     KnobLook::General,
     {FieldRef::Of(ParamId::MusicVolume)},
     &Strip::musicVolume},
};

// An LED label: its name, its top edge, the pixel value MakeText gets, and the member it fills.
struct LedLine
{
    const char *name;
    int top;
    int pixels;
    QLabel *Strip::*slot;
};

// The preset line above the two parameter lines.
const LedLine kLedLines[] = {
    {"LB_LED_03", 46, 13, &Strip::ledPreset},
    {"LB_LED_01", 65, 16, &Strip::led1},
    {"LB_LED_02", 87, 16, &Strip::led2},
};
// All three lines share this left edge and size; only their tops differ.
constexpr int kLedLeft = 443;
constexpr QSize kLedSize {234, 25};

} // namespace

FrontStrip::FrontStrip(QWidget *client, const TFimage_form &form, const TFimage_button &knobs)
{
    panel = MakePanel(client, QStringLiteral("PN_UNT"), QRect(0, 0, 1280, 136));
    MakeImage(panel, QStringLiteral("IM_UNT"), {0, 0}, form.FrontPanel());
    // Each knob is stored through its member pointer, so the table alone decides which member gets
    // which knob.
    for (const FrontKnob &k : kFrontKnobs)
        this->*k.slot = MakeFieldKnob(panel, knobs, QString::fromLatin1(k.name), k.at, k.ring, k.look, k.field);
    for (int i = 0; i < int(std::size(kFrontKeys)); ++i) {
        const FrontKey &k = kFrontKeys[i];
        TMultiImageButton *key = MakeKey(panel, form, k.place);
        // Example: index 9 (MUSIC) has no slot and is at least 8, so it goes to pageKeys[1]; index
        // 5 goes to micKeys[1].
        if (k.slot)
            this->*k.slot = key;
        else if (i >= kFirstPageKey)
            pageKeys[std::size_t(i - kFirstPageKey)] = key;
        else
            micKeys[std::size_t(i - kFirstMicKey)] = key;
    }
    // Only the two preset keys carry a value tag here.
    presetUp->setB_sVal01(QStringLiteral("UP"));
    presetDown->setB_sVal01(QStringLiteral("DN"));
    for (const LedLine &l : kLedLines)
        this->*l.slot = MakeText(panel, QString::fromLatin1(l.name), QRect(QPoint(kLedLeft, l.top), kLedSize),
                                 QString(), l.pixels, true, Qt::white);
}

QList<PlacedKnob> FrontStrip::PlacedKnobs() const
{
    QList<PlacedKnob> placed;
    // Each knob paired with the field it shows, in table order.
    for (const FrontKnob &k : kFrontKnobs)
        placed.append({this->*k.slot, k.field});
    return placed;
}

TMultiImageButton *FrontStrip::KeyAt(int i)
{
    // The same slot rules as the constructor, so KeyAt(i) returns the key built from row i.
    const FrontKey &k = kFrontKeys[i];
    if (k.slot)
        return this->*k.slot;
    if (i >= kFirstPageKey)
        return pageKeys[std::size_t(i - kFirstPageKey)];
    return micKeys[std::size_t(i - kFirstMicKey)];
}

void FrontStrip::Position_Display()
{
    // Only positions are reset; sizes of keys and knobs are left as they are.
    for (int i = 0; i < int(std::size(kFrontKeys)); ++i)
        KeyAt(i)->move(kFrontKeys[i].place.at);
    for (const FrontKnob &k : kFrontKnobs)
        (this->*k.slot)->Button()->move(k.at);
    for (const LedLine &l : kLedLines)
        (this->*l.slot)->setGeometry(QRect(QPoint(kLedLeft, l.top), kLedSize));
}

void FrontStrip::LED_Display(const QString &sLine1, const QString &sLine2)
{
    led1->setText(sLine1);
    led2->setText(sLine2);
}

void FrontStrip::LED_Preset_Line(const QString &text)
{
    ledPreset->setText(text);
}

TMultiImageButton *FrontStrip::MuteKeyOf(const KnobControl &knob) const
{
    // Matched by address against the three volume knobs; the FBC knob, or any other, gets null.
    if (&knob == effectVolume)
        return muteEffect;
    if (&knob == micVolume)
        return muteMic;
    if (&knob == musicVolume)
        return muteMusic;
    return nullptr;
}

MainMode FrontStrip::ModeOfKey(const TMultiImageButton *key) const
{
    for (std::size_t m = 0; m < pageKeys.size(); ++m) {
        if (pageKeys[m] == key)
            return MainMode(m);
    }
    // A key that is not a page key, null included, reads as the microphone mode.
    return MainMode::Mic;
}

} // namespace zel
