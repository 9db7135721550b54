#pragma once

// Qt
#include <QWidget>
// std
#include <array>

class AppContext;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollBar;

// The page "Ikony": picks the icon number of the five icon fields A..E of an
// LCD display directly. A..D share one scroll bar whose '<' and '>' step the
// field last clicked (IconFieldTarget); E has its own.
class IconsPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Fields = 5; // A..D and E

    explicit IconsPage(AppContext &context, QWidget *parent = nullptr);

    int IconFieldTarget() const { return m_target; }
    QPushButton *field(int f) const { return m_fields.at(std::size_t(f - 1)); }
    QScrollBar *fieldsScrollBar() const { return m_fieldsBar; }
    QScrollBar *fieldEScrollBar() const { return m_fieldEBar; }

private:
    QWidget *buildDisplay();
    struct ScrollRow
    {
        const char *barName;
        const char *labelName;
        const char *previousName;
        const char *nextName;
        int maximum;
        int start;
        QString caption;
    };
    // Adds the caption, '<', scroll bar, '>' and position label at row and row + 1.
    void buildScrollRow(QGridLayout *layout, int row, const ScrollRow &entry, QScrollBar *&bar, QLabel *&label,
                        QPushButton *&previous, QPushButton *&next);
    void fieldClicked(int f);
    void stepFields(int step);
    void stepFieldE(int step);
    void writeField(int f, int value);
    void markTarget();

    AppContext &m_context;
    std::array<QPushButton *, Fields> m_fields{};
    QScrollBar *m_fieldsBar = nullptr;
    QScrollBar *m_fieldEBar = nullptr;
    QLabel *m_fieldsLabel = nullptr;
    QLabel *m_fieldELabel = nullptr;
    int m_target = 1;
};
