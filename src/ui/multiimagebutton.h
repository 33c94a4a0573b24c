#pragma once

#include <QColor>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <array>

namespace zel {

// The one owner-drawn control of the skinned window: push and toggle
// buttons, knobs, faders, EQ balls and name plates. It paints up to five
// picture layers at their own offsets and an outlined caption, and knows
// nothing of the device: screens move its pictures, set its flags, keep
// their own data in its free fields and react to its mouse signals.
//
// Layers are numbered 1 to 5, bottom to top (A_Picture01 ... A_Picture05).
// Every setter repaints only the area that can have changed, because a
// window holds hundreds of these and one drag step moves several.
class TMultiImageButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool A_Select READ A_Select WRITE setA_Select)
    Q_PROPERTY(QPixmap A_Picture01 READ A_Picture01 WRITE setA_Picture01)
    Q_PROPERTY(QPixmap A_Picture02 READ A_Picture02 WRITE setA_Picture02)
    Q_PROPERTY(QPixmap A_Picture03 READ A_Picture03 WRITE setA_Picture03)
    Q_PROPERTY(QPixmap A_Picture04 READ A_Picture04 WRITE setA_Picture04)
    Q_PROPERTY(QPixmap A_Picture05 READ A_Picture05 WRITE setA_Picture05)
    Q_PROPERTY(int A_Picture01_X READ A_Picture01_X WRITE setA_Picture01_X)
    Q_PROPERTY(int A_Picture02_X READ A_Picture02_X WRITE setA_Picture02_X)
    Q_PROPERTY(int A_Picture03_X READ A_Picture03_X WRITE setA_Picture03_X)
    Q_PROPERTY(int A_Picture04_X READ A_Picture04_X WRITE setA_Picture04_X)
    Q_PROPERTY(int A_Picture05_X READ A_Picture05_X WRITE setA_Picture05_X)
    Q_PROPERTY(int A_Picture01_Y READ A_Picture01_Y WRITE setA_Picture01_Y)
    Q_PROPERTY(int A_Picture02_Y READ A_Picture02_Y WRITE setA_Picture02_Y)
    Q_PROPERTY(int A_Picture03_Y READ A_Picture03_Y WRITE setA_Picture03_Y)
    Q_PROPERTY(int A_Picture04_Y READ A_Picture04_Y WRITE setA_Picture04_Y)
    Q_PROPERTY(int A_Picture05_Y READ A_Picture05_Y WRITE setA_Picture05_Y)
    Q_PROPERTY(bool A_Picture01_Yn READ A_Picture01_Yn WRITE setA_Picture01_Yn)
    Q_PROPERTY(bool A_Picture02_Yn READ A_Picture02_Yn WRITE setA_Picture02_Yn)
    Q_PROPERTY(bool A_Picture03_Yn READ A_Picture03_Yn WRITE setA_Picture03_Yn)
    Q_PROPERTY(bool A_Picture04_Yn READ A_Picture04_Yn WRITE setA_Picture04_Yn)
    Q_PROPERTY(bool A_Picture05_Yn READ A_Picture05_Yn WRITE setA_Picture05_Yn)
    Q_PROPERTY(int B_iVal01 READ B_iVal01 WRITE setB_iVal01)
    Q_PROPERTY(int B_iVal02 READ B_iVal02 WRITE setB_iVal02)
    Q_PROPERTY(int B_iVal03 READ B_iVal03 WRITE setB_iVal03)
    Q_PROPERTY(int B_iVal04 READ B_iVal04 WRITE setB_iVal04)
    Q_PROPERTY(int B_iVal05 READ B_iVal05 WRITE setB_iVal05)
    Q_PROPERTY(QString B_sVal01 READ B_sVal01 WRITE setB_sVal01)
    Q_PROPERTY(QString B_sVal02 READ B_sVal02 WRITE setB_sVal02)
    Q_PROPERTY(QString B_sVal03 READ B_sVal03 WRITE setB_sVal03)
    Q_PROPERTY(QString B_sVal04 READ B_sVal04 WRITE setB_sVal04)
    Q_PROPERTY(QString B_sVal05 READ B_sVal05 WRITE setB_sVal05)
    Q_PROPERTY(QString Object_Type READ Object_Type WRITE setObject_Type)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Caption_Yn READ Caption_Yn WRITE setCaption_Yn)
    Q_PROPERTY(int Caption_X READ Caption_X WRITE setCaption_X)
    Q_PROPERTY(int Caption_Y READ Caption_Y WRITE setCaption_Y)
    Q_PROPERTY(bool A_Button_Mode READ A_Button_Mode WRITE setA_Button_Mode)
    Q_PROPERTY(bool A_Button_Flip_Mode READ A_Button_Flip_Mode WRITE setA_Button_Flip_Mode)
    Q_PROPERTY(bool A_Button_Flip_Yn READ A_Button_Flip_Yn WRITE setA_Button_Flip_Yn)
    Q_PROPERTY(bool Fader_Limit_Yn READ Fader_Limit_Yn WRITE setFader_Limit_Yn)
    Q_PROPERTY(int Fader_Limit_Value READ Fader_Limit_Value WRITE setFader_Limit_Value)
    Q_PROPERTY(QColor Font_Color READ Font_Color WRITE setFont_Color)
    Q_PROPERTY(QColor Font_OutLineColor READ Font_OutLineColor WRITE setFont_OutLineColor)
    Q_PROPERTY(QColor Font_ActiveColor READ Font_ActiveColor WRITE setFont_ActiveColor)
    Q_PROPERTY(QColor Font_ActiveOutLineColor READ Font_ActiveOutLineColor WRITE setFont_ActiveOutLineColor)
    Q_PROPERTY(bool C_Click_RectYn READ C_Click_RectYn WRITE setC_Click_RectYn)
    Q_PROPERTY(int C_Click_Rect_X READ C_Click_Rect_X WRITE setC_Click_Rect_X)
    Q_PROPERTY(int C_Click_Rect_Y READ C_Click_Rect_Y WRITE setC_Click_Rect_Y)
    Q_PROPERTY(int C_Click_Rect_H READ C_Click_Rect_H WRITE setC_Click_Rect_H)
    Q_PROPERTY(int C_Click_Rect_W READ C_Click_Rect_W WRITE setC_Click_Rect_W)

