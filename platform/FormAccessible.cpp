#include "FormAccessible.h"

#include "TForm.h"

namespace {

QAccessibleInterface* CreateFormAccessible(const QString& className, QObject* object)
{
    // Asked with each class name from the concrete form's up to QObject; answer at TForm, so
    // that every form is covered and Qt's own factories keep their widgets.
    if (className != QLatin1String("TForm"))
        return nullptr;
    auto* form = qobject_cast<TForm*>(object);
    return form != nullptr ? new FormAccessible(form) : nullptr;
}

} // namespace

FormAccessible::FormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

void InstallFormAccessibility()
{
    // The factory list keeps duplicates, so take out an earlier copy first.
    QAccessible::removeFactory(CreateFormAccessible);
    QAccessible::installFactory(CreateFormAccessible);
}
