// Writes <out>/skin_contact_sheet.png (every picture of both stores with its
// name) and <out>/skin_demo.png, <out>/skin_demo@2x.png (a window of sample
// controls), for looking at the skin without the whole program.
#include "ui/imagestore.h"
#include "ui/multiimagebutton.h"
#include "ui/skinfonts.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <cstdio>

using namespace zel;

namespace {

// Two passes over the pictures of all stores: the first places each in rows 2600 wide and notes
// the positions in at (same index as items), the second paints at device pixel ratio 2 a
// checkerboard, the picture below a 16-high label strip, and its name.
QImage ContactSheet(const QList<const PictureStore *> &stores)
{
    // All sizes are device-independent pixels; cellW is the least width any picture occupies, so
    // short pictures still leave room for their names.
    const int width = 2600, cellW = 110, pad = 8, labelH = 16;
    struct Item
    {
        QString name;
        QPixmap pm;
    };
    // Items keep the order of the stores and then each store's own order of names.
    QList<Item> items;
    for (const PictureStore *s : stores)
        for (const QString &n : s->Names())
            items.append({n, s->Picture(n)});
    // Rows filled left to right; a picture wider than a cell takes its width.
    int y = pad, x = pad, rowH = 0;
    QList<QPoint> at;
    for (const Item &it : items) {
        // deviceIndependentSize divides by the pixmap's ratio, so a picture of 200 pixels at ratio
        // 2 takes 100 here.
        const QSize sz = it.pm.deviceIndependentSize().toSize();
        const int w = qMax(cellW, sz.width());
        // With x at 2500 and a 110-wide cell, 2610 > 2592 starts a new row; the x > pad test lets
        // a picture wider than the sheet sit alone at a row start instead of wrapping onto empty
        // rows.
        if (x + w > width - pad && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        at.append({x, y});
        x += w + pad;
        // A row is as tall as its tallest picture plus the label strip.
        rowH = qMax(rowH, sz.height() + labelH);
    }
    // With no pictures y stays 8 and rowH 0, giving a sheet 16 high.
    const int height = y + rowH + pad;
    // Twice the logical size in pixels with ratio 2 keeps the painter in logical coordinates while
    // pictures of ratio 2 keep their full detail.
    QImage sheet(QSize(width, height) * 2, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(2);
    sheet.fill(QColor(0x55, 0x58, 0x5e));
    QPainter p(&sheet);
    p.setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), 10));
    for (int i = 0; i < items.size(); ++i) {
        const QSize sz = items[i].pm.deviceIndependentSize().toSize();
        // A checkerboard behind each picture shows its transparency.
        const QRect r(at[i] + QPoint(0, labelH), sz);
        // Tiles of 8 are clipped to the picture rectangle at its right and bottom edges; the
        // parity of the tile column plus tile row picks the darker or lighter grey.
        for (int cy = r.top(); cy < r.bottom(); cy += 8)
            for (int cx = r.left(); cx < r.right(); cx += 8)
                p.fillRect(QRect(cx, cy, 8, 8).intersected(r),
                           ((cx - r.left()) / 8 + (cy - r.top()) / 8) % 2 ? QColor(0x70, 0x70, 0x70)
                                                                          : QColor(0x80, 0x80, 0x80));
        p.drawPixmap(r.topLeft(), items[i].pm);
        p.setPen(Qt::white);
        // The label box is exactly as wide as the cell the layout gave; pictures wider than 200
        // also show their size, as in "NAME  690x223".
        p.drawText(QRect(at[i], QSize(qMax(cellW, sz.width()), labelH)), Qt::AlignLeft | Qt::AlignVCenter,
                   sz.width() > 200 ? QStringLiteral("%1  %2x%3").arg(items[i].name).arg(sz.width()).arg(sz.height())
                                    : items[i].name);
    }
    return sheet;
}

// Creates the button as a child of parent, so the parent's deletion takes it along; callers set
// everything else.
TMultiImageButton *Control(QWidget *parent, const QString &name, QPoint at, QSize size)
{
    auto *b = new TMultiImageButton(parent);
    b->setObjectName(name);
    b->setGeometry(QRect(at, size));
    return b;
}

