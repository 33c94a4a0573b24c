// Renders the main window into two pictures, before and after pressing
// ON-LINE, against a device simulator already listening (scripts/screenshot.sh
// starts one). Usage: zel_main_screenshot <out-folder>
#include "frontstrip.h"
#include "outpage.h"
#include "pages.h"
#include "tfmain.h"

#include "core/app/programfolders.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "state/store.h"
#include "ui/logwindow/tflog.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <cstdio>

namespace {
bool Pump(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
// Drags a ball of the OUT page to a point of the window's client area, with
// the pauses the output graph's thinning asks for.
void DragBall(zel::TMultiImageButton *ball, QPoint to)
{
    QWidget *client = ball->parentWidget()->parentWidget();
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
    Pump([] { return false; }, 60);
    QTest::mouseMove(ball, ball->mapFrom(client, to));
    Pump([] { return false; }, 60);
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(client, to));
}

// The OUT page for MAIN (a band raised, its editor open), SUBWOOFER (the
// low-pass ball taken, the filter editor open) and RECORD.
void ShootOutPage(zel::TFmain &window, const QString &out)
{
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    click(window.Front().pageKeys[std::size_t(zel::MainMode::Out)]);
    const auto &keys = window.PageSet().outKeys;
    click(keys[0]);
    DragBall(window.Out().Ball(1), QPoint(560, 136 + 340));
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/outpage_main.png"));
    click(keys[2]);
    DragBall(window.Out().Ball(zel::kOutBallLpf), QPoint(420, 136 + 420));
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/outpage_subwoofer.png"));
    click(keys[4]);
    Pump([] { return false; }, 200);
    window.grab().save(out + QStringLiteral("/outpage_record.png"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zel_main_screenshot <out-folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const QString sPath = zel::ProgramPath(QCoreApplication::applicationDirPath());
    zel::EnsureProgramFolders(sPath);
    USB_Configure(sPath.toUtf8().constData());
    zel::ParameterStore &store = zel::ParamStore();
    zel::DriverTransport usb;
    zel::SteadyLinkClock clock;
    zel::TFmain window(store, usb, clock, {sPath});
    window.Session().Start();
    window.show();
    Pump([] { return false; }, 300);
    window.grab().save(out + QStringLiteral("/mainwindow_before.png"));

    zel::TMultiImageButton *power = window.Front().power;
    QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
    const bool loaded
        = Pump([&] { return store.Link.P_bUSB_OpenYn.load() && power->isEnabled() && !window.Delay_Message_Visible(); },
               30000);
    Pump([] { return false; }, 300);
    window.grab().save(out + QStringLiteral("/mainwindow_after.png"));
    ShootOutPage(window, out);
    window.Log().resize(zel::TFlog::kWidth, 782);
    window.Log().show();
    Pump([] { return false; }, 100);
    window.Log().grab().save(out + QStringLiteral("/logwindow_after.png"));
    for (const QString &line : window.Log().Lines())
        std::printf("%s\n", line.toUtf8().constData());
    const zel::FrontStrip &front = window.Front();
    std::printf("LED: %s | %s | %s\n", front.ledPreset->text().toUtf8().constData(),
                front.led1->text().toUtf8().constData(), front.led2->text().toUtf8().constData());
    window.Session().Stop();
    usb.Close();
    return loaded ? 0 : 1;
}
