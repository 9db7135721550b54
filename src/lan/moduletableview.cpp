/*
 * Builds the module grid on ModuleTableModel and routes the user's actions back to LanModules.
 * Header clicks sort the table and clicks select a row; a repeated click on an editable cell opens
 * the delegate's editor. Drags on the "Lp." cell, or Alt+Up/Down, move rows in the table. A second
 * QTableView that shares the model, delegate and selection model lies over the first column. Its
 * scrolling, row heights and width follow the main grid. m_lastClickedRow is reset whenever rows
 * come, go, sort or move, so the next click never counts as a repeat.
 */
#include "moduletableview.h"

#include "app/uicolours.h"
#include "lan/lanmodules.h"
#include "lan/moduletabledelegate.h"
#include "lan/moduletablemodel.h"

// Qt
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

ModuleTableView::ModuleTableView(LanModules &lan, QWidget *parent)
    : QTableView(parent)
    , m_lan(lan)
    , m_model(new ModuleTableModel(lan.table(), this))
{
    setObjectName(QStringLiteral("ModuleTable"));
    setAccessibleName(QStringLiteral("Lista modułów"));
    // Set before setModel, so the first paint already draws bold cells from the grid's font.
    m_model->setBaseFont(font());
    setModel(m_model);
    // Widths come from the table's per-column values, and the last column then stretches to fill
    // the rest.
    for (int column = 0; column < ModuleTable::ColumnCount; ++column)
        setColumnWidth(column, ModuleTable::width(column));
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Two lines, so that "Status Konfigurator" fits its 100 pixels.
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Room for two text lines plus 8 pixels of margin, for the wrapped captions.
    horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 8);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    // The cells' own colours carry the meaning; a selection highlight would hide them.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Only the edit key opens an editor directly; mouse edits are started by cellWasClicked on a
    // repeated click.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The view owns this one delegate, and the fixed column is later given the same one, so both
    // draw cells alike.
    setItemDelegate(new ModuleTableDelegate(m_lan, this));
    setMouseTracking(false);
    // Mouse presses and releases arrive at the viewport, not the view itself, so the drag filter
    // is installed there.
    viewport()->installEventFilter(this);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Sorting reorders the rows, so the remembered click no longer points at the same cell.
        m_lastClickedRow = -1;
        m_lan.SortByColumn(column);
    });
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex &index) { cellWasClicked(index.row(), index.column()); });
    // As the grid had it: rows coming or going make the next click a first one.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ModuleTableView::rowsCountChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ModuleTableView::rowsCountChanged);
    // Built last because it copies the widths, row height and header alignment set above.
    buildFixedColumn();
}

int ModuleTableView::rowCount() const
{
    return m_model->rowCount();
}

void ModuleTableView::setCurrentCell(int row, int column)
{
    setCurrentIndex(m_model->index(row, column));
}

void ModuleTableView::buildFixedColumn()
{
    // A second view of the same cells showing only "Lp.", laid over the grid's
    // first column: it does not scroll sideways, and rows are dragged by it.
    m_fixed = new QTableView(this);
    m_fixed->setObjectName(QStringLiteral("ModuleTableFixedColumn"));
    m_fixed->setAccessibleName(QStringLiteral("Lp."));
    // Sharing the model and selection model keeps both views on the same rows and the same current
    // index.
    m_fixed->setModel(model());
    m_fixed->setItemDelegate(itemDelegate());
    m_fixed->setSelectionModel(selectionModel());
    m_fixed->setSelectionMode(QAbstractItemView::NoSelection);
    m_fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fixed->setFocusPolicy(Qt::NoFocus);
    m_fixed->setFrameShape(QFrame::NoFrame);
    m_fixed->verticalHeader()->hide();
    m_fixed->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_fixed->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
    m_fixed->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fixed->horizontalHeader()->setHighlightSections(false);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Both views scroll per pixel so that the linked vertical scroll bars count in the same units
    // and the rows stay aligned.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Columns from 1 up are hidden, leaving only the first column, "Lp.", visible.
    for (int column = 1; column < ModuleTable::ColumnCount; ++column)
        m_fixed->setColumnHidden(column, true);
    m_fixed->setColumnWidth(ModuleTable::ColumnNumber, columnWidth(ModuleTable::ColumnNumber));
    // Stacking the main viewport beneath the overlay makes the fixed column paint over the grid's
    // first column.
    viewport()->stackUnder(m_fixed);
    // The overlay's viewport gets the same filter, so drags can start on it too.
    m_fixed->viewport()->installEventFilter(this);

    connect(m_fixed, &QTableView::clicked, this,
            [this](const QModelIndex &index) { cellWasClicked(index.row(), index.column()); });
    connect(m_fixed->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_lastClickedRow = -1;
        m_lan.SortByColumn(column);
    });
    // Each scroll bar drives the other. setValue with an unchanged value emits nothing, so the
    // pair does not loop.
    connect(m_fixed->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_fixed->verticalScrollBar(), &QScrollBar::setValue);
    // The main grid's vertical header is hidden but still sizes the rows, so its row heights are
    // copied to the overlay.
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { m_fixed->setRowHeight(row, size); });
    // Only a resize of the "Lp." column changes the overlay; the other columns slide underneath
    // it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == ModuleTable::ColumnNumber) {
            m_fixed->setColumnWidth(column, size);
            placeFixedColumn();
        }
    });
    placeFixedColumn();
    m_fixed->show();
}

