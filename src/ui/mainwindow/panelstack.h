#pragma once

// Panels that lie on one another at one size (the side panels, the pages,
// the column headers): the one in front covers the rest, so the rest are
// hidden, and are neither painted nor have their pictures drawn while
// covered. Whatever brings a panel of the stack to the front (raise(), from
// any controller) shows it and hides the others; the stacking order alone
// still tells which one is in front.

#include <QList>
#include <QObject>

class QWidget;

namespace zel {

class PanelStack : public QObject
{
public:
    // The panels share one parent.
    PanelStack(const QList<QWidget *> &panels, QObject *parent);

    const QList<QWidget *> &Panels() const { return m_panels; }
    bool Contains(const QWidget *panel) const { return m_panels.contains(panel); }
    // The panel of the stack highest among its parent's children.
    QWidget *Front() const;
    // Shows the front panel and hides the others.
    void ShowFront();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> m_panels;
};

} // namespace zel
