#include "skinimage.h"

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace zel {

namespace {

struct GreyKey
{
    qint64 picture;
    QRgb background;
    bool operator==(const GreyKey &) const = default;
};

size_t qHash(const GreyKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.picture, k.background);
}

// Greyed pictures by source picture and the background they were greyed
// against. Pictures come from the skin stores, which keep them for the
// program's life, so the cache is bounded by the skin.
QHash<GreyKey, QPixmap> &GreyCache()
{
    static QHash<GreyKey, QPixmap> cache;
    return cache;
}

} // namespace

SkinImage::SkinImage(QWidget *parent)
    : QLabel(parent)
{ }

void SkinImage::SetPictureSource(QSize size, std::function<QPixmap()> source)
{
    m_source = std::move(source);
    resize(size);
    if (isVisible())
        showEvent(nullptr);
}

void SkinImage::showEvent(QShowEvent *event)
{
    if (m_source) {
        const auto source = std::exchange(m_source, {});
        setPixmap(source());
    }
    if (event)
        QLabel::showEvent(event);
}

QPixmap SkinImage::DisabledPicture() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return picture;
    QStyleOption opt;
    opt.initFrom(this);
    const GreyKey key {picture.cacheKey(), opt.palette.color(QPalette::Disabled, QPalette::Window).rgba()};
    auto &cache = GreyCache();
    auto found = cache.constFind(key);
    if (found == cache.cend())
        found = cache.insert(key, style()->generatedIconPixmap(QIcon::Disabled, picture, &opt));
    return *found;
}

void SkinImage::PrepareDisabledPicture()
{
    if (isVisible())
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
