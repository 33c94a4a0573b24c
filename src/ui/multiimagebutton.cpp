#include "ui/multiimagebutton.h"

#include "ui/skinfonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <utility>

namespace zel {

namespace {

// Outline passes of the caption, then the body at the centre.
constexpr QPoint kOutlineOffsets[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
constexpr QPoint kBodyOffset {1, 1};

// Bottom to top; layer 4 is the background, layer 5 the topmost.
constexpr int kPaintOrder[] = {4, 1, 2, 3, 5};

const QPixmap &EmptyPicture()
{
    static const QPixmap empty;
    return empty;
}

} // namespace

TMultiImageButton::TMultiImageButton(QWidget *parent)
    : QWidget(parent)
    , cFont_OutLineColor(Qt::black)
    , cFont_Color(Qt::white)
    , cFont_ActiveColor(Qt::white)
    , cFont_ActiveOutLineColor(Qt::black)
{
    resize(70, 70);
    // Transparent: nothing of our own behind the layers.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setFont(SkinFonts::Font(QStringLiteral("굴림체"), 9));
}

TMultiImageButton::~TMultiImageButton() = default;

TMultiImageButton::Layer *TMultiImageButton::LayerAt(int n)
{
    return n >= 1 && n <= kLayers ? &m_layers[size_t(n - 1)] : nullptr;
}

const TMultiImageButton::Layer *TMultiImageButton::LayerAt(int n) const
{
    return n >= 1 && n <= kLayers ? &m_layers[size_t(n - 1)] : nullptr;
}

QRect TMultiImageButton::LayerRect(const Layer &layer) const
{
    if (layer.picture.isNull())
        return {};
    return QRect(QPoint(layer.x, layer.y), layer.picture.deviceIndependentSize().toSize());
}

bool TMultiImageButton::LayerShown(int n) const
{
    const Layer *l = LayerAt(n);
    if (!l || l->picture.isNull())
        return false;
    if (bButton_Mode)
        return n == ((bButton_Flip_Mode ? bButton_Flip_Yn : bButton_Active) ? 2 : 1);
    return l->yn;
}

const QPixmap &TMultiImageButton::A_Picture(int n) const
{
    const Layer *l = LayerAt(n);
    return l ? l->picture : EmptyPicture();
}

int TMultiImageButton::A_Picture_X(int n) const
{
    const Layer *l = LayerAt(n);
    return l ? l->x : 0;
}

int TMultiImageButton::A_Picture_Y(int n) const
{
    const Layer *l = LayerAt(n);
    return l ? l->y : 0;
}

bool TMultiImageButton::A_Picture_Yn(int n) const
{
    const Layer *l = LayerAt(n);
    return l && l->yn;
}

void TMultiImageButton::setA_Picture(int n, const QPixmap &picture)
{
    Layer *l = LayerAt(n);
    if (!l)
        return;
    const bool shown = LayerShown(n);
    const QRect before = LayerRect(*l);
    // QPixmap shares its data until one side writes, so this is a real copy
    // as far as either owner can tell: the caller may change or drop its own.
    l->picture = picture;
    if (shown || LayerShown(n))
        update(before | LayerRect(*l));
}

void TMultiImageButton::setA_Picture_X(int n, int x)
{
    Layer *l = LayerAt(n);
    if (!l || l->x == x)
        return;
    const QRect before = LayerRect(*l);
    l->x = x;
    if (LayerShown(n))
        update(before | LayerRect(*l));
}

void TMultiImageButton::setA_Picture_Y(int n, int y)
{
    Layer *l = LayerAt(n);
    if (!l || l->y == y)
        return;
    const QRect before = LayerRect(*l);
    l->y = y;
    if (LayerShown(n))
        update(before | LayerRect(*l));
}

void TMultiImageButton::setA_Picture_Yn(int n, bool on)
{
    Layer *l = LayerAt(n);
    if (!l || l->yn == on)
        return;
    l->yn = on;
    if (!bButton_Mode)
        update(LayerRect(*l));
}

int TMultiImageButton::B_iVal(int n) const
{
    return n >= 1 && n <= kLayers ? m_iVal[size_t(n - 1)] : 0;
}

void TMultiImageButton::setB_iVal(int n, int v)
{
    if (n >= 1 && n <= kLayers)
        m_iVal[size_t(n - 1)] = v;
}

QString TMultiImageButton::B_sVal(int n) const
{
    return n >= 1 && n <= kLayers ? m_sVal[size_t(n - 1)] : QString();
}

void TMultiImageButton::setB_sVal(int n, const QString &s)
{
    if (n >= 1 && n <= kLayers)
        m_sVal[size_t(n - 1)] = s;
}

void TMultiImageButton::setObject_Type(const QString &type)
{
    // The tag is not drawn; nothing to repaint.
    sObject_Type = type;
}

QRect TMultiImageButton::CaptionArea() const
{
    if (sCaption.isEmpty())
        return {};
    PlaceCentredCaption();
    const QFontMetrics fm(font());
    // Outline adds two pixels, the active shift one more.
    return QRect(iCaption_X, iCaption_Y, fm.horizontalAdvance(sCaption) + 3, fm.height() + 3)
        .united(fm.boundingRect(sCaption).translated(iCaption_X, iCaption_Y + fm.ascent()).adjusted(0, 0, 3, 3));
}

template<typename F>
void TMultiImageButton::ChangeCaption(F &&change)
{
    // Nothing of a hidden control is painted, and all of it is when it
    // shows: measuring the text (which shapes it) would be wasted.
    if (!isVisible()) {
        change();
        return;
    }
    const QRect before = CaptionShown() ? CaptionArea() : QRect();
    change();
    update(before | (CaptionShown() ? CaptionArea() : QRect()));
}

void TMultiImageButton::setCaption(const QString &text)
{
    if (text != sCaption)
        ChangeCaption([&] { sCaption = text; });
}

void TMultiImageButton::setCaption_Yn(bool on)
{
    if (on != bCaption_Yn)
        ChangeCaption([&] { bCaption_Yn = on; });
}

void TMultiImageButton::CentreCaption(Qt::Orientations axes)
{
    // A hidden control is painted whole when it shows; a shown one is
    // placed now.
    if (!isVisible()) {
        m_centreText = sCaption;
        m_centreAxes = axes;
    } else {
        ChangeCaption([this, axes] {
            m_centreText = sCaption;
            m_centreAxes = axes;
            PlaceCentredCaption();
        });
    }
}

void TMultiImageButton::PlaceCentredCaption() const
{
    if (m_centreText.isEmpty())
        return;
    const QFontMetrics fm(font());
    if (m_centreAxes & Qt::Horizontal)
        iCaption_X = (width() - fm.horizontalAdvance(m_centreText)) / 2;
    if (m_centreAxes & Qt::Vertical)
        iCaption_Y = (height() - fm.height()) / 2;
    m_centreText.clear();
}

void TMultiImageButton::setCaption_X(int x)
{
    PlaceCentredCaption(); // the other coordinate stays centred
    if (x != iCaption_X)
        ChangeCaption([&] { iCaption_X = x; });
}

void TMultiImageButton::setCaption_Y(int y)
{
    PlaceCentredCaption();
    if (y != iCaption_Y)
        ChangeCaption([&] { iCaption_Y = y; });
}

template<typename T>
void TMultiImageButton::SetColour(T &field, const QColor &c)
{
    if (field == c)
        return;
    field = c;
    if (isVisible() && CaptionShown())
        update(CaptionArea());
}

void TMultiImageButton::setFont_Color(const QColor &c)
{
    SetColour(cFont_Color, c);
}
void TMultiImageButton::setFont_OutLineColor(const QColor &c)
{
    SetColour(cFont_OutLineColor, c);
}
void TMultiImageButton::setFont_ActiveColor(const QColor &c)
{
    SetColour(cFont_ActiveColor, c);
}
void TMultiImageButton::setFont_ActiveOutLineColor(const QColor &c)
{
    SetColour(cFont_ActiveOutLineColor, c);
}

void TMultiImageButton::setA_Button_Mode(bool on)
{
    if (on == bButton_Mode)
        return;
    bButton_Mode = on;
    update();
}

void TMultiImageButton::setA_Button_Flip_Mode(bool on)
{
    if (on == bButton_Flip_Mode)
        return;
    bButton_Flip_Mode = on;
    update();
}

void TMultiImageButton::setA_Button_Flip_Yn(bool on)
{
    if (on == bButton_Flip_Yn)
        return;
    bButton_Flip_Yn = on;
    if (bButton_Flip_Mode)
        update();
}

void TMultiImageButton::setFader_Limit_Yn(bool on)
{
    bFader_Limit_Yn = on;
}

void TMultiImageButton::setFader_Limit_Value(int v)
{
    iFader_Limit_Value = v;
}

bool TMultiImageButton::InClickRect(int x, int y) const
{
    return x >= Click_Rect_X && y >= Click_Rect_Y && x <= Click_Rect_W && y <= Click_Rect_H;
}

void TMultiImageButton::SetActive(bool on)
{
    if (on == bButton_Active)
        return;
    bButton_Active = on;
    if (bButton_Mode && !bButton_Flip_Mode)
        update(); // the picture follows the press
    else if (!bButton_Flip_Mode && isVisible() && CaptionShown())
        update(CaptionArea());
}

void TMultiImageButton::ShowPressedLayers(bool pressed)
{
    // Plain stores: in button mode the flags do not steer the look, and the
    // active flag that does is set by the caller.
    m_layers[0].yn = !pressed;
    m_layers[1].yn = pressed;
    for (size_t i = 2; i < m_layers.size(); ++i)
        m_layers[i].yn = false;
}

void TMultiImageButton::Press(QMouseEvent *event)
{
    // Accepted whatever the button, so the release comes back to us.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressed = true;
    const QPoint pos = event->position().toPoint();
    if (bButton_Mode) {
        if (Click_RectYn && !InClickRect(pos.x(), pos.y())) {
            bButton_Active = false;
            return;
        }
        ShowPressedLayers(true);
    }
    SetActive(true);
    emit OnMouseDown(Qt::LeftButton, event->modifiers(), pos.x(), pos.y());
}

void TMultiImageButton::mousePressEvent(QMouseEvent *event)
{
    m_doubleClicked = false;
    Press(event);
}

void TMultiImageButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is still a press.
    const QPointer<TMultiImageButton> self(this);
    // A double click is one click and one double click, as the editor has
    // always counted it: the release that ends it reports no second click,
    // so one user action makes one change.
    m_doubleClicked = event->button() == Qt::LeftButton;
    Press(event);
    if (self && event->button() == Qt::LeftButton)
        emit OnDblClick();
}

void TMultiImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    const QPointer<TMultiImageButton> self(this);
    if (event->button() == Qt::LeftButton && m_leftPressed) {
        m_leftPressed = false;
        // The platform click: not gated by the click rectangle.
        if (rect().contains(pos) && !std::exchange(m_doubleClicked, false))
            emit OnClick();
        if (!self)
            return;
    }
    if (event->button() == Qt::LeftButton && bButton_Mode) {
        ShowPressedLayers(false);
        SetActive(false);
    }
    emit OnMouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TMultiImageButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseMove(event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void TMultiImageButton::enterEvent(QEnterEvent *)
{
    emit OnMouseEnter();
}

void TMultiImageButton::leaveEvent(QEvent *)
{
    emit OnMouseLeave();
}

void TMultiImageButton::wheelEvent(QWheelEvent *event)
{
    const int dy = event->angleDelta().y();
    const bool up = dy > 0;
    const bool handled = dy != 0
        && (up ? isSignalConnected(QMetaMethod::fromSignal(&TMultiImageButton::OnMouseWheelUp))
               : isSignalConnected(QMetaMethod::fromSignal(&TMultiImageButton::OnMouseWheelDown)));
    if (!handled) {
        // Nobody here wants it: the window's own wheel handling gets it.
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (up)
        emit OnMouseWheelUp(event->modifiers(), pos.x(), pos.y());
    else
        emit OnMouseWheelDown(event->modifiers(), pos.x(), pos.y());
    event->accept();
}

void TMultiImageButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void TMultiImageButton::connectNotify(const QMetaMethod &signal)
{
    // Moves without a button only cost something for controls that listen.
    if (signal == QMetaMethod::fromSignal(&TMultiImageButton::OnMouseMove))
        setMouseTracking(true);
    QWidget::connectNotify(signal);
}

void TMultiImageButton::showEvent(QShowEvent *event)
{
    PlaceCentredCaption();
    QWidget::showEvent(event);
}

void TMultiImageButton::ShowFocusRing()
{
    if (m_focusRing || !hasFocus())
        return;
    m_focusRing = true;
    update();
}

void TMultiImageButton::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        ShowFocusRing();
    QWidget::focusInEvent(event);
}

void TMultiImageButton::focusOutEvent(QFocusEvent *event)
{
    if (m_focusRing) {
        m_focusRing = false;
        update();
    }
    QWidget::focusOutEvent(event);
}

void TMultiImageButton::PressByKeyboard()
{
    const QRect area
        = Click_RectYn ? QRect(QPoint(Click_Rect_X, Click_Rect_Y), QPoint(Click_Rect_W, Click_Rect_H)) : rect();
    const QPointF at = area.center();
    const QPointer<TMultiImageButton> self(this);
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
    if (!self)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, at, mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

void TMultiImageButton::keyPressEvent(QKeyEvent *event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!bButton_Mode || !press || event->modifiers() != Qt::NoModifier || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    ShowFocusRing();
    PressByKeyboard();
}

void TMultiImageButton::DrawFocusRing(QPainter &p) const
{
    // Near white on a dark edge: apart from the orange, green and blue value
    // rings, and readable on light keys and dark panels alike; round on a
    // knob, the key's shape elsewhere.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QRectF r = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    const bool round = sObject_Type == u"KNOB";
    for (const auto &[colour, width] :
         {std::pair {QColor(20, 16, 8, 220), 4.0}, std::pair {QColor(236, 242, 248), 2.0}}) {
        p.setPen(QPen(colour, width));
        if (round)
            p.drawEllipse(r);
        else
            p.drawRoundedRect(r, 4, 4);
    }
    p.restore();
}

void TMultiImageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (bButton_Mode) {
        const Layer &l = m_layers[ActiveLook() ? 1 : 0];
        if (!l.picture.isNull())
            p.drawPixmap(l.x, l.y, l.picture);
    } else {
        for (int n : kPaintOrder) {
            const Layer &l = m_layers[size_t(n - 1)];
            if (l.yn && !l.picture.isNull())
                p.drawPixmap(l.x, l.y, l.picture);
        }
    }
    if (CaptionShown())
        DrawCaption(p);
    if (m_focusRing && hasFocus())
        DrawFocusRing(p);
}

void TMultiImageButton::DrawCaption(QPainter &p) const
{
    PlaceCentredCaption();
    const bool active = ActiveLook();
    const QPoint origin = QPoint(iCaption_X, iCaption_Y) + (active ? QPoint(1, 1) : QPoint(0, 0));
    const QColor outline = active ? cFont_ActiveOutLineColor : cFont_OutLineColor;
    const QColor body = active ? cFont_ActiveColor : cFont_Color;
    p.setFont(font());
    p.setBrush(Qt::NoBrush);
    if (m_captionText.text() != sCaption) {
        m_captionText.setTextFormat(Qt::PlainText);
        m_captionText.setText(sCaption);
    }
    // The text's top-left is at the origin, as the skin's pictures place it.
    p.setPen(outline);
    for (const QPoint &d : kOutlineOffsets)
        p.drawStaticText(origin + d, m_captionText);
    p.setPen(body);
    p.drawStaticText(origin + kBodyOffset, m_captionText);
}

} // namespace zel