void ModuleTableView::placeFixedColumn()
{
    // The header heights are kept equal so that the rows of both views line up.
    m_fixed->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // The overlay sits inside the frame at the top left, as wide as the "Lp." column and as tall
    // as the header plus the viewport.
    m_fixed->setGeometry(frameWidth(), frameWidth(), columnWidth(ModuleTable::ColumnNumber),
                         viewport()->height() + horizontalHeader()->height());
}

void ModuleTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // m_fixed stays null until buildFixedColumn has run.
    if (m_fixed)
        placeFixedColumn();
}

void ModuleTableView::rowsCountChanged()
{
    m_lastClickedRow = -1;
}

void ModuleTableView::cellWasClicked(int row, int column)
{
    // A second click on the same cell starts its in-place edit.
    const bool second = row == m_lastClickedRow && column == m_lastClickedColumn;
    m_lastClickedRow = row;
    m_lastClickedColumn = column;
    // Every click selects its row on the LAN side, whether it is a first click or a second.
    m_lan.SelectRow(row);
    // The editor opens only on an editable column and on a row the model still holds.
    if (second && ModuleTable::isEditable(column) && row < rowCount())
        edit(m_model->index(row, column));
}

void ModuleTableView::dragRow(int from, int to)
{
    m_lastClickedRow = -1;
    // The row is moved in the table itself, not through the model.
    m_lan.table().moveRow(from, to);
}

void ModuleTableView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // Bold cells follow the grid's font.
    if (event->type() == QEvent::FontChange) {
        // The model keeps its own copy of the font, so it is refreshed and the viewport repainted
        // for bold cells to follow the change.
        m_model->setBaseFont(font());
        viewport()->update();
    }
}

bool ModuleTableView::eventFilter(QObject *watched, QEvent *event)
{
    // Rows are dragged by their "Lp." cell, as on a grid with a fixed first column.
    QTableView *view = watched == viewport() ? this : m_fixed && watched == m_fixed->viewport() ? m_fixed : nullptr;
    if (view) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = view->indexAt(mouse->position().toPoint());
            // A drag begins only with the left button on a valid "Lp." cell; any other press
            // resets m_dragFromRow to -1.
            m_dragFromRow = mouse->button() == Qt::LeftButton && index.isValid()
                    && index.column() == ModuleTable::ColumnNumber
                ? index.row()
                : -1;
            if (m_dragFromRow >= 0)
                view->viewport()->setCursor(Qt::SizeVerCursor);
        } else if (event->type() == QEvent::MouseButtonRelease && m_dragFromRow >= 0) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const int from = m_dragFromRow;
            m_dragFromRow = -1;
            view->viewport()->unsetCursor();
            // The target is the row under the release point. Releasing below the last row gives
            // -1, and nothing moves.
            const int to = view->rowAt(int(mouse->position().y()));
            if (to >= 0 && to != from)
                dragRow(from, to);
        }
    }
    // The filter never consumes an event, so presses still select and emit clicked as usual.
    return QTableView::eventFilter(watched, event);
}

void ModuleTableView::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow();
    // Alt+Up and Alt+Down move a row for those who do not drag.
    if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int to = row + (event->key() == Qt::Key_Up ? -1 : 1);
        // For example, Alt+Up on row 0 gives -1, and Alt+Down on the last row gives rowCount();
        // neither moves anything. The key is consumed in both cases.
        if (row >= 0 && to >= 0 && to < rowCount()) {
            dragRow(row, to);
            // The current cell follows the moved row and keeps its column.
            setCurrentCell(to, currentColumn());
        }
        return;
    }
    QTableView::keyPressEvent(event);
    // When a key such as an arrow changes the current row, the new row is selected on the LAN side
    // and the next click counts as a first one.
    if (currentRow() != row && currentRow() >= 0) {
        m_lastClickedRow = -1;
        m_lan.SelectRow(currentRow());
    }
}

#include "moc_moduletableview.cpp"
