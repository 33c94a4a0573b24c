#pragma once

// A main window over a scripted device, on a program folder under the
// build tree, with the process end and the dialogs captured.

#include "fakelink.h"
#include "showwindow.h"
#include "testsupport.h"
#include "windownames.h"

#include "state/store.h"
#include "ui/dialogs/tfmsg.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/closequestion.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/mainwindow/waitpanel.h"
#include "ui/multiimagebutton.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zel::test {

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override { Create(); }

    // pictureCache: the folder the window keeps its pictures in; none when
    // empty.
    void Create(const QString &pictureCache = {})
    {
        window.reset();
        store = std::make_unique<ParameterStore>();
        window = std::make_unique<TFmain>(*store, usb, clock,
                                          TFmain::Options {home.path() + u'/', false, 1.0, pictureCache});
        window->Closing().SetEndProcess([this](int code) { endCodes.append(code); });
        window->Dialogs().SetShowHook([this](ZelDialog &dialog) {
            auto *box = qobject_cast<TFmsg *>(&dialog);
            ASSERT_NE(box, nullptr);
            shownMessages.append(box->p_sMsg);
            (answerYes ? box->BT_YES : box->BT_NO)->click();
        });
        ASSERT_TRUE(zel::test::ShowMainWindow(*window));
    }

    // The device answers both version requests.
    void AnswerVersions(const QByteArray &version = "1.02 ")
    {
        usb.onWrite = [version](const QByteArray &frame) -> QList<QByteArray> {
            if (frame.contains("VERSION"))
                return {Packet("#0011" + frame.mid(5, 2) + version + "CS$")};
            return {};
        };
    }

    // Controls as a script outside the program sees them: by their names.
    template<class T = QWidget>
    T *Ctl(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    TMultiImageButton *Key(const char *name) const { return Ctl<TMultiImageButton>(QString::fromLatin1(name)); }
    QString Text(const char *name) const { return Ctl<QLabel>(QString::fromLatin1(name))->text(); }
    QString FrontPage() const { return window->Modes().Front_Page()->objectName(); }
    QString FrontSide() const { return window->Modes().Front_Side_Panel()->objectName(); }

    // Log lines without their time prefix.
    QStringList LogLines() const
    {
        QStringList out;
        for (const QString &l : window->Log().Lines())
            out << l.mid(l.indexOf(u']') + 1);
        return out;
    }

    // A left press at a point of the control (its own coordinates).
    static void PressAt(QWidget *w, QPoint at)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }
    static void Press(QWidget *w) { PressAt(w, w->rect().center()); }

    TempDir home;
    CallLog calls;
    FakeClock clock {calls};
    ScriptedTransport usb {calls, clock};
    std::unique_ptr<ParameterStore> store;
    std::unique_ptr<TFmain> window;
    QList<int> endCodes;
    QStringList shownMessages;
    bool answerYes = false;
};

} // namespace zel::test
