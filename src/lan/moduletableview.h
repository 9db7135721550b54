#pragma once

// Qt
#include <QTableWidget>

class LanModules;

// The module table on the page "Wyszukiwanie urządzeń IP". It mirrors the LAN
// side's table and hands every click, edit, sort and row move back to it.
class ModuleTableView : public QTableWidget
{
    Q_OBJECT
public:
    explicit ModuleTableView(LanModules &lan, QWidget *parent = nullptr);

    // Moves a row as a drag on the "Lp." column does.
    void dragRow(int from, int to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    void cellWasClicked(int row, int column);

    LanModules &m_lan;
    int m_lastClickedRow = -1;
    int m_lastClickedColumn = -1;
    int m_dragFromRow = -1;
};
