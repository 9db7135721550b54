/*
 * Edits module table cells through a frameless QLineEdit and leaves every edit rule to the LAN
 * side. Opening an editor reports the cell to StartEdit, and committing passes the typed text to
 * EndEdit rather than to the model. Text drawn in cells has its trailing spaces removed.
 */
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
    // The LAN side hears of the edit before the editor is shown, with the same row and column that
    // EndEdit receives later.
    m_lan.StartEdit(index.row(), index.column());
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("ModuleTableEditor"));
    editor->setFrame(false);
    return editor;
}

void ModuleTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    // The model argument goes unused, so the text reaches the table only through EndEdit.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        m_lan.EndEdit(index.row(), index.column(), line->text());
}

void ModuleTableDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills option->text from the display role first, so trimming afterwards
    // changes only what is drawn and leaves the stored text alone.
    QStyledItemDelegate::initStyleOption(option, index);
    // Descriptions are filled with spaces to 50 characters; those spaces would
    // make every description look cut off ("Salon …").
    while (option->text.endsWith(u' '))
        option->text.chop(1);
}

#include "moc_moduletabledelegate.cpp"
