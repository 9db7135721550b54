#pragma once

// Qt
#include <QTableWidget>

class LanModules;
class QTableView;

// The module table on the page "Wyszukiwanie urządzeń IP". It mirrors the LAN
// side's table and hands every click, edit, sort and row move back to it.
class ModuleTableView : public QTableWidget
{
    Q_OBJECT
public:
    explicit ModuleTableView(LanModules &lan, QWidget *parent = nullptr);

    // Moves a row as a drag on the "Lp." column does.
    void dragRow(int from, int to);
    // The "Lp." column that stays in place when the grid scrolls sideways.
    QTableView *fixedColumn() const { return m_fixed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFixedColumn();
    void placeFixedColumn();
    void refresh();
    void cellWasClicked(int row, int column);

    LanModules &m_lan;
    QTableView *m_fixed = nullptr;
    int m_lastClickedRow = -1;
    int m_lastClickedColumn = -1;
    int m_dragFromRow = -1;
};