public:
    static constexpr int kLayers = 5;

    explicit TMultiImageButton(QWidget *parent = nullptr);
    ~TMultiImageButton() override;

    // Layers by number (1..5); numbers outside are ignored on write and
    // read as empty.
    const QPixmap &A_Picture(int n) const;
    void setA_Picture(int n, const QPixmap &picture); // keeps its own copy
    int A_Picture_X(int n) const;
    int A_Picture_Y(int n) const;
    bool A_Picture_Yn(int n) const;
    void setA_Picture_X(int n, int x);
    void setA_Picture_Y(int n, int y);
    void setA_Picture_Yn(int n, bool on);

    int B_iVal(int n) const;
    void setB_iVal(int n, int v);
    QString B_sVal(int n) const;
    void setB_sVal(int n, const QString &s);

#define ZEL_MIB_LAYER(NN, n)                                                                                           \
    const QPixmap &A_Picture##NN() const                                                                               \
    {                                                                                                                  \
        return A_Picture(n);                                                                                           \
    }                                                                                                                  \
    void setA_Picture##NN(const QPixmap &p)                                                                            \
    {                                                                                                                  \
        setA_Picture(n, p);                                                                                            \
    }                                                                                                                  \
    int A_Picture##NN##_X() const                                                                                      \
    {                                                                                                                  \
        return A_Picture_X(n);                                                                                         \
    }                                                                                                                  \
    int A_Picture##NN##_Y() const                                                                                      \
    {                                                                                                                  \
        return A_Picture_Y(n);                                                                                         \
    }                                                                                                                  \
    bool A_Picture##NN##_Yn() const                                                                                    \
    {                                                                                                                  \
        return A_Picture_Yn(n);                                                                                        \
    }                                                                                                                  \
    void setA_Picture##NN##_X(int v)                                                                                   \
    {                                                                                                                  \
        setA_Picture_X(n, v);                                                                                          \
    }                                                                                                                  \
    void setA_Picture##NN##_Y(int v)                                                                                   \
    {                                                                                                                  \
        setA_Picture_Y(n, v);                                                                                          \
    }                                                                                                                  \
    void setA_Picture##NN##_Yn(bool v)                                                                                 \
    {                                                                                                                  \
        setA_Picture_Yn(n, v);                                                                                         \
    }                                                                                                                  \
    int B_iVal##NN() const                                                                                             \
    {                                                                                                                  \
        return B_iVal(n);                                                                                              \
    }                                                                                                                  \
    void setB_iVal##NN(int v)                                                                                          \
    {                                                                                                                  \
        setB_iVal(n, v);                                                                                               \
    }                                                                                                                  \
    QString B_sVal##NN() const                                                                                         \
    {                                                                                                                  \
        return B_sVal(n);                                                                                              \
    }                                                                                                                  \
    void setB_sVal##NN(const QString &s)                                                                               \
    {                                                                                                                  \
        setB_sVal(n, s);                                                                                               \
    }
    ZEL_MIB_LAYER(01, 1)
    ZEL_MIB_LAYER(02, 2)
    ZEL_MIB_LAYER(03, 3)
    ZEL_MIB_LAYER(04, 4)
    ZEL_MIB_LAYER(05, 5)
