/*
 * Gives screen readers a slider view of each fader-table button. A factory, installed once into
 * Qt's accessibility system, answers only for TMultiImageButton widgets that some FaderDesk lists,
 * and wraps each one in FaderAccessible. Every query finds the desk and the fader again from the
 * widget through FaderDesk::DeskOf and FaderAt. A fader its desk no longer lists therefore falls
 * back to the plain widget texts, or to 0 for numbers. The name, value text, row, last row and row
 * setting all come from the desk, with rows starting at 0 and moving one at a time.
 */
#include "ui/mainwindow/faderaccessible.h"

#include "ui/controls/fadercontrol.h"
#include "ui/mainwindow/faderdesk.h"
#include "ui/multiimagebutton.h"

#include <QAccessibleWidget>

namespace zel {

namespace {

class FaderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit FaderAccessible(QWidget *button)
        : QAccessibleWidget(button, QAccessible::Slider)
    { }

    // Hands out this object's value interface; every other interface type is answered by the base
    // widget.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        const FaderDesk *desk = FaderDesk::DeskOf(object());
        const FaderControl *fader = desk ? desk->FaderAt(object()) : nullptr;
        // Only Name and Value come from the desk; other texts, and every text of a widget no desk
        // lists, come from the base widget.
        if (!fader || (t != QAccessible::Name && t != QAccessible::Value))
            return QAccessibleWidget::text(t);
        return t == QAccessible::Name ? desk->SpokenName(*fader) : desk->ValueText(*fader);
    }

    // Rows run from 0 to the fader's last row; with no desk or fader both ends read 0.
    QVariant currentValue() const override { return Ask(&FaderDesk::Row); }
    QVariant maximumValue() const override { return Ask(&FaderDesk::LastRow); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
    void setCurrentValue(const QVariant &value) override
    {
        FaderDesk *desk = FaderDesk::DeskOf(object());
        // SetRow ignores rows out of range or equal to the stored one; otherwise it marks the
        // fader and edits the way a drag does.
        if (FaderControl *fader = desk ? desk->FaderAt(object()) : nullptr)
            desk->SetRow(fader, value.toInt());
    }

private:
    // Looks up the desk and fader on each call, then calls the given const desk member on the
    // fader; 0 when the widget belongs to no desk.
    int Ask(int (FaderDesk::*what)(const FaderControl &) const) const
    {
        const FaderDesk *desk = FaderDesk::DeskOf(object());
        const FaderControl *fader = desk ? desk->FaderAt(object()) : nullptr;
        return fader ? (desk->*what)(*fader) : 0;
    }
};

QAccessibleInterface *FaderFactory(const QString &key, QObject *object)
{
    // Qt offers every accessible object to the factory by class name; anything other than a
    // desk-listed button of this class gets null, and the other factories or Qt's defaults answer
    // for it.
    if (key != QLatin1StringView(TMultiImageButton::staticMetaObject.className()) || !object->isWidgetType()
        || !FaderDesk::DeskOf(object))
        return nullptr;
    return new FaderAccessible(static_cast<QWidget *>(object));
}

} // namespace

void InstallFaderAccessibility()
{
    // The function-local static runs the lambda once, so FaderDesk::Add can call this for every
    // fader and the factory is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&FaderFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zel
