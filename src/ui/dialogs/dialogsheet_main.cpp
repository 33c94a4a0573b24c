// Writes pictures of the dialogs as the program shows them (skin backgrounds
// and keys) into <out>: dialog_question.png, dialog_error.png,
// dialog_password.png, dialog_reset.png and dialog_name.png, the question
// once more with YES held down (dialog_question_pressed.png). Used by
// scripts/skin_sheet.sh.
#include "ui/dialogs/dialoglook.h"
#include "ui/dialogs/tfedit_msg.h"
#include "ui/dialogs/tfmsg.h"
#include "ui/dialogs/tfnum_msg.h"
#include "ui/dialogs/tfpass_msg.h"
#include "ui/imagestore.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <cstdio>

using namespace zel;

namespace {

// Showing runs the dialog's FirstShow on its first show, and processing events lets it lay out and
// paint before grab() takes the picture; prints and returns whether the file was written.
bool Save(ZelDialog &dialog, const QString &path)
{
    dialog.show();
    QApplication::processEvents();
    const bool ok = dialog.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The output folder is the first argument, or the current folder; mkpath also creates any
    // missing parents.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    const TFimage_form form;
    // Each step calls Save before "&& ok", so one failed write does not skip the later pictures.
    bool ok = true;

    // The fields must be set before the first Save, because FirstShow copies them into the labels
    // only once; a count of 2 gives YES and NO.
    TFmsg question;
    question.p_sTit = QStringLiteral("Confirm");
    question.p_sMsg = QStringLiteral("Do you want to end the program?");
    question.p_iButton_Cnt = 2;
    question.p_iForm_Color = DialogBlue;
    question.SetBackground(form.MessagePicture(MessageColour::Blue, true));
    ok = Save(question, out + QStringLiteral("/dialog_question.png")) && ok;
    // The dialog is already shown, so FirstShow does not run again; setDown only changes how the
    // key is drawn.
    question.BT_YES->setDown(true);
    ok = Save(question, out + QStringLiteral("/dialog_question_pressed.png")) && ok;

    TFmsg error;
    error.p_sTit = QStringLiteral("Error");
    error.p_sMsg = QStringLiteral("Same preset name error.\r\n\r\n07 : My Song-7");
    error.p_iForm_Color = DialogRed;
    error.SetBackground(form.MessagePicture(MessageColour::Red, true));
    ok = Save(error, out + QStringLiteral("/dialog_error.png")) && ok;

    TFnum_msg password;
    password.SetBackground(form.MessagePicture(MessageColour::Grey, false));
    // Shown first so FirstShow has already run when the field gets its two characters; the show
    // inside Save does not run FirstShow again.
    password.show();
    password.ED_CUR->setText(QStringLiteral("12"));
    ok = Save(password, out + QStringLiteral("/dialog_password.png")) && ok;

    TFpass_msg reset;
    reset.SetBackground(form.MessagePicture(MessageColour::Grey, false));
    ok = Save(reset, out + QStringLiteral("/dialog_reset.png")) && ok;

    TFedit_msg name;
    name.p_sTit = QStringLiteral("Save preset");
    name.p_sMsg = QStringLiteral("Enter the preset name.");
    name.p_sName = QStringLiteral("Live Set-1");
    name.SetBackground(form.MessagePicture(MessageColour::Grey, false));
    ok = Save(name, out + QStringLiteral("/dialog_name.png")) && ok;
    // The exit status is 1 when any picture could not be written.
    return ok ? 0 : 1;
}
