#include "moduletabledelegate.h"

#include "lan/lanmodules.h"

// Qt
#include <QLineEdit>

ModuleTableDelegate::ModuleTableDelegate(LanModules &lan, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_lan(lan)
{
}

QWidget *ModuleTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    m_lan.StartEdit(index.row(), index.column());
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("ModuleTableEditor"));
    editor->setFrame(false);
    return editor;
}

void ModuleTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        m_lan.EndEdit(index.row(), index.column(), line->text());
}
