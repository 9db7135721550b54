#pragma once

// Qt
#include <QTableView>

class LanModules;
class ModuleTableModel;

// The module table on the page "Wyszukiwanie urządzeń IP". It shows the LAN
// side's table through a model that passes on only the rows and cells that
// changed, and hands every click, edit, sort and row move back to it.
class ModuleTableView : public QTableView
{
    Q_OBJECT
public:
    explicit ModuleTableView(LanModules &lan, QWidget *parent = nullptr);

    int rowCount() const;
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int row, int column);

    // Moves a row as a drag on the "Lp." column does.
    void dragRow(int from, int to);
    // The "Lp." column that stays in place when the grid scrolls sideways.
    QTableView *fixedColumn() const { return m_fixed; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFixedColumn();
    void placeFixedColumn();
    void rowsCountChanged();
    void cellWasClicked(int row, int column);

    LanModules &m_lan;
    ModuleTableModel *m_model = nullptr;
    QTableView *m_fixed = nullptr;
    int m_lastClickedRow = -1;
    int m_lastClickedColumn = -1;
    int m_dragFromRow = -1;
};
