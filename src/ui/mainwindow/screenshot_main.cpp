// Renders the main window into two pictures, before and after pressing
// ON-LINE, against a device simulator already listening (scripts/screenshot.sh
// starts one). Usage: zel_main_screenshot <out-folder>
#include "editorstart.h"
#include "frontstrip.h"
#include "outpage.h"
#include "pages.h"
#include "tfmain.h"
#include "waitpanel.h"

#include "core/app/programfolders.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "sections/eqedit.h"
#include "state/store.h"
#include "ui/logwindow/tflog.h"
#include "ui/multiimagebutton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>

namespace {
// Runs the event loop until done() is true or ms milliseconds pass, and returns whether done()
// became true. With a predicate that is always false it becomes a plain wait that still lets
// timers, painting and link traffic run.
bool Pump(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        // Each round handles events for at most 20 ms, so a wait can overrun ms by about that
        // much.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
// Real presses and drags, a little more than the 27 ms send gap apart.
void Drag(QWidget *w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    Pump([] { return false; }, 40);
    QTest::mouseMove(w, to);
    Pump([] { return false; }, 40);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    Pump([] { return false; }, 40);
}

void DragFader(zel::TFmain &window, const char *name, int knob)
{
    auto *f = window.findChild<zel::TMultiImageButton *>(QString::fromLatin1(name));
    // Both points add 27 to a knob top, so the grab point keeps the same offset from the knob from
    // start to end; e.g. a knob at 100 sent to 60 goes from (18,127) to (18,87).
    Drag(f, {18, f->A_Picture01_Y() + 27}, {18, knob + 27});
}

void DragBall(zel::TFmain &window, int band, QPoint inPage)
{
    auto *ball = window.findChild<zel::TMultiImageButton *>(zel::BallName(band));
    auto *page = window.findChild<QWidget *>(QStringLiteral("PN_MIC"));
    // The target is given in PN_MIC coordinates and mapped into the ball's own, because QTest
    // takes positions local to the widget.
    Drag(ball, ball->rect().center(), ball->mapFrom(page, inPage));
}

// The microphone page with a shaped curve: GEQ by its band faders and the
// input filters, then PEQ by its balls, with the band being edited.
void EqPictures(zel::TFmain &window, const QString &out)
{
    // The loop reads gains[b] for each of the kEqBandCount bands, so this list needs an entry per
    // band.
    const int gains[] = {30, 34, 36, 32, 26, 20, 18, 22, 28, 30, 31, 27, 22, 18, 16};
    for (int b = 0; b < zel::kEqBandCount; ++b)
        DragFader(window, zel::BandFaderName(b).toLatin1().constData(), zel::BandKnobOfGain(gains[b]));
    DragFader(window, "BT_MIC_FAD_HPF", zel::FilterSmallKnob(zel::InputFilter::Hpf, 30));
    // BT_MIC_FAD_08 is set again after the sweep, so its final gain is 16 whatever the sweep gave
    // it.
    DragFader(window, "BT_MIC_FAD_08", zel::BandKnobOfGain(16));
    window.findChild<QWidget *>(QStringLiteral("IM_MIC_GRF"))->setFocus();
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/eq_geq.png"));

    auto *peq = window.findChild<zel::TMultiImageButton *>(QStringLiteral("BT_MIC_PEQ"));
    QTest::mouseClick(peq, Qt::LeftButton, {}, peq->rect().center());
    Pump([] { return false; }, 100);
    // spots[i] is the drop point, in PN_MIC coordinates, for the ball of band bands[i]; both lists
    // need at least the loop's five entries.
    const QPoint spots[] = {{230, 90}, {330, 200}, {470, 60}, {600, 170}, {760, 120}};
    const int bands[] = {1, 4, 7, 10, 13};
    for (int i = 0; i < 5; ++i)
        DragBall(window, bands[i], spots[i]);
    auto *ball = window.findChild<zel::TMultiImageButton *>(zel::BallName(7));
    // Ball 7 stays pressed through the grab so the picture shows it mid-edit, and is released only
    // after the save.
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/eq_peq.png"));
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->rect().center());
    Pump([] { return false; }, 100);
}
// Drags a ball of the OUT page to a point of the window's client area, with
// the pauses the output graph's thinning asks for.
void DragBall(zel::TMultiImageButton *ball, QPoint to)
{
    // The ball's grandparent is the area the target point is measured in, so the ball must sit
    // exactly two levels below the client.
    QWidget *client = ball->parentWidget()->parentWidget();
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
    Pump([] { return false; }, 60);
    QTest::mouseMove(ball, ball->mapFrom(client, to));
    Pump([] { return false; }, 60);
    // No wait after the release; each caller pumps before grabbing.
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(client, to));
}

