/*
 * Keeps named pictures as recipes (a logical size and a painting function) and turns a recipe into
 * a pixmap only when Picture first asks for it. Picture tries the shared PictureCache before
 * drawing, and queues what it draws for a delayed write. Add fills m_recipes and m_order from the
 * constructors of the two stores, which register recipes from tables of names, sizes and colours
 * and draw nothing. m_drawn holds what has been drawn or read; Release may drop an entry again
 * once the cache has written it. Variants are made from a named picture through the same cache but
 * are never held in m_drawn.
 */
#include "ui/imagestore.h"

#include "ui/picturecache.h"
#include "ui/skinpaint.h"
#include "ui/skinpictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace zel {

using namespace skin;

namespace {

// Delay before queued pictures are written, in milliseconds. Queue starts one timer per batch with
// it.
constexpr int kCacheWriteDelayMs = 1000;

// Cache key of a variant is the name, a dot, then the variant, so "IM_KEY_DLG_OFF" with variant
// "grey" is kept as "IM_KEY_DLG_OFF.grey".
QString VariantName(const QString &name, const QString &variant)
{
    return name + QLatin1Char('.') + variant;
}

} // namespace

qreal PictureRatio(qreal wanted, const QScreen *screen)
{
    if (wanted > 0)
        return wanted;
    if (screen)
        return screen->devicePixelRatio();
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// The ratio is fixed for the store's life. Every picture, cached or drawn, is looked up and made
// at this one ratio.
PictureStore::PictureStore(qreal devicePixelRatio)
    : m_dpr(PictureRatio(devicePixelRatio))
{ }

PictureStore::~PictureStore()
{
    KeepQueuedPictures();
}

void PictureStore::KeepQueuedPictures() const
{
    // Flush is skipped when nothing is queued, so a store whose pictures all came from the cache
    // does no write on exit.
    if (m_cache && m_cache->Pending() > 0)
        m_cache->Flush();
}

QPixmap PictureStore::Picture(const QString &name) const
{
    // Lookup order is: pictures already held, then the recipe, then the cache at the recipe's size
    // and the store's ratio, and only then drawing. An unknown name returns an empty pixmap and
    // stores nothing.
    if (const auto drawn = m_drawn.constFind(name); drawn != m_drawn.cend())
        return *drawn;
    const auto recipe = m_recipes.constFind(name);
    if (recipe == m_recipes.cend())
        return {};
    QPixmap pm = m_cache ? m_cache->Load(name, recipe->size, m_dpr) : QPixmap();
    // A cache miss, or having no cache, draws the picture and queues it, so the next start can
    // read it instead of drawing it.
    if (pm.isNull()) {
        pm = Draw(recipe->size, m_dpr, recipe->paint);
        Queue(name, pm);
    }
    // Held from here on, so later requests for the name share this pixmap's data.
    m_drawn.insert(name, pm);
    return pm;
}

void PictureStore::Queue(const QString &name, const QPixmap &picture) const
{
    // Without a cache nothing is queued and nothing is written.
    if (!m_cache)
        return;
    // Written once start-up is over, never on the way to the first paint.
    if (m_cache->Pending() == 0)
        QTimer::singleShot(kCacheWriteDelayMs, [cache = m_cache] { cache->Flush(); });
    // Keep comes after the Pending check, so the first picture of a batch sees 0 and starts the
    // timer. Pictures drawn within that second join the batch, and one Flush writes them all. The
    // lambda holds its own shared_ptr to the cache, so the write still has a cache to call if the
    // store is gone by then.
    m_cache->Keep(name, picture);
}

void PictureStore::Release(const QString &name) const
{
    // A picture is dropped only when all of these hold: it is held here, no copy of it is alive
    // elsewhere (isDetached is false while a control still shares its data), a cache exists, and
    // the cache reports it written at this size and ratio. Otherwise the call does nothing, so
    // releasing never forces a redraw.
    const auto drawn = m_drawn.find(name);
    if (drawn == m_drawn.end() || !drawn->isDetached() || !m_cache
        || !m_cache->Written(name, m_recipes.value(name).size, m_dpr))
        return;
    m_drawn.erase(drawn);
}

QPixmap PictureStore::Variant(const QString &name, const QString &variant, const Making &make) const
{
    // An unknown base name gives an empty pixmap before anything is looked up or made.
    const auto recipe = m_recipes.constFind(name);
    if (recipe == m_recipes.cend())
        return {};
    const QString variantName = VariantName(name, variant);
    if (m_cache) {
        // The queue is checked before the cache's files, so a variant made earlier in this run and
        // not yet written is returned without being made again.
        if (QPixmap kept = m_cache->Queued(variantName, recipe->size, m_dpr); !kept.isNull())
            return kept;
        if (QPixmap kept = m_cache->Load(variantName, recipe->size, m_dpr); !kept.isNull())
            return kept;
    }
    // Made from the base picture, which Picture holds as usual. The variant itself is only queued
    // and returned, never held in m_drawn, so without a cache every call makes it anew.
    const QPixmap made = make(Picture(name));
    Queue(variantName, made);
    return made;
}

void PictureStore::KeepVariant(const QString &name, const QString &variant, const Making &make) const
{
    // Does nothing without a cache or for an unknown name, as there would be nowhere to keep the
    // result.
    const auto recipe = m_recipes.constFind(name);
    if (!m_cache || recipe == m_recipes.cend())
        return;
    const QString variantName = VariantName(name, variant);
    // Already written or already queued means there is nothing to do, so a second call in the same
    // run neither makes the variant again nor reads it.
    if (m_cache->Written(variantName, recipe->size, m_dpr)
        || !m_cache->Queued(variantName, recipe->size, m_dpr).isNull())
        return;
    Queue(variantName, make(Picture(name)));
}

void PictureStore::DrawAll() const
{
    // Follows m_order, the order in which names were first added. Each picture goes through
    // Picture, so drawn ones are held and queued as usual.
    for (const QString &name : m_order)
        Picture(name);
}

QPixmap PictureStore::Draw(QSize size, qreal devicePixelRatio, const Painter &paint)
{
    // A ratio of 0 falls back as in PictureRatio, so a static caller need not know the screen.
    const qreal dpr = PictureRatio(devicePixelRatio);
    // The pixmap is sized in device pixels (80 x 80 at ratio 1.5 gives 120 x 120). Setting the
    // ratio makes it report, and paint at, the logical 80 x 80 again.
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined, so it is cleared to transparent before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The painter works in logical units and the function receives the logical size, so recipes
    // never see the ratio.
    paint(p, QSizeF(size));
    return pm;
}

void PictureStore::Add(const QString &name, QSize size, Painter paint)
{
    // A name enters m_order only the first time it is added. Adding it again replaces the recipe,
    // keeps its place in the order, and drops any held picture so the next request uses the new
    // recipe.
    if (!m_recipes.contains(name))
        m_order << name;
    m_drawn.remove(name);
    m_recipes.insert(name, Recipe {size, std::move(paint)});
}

// ---- knob pictures -------------------------------------------------------

namespace {

// One ring set: the colour asked for, its picture name prefix, and the LED colour its ring is
// drawn in.
struct RingSet
{
    RingColour colour;
    const char *name;
    QColor led;
};

const RingSet kRingSets[] = {
    {RingColour::Orange, "IM_BAS_ORG", colour::orange},
    {RingColour::Green, "IM_BAS_GRN", colour::green},
    {RingColour::Blue, "IM_BAS_BLU", colour::blue},
};

// Every knob picture (body, pointer and ring) is registered at this logical size.
constexpr QSize kKnobSize {80, 80};

} // namespace

QString TFimage_button::PointerName(int position)
{
    // Three digits with leading zeros: position 7 gives "IM_KNB_007".
    return QStringLiteral("IM_KNB_%1").arg(position, 3, 10, QLatin1Char('0'));
}

QString TFimage_button::RingSetName(RingColour c)
{
    // An unknown colour gives an empty set name. Its ring names have no recipe, so KnobRing then
    // returns an empty pixmap.
    for (const RingSet &s : kRingSets)
        if (s.colour == c)
            return QString::fromLatin1(s.name);
    return {};
}

QString TFimage_button::RingName(const QString &set, int step)
{
    // Two digits with leading zeros: set "IM_BAS_GRN" with step 3 gives "IM_BAS_GRN_03".
    return set + QStringLiteral("_%1").arg(step, 2, 10, QLatin1Char('0'));
}

TFimage_button::TFimage_button(qreal devicePixelRatio)
    : PictureStore(devicePixelRatio)
{
    // Only recipes are registered here. Each lambda captures its position, step or LED colour by
    // value, so every name draws its own frame.
    Add(QStringLiteral("IM_KNB_BAS"), kKnobSize, [](QPainter &p, const QSizeF &s) { skin::KnobBody(p, s); });
    for (int n = 1; n <= kKnobPointers; ++n)
        Add(PointerName(n), kKnobSize, [n](QPainter &p, const QSizeF &s) { skin::KnobPointer(p, s, n); });
    for (const RingSet &set : kRingSets)
        for (int step = 1; step <= kKnobRingSteps; ++step)
            Add(RingName(QString::fromLatin1(set.name), step), kKnobSize,
                [led = set.led, step](QPainter &p, const QSizeF &s) { skin::KnobRing(p, s, led, step); });
}

// ---- general pictures ----------------------------------------------------

namespace {

// A key family: its name prefix, its logical size, the looks it has pictures for, and the LED
// colour it is drawn with.
struct KeyFamilyInfo
{
    KeyFamily family;
    const char *prefix;
    QSize size;
    std::vector<KeyLook> looks;
    QColor led;
};

const std::vector<KeyFamilyInfo> &KeyFamilies()
{
    using L = KeyLook;
    // Built on first use as a function-local static, initialised once even across threads. looks
    // decides both which key names the form store registers and which looks DrawKey will draw.
    static const std::vector<KeyFamilyInfo> families = {
        {KeyFamily::Page, "IM_KEY_PAGE", {56, 40}, {L::Off, L::On, L::Pressed}, colour::amber},
        {KeyFamily::Step, "IM_KEY_STEP", {70, 52}, {L::Off, L::Pressed}, colour::amber},
        {KeyFamily::MicSelect, "IM_KEY_MIC", {50, 50}, {L::Off, L::On, L::Pressed}, colour::green},
        {KeyFamily::Mute, "IM_KEY_MUTE", {88, 30}, {L::Off, L::On, L::Pressed}, colour::red},
        {KeyFamily::Header, "IM_KEY_HDR", {86, 44}, {L::Off, L::On, L::Pressed}, colour::amber},
        {KeyFamily::Menu, "IM_KEY_MENU", {110, 44}, {L::Off, L::On, L::Pressed}, colour::amber},
        {KeyFamily::Wide, "IM_KEY_WIDE", {168, 44}, {L::Off, L::On, L::Pressed}, colour::amber},
        // Dialog keys: the third picture is the dark red pressed look.
        {KeyFamily::Dialog, "IM_KEY_DLG", {168, 74}, {L::Off, L::Pressed, L::Alert}, colour::amber},
        {KeyFamily::Power, "IM_PWR", {86, 96}, {L::Off, L::On, L::Pressed}, colour::blue},
    };
    return families;
}

// A value outside the enumeration falls out of the switch and gets an empty suffix.
const char *LookSuffix(KeyLook look)
{
    switch (look) {
    case KeyLook::Off:
        return "OFF";
    case KeyLook::On:
        return "ON";
    case KeyLook::Pressed:
        return "PRS";
    case KeyLook::Alert:
        return "RED";
    }
    return "";
}

// Off, and any value outside the enumeration, give KeyState::Off.
KeyState ToKeyState(KeyLook look)
{
    switch (look) {
    case KeyLook::On:
        return KeyState::On;
    case KeyLook::Pressed:
        return KeyState::Pressed;
    case KeyLook::Alert:
        return KeyState::Alert;
    case KeyLook::Off:
        break;
    }
    return KeyState::Off;
}

struct MessageInfo
{
    MessageColour colour;
    const char *dialogName;
    const char *boxName;
    QColor tint;
};

// Order matters here: the small blue message picture takes its tint from kMessages[2], which must
// stay the Blue entry.
const MessageInfo kMessages[] = {
    {MessageColour::Grey, "IM_GRY_MSG", "IM_MSG_GRY", QColor()},
    {MessageColour::Red, "IM_RED_MSG", "IM_MSG_RED", QColor(0x8a, 0x12, 0x10)},
    {MessageColour::Blue, "IM_BLU_MSG", "IM_MSG_BLU", QColor(0x14, 0x4a, 0x8c)},
};

// Horizontal faders of the dynamics pages: the cap is centred in a 54-wide
// picture because the handlers centre it on the pointer (x - 27).
struct FaderInfo
{
    const char *track;
    const char *select;
    QSize size;
    Qt::Orientation o;
    // slotStart and slotEnd are the cap's centre at the two ends of travel. For the 220 fader, the
    // handle goes 43 to 170, and adding half the 54-wide cap gives 70 to 197; a vertical cap 24
    // high adds 12.
    qreal slotStart, slotEnd;
};

const FaderInfo kFaders[] = {
    {"IM_FAD_H_TRK_220", "IM_FAD_H_SEL_220", {220, 40}, Qt::Horizontal, 43 + 27, 170 + 27},
    {"IM_FAD_H_TRK_218", "IM_FAD_H_SEL_218", {218, 40}, Qt::Horizontal, 43 + 27, 170 + 27},
    {"IM_FAD_H_TRK_282", "IM_FAD_H_SEL_282", {282, 40}, Qt::Horizontal, 39 + 27, 165 + 27},
    // EQ band faders: cap tops travel 55 .. 182, caps 24 high.
    {"IM_FAD_V_TRK", "IM_FAD_V_SEL", {36, 240}, Qt::Vertical, 55 + 12, 182 + 12},
    // Big edit faders: 0 .. 220 with 54-high cap pictures.
    {"IM_FAD_B_TRK", "IM_FAD_B_SEL", {44, 275}, Qt::Vertical, 27, 220 + 27},
    // Volume limit faders: handle -12 .. 228 with 54-high cap pictures.
    {"IM_FAD_L_TRK", "IM_FAD_L_SEL", {48, 276}, Qt::Vertical, 15, 228 + 27},
};

struct CapInfo
{
    const char *normal;
    const char *pressed;
    QSize size;
    Qt::Orientation o;
    qreal length;
};

const CapInfo kCaps[] = {
    {"IM_FAD_H_NOR", "IM_FAD_H_PRS", {54, 40}, Qt::Horizontal, 20},
    {"IM_FAD_V_NOR", "IM_FAD_V_PRS", {36, 24}, Qt::Vertical, 18},
    {"IM_FAD_B_NOR", "IM_FAD_B_PRS", {44, 54}, Qt::Vertical, 26},
    {"IM_FAD_L_NOR", "IM_FAD_L_PRS", {48, 54}, Qt::Vertical, 22},
};

struct PanelInfo
{
    const char *name;
    QSize size;
    const char *legend;
    const char *note = nullptr; // in the middle of a side panel
    bool titleWell = true; // side panels: a well for a title at the top
};

// Side panel images (the 15-pixel bottom strip is its own picture).
const PanelInfo kSidePanels[] = {
    {"IM_EFT_ETC", {371, 467}, "EFFECT"},
    {"IM_Z2", {371, 467}, "MEMORY"},
    {"IM_OUT_SET", {371, 467}, "OUTPUT"},
    {.name = "IM_SYS_SET", .size = {371, 467}, .legend = "SYSTEM", .titleWell = false},
    {"IM_FAD_PEQ", {371, 467}, "EQ BAND"},
    {"IM_FAD_HGH", {371, 467}, "FILTER"},
    {"IM_SYS_VOL", {371, 467}, "VOLUME LIMIT"},
    {"IM_NOS", {371, 467}, "DYNAMICS"},
    {.name = "IM_OUT_NOT", .size = {371, 467}, .legend = "OUTPUT", .note = "RECORD HAS NO LIMITER"},
};

const PanelInfo kHeaders[] = {
    {"IM_TT1", {371, 100}, "MUSIC SOURCE"},
    {"IM_TT2", {371, 100}, "SYSTEM MENU"},
    {"IM_TT3", {371, 100}, "MIC MODE"},
};

const PanelInfo kCovers[] = {
    {"IM_PEQ_NOT", {329, 150}, "GEQ MODE"},
    {"IM_EFT_ECHO_NOT", {410, 300}, "NO TAPS"},
    {"IM_EFT_ECHO_NOT2", {120, 150}, "ECHO ONLY"},
    {"IM_OUT_EM1", {120, 330}, "RECORD"},
};

// The power key has its own painter; every other family shares Key with its LED colour. The look
// is turned into a state once here and captured by value.
PictureStore::Painter KeyPainter(const KeyFamilyInfo &k, KeyLook look)
{
    const KeyState state = ToKeyState(look);
    if (k.family == KeyFamily::Power)
        return [state](QPainter &p, const QSizeF &s) { PowerKey(p, s, state); };
    return [state, led = k.led](QPainter &p, const QSizeF &s) { Key(p, s, state, led); };
}

} // namespace

QPixmap TFimage_form::DrawKey(KeyFamily f, KeyLook look, qreal devicePixelRatio)
{
    // Uses the same table and painter as the store, so the result matches the store's picture. A
    // look missing from the family's list (Step has no On) gives an empty pixmap.
    for (const KeyFamilyInfo &k : KeyFamilies())
        if (k.family == f && std::find(k.looks.begin(), k.looks.end(), look) != k.looks.end())
            return Draw(k.size, devicePixelRatio, KeyPainter(k, look));
    return {};
}

QString TFimage_form::KeyName(KeyFamily f, KeyLook look)
{
    // The look is not checked against the family's list here. A name for a missing look has no
    // recipe, so KeyPicture returns an empty pixmap for it. Dialog with Alert gives
    // "IM_KEY_DLG_RED".
    for (const KeyFamilyInfo &k : KeyFamilies())
        if (k.family == f)
            return QStringLiteral("%1_%2").arg(QLatin1String(k.prefix), QLatin1String(LookSuffix(look)));
    return {};
}

QString TFimage_form::MessageName(MessageColour c, bool messageBox)
{
    // messageBox picks the name of the 651 x 407 picture, otherwise the 800 x 500 one. An unknown
    // colour gives an empty name.
    for (const MessageInfo &m : kMessages)
        if (m.colour == c)
            return QString::fromLatin1(messageBox ? m.boxName : m.dialogName);
    return {};
}

TFimage_form::TFimage_form(qreal devicePixelRatio)
    : PictureStore(devicePixelRatio)
{
    // The order of these Add calls is the order that Names() and DrawAll follow.
    Add(QStringLiteral("IM_UNT"), {1280, 136}, [](QPainter &p, const QSizeF &s) { skin::FrontPanel(p, s); });
    Add(QStringLiteral("IM_LEF_BAS"), {888, 616}, [](QPainter &p, const QSizeF &s) { PageBase(p, s, false); });
    Add(QStringLiteral("IM_LEF_SUB"), {858, 586}, [](QPainter &p, const QSizeF &s) { PageBase(p, s, true); });
    Add(QStringLiteral("IM_ETC_BAS"), {455, 664}, [](QPainter &p, const QSizeF &s) { PageBase(p, s, false); });
    Add(QStringLiteral("IM_ETC_BTM"), {371, 15}, [](QPainter &p, const QSizeF &s) { PanelStrip(p, s); });
    for (const PanelInfo &h : kHeaders)
        Add(QString::fromLatin1(h.name), h.size,
            [t = QString::fromLatin1(h.legend)](QPainter &p, const QSizeF &s) { Header(p, s, t); });
    for (const PanelInfo &sp : kSidePanels)
        Add(QString::fromLatin1(sp.name), sp.size,
            [t = QString::fromLatin1(sp.legend), n = QString::fromLatin1(sp.note),
             well = sp.titleWell](QPainter &p, const QSizeF &s) { SidePanel(p, s, t, n, well); });
    Add(QStringLiteral("IM_GRF"), {690, 223}, [](QPainter &p, const QSizeF &s) { skin::EqGraph(p, s); });
    Add(QStringLiteral("IM_BLU"), {187, 150}, [](QPainter &p, const QSizeF &s) { skin::CompressorGraph(p, s); });

    // Each fader gets a track picture shaped by its entry's orientation and slot, and a select
    // picture of the same size that uses neither.
    for (const FaderInfo &f : kFaders) {
        Add(QString::fromLatin1(f.track), f.size,
            [f](QPainter &p, const QSizeF &s) { FaderTrack(p, s, f.o, f.slotStart, f.slotEnd); });
        Add(QString::fromLatin1(f.select), f.size, [](QPainter &p, const QSizeF &s) { FaderSelect(p, s); });
    }
    for (const CapInfo &c : kCaps) {
        Add(QString::fromLatin1(c.normal), c.size,
            [c](QPainter &p, const QSizeF &s) { FaderCap(p, s, c.o, c.length, false); });
        Add(QString::fromLatin1(c.pressed), c.size,
            [c](QPainter &p, const QSizeF &s) { FaderCap(p, s, c.o, c.length, true); });
    }
    Add(QStringLiteral("IM_FAD_L_LMT"), {48, 20}, [](QPainter &p, const QSizeF &s) { LimitMarker(p, s, false); });
    Add(QStringLiteral("IM_FAD_L_LMT_PRS"), {48, 20}, [](QPainter &p, const QSizeF &s) { LimitMarker(p, s, true); });

    Add(QStringLiteral("IM_BAL_NOR"), {24, 24},
        [](QPainter &p, const QSizeF &s) { Ball(p, s, 6, colour::amber, false); });
    Add(QStringLiteral("IM_BAL_SEL"), {24, 24},
        [](QPainter &p, const QSizeF &s) { Ball(p, s, 6, colour::amber, true); });
    Add(QStringLiteral("IM_CMP_BAL_NOR"), {56, 56},
        [](QPainter &p, const QSizeF &s) { Ball(p, s, 7, colour::amber, false); });
    Add(QStringLiteral("IM_CMP_BAL_SEL"), {56, 56},
        [](QPainter &p, const QSizeF &s) { Ball(p, s, 7, colour::amber, true); });

    // One picture per look listed for the family, named by KeyName, so KeyPicture finds exactly
    // these.
    for (const KeyFamilyInfo &k : KeyFamilies())
        for (KeyLook look : k.looks)
            Add(KeyName(k.family, look), k.size, KeyPainter(k, look));

    // Each message colour gets both sizes; only the last argument to skin::Message differs between
    // them.
    for (const MessageInfo &m : kMessages) {
        Add(QString::fromLatin1(m.dialogName), {800, 500},
            [t = m.tint](QPainter &p, const QSizeF &s) { skin::Message(p, s, t, 96); });
        Add(QString::fromLatin1(m.boxName), {651, 407},
            [t = m.tint](QPainter &p, const QSizeF &s) { skin::Message(p, s, t, 59); });
    }
    Add(QStringLiteral("IM_BLU_MSG_SMAL"), {600, 180},
        [](QPainter &p, const QSizeF &s) { skin::Message(p, s, kMessages[2].tint, 0); });
    for (const PanelInfo &c : kCovers)
        Add(QString::fromLatin1(c.name), c.size,
            [t = QString::fromLatin1(c.legend)](QPainter &p, const QSizeF &s) { Cover(p, s, t); });
}

} // namespace zel
