#include "skinimage.h"

#include "ui/imagestore.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace zel {

namespace {

using GreyKey = std::pair<qint64, QRgb>; // picture, background

struct KeptGreyForm
{
    QPixmap picture;
    int users = 0; // shown labels holding it
};

// Greyed pictures by source picture and the background they were greyed
// against, while some label uses them.
QHash<GreyKey, KeptGreyForm> &GreyCache()
{
    static QHash<GreyKey, KeptGreyForm> cache;
    return cache;
}

// What a greyed form kept between runs depends on: the style that greys
// it, the library that draws the style, and the background.
QString GreyVariant(const QStyle &style, QRgb background)
{
    QString styleName = style.name();
    styleName.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    return QStringLiteral("grey-%1-%2-%3")
        .arg(styleName, QString::fromLatin1(qVersion()))
        .arg(background, 8, 16, QLatin1Char('0'));
}

} // namespace

SkinImage::SkinImage(QWidget *parent)
    : QLabel(parent)
{ }

SkinImage::~SkinImage()
{
    ReleaseGreyForm();
}

int SkinImage::KeptGreyForms()
{
    return int(GreyCache().size());
}

void SkinImage::SetPicture(const PictureStore &store, const QString &name)
{
    ReleaseGreyForm();
    m_store = &store;
    m_name = name;
    m_storeKey = 0;
    setPixmap(QPixmap());
    m_pending = true;
    resize(store.SizeOf(name));
    if (isVisible())
        showEvent(nullptr);
}

bool SkinImage::ShowsKeptPicture() const
{
    return m_store && m_store->KeepsBetweenRuns() && m_storeKey != 0 && pixmap().cacheKey() == m_storeKey;
}

void SkinImage::showEvent(QShowEvent *event)
{
    // Taken only while the label has no other picture: one set while it
    // was covered stays.
    if (std::exchange(m_pending, false) && pixmap().isNull()) {
        setPixmap(m_store->Picture(m_name));
        m_storeKey = pixmap().cacheKey();
    }
    if (event)
        QLabel::showEvent(event);
}

void SkinImage::hideEvent(QHideEvent *event)
{
    ReleaseGreyForm();
    m_prepared = 0; // prepared again after the next paint
    // Later, without asking the store here: a window hides its labels as
    // it is destroyed, and its stores may be gone by then.
    if (m_storeKey != 0)
        QTimer::singleShot(0, this, [this] { ReleaseCoveredPicture(); });
    QLabel::hideEvent(event);
}

void SkinImage::ReleaseCoveredPicture()
{
    if (isVisible() || !ShowsKeptPicture())
        return;
    setPixmap(QPixmap());
    m_storeKey = 0;
    m_pending = true;
    m_store->Release(m_name);
}

void SkinImage::changeEvent(QEvent *event)
{
    // A greyed form the cache keeps is read back at the next disabling.
    if (event->type() == QEvent::EnabledChange && isEnabled() && ShowsKeptPicture())
        ReleaseGreyForm();
    QLabel::changeEvent(event);
}

void SkinImage::ReleaseGreyForm() const
{
    if (!m_greyHeld)
        return;
    auto &cache = GreyCache();
    const auto found = cache.find(*m_greyHeld);
    if (found != cache.end() && --found->users <= 0)
        cache.erase(found);
    m_greyHeld.reset();
}

QRgb SkinImage::GreyBackground() const
{
    return palette().color(QPalette::Disabled, QPalette::Window).rgba();
}

QPixmap SkinImage::Greyed(const QPixmap &picture) const
{
    QStyleOption opt;
    opt.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, picture, &opt);
}

QPixmap SkinImage::GreyForm() const
{
    if (!ShowsKeptPicture())
        return Greyed(pixmap());
    return m_store->Variant(m_name, GreyVariant(*style(), GreyBackground()),
                            [this](const QPixmap &p) { return Greyed(p); });
}

QPixmap SkinImage::DisabledPicture() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return picture;
    const GreyKey key {picture.cacheKey(), GreyBackground()};
    auto &cache = GreyCache();
    if (m_greyHeld != key) {
        ReleaseGreyForm();
        auto &form = cache[key];
        if (form.picture.isNull())
            form.picture = GreyForm();
        ++form.users;
        m_greyHeld = key;
    }
    return cache.value(key).picture;
}

void SkinImage::PrepareDisabledPicture()
{
    if (!isVisible())
        return;
    if (ShowsKeptPicture()) // made once into the cache, not held
        m_store->KeepVariant(m_name, GreyVariant(*style(), GreyBackground()),
                             [this](const QPixmap &p) { return Greyed(p); });
    else
        (void)DisabledPicture();
}

void SkinImage::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    // Kept only for pictures at this label's own ratio (the skin draws at
    // the screen's): the label scales others in its own way.
    const bool keepable = !picture.isNull() && text().isEmpty() && picture.devicePixelRatio() == devicePixelRatio();
    if (!keepable || isEnabled()) {
        QLabel::paintEvent(event);
        if (keepable && m_prepared != picture.cacheKey()) {
            // After this paint has reached the screen, not before it.
            m_prepared = picture.cacheKey();
            QTimer::singleShot(0, this, [this] { PrepareDisabledPicture(); });
        }
        return;
    }
    // As the label draws a disabled picture, from the kept greyed form.
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemPixmap(&painter, contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                            DisabledPicture());
}

} // namespace zel
