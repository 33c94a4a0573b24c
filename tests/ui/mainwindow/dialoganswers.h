#pragma once

// Answers a test queues for the program's dialogs: each one drives the
// dialog it is handed the way a user would.

#include "ui/dialogs/dialogkey.h"
#include "ui/dialogs/tfedit_msg.h"
#include "ui/dialogs/zeldialog.h"

#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace zel::test {

using DialogAnswer = std::function<void(ZelDialog &)>;

// Presses the visible key with this text; fails the test when there is none.
inline DialogAnswer Press(const QString &keyText)
{
    return [keyText](ZelDialog &dialog) {
        for (DialogKey *key : dialog.findChildren<DialogKey *>())
            if (key->isVisible() && key->text() == keyText) {
                key->click();
                return;
            }
        ADD_FAILURE() << "no key " << keyText.toStdString();
    };
}

// Types a name into the name dialog and confirms it.
inline DialogAnswer Name(const QString &name)
{
    return [name](ZelDialog &dialog) {
        auto *edit = qobject_cast<TFedit_msg *>(&dialog);
        ASSERT_NE(edit, nullptr) << "no name dialog for " << name.toStdString();
        edit->ED_EDT->setText(name);
        edit->BT_YES->click();
    };
}

} // namespace zel::test
