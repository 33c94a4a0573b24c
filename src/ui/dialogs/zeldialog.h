#pragma once

// The behaviour every dialog of the program shares: its first-show work runs
// once per object (guarded by the tag), the answer is left in p_bRet, and
// key presses in its entry fields go through the dialog before the field
// sees them.

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

namespace zel {

enum class EditKey;

class ZelDialog : public QDialog
{
    Q_OBJECT
public:
    bool p_bRet = false;
    int Tag() const { return m_tag; }

    // Ends the modal run with the answer.
    void Finish(bool bRet);
    // Escape, the close box and QDialog::reject all mean "no".
    void reject() override;
    // The background picture, drawn at (0,0) over the plain colour (the
    // skin's message pictures; none until the caller supplies one).
    void SetBackground(const QPixmap &picture);

protected:
    explicit ZelDialog(QWidget *parent);

    // The layout work of the first show.
    virtual void FirstShow() = 0;
    // Escape on the form or in a field; sets the answer and closes.
    virtual void OnEscape() { Finish(false); }
    // Enter pressed on the form (not in a field).
    virtual void OnFormEnter() { }
    // A key of an entry field, sorted by the field's rule.
    virtual void OnEditKey(QLineEdit *edit, EditKey action) = 0;

    // Sends the field's key presses through Classify and OnEditKey first.
    using Classifier = std::function<EditKey(int, const QString &, Qt::KeyboardModifiers)>;
    void FilterEdit(QLineEdit *edit, Classifier classify);

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_tag = 0;
    QPixmap m_background;
    std::vector<std::pair<QLineEdit *, Classifier>> m_edits;
};

} // namespace zel
