/*
 * Gives screen readers an interface for the skin's keys. A factory, installed once, answers only
 * for TMultiImageButton objects in button mode. The interface reads the key's flip state, name and
 * enabled state from the key each time it is asked.
 */
#include "ui/keyaccessible.h"

#include "ui/multiimagebutton.h"

#include <QAccessibleWidget>

namespace zel {

namespace {

class KeyAccessible : public QAccessibleWidget
{
public:
    // The role is fixed when the interface is made: CheckBox for a flip key, PushButton otherwise.
    explicit KeyAccessible(TMultiImageButton *key)
        : QAccessibleWidget(key, key->A_Button_Flip_Mode() ? QAccessible::CheckBox : QAccessible::PushButton)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const TMultiImageButton *key = Key();
        // Name precedence is the accessible name, then the caption with its whitespace collapsed,
        // then the object name when the caption is blank.
        if (!key->accessibleName().isEmpty())
            return key->accessibleName();
        const QString caption = key->Caption().simplified();
        return caption.isEmpty() ? key->objectName() : caption;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (Key()->A_Button_Flip_Mode()) {
            s.checkable = true;
            s.checked = Key()->A_Button_Flip_Yn();
        }
        return s;
    }

    QStringList actionNames() const override { return QStringList {pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &name) override
    {
        // On a disabled key the press action is not acted on here and goes to the base class, like
        // any other action.
        if (name == pressAction() && Key()->isEnabled())
            Key()->PressByKeyboard();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TMultiImageButton *Key() const { return static_cast<TMultiImageButton *>(widget()); }
};

QAccessibleInterface *KeyFactory(const QString &key, QObject *object)
{
    // Only an object whose class name is exactly TMultiImageButton is taken. Anything else returns
    // nullptr, leaving it to other factories.
    if (key != QLatin1StringView(TMultiImageButton::staticMetaObject.className()))
        return nullptr;
    auto *button = qobject_cast<TMultiImageButton *>(object);
    if (!button || !button->A_Button_Mode())
        return nullptr;
    return new KeyAccessible(button);
}

} // namespace

void InstallKeyAccessibility()
{
    // The static's initialiser runs once, even across threads, so repeated calls never install the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(&KeyFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zel
