/*
 * Registers the label and group-box accessibility factories with Qt, once per process.
 */
#include "accessiblefactories.h"

#include "app/groupboxaccessible.h"
#include "app/labelaccessible.h"

// Qt
#include <QAccessible>

void installAccessibleFactories()
{
    // A static local's initializer runs only once, so repeated calls install nothing twice.
    static const bool installed = [] {
        QAccessible::installFactory(&LabelAccessible::create);
        QAccessible::installFactory(&GroupBoxAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
}