// An 80 by 80 knob for value v of n steps: pointer frame round(128/n*(v+1)) up to 128, ring frame
// round(v/(n/14))+1 up to 15. For v=11, n=21 that is round(73.14)=73 and round(7.33)+1=8; for
// v=35, n=36 it is 128 and round(13.61)+1=15.
void Knob(QWidget *parent, const TFimage_button &kb, QPoint at, RingColour c, int v, int n)
{
    auto *k = Control(parent, QStringLiteral("NB_DEMO"), at, {80, 80});
    k->setObject_Type(QStringLiteral("KNOB"));
    k->setB_sVal01(TFimage_button::RingSetName(c));
    const int pointer = qMin(128, int(std::lround(128.0 / n * (v + 1))));
    const int ring = qMin(15, int(std::lround(v / (n / 14.0))) + 1);
    k->setA_Picture01(kb.KnobBody());
    // Values of 1 or less show frame 1 of both pointer and ring.
    k->setA_Picture02(kb.KnobPointer(v <= 1 ? 1 : pointer));
    k->setA_Picture03(kb.KnobRing(c, v <= 1 ? 1 : ring));
    for (int i = 1; i <= 3; ++i)
        k->setA_Picture_Yn(i, true);
}

// The button takes the size of the family's Off picture; a family with no On picture falls back to
// its Pressed one for the second picture.
void Key(QWidget *parent, const TFimage_form &f, KeyFamily fam, QPoint at, const QString &caption, bool on,
         int captionY)
{
    const QPixmap off = f.KeyPicture(fam, KeyLook::Off);
    auto *b = Control(parent, QStringLiteral("BT_DEMO"), at, off.deviceIndependentSize().toSize());
    b->setA_Button_Mode(true);
    b->setA_Button_Flip_Mode(true);
    b->setA_Picture01(off);
    b->setA_Picture02(f.KeyPicture(fam, KeyLook::On).isNull() ? f.KeyPicture(fam, KeyLook::Pressed)
                                                              : f.KeyPicture(fam, KeyLook::On));
    b->setA_Button_Flip_Yn(on);
    // An empty caption, as on the power key, leaves font and caption untouched.
    if (!caption.isEmpty()) {
        b->setFont(SkinFonts::Font(QStringLiteral("Tahoma"), 9, true));
        const int w = QFontMetrics(b->font()).horizontalAdvance(caption);
        b->setCaption(caption);
        // Centred, then one pixel to the left: a 50-wide key with 30-wide text gives (50-30)/2-1 =
        // 9.
        b->setCaption_X((b->width() - w) / 2 - 1);
        b->setCaption_Y(captionY);
        b->setCaption_Yn(true);
        b->setFont_ActiveColor(QColor(0xff, 0xd0, 0x80));
    }
}

// Sized by the track picture; the cap names are cap plus "_NOR" and "_PRS". Selected shows the
// pressed cap and the sel picture, unselected only the normal cap; pos goes to pictures 1 and 2 as
// X when horizontal, else as Y.
void Fader(QWidget *parent, const TFimage_form &f, QPoint at, const QString &track, const QString &sel,
           const QString &cap, bool horizontal, int pos, bool selected)
{
    const QPixmap t = f.Picture(track);
    auto *b = Control(parent, QStringLiteral("BT_DEMO_FAD"), at, t.deviceIndependentSize().toSize());
    b->setObject_Type(QStringLiteral("FADER"));
    b->setA_Picture04(t);
    b->setA_Picture04_Yn(true);
    b->setA_Picture01(f.Picture(cap + QStringLiteral("_NOR")));
    b->setA_Picture02(f.Picture(cap + QStringLiteral("_PRS")));
    b->setA_Picture03(f.Picture(sel));
    b->setA_Picture01_Yn(!selected);
    b->setA_Picture02_Yn(selected);
    b->setA_Picture03_Yn(selected);
    for (int l = 1; l <= 2; ++l)
        horizontal ? b->setA_Picture_X(l, pos) : b->setA_Picture_Y(l, pos);
}

