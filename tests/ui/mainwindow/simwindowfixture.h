#pragma once

// The program's window over the device simulator, as the program runs them
// (window, port thread, driver library), with the message boxes captured
// and answered, on a program folder under the build tree.

#include "showwindow.h"
#include "simdevice.h"
#include "testsupport.h"
#include "windownames.h"

#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "state/store.h"
#include "ui/dialogs/tfmsg.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/multiimagebutton.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zel::test {

class SimWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A silent device is given up on after a second, not ten.
        QFile ini(dir.file(QStringLiteral("Setup_ZEL100.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[LINK]\r\nIMAGE_SILENCE_MS=1000\r\nDEFAULT_SILENCE_MS=1000\r\n");
        ini.close();
        ASSERT_TRUE(sim.Start(SimArguments()));
        sim.UseForDriver();
        USB_Configure(dir.path().toUtf8().constData());
        store = std::make_unique<ParameterStore>();
        window = std::make_unique<TFmain>(*store, usb, clock, TFmain::Options {dir.path() + u'/', true, 1.0});
        window->SetEndProcess([](int) {});
        window->Dialogs().SetShowHook([this](ZelDialog &dialog) {
            auto *box = qobject_cast<TFmsg *>(&dialog);
            ASSERT_NE(box, nullptr);
            messages.append(box->p_sMsg);
            (box->p_iButton_Cnt == 1 ? box->BT_OK : box->BT_YES)->click();
        });
        window->Session().Start();
        ASSERT_TRUE(zel::test::ShowMainWindow(*window));
    }

    void TearDown() override
    {
        window->Session().Stop();
        usb.Close();
        window.reset();
        USB_Configure(nullptr);
        sim.Stop();
    }

    virtual QStringList SimArguments() const { return {QStringLiteral("--default-delay"), QStringLiteral("100")}; }

    TMultiImageButton *Power() const { return window->findChild<TMultiImageButton *>(QStringLiteral("IM_UNT_PWR")); }
    QString Text(const char *name) const { return window->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    void ClickPower() { QTest::mouseClick(Power(), Qt::LeftButton, {}, Power()->rect().center()); }

    bool OnLineLoaded(std::chrono::milliseconds deadline = std::chrono::seconds(20))
    {
        return PumpUntil(
            [&] {
                return window->Link().State() == ConnectionStateKind::OnLine && Power()->isEnabled()
                    && !window->Delay_Message_Visible();
            },
            deadline);
    }
    bool LogHas(const QString &line) const
    {
        for (const QString &l : window->Log().Lines()) {
            if (l.mid(l.indexOf(u']') + 1) == line)
                return true;
        }
        return false;
    }
    bool LogContains(const QString &fragment) const { return window->Log().Lines().join(u'\n').contains(fragment); }

    // Everything the user sees says OFF-LINE, and the editor is usable.
    void ExpectOffLineAndUsable() const
    {
        EXPECT_FALSE(store->Link.P_bUSB_OpenYn.load());
        EXPECT_EQ(Text("LB_LED_02"), QStringLiteral("OFF-LINE"));
        EXPECT_FALSE(Power()->A_Button_Flip_Yn());
        EXPECT_TRUE(Power()->isEnabled());
        EXPECT_FALSE(window->Delay_Message_Visible());
        for (const QString &name : EditingPanelNames())
            EXPECT_TRUE(window->findChild<QWidget *>(name)->isEnabled()) << name.toStdString();
    }
    void ExpectOnLineAndUsable() const
    {
        EXPECT_TRUE(store->Link.P_bUSB_OpenYn.load());
        EXPECT_EQ(window->Link().State(), ConnectionStateKind::OnLine);
        EXPECT_TRUE(Power()->A_Button_Flip_Yn());
        EXPECT_TRUE(Power()->isEnabled());
        EXPECT_FALSE(window->Delay_Message_Visible());
        for (const QString &name : EditingPanelNames())
            EXPECT_TRUE(window->findChild<QWidget *>(name)->isEnabled()) << name.toStdString();
    }

    TempDir dir;
    SimDevice sim {dir.path()};
    std::unique_ptr<ParameterStore> store;
    DriverTransport usb;
    SteadyLinkClock clock;
    std::unique_ptr<TFmain> window;
    QStringList messages;
};

} // namespace zel::test