#undef ZEL_MIB_LAYER

    bool A_Select() const
    {
        return Select_Yn;
    }
    void setA_Select(bool on)
    {
        Select_Yn = on;
    }
    QString Object_Type() const
    {
        return sObject_Type;
    }
    void setObject_Type(const QString &type);

    QString Caption() const
    {
        return sCaption;
    }
    bool Caption_Yn() const
    {
        return bCaption_Yn;
    }
    int Caption_X() const
    {
        PlaceCentredCaption();
        return iCaption_X;
    }
    int Caption_Y() const
    {
        PlaceCentredCaption();
        return iCaption_Y;
    }
    // Places the caption, as it is now, in the middle of the control (along
    // the axes given; the other coordinate stays). The text is measured
    // when the control is first shown or the place is first asked for, not
    // now: measuring needs the font database, which start-up fills
    // meanwhile (FontDatabaseWarmUp).
    void CentreCaption(Qt::Orientations axes = Qt::Horizontal | Qt::Vertical);
    void setCaption(const QString &text);
    void setCaption_Yn(bool on);
    void setCaption_X(int x);
    void setCaption_Y(int y);

    bool A_Button_Mode() const
    {
        return bButton_Mode;
    }
    bool A_Button_Flip_Mode() const
    {
        return bButton_Flip_Mode;
    }
    bool A_Button_Flip_Yn() const
    {
        return bButton_Flip_Yn;
    }
    void setA_Button_Mode(bool on);
    void setA_Button_Flip_Mode(bool on);
    void setA_Button_Flip_Yn(bool on);
    // Set while a press is accepted; outside button mode it stays set.
    bool Button_Active() const
    {
        return bButton_Active;
    }

    bool Fader_Limit_Yn() const
    {
        return bFader_Limit_Yn;
    }
    int Fader_Limit_Value() const
    {
        return iFader_Limit_Value;
    }
    void setFader_Limit_Yn(bool on);
    void setFader_Limit_Value(int v);

    QColor Font_Color() const
    {
        return cFont_Color;
    }
    QColor Font_OutLineColor() const
    {
        return cFont_OutLineColor;
    }
    QColor Font_ActiveColor() const
    {
        return cFont_ActiveColor;
    }
    QColor Font_ActiveOutLineColor() const
    {
        return cFont_ActiveOutLineColor;
    }
    void setFont_Color(const QColor &c);
    void setFont_OutLineColor(const QColor &c);
    void setFont_ActiveColor(const QColor &c);
    void setFont_ActiveOutLineColor(const QColor &c);

    bool C_Click_RectYn() const
    {
        return Click_RectYn;
    }
    int C_Click_Rect_X() const
    {
        return Click_Rect_X;
    }
    int C_Click_Rect_Y() const
    {
        return Click_Rect_Y;
    }
    int C_Click_Rect_H() const
    {
        return Click_Rect_H;
    }
    int C_Click_Rect_W() const
    {
        return Click_Rect_W;
    }
    void setC_Click_RectYn(bool on)
    {
        Click_RectYn = on;
    }
    void setC_Click_Rect_X(int v)
    {
        Click_Rect_X = v;
    }
    void setC_Click_Rect_Y(int v)
    {
        Click_Rect_Y = v;
    }
    void setC_Click_Rect_H(int v)
    {
        Click_Rect_H = v;
    }
    void setC_Click_Rect_W(int v)
    {
        Click_Rect_W = v;
    }
    // Inclusive on all four edges; H and W are the bottom and right edges.
    bool InClickRect(int x, int y) const;

    // Where the caption can put ink in either state (for repaint and tests).
    QRect CaptionArea() const;

    // The keyboard works this control: its focus ring shows while it has
    // the focus (a click alone shows none).
    void ShowFocusRing();
    // A key pressed without the mouse (Space or Enter on a focused key, a
    // screen reader's press): a press and a release at the middle of its
    // click area, through the road a click takes.
    void PressByKeyboard();

