#include "skinimage.h"

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace zel {

namespace {

using GreyKey = std::pair<qint64, QRgb>; // picture, background

struct GreyForm
{
    QPixmap picture;
    int users = 0; // shown labels holding it
};

// Greyed pictures by source picture and the background they were greyed
// against, while some label uses them.
QHash<GreyKey, GreyForm> &GreyCache()
{
    static QHash<GreyKey, GreyForm> cache;
    return cache;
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

void SkinImage::hideEvent(QHideEvent *event)
{
    ReleaseGreyForm();
    m_prepared = 0; // prepared again after the next paint
    QLabel::hideEvent(event);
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

QPixmap SkinImage::DisabledPicture() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return picture;
    QStyleOption opt;
    opt.initFrom(this);
    const GreyKey key {picture.cacheKey(), opt.palette.color(QPalette::Disabled, QPalette::Window).rgba()};
    auto &cache = GreyCache();
    if (m_greyHeld != key) {
        ReleaseGreyForm();
        GreyForm &form = cache[key];
        if (form.picture.isNull())
            form.picture = style()->generatedIconPixmap(QIcon::Disabled, picture, &opt);
        ++form.users;
        m_greyHeld = key;
    }
    return cache.value(key).picture;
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
