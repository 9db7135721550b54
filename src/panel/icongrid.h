#pragma once

// Qt
#include <QWidget>
// std
#include <array>

class QLabel;
class QToolButton;

// The icon picker: 20 picture cells Image1..Image20 in four rows of five on the
// background Image_icon_background. It shows one catalogue page at a time and
// reports which cell was chosen; the arrow keys move between the cells.
class IconGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Cells = 20;

    explicit IconGrid(QWidget *parent = nullptr);

    void ShowIconPage(int page);
    int page() const { return m_page; }
    QToolButton *cell(int k) const { return m_cells.at(std::size_t(k - 1)); }
    QLabel *background() const { return m_background; }

Q_SIGNALS:
    void cellClicked(int cell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveFocus(int fromCell, int columnStep, int rowStep);

    QLabel *m_background = nullptr;
    std::array<QToolButton *, Cells> m_cells{};
    int m_page = 0;
};
