#pragma once

// Qt
#include <QStyledItemDelegate>

class LanModules;

// The in-place editor of the module table: tells the LAN side when an edit
// starts and hands it the edited text at the end, instead of writing the cell
// itself, so the edit rules (fitting, colours, hints) live in one place.
class ModuleTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ModuleTableDelegate(LanModules &lan, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    LanModules &m_lan;
};
