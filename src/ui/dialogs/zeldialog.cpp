/*
 * Base of the dialogs. It calls each subclass's FirstShow once, on the first show event. It sends
 * Escape and close requests to OnEscape, sends Return and Enter on the form to OnFormEnter, and
 * passes keys typed in registered fields through their classifier to OnEditKey. Finish keeps the
 * answer in p_bRet and ends the modal run. An optional picture is painted over the normal
 * background.
 */
#include "zeldialog.h"

#include "dialoglook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace zel {

ZelDialog::ZelDialog(QWidget *parent)
    : QDialog(parent)
{ }

void ZelDialog::Finish(bool bRet)
{
    p_bRet = bRet;
    // done() ends a running exec() with Accepted or Rejected, matching p_bRet.
    done(bRet ? QDialog::Accepted : QDialog::Rejected);
}

void ZelDialog::reject()
{
    // Close requests and QDialog's own Escape come here, so each dialog decides what Escape means.
    OnEscape();
}

void ZelDialog::SetBackground(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void ZelDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_background.isNull())
        return;
    QPainter painter(this);
    // Drawn after QDialog's own painting, unscaled at the top left; child widgets paint on top of
    // it.
    painter.drawPixmap(0, 0, m_background);
}

void ZelDialog::FilterEdit(QLineEdit *edit, Classifier classify)
{
    edit->installEventFilter(this);
    // The dialog filters the field's events, so eventFilter sees the field's keys before the field
    // does.
    m_edits.emplace_back(edit, std::move(classify));
}

void ZelDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_tag != 0)
        return;
    // m_tag stays 1, so a later show does not refill the dialog over what the user or caller
    // changed.
    m_tag = 1;
    FirstShow();
}

void ZelDialog::keyPressEvent(QKeyEvent *event)
{
    // Only Escape and Enter mean something on the form itself; QDialog's own
    // Enter handling would press a key the user did not click.
    switch (event->key()) {
    case Qt::Key_Escape:
        OnEscape();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnFormEnter();
        break;
    default:
        break;
    }
    // Accepting keeps every key from going on to the parent window.
    event->accept();
}

bool ZelDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    for (const auto &[edit, classify] : m_edits) {
        if (edit != watched)
            continue;
        auto *key = static_cast<QKeyEvent *>(event);
        const EditKey action = classify(key->key(), key->text(), key->modifiers());
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep application shortcuts from taking keys the field rules own.
            if (action != EditKey::Pass)
                event->accept();
            return false;
        }
        // Pass lets the field handle the key itself, for example typing a character the classifier
        // allows.
        if (action == EditKey::Pass)
            return false;
        OnEditKey(edit, action);
        // Returning true consumes the key, so the field does not also act on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zel
