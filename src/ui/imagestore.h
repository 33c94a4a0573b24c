#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QScreen;

namespace zel {

class PictureCache;

// The device-pixel ratio to draw pictures at: the one asked for when it is
// positive, else the given screen's, else the application's.
qreal PictureRatio(qreal wanted, const QScreen *screen = nullptr);

// Named pictures at their logical size and the store's device-pixel ratio.
// A picture is drawn on its first request and kept: start-up pays only for
// what the first screen shows, and every control asking for the same name
// gets the same pixmap (QPixmap shares the data, so a copy costs nothing
// until someone paints into it). Pictures belong to the GUI thread.
class PictureStore
{
public:
    using Painter = std::function<void(QPainter &, const QSizeF &)>;

    // A ratio of 0 is the application's (see PictureRatio).
    explicit PictureStore(qreal devicePixelRatio);
    virtual ~PictureStore();

    // An empty picture for an unknown name (callers keep their old one).
    QPixmap Picture(const QString &name) const;
    bool Has(const QString &name) const { return m_recipes.contains(name); }
    // A picture's logical size without drawing it; empty for an unknown name.
    QSize SizeOf(const QString &name) const { return m_recipes.value(name).size; }
    QStringList Names() const { return m_order; }
    qreal DevicePixelRatio() const { return m_dpr; }
    // How many pictures have been drawn (or read from the cache) so far.
    int DrawnCount() const { return int(m_drawn.size()); }
    bool Drawn(const QString &name) const { return m_drawn.contains(name); }
    // Draws every picture not drawn yet (contact sheets, comparisons).
    void DrawAll() const;
    // Pictures kept between runs: a picture is read from the cache when it
    // is there, else drawn and queued for the cache, which writes a second
    // later (after the first paint, at start-up).
    void SetCache(std::shared_ptr<PictureCache> cache) { m_cache = std::move(cache); }
    // Writes what is still queued for the cache now, for a program about to
    // end: a picture drawn in its last second would otherwise be drawn
    // again at the next start. The destructor does the same.
    void KeepQueuedPictures() const;
    bool KeepsBetweenRuns() const { return bool(m_cache); }
    // Lets go of a picture that nobody else holds and the cache has
    // written: a covered panel's pictures leave memory, and the next
    // request reads the picture back instead of drawing it.
    void Release(const QString &name) const;
    // A picture made from a named one (its greyed form, say), kept between
    // runs as the named ones are but never held here: the caller holds it
    // while it needs it. Read from the cache when there, else made by make
    // from the named picture and queued. variant names the making and all
    // it depends on, in a form fit for a file name. Empty for an unknown
    // name.
    using Making = std::function<QPixmap(const QPixmap &)>;
    QPixmap Variant(const QString &name, const QString &variant, const Making &make) const;
    // Makes and queues the variant unless the cache has it already: what a
    // start after the first finds there is only looked up, not read.
    void KeepVariant(const QString &name, const QString &variant, const Making &make) const;

    // One picture drawn outside any store, exactly as a store draws it.
    static QPixmap Draw(QSize size, qreal devicePixelRatio, const Painter &paint);

protected:
    void Add(const QString &name, QSize size, Painter paint);

private:
    void Queue(const QString &name, const QPixmap &picture) const;

    struct Recipe
    {
        QSize size;
        Painter paint;
    };

    qreal m_dpr;
    QHash<QString, Recipe> m_recipes;
    mutable QHash<QString, QPixmap> m_drawn;
    QStringList m_order;
    std::shared_ptr<PictureCache> m_cache;
};

enum class RingColour { Orange, Green, Blue };

// The knob pictures: body, 128 pointer positions and three ring sets of
// 15 steps, all 80 x 80. A knob shows one pointer and one ring step at a
// time, so most frames are drawn only when a knob first turns to them.
class TFimage_button : public PictureStore
{
public:
    explicit TFimage_button(qreal devicePixelRatio = 0);

    static QString PointerName(int position); // "IM_KNB_001" .. "IM_KNB_128"
    static QString RingSetName(RingColour c); // "IM_BAS_ORG", ...
    static QString RingName(const QString &set, int step); // set + "_01" .. "_15"

    QPixmap KnobBody() const { return Picture(QStringLiteral("IM_KNB_BAS")); }
    QPixmap KnobPointer(int position) const { return Picture(PointerName(position)); }
    QPixmap KnobRing(const QString &set, int step) const { return Picture(RingName(set, step)); }
    QPixmap KnobRing(RingColour c, int step) const { return KnobRing(RingSetName(c), step); }
};

// Families of key pictures and which states each has.
enum class KeyFamily { Page, Step, MicSelect, Mute, Header, Menu, Wide, Dialog, Power };
enum class KeyLook { Off, On, Pressed, Alert };
enum class MessageColour { Grey, Red, Blue };

// The general pictures: front panel, page and side panels, headers, graph
// backgrounds, faders, balls, keys, dialog backgrounds and covers.
class TFimage_form : public PictureStore
{
public:
    explicit TFimage_form(qreal devicePixelRatio = 0);

    static QString KeyName(KeyFamily f, KeyLook look);
    // One key picture alone, drawn exactly as the store draws it, for
    // windows that need a few keys without the whole store (the dialogs).
    // Empty for a look the family does not have. A ratio of 0 is the
    // application's.
    static QPixmap DrawKey(KeyFamily f, KeyLook look, qreal devicePixelRatio = 0);
    // The 800 x 500 dialog pictures, and the 651 x 407 message box set.
    static QString MessageName(MessageColour c, bool messageBox);

    QPixmap FrontPanel() const { return Picture(QStringLiteral("IM_UNT")); }
    QPixmap EqGraph() const { return Picture(QStringLiteral("IM_GRF")); }
    QPixmap CompressorGraph() const { return Picture(QStringLiteral("IM_BLU")); }
    QPixmap KeyPicture(KeyFamily f, KeyLook look) const { return Picture(KeyName(f, look)); }
    QPixmap MessagePicture(MessageColour c, bool messageBox) const { return Picture(MessageName(c, messageBox)); }
    QPixmap SmallMessage() const { return Picture(QStringLiteral("IM_BLU_MSG_SMAL")); }
};

} // namespace zel
