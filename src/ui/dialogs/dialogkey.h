#pragma once

// A dialog key: the skin's dialog key pictures with an outlined caption, as
// the keys of the main window look. It stays a push button, so the dialogs
// and their callers keep clicked(), click() and the caption as text; it never
// takes the focus, so Enter and Escape stay with the dialog and its fields.

#include <QColor>
#include <QPixmap>
#include <QPushButton>

namespace zel {

class DialogKey : public QPushButton
{
    Q_OBJECT
public:
    DialogKey(const QString &caption, QWidget *parent);

    // The pressed look becomes the dark red one and the pressed caption is
    // outlined dark red (the red message box and the entry dialogs).
    void SetAlertPress(bool on);
    bool AlertPress() const { return m_alertPress; }

    // The picture shown now (normal, or pressed while held down).
    const QPixmap &Picture() const;

    // Presses count only inside the key's face, not on its shadow.
    QRect ClickRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    bool m_alertPress = false;
};

} // namespace zel
