/*
 * Gives group boxes without their own tick an accessible interface with the Grouping role. Its
 * name falls back to the title without shortcut marks. When the group has a title, label relations
 * that point at another group box are dropped.
 */
#include "groupboxaccessible.h"

// Qt
#include <QGroupBox>
#include <QRegularExpression>

GroupBoxAccessible::GroupBoxAccessible(QGroupBox *group)
    : QAccessibleWidget(group, QAccessible::Grouping)
{
}

QAccessibleInterface *GroupBoxAccessible::create(const QString &className, QObject *object)
{
    auto *group = qobject_cast<QGroupBox *>(object);
    // Returning null leaves other classes and checkable groups to Qt's own interface.
    if (className != QLatin1String("QGroupBox") || !group || group->isCheckable())
        return nullptr;
    return new GroupBoxAccessible(group);
}

QString GroupBoxAccessible::text(QAccessible::Text type) const
{
    const auto *group = static_cast<const QGroupBox *>(widget());
    if (type == QAccessible::Name && group->accessibleName().isEmpty() && !group->title().isEmpty()) {
        // The pattern keeps the character after each ampersand, so "&Sensor" becomes "Sensor" and
        // "&&" becomes "&".
        static const QRegularExpression mark(QStringLiteral("&(.)"));
        // Spaces around a title are only for looks.
        return group->title().trimmed().replace(mark, QStringLiteral("\\1"));
    }
    return QAccessibleWidget::text(type);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
GroupBoxAccessible::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // A titled group is its own label.
    if (!static_cast<const QGroupBox *>(widget())->title().isEmpty()) {
        // Only Label relations whose other end is a group box are removed; labels from ordinary
        // widgets remain.
        found.removeIf([](const QPair<QAccessibleInterface *, QAccessible::Relation> &relation) {
            return relation.second == QAccessible::Label && qobject_cast<QGroupBox *>(relation.first->object());
        });
    }
    return found;
}