// Builds a parentless black 1287 by 520 window: a 136-high strip at the top, below it a page with
// EQ graph, balls, faders and knobs, and a right column with header, compressor graph and keys.
// The caller owns and deletes it.
QWidget *DemoWindow(const TFimage_form &f, const TFimage_button &kb)
{
    auto *w = new QWidget;
    w->setFixedSize(1287, 520);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::black);
    w->setPalette(pal);

    auto *unt = Control(w, QStringLiteral("PN_UNT"), {0, 0}, {1280, 136});
    unt->setA_Picture04(f.FrontPanel());
    unt->setA_Picture04_Yn(true);
    // Knob values: blue 11 of 21, then orange 20, 35 and 5 of 36.
    Knob(w, kb, {189, 30}, RingColour::Blue, 11, 21);
    Knob(w, kb, {913, 30}, RingColour::Orange, 20, 36);
    Knob(w, kb, {1008, 30}, RingColour::Orange, 35, 36);
    Knob(w, kb, {1109, 30}, RingColour::Orange, 5, 36);
    const char *mics[] = {"1", "2", "3"};
    const int micX[] = {21, 75, 128};
    // Three mic keys on one row; only the first is shown on.
    for (int i = 0; i < 3; ++i)
        Key(w, f, KeyFamily::MicSelect, {micX[i], 60}, QString::fromLatin1(mics[i]), i == 0, 14);
    Key(w, f, KeyFamily::Step, {267, 12}, QStringLiteral("△"), false, 14);
    Key(w, f, KeyFamily::Step, {267, 74}, QStringLiteral("▽"), false, 14);
    Key(w, f, KeyFamily::Step, {345, 12}, QStringLiteral("＃"), false, 14);
    Key(w, f, KeyFamily::Step, {345, 74}, QStringLiteral("♭"), false, 14);
    Key(w, f, KeyFamily::Page, {688, 19}, QStringLiteral("MENU"), false, 9);
    Key(w, f, KeyFamily::Page, {759, 19}, QStringLiteral("MIC"), true, 9);
    Key(w, f, KeyFamily::Page, {759, 62}, QStringLiteral("MUSIC"), false, 9);
    Key(w, f, KeyFamily::Page, {819, 19}, QStringLiteral("EFFECT"), false, 9);
    Key(w, f, KeyFamily::Page, {819, 62}, QStringLiteral("OUT"), false, 9);
    Key(w, f, KeyFamily::Mute, {908, -1}, QStringLiteral("MUTE"), true, 6);
    Key(w, f, KeyFamily::Mute, {1006, -1}, QStringLiteral("MUTE"), false, 6);
    Key(w, f, KeyFamily::Mute, {1103, -1}, QStringLiteral("MUTE"), false, 6);
    Key(w, f, KeyFamily::Power, {1177, 20}, QString(), true, 0);

    // LED lines as the window shows them.
    auto led = [&](int top, int px, const QString &text) {
        // Every LED line is a 234 by 25 box at x 443, with its text centred both ways from the
        // font metrics.
        auto *l = Control(w, QStringLiteral("LB_LED"), {443, top}, {234, 25});
        l->setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), px, true));
        const QFontMetrics fm(l->font());
        l->setCaption(text);
        l->setCaption_X((234 - fm.horizontalAdvance(text)) / 2);
        l->setCaption_Y((25 - fm.height()) / 2);
        l->setFont_Color(QColor(0xff, 0xc0, 0x60));
        l->setFont_OutLineColor(QColor(0x40, 0x18, 0x00));
        l->setCaption_Yn(true);
    };
    // The first line uses a 13-pixel font, the other two 16.
    led(46, 13, QStringLiteral("[ 25 : MY VOCAL ]"));
    led(65, 16, QStringLiteral("MIC VOL"));
    led(87, 16, QStringLiteral("0 dB"));

    // Below the strip: a page with graph, balls, faders and more knobs.
    auto *page = Control(w, QStringLiteral("PN_DEMO"), {0, 136}, {888, 384});
    page->setA_Picture04(f.Picture(QStringLiteral("IM_LEF_BAS")));
    page->setA_Picture04_Yn(true);
    page->setA_Picture01(f.Picture(QStringLiteral("IM_LEF_SUB")));
    page->setA_Picture01_X(15);
    page->setA_Picture01_Y(15);
    page->setA_Picture01_Yn(true);

    // EQ graph with a curve blacked out above it, as the graph routine does.
    QPixmap graph = f.EqGraph();
    {
        // detach() separates this pixmap's data from any other QPixmap sharing it before it is
        // painted on.
        graph.detach();
        QPainter gp(&graph);
        gp.setPen(Qt::black);
        // Column c maps to x=(c-345)/120: a bump of 5 around column 345 less a dip of 4 around
        // x=-2 (column 105). 223 rows span 28, centred on row 113.5; at column 345 db is about 5,
        // so the row is round(113.5-39.82)=74, and everything above it is drawn black.
        for (int c = 0; c < 690; ++c) {
            const double x = (c - 345) / 120.0;
            const double db = 5 * std::exp(-x * x * 3) - 4 * std::exp(-(x + 2) * (x + 2) * 4);
            gp.drawLine(c, 0, c, int(std::lround(113.5 - db * 223.0 / 28.0)));
        }
    }
    auto *g = Control(w, QStringLiteral("IM_MIC_GRF"), {161, 136 + 36}, {690, 223});
    g->setA_Picture04(graph);
    g->setA_Picture04_Yn(true);
    // The balls use the same curve so they sit on it, centred on a 24 by 24 control: column 345
    // gives x 161+345-12=494 and y 172+74-12=234. Only the middle ball uses the selected picture.
    const int ballCols[] = {180, 345, 520};
    for (int i = 0; i < 3; ++i) {
        const double x = (ballCols[i] - 345) / 120.0;
        const double db = 5 * std::exp(-x * x * 3) - 4 * std::exp(-(x + 2) * (x + 2) * 4);
        auto *ball
            = Control(w, QStringLiteral("BT_MIC_BAL"),
                      {161 + ballCols[i] - 12, 136 + 36 + int(std::lround(113.5 - db * 223.0 / 28.0)) - 12}, {24, 24});
        ball->setA_Picture01(f.Picture(i == 1 ? QStringLiteral("IM_BAL_SEL") : QStringLiteral("IM_BAL_NOR")));
        ball->setA_Picture01_Yn(true);
    }
    // Band faders below the graph.
    for (int i = 0; i < 4; ++i)
        Fader(w, f, {30 + i * 40, 136 + 30}, QStringLiteral("IM_FAD_V_TRK"), QStringLiteral("IM_FAD_V_SEL"),
              QStringLiteral("IM_FAD_V"), false, 55 + i * 38, i == 2);
    // Dynamics faders and knobs at several values.
    Fader(w, f, {170, 136 + 270}, QStringLiteral("IM_FAD_H_TRK_220"), QStringLiteral("IM_FAD_H_SEL_220"),
          QStringLiteral("IM_FAD_H"), true, 60, false);
    // The second horizontal fader sits further along, at 150, and is shown selected.
    Fader(w, f, {170, 136 + 316}, QStringLiteral("IM_FAD_H_TRK_220"), QStringLiteral("IM_FAD_H_SEL_220"),
          QStringLiteral("IM_FAD_H"), true, 150, true);
    // Values across the whole range of 101: value 1 shows frame 1 of pointer and ring, and 101
    // reaches the caps, pointer 128 and ring round(14)+1=15.
    const int values[] = {1, 20, 51, 80, 101};
    const RingColour rings[]
        = {RingColour::Green, RingColour::Green, RingColour::Orange, RingColour::Blue, RingColour::Green};
    for (int i = 0; i < 5; ++i)
        Knob(w, kb, {410 + i * 88, 136 + 275}, rings[i], values[i], 101);

    // Right column: header with selector buttons, a compressor graph, keys.
    auto *hdr = Control(w, QStringLiteral("IM_TT3"), {894, 151}, {371, 100});
    hdr->setA_Picture04(f.Picture(QStringLiteral("IM_TT3")));
    hdr->setA_Picture04_Yn(true);
    Key(w, f, KeyFamily::Header, {894 + 110, 151 + 42}, QStringLiteral("ALL"), true, 13);
    Key(w, f, KeyFamily::Header, {894 + 199, 151 + 42}, QStringLiteral("EACH"), false, 13);
    auto *side = Control(w, QStringLiteral("PN_SIDE"), {894, 256}, {371, 264});
    side->setA_Picture04(f.Picture(QStringLiteral("IM_EFT_ETC")));
    side->setA_Picture04_Yn(true);
    auto *cmp = Control(w, QStringLiteral("IM_MIC_CMP"), {894 + 20, 256 + 60}, {187, 150});
    QPixmap cg = f.CompressorGraph();
    {
        cg.detach();
        QPainter cp(&cg);
        cp.setPen(Qt::black);
        // Below column 90 the row is 150-c*4/5 (c=50 gives 110); from column 90 the slope drops to
        // a quarter, starting at 78 where the first part ends, so c=186 gives 78-24=54.
        for (int c = 0; c < 187; ++c) {
            const int unity = 150 - c * 4 / 5;
            const int row = c < 90 ? unity : 150 - 72 - (c - 90) / 4;
            cp.drawLine(c, 0, c, row);
        }
    }
    cmp->setA_Picture04(cg);
    cmp->setA_Picture04_Yn(true);
    // The 56 by 56 ball is centred on column 90, row 78 of the graph, the point where its slope
    // changes.
    auto *cb = Control(w, QStringLiteral("BT_MIC_COM_BAL_01"), {894 + 20 + 90 - 28, 256 + 60 + 78 - 28}, {56, 56});
    cb->setA_Picture01(f.Picture(QStringLiteral("IM_CMP_BAL_SEL")));
    cb->setA_Picture01_Yn(true);
    Key(w, f, KeyFamily::Wide, {894 + 190, 256 + 70}, QStringLiteral("PRESET 25"), true, 14);
    Key(w, f, KeyFamily::Wide, {894 + 190, 256 + 120}, QStringLiteral("VOCAL HALL"), false, 14);
    Key(w, f, KeyFamily::Menu, {894 + 220, 256 + 170}, QStringLiteral("SETTING"), false, 13);
    return w;
}

