/*
 * Builds the icon picker: twenty tool buttons laid on a background label at fixed positions, each
 * reporting its cell number when clicked. ShowIconPage fills the cells for one catalogue page,
 * hides those with no icon and sets the background for the current pixel ratio. The grid filters
 * key presses on every cell and turns the arrow keys into moveFocus calls, which stay on visible
 * cells and, for left and right, within a row. Pictures and descriptions are loaded on first use
 * into function-level statics shared by all grids.
 */
#include "icongrid.h"

#include "iconcatalogue.h"

// Qt
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr int Columns = 5;
constexpr int CellHeight = 49;
constexpr int RowPitch = 57;
constexpr int TopMargin = 8;
// The widths sum to 333, the background width. With TopMargin and RowPitch, the fourth row ends at
// 8 + 3 * 57 + 49 = 228, inside the height of 237.
constexpr std::array<int, Columns> CellWidths{65, 69, 65, 69, 65};

QString iconPath(int icon, const QString &suffix = QString())
{
    return QStringLiteral(":/ikony/") + IconCatalogue::resourceName(icon) + suffix + QStringLiteral(".png");
}

// Pictures are acquired once and live as long as the program.
QIcon catalogueIcon(int icon)
{
    static QHash<int, QIcon> loaded;
    auto found = loaded.find(icon);
    if (found == loaded.end()) {
        QIcon picture;
        picture.addFile(iconPath(icon));
        // Both sizes go into one QIcon, which picks the file that suits the screen.
        picture.addFile(iconPath(icon, QStringLiteral("@2x")));
        found = loaded.insert(icon, picture);
    }
    return *found;
}

// "001 żarówka wyłączona" lines, for what a screen reader says about a cell.
QString iconDescription(int icon)
{
    static const QStringList lines = [] {
        QFile file(QStringLiteral(":/ikony/opisy.txt"));
        // The file is read on the first call only. If it cannot be opened, every description is
        // empty and the accessible name is just "Ikona" and the number.
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(u'\n');
    }();
    // For icon 7, looks for the first line starting with "007 " and returns what follows it.
    const QString prefix = QStringLiteral("%1 ").arg(icon, 3, 10, QLatin1Char('0'));
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QString();
}

// "tlo", or its twice-as-large copy on a scaled screen so the wells stay sharp.
QPixmap backgroundPixmap(qreal ratio)
{
    // Any ratio above 1, such as 1.5, takes the double-size picture, marked with a ratio of 2.
    if (ratio > 1.0) {
        QPixmap sharp(QStringLiteral(":/ikony/tlo@2x.png"));
        sharp.setDevicePixelRatio(2.0);
        return sharp;
    }
    return QPixmap(QStringLiteral(":/ikony/tlo.png"));
}

const char *const CellStyle = R"(
QToolButton { border: 2px solid transparent; border-radius: 6px; background: transparent; }
QToolButton:hover { border-color: #4fc3f7; background: rgba(79, 195, 247, 40); }
QToolButton:focus { border-color: #ffd54f; }
QToolButton:pressed { border-color: #ffd54f; background: rgba(255, 213, 79, 70); }
)";

} // namespace

IconGrid::IconGrid(QWidget *parent)
    : QWidget(parent)
{
    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("Image_icon_background"));
    m_background->setAccessibleName(QStringLiteral("Tło katalogu ikon"));
    m_background->setFixedSize(333, 237);
    m_background->move(0, 0);
    setFixedSize(m_background->size());

    for (int k = 1; k <= Cells; ++k) {
        const int row = (k - 1) / Columns;
        // Cell 7 is row 1, column 1, which places it at x = 65, y = 8 + 57 = 65.
        const int column = (k - 1) % Columns;
        int x = 0;
        for (int c = 0; c < column; ++c)
            x += CellWidths[std::size_t(c)];
        auto *cell = new QToolButton(m_background);
        cell->setObjectName(QStringLiteral("Image%1").arg(k));
        cell->setGeometry(x, TopMargin + row * RowPitch, CellWidths[std::size_t(column)], CellHeight);
        cell->setIconSize(QSize(64, 40));
        cell->setFocusPolicy(Qt::StrongFocus);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setStyleSheet(QLatin1String(CellStyle));
        cell->installEventFilter(this);
        // The signal carries the cell number 1..20, not the icon; page() tells which page the cell
        // is on.
        connect(cell, &QToolButton::clicked, this, [this, k] { Q_EMIT cellClicked(k); });
        m_cells[std::size_t(k - 1)] = cell;
    }
}

void IconGrid::ShowIconPage(int page)
{
    m_page = page;
    // Reloaded on every call so that it follows the current pixel ratio.
    m_background->setPixmap(backgroundPixmap(devicePixelRatioF()));
    for (int k = 1; k <= Cells; ++k) {
        QToolButton *cell = this->cell(k);
        const int icon = IconCatalogue::iconNumber(page, k);
        cell->setToolTip(IconCatalogue::cellHint(page, k));
        // On page 6, cells 11..20 are hidden; they keep their earlier icon and names while hidden.
        cell->setVisible(icon != 0);
        if (icon == 0)
            continue;
        cell->setIcon(catalogueIcon(icon));
        const QString description = iconDescription(icon);
        cell->setAccessibleName(QStringLiteral("Ikona %1").arg(icon)
                                + (description.isEmpty() ? QString() : QStringLiteral(": ") + description));
        cell->setAccessibleDescription(IconCatalogue::cellHint(page, k));
    }
}

bool IconGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // The filter is installed only on the cells, so the search always finds one and k is
        // 1..20.
        const int k = int(std::find(m_cells.begin(), m_cells.end(), watched) - m_cells.begin()) + 1;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        // Arrow keys are consumed even when moveFocus refuses the move.
        case Qt::Key_Left: moveFocus(k, -1, 0); return true;
        case Qt::Key_Right: moveFocus(k, 1, 0); return true;
        case Qt::Key_Up: moveFocus(k, 0, -1); return true;
        case Qt::Key_Down: moveFocus(k, 0, 1); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IconGrid::moveFocus(int fromCell, int columnStep, int rowStep)
{
    // From cell 7, Down gives 12 and Up gives 2. Right from cell 5 gives 6, which the row check
    // below refuses.
    const int target = fromCell + columnStep + rowStep * Columns;
    // Hidden cells stop the move; for example, Down from cell 8 on page 6 would reach hidden cell
    // 13.
    if (target < 1 || target > Cells || !cell(target)->isVisibleTo(this))
        return;
    // Left and right stay within the row.
    if (rowStep == 0 && (target - 1) / Columns != (fromCell - 1) / Columns)
        return;
    cell(target)->setFocus(Qt::TabFocusReason);
}

#include "moc_icongrid.cpp"
