#pragma once

// The program's window over the device simulator, as the program runs them
// (window, port thread, driver library), with the message boxes captured
// and answered, on a program folder under the build tree.

#include "dialoganswers.h"
#include "showwindow.h"
#include "simdevice.h"
#include "steeredclock.h"
#include "testsupport.h"
#include "windownames.h"

#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "state/store.h"
#include "ui/dialogs/tfmsg.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/closequestion.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/presetpanel.h"
#include "ui/mainwindow/sidecolumn.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/mainwindow/waitpanel.h"
#include "ui/multiimagebutton.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace zel::test {

// What a test of the fixture changes about the simulator and the dialogs.
struct SimWindowOptions
{
    QStringList simArguments {QStringLiteral("--default-delay"), QStringLiteral("100")};
    // A silent device is given up on after a second, not ten: for tests
    // that make it silent on purpose.
    bool quickSilence = true;
    // A message box no answer was queued for is confirmed (OK, or YES of a
    // question); otherwise it is dismissed.
    bool confirmUnanswered = true;
    // Any other dialog without a queued answer fails the test; otherwise it
    // is dismissed.
    bool onlyMessagesUnanswered = true;
    // Messages are recorded as "title|text" instead of the text alone.
    bool titledMessages = false;
    // SetUp goes ON-LINE and waits until the device's state is loaded.
    bool onLine = false;
};

class SimWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const SimWindowOptions options = FixtureOptions();
        if (options.quickSilence) {
            QFile ini(dir.file(QStringLiteral("Setup_ZEL100.INI")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[LINK]\r\nIMAGE_SILENCE_MS=1000\r\nDEFAULT_SILENCE_MS=1000\r\n");
            ini.close();
        }
        ASSERT_TRUE(sim.Start(options.simArguments));
        sim.UseForDriver();
        USB_Configure(dir.path().toUtf8().constData());
        store = std::make_unique<ParameterStore>();
        window = std::make_unique<TFmain>(*store, usb, clock, TFmain::Options {dir.path() + u'/', true, 1.0});
        window->Closing().SetEndProcess([](int) {});
        window->Dialogs().SetShowHook([this, options](ZelDialog &dialog) { AnswerDialog(dialog, options); });
        window->Session().Start();
        ASSERT_TRUE(zel::test::ShowMainWindow(*window));
        if (options.onLine) {
            ClickPower();
            ASSERT_TRUE(PumpUntil(
                [&] {
                    return window->Link().State() == ConnectionStateKind::OnLine && Idle()
                        && window->Modes().LED_Preset_Tag() >= 1;
                },
                std::chrono::seconds(30)));
        }
    }

    void TearDown() override
    {
        window->Session().Stop();
        usb.Close();
        window.reset();
        USB_Configure(nullptr);
        sim.Stop();
    }

    virtual SimWindowOptions FixtureOptions() const { return {}; }

    // Records a message box, then gives the dialog the next queued answer,
    // or the options' default; a dialog is never left open.
    void AnswerDialog(ZelDialog &dialog, const SimWindowOptions &options)
    {
        auto *box = qobject_cast<TFmsg *>(&dialog);
        if (box)
            messages.append(options.titledMessages ? box->p_sTit + u'|' + box->p_sMsg : box->p_sMsg);
        if (!answers.empty()) {
            const DialogAnswer answer = answers.front();
            answers.pop_front();
            answer(dialog);
        } else if (box && options.confirmUnanswered) {
            (box->p_iButton_Cnt == 1 ? box->BT_OK : box->BT_YES)->click();
        } else if (!box && options.onlyMessagesUnanswered) {
            ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
        }
        if (dialog.isVisible())
            dialog.reject();
    }

    TMultiImageButton *Power() const { return window->findChild<TMultiImageButton *>(QStringLiteral("IM_UNT_PWR")); }
    QString Text(const char *name) const { return window->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    static void Click(QWidget *key) { QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center()); }
    void ClickPower() { Click(Power()); }
    void OpenMenu(int item)
    {
        Click(window->Front().menuKey);
        Click(window->Side().menuKeys[std::size_t(item - 1)]);
    }
    PresetPanel &Memory() const { return window->Presets(); }
    TMultiImageButton *Plate(int j) const { return Memory().plates[std::size_t(j - 1)]; }

    // The panels are enabled again and every queued command has been sent.
    bool Idle() const
    {
        return Power()->isEnabled() && !window->Waiting().Delay_Message_Visible() && store->P_tCmd_Queue.Count() == 0
            && store->Link.PowerButtonTag.load() == FollowUpNone;
    }

    // The values of the frames of one class the device got, in order.
    QStringList Sent(const char *cls) const
    {
        QStringList values;
        for (const QString &frame : sim.Received())
            if (frame.size() >= 10 && frame.mid(5, 2) == QLatin1String(cls))
                values.append(frame.mid(7, frame.size() - 10));
        return values;
    }

    bool OnLineLoaded(std::chrono::milliseconds deadline = std::chrono::seconds(20))
    {
        return PumpUntil(
            [&] {
                return window->Link().State() == ConnectionStateKind::OnLine && Power()->isEnabled()
                    && !window->Waiting().Delay_Message_Visible();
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
        EXPECT_FALSE(window->Waiting().Delay_Message_Visible());
        for (const QString &name : EditingPanelNames())
            EXPECT_TRUE(window->findChild<QWidget *>(name)->isEnabled()) << name.toStdString();
    }
    void ExpectOnLineAndUsable() const
    {
        EXPECT_TRUE(store->Link.P_bUSB_OpenYn.load());
        EXPECT_EQ(window->Link().State(), ConnectionStateKind::OnLine);
        EXPECT_TRUE(Power()->A_Button_Flip_Yn());
        EXPECT_TRUE(Power()->isEnabled());
        EXPECT_FALSE(window->Waiting().Delay_Message_Visible());
        for (const QString &name : EditingPanelNames())
            EXPECT_TRUE(window->findChild<QWidget *>(name)->isEnabled()) << name.toStdString();
    }

    TempDir dir;
    SimDevice sim {dir.path()};
    std::unique_ptr<ParameterStore> store;
    DriverTransport usb;
    SteeredClock clock;
    std::unique_ptr<TFmain> window;
    std::deque<DialogAnswer> answers;
    QStringList messages;
};

} // namespace zel::test