// QImage::save takes the format from the suffix; a failed write prints the path to stderr and ends
// the program with status 1, skipping any outputs not yet written, while a written file has its
// path printed on stdout.
void Save(const QImage &img, const QString &path)
{
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("%s\n", qPrintable(path));
}

} // namespace

// Output goes to the first argument, or else the current folder, which is created if missing; the
// contact sheet comes first, then the demo window grabbed and rendered at ratio 2.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    const TFimage_form form(2.0);
    const TFimage_button knobs(2.0);
    Save(ContactSheet({&form, &knobs}), out + QStringLiteral("/skin_contact_sheet.png"));
    QWidget *demo = DemoWindow(form, knobs);
    demo->show();
    // grab() takes the widget's own device pixel ratio, so the size of this file depends on the
    // screen; the @2x file below fixes the ratio at 2.
    Save(demo->grab().toImage(), out + QStringLiteral("/skin_demo.png"));
    QImage hi(demo->size() * 2, QImage::Format_ARGB32_Premultiplied);
    hi.setDevicePixelRatio(2);
    // The image starts with undefined pixels, so it is filled before render paints the widget tree
    // over it.
    hi.fill(Qt::black);
    demo->render(&hi);
    Save(hi, out + QStringLiteral("/skin_demo@2x.png"));
    // The window has no parent, so it is deleted here, taking all its child controls with it.
    delete demo;
    return 0;
}
