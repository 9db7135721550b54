#pragma once

// Qt
#include <QAccessibleWidget>

class QGroupBox;

// A titled group heard by its own title. Qt makes a group inside another group
// "labelled by" the outer one, and screen readers prefer that label to the name,
// so two sensors' groups on one page would both be announced as the page's group.
class GroupBoxAccessible : public QAccessibleWidget
{
public:
    explicit GroupBoxAccessible(QGroupBox *group);

    // Plain groups; a group with a tick of its own keeps Qt's interface and its toggle.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QString text(QAccessible::Text type) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
};