signals:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void OnClick();
    void OnDblClick();
    void OnMouseEnter();
    void OnMouseLeave();
    void OnMouseWheelUp(Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseWheelDown(Qt::KeyboardModifiers shift, int x, int y);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;

private:
    struct Layer
    {
        QPixmap picture;
        int x = 0;
        int y = 0;
        bool yn = false;
    };

    void DrawFocusRing(QPainter &p) const;
    Layer *LayerAt(int n);
    const Layer *LayerAt(int n) const;
    QRect LayerRect(const Layer &layer) const;
    bool LayerShown(int n) const;
    bool CaptionShown() const
    {
        return bCaption_Yn && !sCaption.isEmpty();
    }
    bool ActiveLook() const
    {
        return bButton_Flip_Mode ? bButton_Flip_Yn : bButton_Active;
    }
    void SetActive(bool on);
    void ShowPressedLayers(bool pressed);
    void Press(QMouseEvent *event);
    void DrawCaption(QPainter &p) const;
    void PlaceCentredCaption() const;
    // Runs a change to the caption and repaints where it was and where it is.
    template<typename F>
    void ChangeCaption(F &&change);
    template<typename T>
    void SetColour(T &field, const QColor &c);

    bool Select_Yn = false;
    // Mutable for the centring that waits for the first show (CentreCaption).
    mutable int iCaption_X = 0;
    mutable int iCaption_Y = 0;
    mutable QString m_centreText; // the text to centre; empty once placed
    mutable Qt::Orientations m_centreAxes;
    QString sCaption;
    // The caption shaped once for its nine strokes, and again only when the
    // text or the font changes.
    mutable QStaticText m_captionText;
    QString sObject_Type;
    bool m_focusRing = false; // focus came from the keyboard
    bool bCaption_Yn = false;
    std::array<Layer, kLayers> m_layers;
    std::array<int, kLayers> m_iVal {};
    std::array<QString, kLayers> m_sVal;
    QColor cFont_OutLineColor;
    QColor cFont_Color;
    QColor cFont_ActiveColor;
    QColor cFont_ActiveOutLineColor;
    int iFader_Limit_Value = 0;
    bool bFader_Limit_Yn = false;
    bool bButton_Mode = false;
    bool bButton_Flip_Mode = false;
    bool bButton_Flip_Yn = false;
    bool bButton_Active = false;
    bool Click_RectYn = false;
    int Click_Rect_X = 0;
    int Click_Rect_Y = 0;
    int Click_Rect_H = 0;
    int Click_Rect_W = 0;
    bool m_leftPressed = false; // for the platform click: a left press then a release over us
    bool m_doubleClicked = false; // the left press under way is the second of a double click
};

} // namespace zel
