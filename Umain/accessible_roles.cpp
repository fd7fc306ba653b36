#include "Umain/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "Umain/controls.h"
#include "Umain/spoken_notice.h"

namespace brokval {

namespace {

// Asked with each class name of an object's class chain, most derived first;
// ours are matched by their own names, which Q_OBJECT gives them.
QAccessibleInterface* BrokvalControlAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(Panel::staticMetaObject.className())) {
        auto* panel = static_cast<Panel*>(object);
        return new QAccessibleWidget(panel, panel->caption().isEmpty() ? QAccessible::Grouping : QAccessible::Heading);
    }
    if (className == QLatin1String(SpokenNotice::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<SpokenNotice*>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    QAccessible::installFactory(&BrokvalControlAccessible);
}

}  // namespace brokval