// The OUT page for MAIN (a band raised, its editor open), SUBWOOFER (the
// low-pass ball taken, the filter editor open), CENTER and RECORD.
void ShootOutPage(zel::TFmain &window, const QString &out)
{
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    // The OUT page is opened through its front key before any output key is pressed.
    click(window.Front().pageKeys[std::size_t(zel::MainMode::Out)]);
    // Key order: 0 is MAIN, 1 CENTER, 2 SUBWOOFER, 4 RECORD, as the file saved after each click
    // names it.
    const auto &keys = window.PageSet().outKeys;
    click(keys[0]);
    DragBall(window.Out().Ball(1), QPoint(560, 136 + 340));
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/outpage_main.png"));
    click(keys[2]);
    DragBall(window.Out().Ball(zel::kOutBallLpf), QPoint(420, 136 + 420));
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/outpage_subwoofer.png"));
    click(keys[1]);
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/outpage_center.png"));
    click(keys[4]);
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/outpage_record.png"));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt removes its own options from argc and argv here, so the check below sees only the
    // out-folder.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zel_main_screenshot <out-folder>\n");
        // Exit codes: 2 for bad usage, 1 when ON-LINE never finished loading, 0 otherwise.
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders and succeeds if the folder already exists.
    QDir().mkpath(out);
    const QString sPath = zel::ProgramPath(QCoreApplication::applicationDirPath());
    zel::EnsureProgramFolders(sPath);
    // The USB layer is configured with the program path before the transport and window are built.
    USB_Configure(sPath.toUtf8().constData());
    zel::ParameterStore &store = zel::ParamStore();
    zel::DriverTransport usb;
    zel::SteadyLinkClock clock;
    zel::TFmain window(store, usb, clock, {sPath});
    // The session runs from before the window is shown until the end, and is stopped before the
    // transport closes.
    window.Session().Start();
    zel::ShowEditorWindow(window);
    Pump([] { return false; }, 300);
    window.grab().save(out + QStringLiteral("/mainwindow_before.png"));

    zel::TMultiImageButton *power = window.Front().power;
    QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
    // ON-LINE counts as loaded once USB is open, the power key is enabled again and the wait
    // message is gone, checked for up to 30 s; a timeout still lets the pictures be taken.
    const bool loaded = Pump(
        [&] {
            return store.Link.P_bUSB_OpenYn.load() && power->isEnabled() && !window.Waiting().Delay_Message_Visible();
        },
        30000);
    Pump([] { return false; }, 300);
    window.grab().save(out + QStringLiteral("/mainwindow_after.png"));
    // A few knobs and faders turned by hand, so the pages show them at
    // several values; every edit goes to the device like a person's would.
    auto turn = [&](const char *name, int notches) {
        auto *knob = window.findChild<zel::TMultiImageButton *>(QString::fromLatin1(name));
        // A name that is not found is skipped rather than ending the run.
        if (!knob)
            return;
        QTest::mouseClick(knob, Qt::LeftButton, {}, knob->rect().center());
        for (int i = 0; i < std::abs(notches); ++i) {
            Pump([] { return false; }, 40);
            const QPointF at = knob->rect().center();
            // One notch is a wheel step of 120, up for a positive count and down for a negative
            // one; -6 sends six steps of -120, 40 ms apart.
            QWheelEvent notch(at, knob->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(knob, &notch);
        }
        Pump([] { return false; }, 40);
    };
    auto slide = [&](const char *name, int dx) {
        auto *fader = window.findChild<zel::TMultiImageButton *>(QString::fromLatin1(name));
        if (!fader)
            return;
        // A sideways fader: grabbed at its picture x plus 27, y 20, and moved only in x by dx.
        const QPoint from(fader->A_Picture01_X() + 27, 20);
        const QPoint to = from + QPoint(dx, 0);
        QTest::mousePress(fader, Qt::LeftButton, {}, from);
        // The move is built by hand with the left button held in its button state, as during a
        // drag.
        QMouseEvent move(QEvent::MouseMove, to, fader->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(fader, &move);
        QTest::mouseRelease(fader, Qt::LeftButton, {}, to);
        Pump([] { return false; }, 40);
    };
    const std::pair<const char *, int> turns[]
        = {{"NB_UNT_FBC", 4},    {"NB_UNT_EFT", -6},  {"NB_UNT_MSC", -3}, {"NB_MIC_INP", -12}, {"NB_MIC_GAT", 18},
           {"NB_EFT_LVL", 25},   {"NB_EFT_DLY", -9},  {"NB_EFT_PHS", 1},  {"NB_OUT_VOL", -8},  {"NB_OUT_MIC", -14},
           {"NB_OUT_MSC_R", -5}, {"NB_OUT_EFT", -20}, {"NB_OUT_DLY", 30}};
    for (const auto &[name, notches] : turns)
        turn(name, notches);
    const std::pair<const char *, int> slides[]
        = {{"BT_MIC_FAD_THR", -40}, {"BT_MIC_FAD_RAT", 50}, {"BT_MIC_FAD_ATT", 30},
           {"BT_OUT_FAD_THR", -60}, {"BT_EFT_FAD_ETR", 45}, {"BT_EFT_FAD_RAT", -30}};
    for (const auto &[name, dx] : slides)
        slide(name, dx);
    // The EFFECT page, showing the echo and then the reverb.
    const auto press = [&window](const char *name) {
        auto *key = window.findChild<zel::TMultiImageButton *>(QString::fromLatin1(name));
        if (key)
            QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        Pump([] { return false; }, 100);
    };
    press("BT_UNT_EFT");
    // A multi-tap echo, so the tap tabs and knobs are in the picture.
    if (auto *types = window.findChild<QComboBox *>(QStringLiteral("CB_EFT_ECH"))) {
        QTest::mouseClick(types, Qt::LeftButton, {}, types->rect().center());
        Pump([] { return false; }, 100);
        // Sends Down from the current index up to index 3, so an echo at 0 gets three presses; at
        // 3 or above none are sent and Return keeps it.
        for (int i = types->currentIndex(); i < 3; ++i)
            QTest::keyClick(types->view(), Qt::Key_Down);
        QTest::keyClick(types->view(), Qt::Key_Return);
        Pump([] { return false; }, 100);
    }
    window.grab().save(out + QStringLiteral("/effect_echo.png"));
    press("BT_EFT_REV");
    // press() already waited 100 ms, so the grab follows the reverb key's effect.
    window.grab().save(out + QStringLiteral("/effect_reverb.png"));
    press("BT_EFT_ECH");
    press("BT_UNT_MIC");
    // Every page as the device's image shows it.
    const std::pair<zel::MainMode, const char *> pages[] = {{zel::MainMode::Music, "music"},
                                                            {zel::MainMode::Effect, "effect"},
                                                            {zel::MainMode::Out, "out"},
                                                            {zel::MainMode::Mic, "mic"}};
    for (const auto &[mode, name] : pages) {
        window.Modes().Mode_Change(mode);
        Pump([] { return false; }, 100);
        window.grab().save(out + QStringLiteral("/page_%1.png").arg(QLatin1StringView(name)));
    }
    // Setting mode and selection 1 are written straight into the store, then the setting display
    // is redrawn from them.
    store.P_bSetting_Mode = true;
    store.P_iSetting_Mode_Select = 1;
    window.Modes().Menu_Button_Setting_Display();
    // Power-on volumes at a few heights, so the lines show.
    const std::pair<const char *, int> starts[]
        = {{"BT_ETC_SET_MIC", 120}, {"BT_ETC_SET_MSC", 80}, {"BT_ETC_SET_SUB", 170}};
    for (const auto &[name, y] : starts) {
        auto *fader = window.findChild<zel::TMultiImageButton *>(QString::fromLatin1(name));
        if (!fader)
            continue;
        // Upright faders: grabbed at the knob's picture y plus 27, x 24, and moved to the given y.
        const QPoint from(24, fader->A_Picture01_Y() + 27);
        const QPoint to(24, y);
        QTest::mousePress(fader, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, fader->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(fader, &move);
        QTest::mouseRelease(fader, Qt::LeftButton, {}, to);
    }
    // One wait after all three drags, where slide() waits after each.
    Pump([] { return false; }, 100);
    window.grab().save(out + QStringLiteral("/page_volume.png"));
    EqPictures(window, out);
    ShootOutPage(window, out);
    window.Log().resize(zel::TFlog::kWidth, 782);
    window.Log().show();
    Pump([] { return false; }, 100);
    window.Log().grab().save(out + QStringLiteral("/logwindow_after.png"));
    for (const QString &line : window.Log().Lines())
        std::printf("%s\n", line.toUtf8().constData());
    const zel::FrontStrip &front = window.Front();
    // The ring the keyboard's focus draws, on the microphone master.
    window.activateWindow();
    // The window is activated and focus given with a Tab reason, as keyboard navigation would.
    front.micVolume->Button()->setFocus(Qt::TabFocusReason);
    Pump([] { return false; }, 50);
    // Only the region from x 860, 420 wide and 136 tall, around the microphone master, is saved.
    window.grab(QRect(860, 0, 420, 136)).save(out + QStringLiteral("/focus_knob.png"));
    std::printf("LED: %s | %s | %s\n", front.ledPreset->text().toUtf8().constData(),
                front.led1->text().toUtf8().constData(), front.led2->text().toUtf8().constData());
    window.Session().Stop();
    usb.Close();
    // Only the ON-LINE wait decides the result; later steps never change it.
    return loaded ? 0 : 1;
}
