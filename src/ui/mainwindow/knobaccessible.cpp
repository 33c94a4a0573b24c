/*
 * Gives each knob button of a knob desk an accessible dial: the desk supplies its name and value
 * text, its value is the knob's row (its Value minus one, from 0 to the desk's top row), and
 * setting it or its increase and decrease actions go through the desk's SetRow. A factory
 * installed once picks these buttons out by class name and desk membership.
 */
#include "ui/mainwindow/knobaccessible.h"

#include "ui/controls/knobcontrol.h"
#include "ui/mainwindow/knobdesk.h"
#include "ui/multiimagebutton.h"

#include <QAccessibleWidget>

namespace zel {

namespace {

class KnobAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit KnobAccessible(QWidget *button)
        : QAccessibleWidget(button, QAccessible::Dial)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        KnobDesk *desk = Desk();
        KnobControl *knob = Knob();
        if (!desk || !knob)
            return QAccessibleWidget::text(t);
        switch (t) {
        case QAccessible::Name:
            return desk->SpokenName(*knob);
        case QAccessible::Value:
            return desk->ValueText(*knob);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QVariant currentValue() const override
    {
        const KnobControl *knob = Knob();
        // Value 1 is row 0; with no knob, 0.
        return knob ? knob->Value() - 1 : 0;
    }
    void setCurrentValue(const QVariant &value) override
    {
        if (KnobDesk *desk = Desk(); desk && Knob())
            desk->SetRow(Knob(), value.toInt());
    }
    QVariant maximumValue() const override
    {
        const KnobDesk *desk = Desk();
        return desk && Knob() ? desk->TopRow(*Knob()) : 0;
    }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QStringList {increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        // Any other action name goes to the widget's own actions.
        const int step = name == increaseAction() ? 1 : name == decreaseAction() ? -1 : 0;
        if (step == 0) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (KnobDesk *desk = Desk(); desk && Knob())
            desk->SetRow(Knob(), Knob()->Value() - 1 + step);
    }

private:
    KnobDesk *Desk() const { return KnobDesk::DeskOf(object()); }
    // Looked up on every call, so a knob dropped from its desk's list reads as null.
    KnobControl *Knob() const
    {
        const KnobDesk *desk = Desk();
        return desk ? desk->KnobOf(object()) : nullptr;
    }
};

QAccessibleInterface *KnobFactory(const QString &key, QObject *object)
{
    // Only widgets of the TMultiImageButton class key are taken; a null return leaves other
    // objects to Qt's other factories.
    if (key != QLatin1StringView(TMultiImageButton::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    if (!KnobDesk::DeskOf(object))
        return nullptr;
    return new KnobAccessible(static_cast<QWidget *>(object));
}

} // namespace

void InstallKnobAccessibility()
{
    // A function-local static, so the factory is installed on the first call only, however many
    // desks are made.
    static const bool installed = [] {
        QAccessible::installFactory(&KnobFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zel
