#include "ui/imagestore.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Widgets and fonts need an application; the benchmarks run without a display.
void EnsureApp()
{
    // Never destroyed: a QApplication torn down among the other statics at
    // exit would outlive the fonts and screens it refers to.
    static QApplication *app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_skin";
        static char *argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
}

void BM_BuildPictureStores(benchmark::State &state)
{
    EnsureApp();
    const qreal dpr = qreal(state.range(0));
    for (auto _ : state) {
        zel::TFimage_form form(dpr);
        zel::TFimage_button knobs(dpr);
        // The stores draw on demand; this is the cost of every picture.
        form.DrawAll();
        knobs.DrawAll();
        benchmark::DoNotOptimize(form.Names().size() + knobs.Names().size());
    }
    state.SetLabel("device-pixel ratio " + std::to_string(state.range(0)));
}
BENCHMARK(BM_BuildPictureStores)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One drag step of a knob: new pointer and ring pictures, then the paint of
// the 80 x 80 control into the window's backing store.
void BM_RepaintOneKnob(benchmark::State &state)
{
    EnsureApp();
    const qreal dpr = qreal(state.range(0));
    const zel::TFimage_button knobs(dpr);
    zel::TMultiImageButton knob;
    knob.resize(80, 80);
    knob.setA_Picture01(knobs.KnobBody());
    for (int n = 1; n <= 3; ++n)
        knob.setA_Picture_Yn(n, true);
    QImage backing(QSize(80, 80) * dpr, QImage::Format_ARGB32_Premultiplied);
    backing.setDevicePixelRatio(dpr);
    int v = 0;
    for (auto _ : state) {
        v = (v + 1) % 128;
        knob.setA_Picture02(knobs.KnobPointer(v + 1));
        knob.setA_Picture03(knobs.KnobRing(zel::RingColour::Orange, v * 15 / 128 + 1));
        backing.fill(Qt::transparent);
        knob.render(&backing, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(backing.constBits());
    }
    state.SetLabel("device-pixel ratio " + std::to_string(state.range(0)));
}
BENCHMARK(BM_RepaintOneKnob)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
