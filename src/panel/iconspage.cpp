/*
 * Builds the icons page: a display of five field buttons A..E and two scroll rows, one shared by
 * A..D and one for E. Clicking a field writes the current bar value to that field's register and
 * shows the number on the button. Clicking A..D also makes that field the target that the shared
 * row's '<' and '>' step and write. Dragging a bar only updates its position label, so nothing is
 * written until a field is clicked or a step button is pressed. Every write goes through the
 * context's register writer.
 */
#include "iconspage.h"

#include "app/appcontext.h"
#include "app/choicebutton.h"
#include "panelregistermap.h"
#include "panelwidgets.h"

// Qt
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

using PanelRegisterMap::Field;

namespace {

// Index of field E; indices 1..4 are A..D.
constexpr int FieldE = 5;
// setValue in buildScrollRow runs before valueChanged is connected, so both position labels show
// this text until the bar first changes or a step is made.
const QString StartCaption = QStringLiteral("Wybierz numer ikony i kliknij w pole...");

QString iconCaption(int position)
{
    return QStringLiteral("Ikona nr %1").arg(position);
}

const char *const FieldStyle = R"(
QPushButton { background: rgb(255, 255, 0); color: black; border: 1px solid #808000; border-radius: 3px;
              font-weight: bold; min-height: 44px; }
QPushButton:hover { border-color: #303000; }
QPushButton:focus { border: 2px solid #1565c0; }
QPushButton[target="true"] { border: 3px solid #303000; }
)";

} // namespace

IconsPage::IconsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    // The label covers the registers from field 1 of DisplayIconField through DisplayIconFieldE.
    const QString label = PanelRegisterMap::registerLabel(PanelRegisterMap::registerOf(Field::DisplayIconField, 1),
                                                          PanelRegisterMap::registerOf(Field::DisplayIconFieldE));
    QGroupBox *group = PanelWidgets::registerGroup("GroupBoxIkonyLcd",
                                                   QStringLiteral("Sterowanie ikonami na wyświetlaczu LCD:"), label, this);
    auto *layout = qobject_cast<QGridLayout *>(group->layout());
    layout->addWidget(buildDisplay(), 1, 0);

    const PanelRegisterMap::Entry &fields = PanelRegisterMap::entry(Field::DisplayIconField);
    const PanelRegisterMap::Entry &fieldE = PanelRegisterMap::entry(Field::DisplayIconFieldE);
    QPushButton *previous = nullptr;
    QPushButton *next = nullptr;
    auto *scrolls = new QGridLayout;
    scrolls->setColumnStretch(2, 1);
    // The A..D bar runs from 0 to the field's maximum and starts at 0; the E bar below starts at
    // 1. previous and next are reused for both rows, so each row's buttons are connected before
    // the next call overwrites them.
    buildScrollRow(scrolls, 0,
                   {"ScrollBarPolaAD", "LabelPolaAD", "Button15", "Button16", fields.maximum, 0,
                    QStringLiteral("Pola A ... D:")},
                   m_fieldsBar, m_fieldsLabel, previous, next);
    connect(m_fieldsBar, &QScrollBar::valueChanged, this,
            [this](int position) { m_fieldsLabel->setText(iconCaption(position)); });
    connect(previous, &QPushButton::clicked, this, [this] { stepFields(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepFields(1); });

    // This row starts at 2, because the A..D row uses rows 0 and 1 for its controls and label.
    buildScrollRow(scrolls, 2,
                   {"ScrollBarPoleE", "LabelPoleE", "Button13", "Button14", fieldE.maximum, 1,
                    QStringLiteral("Pole E:")},
                   m_fieldEBar, m_fieldELabel, previous, next);
    connect(m_fieldEBar, &QScrollBar::valueChanged, this,
            [this](int position) { m_fieldELabel->setText(iconCaption(position)); });
    connect(previous, &QPushButton::clicked, this, [this] { stepFieldE(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepFieldE(1); });
    layout->addLayout(scrolls, 2, 0);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->addWidget(group);
    page->addStretch();
    // m_target starts at 1, so field A wears the target frame from the start.
    markTarget();
}

QWidget *IconsPage::buildDisplay()
{
    auto *display = new QGroupBox(QStringLiteral("Wyświetlacz:"), this);
    display->setObjectName(QStringLiteral("GroupBoxWyswietlacz"));
    auto *layout = new QGridLayout(display);
    layout->setSpacing(8);
    const QString names = QStringLiteral("ABCDE");
    for (int f = 1; f <= Fields; ++f) {
        auto *field = new QPushButton(names.at(f - 1), display);
        // The object names are Panel230..Panel234 for A..E.
        field->setObjectName(QStringLiteral("Panel%1").arg(229 + f));
        field->setAccessibleName(QStringLiteral("Pole %1").arg(names.at(f - 1)));
        field->setStyleSheet(QLatin1String(FieldStyle));
        field->setMinimumWidth(90);
        // A..D side by side as on the display, E the wide field under them.
        if (f < FieldE)
            layout->addWidget(field, 0, f - 1);
        else
            layout->addWidget(field, 1, 0, 1, 4);
        if (f < FieldE) {
            // A..D: the one that '<' and '>' step is the checked one, so a screen reader hears which.
            field->setCheckable(true);
            // E is not checkable, so the exclusive group holds only A..D. A starts checked because
            // m_target is 1.
            field->setAutoExclusive(true);
            field->setChecked(f == m_target);
            // A..D report through ChoiceButton::onChosen and E through a plain clicked connection;
            // both end in fieldClicked.
            ChoiceButton::onChosen(field, this, [this, f] { fieldClicked(f); });
        } else {
            connect(field, &QPushButton::clicked, this, [this, f] { fieldClicked(f); });
        }
        m_fields[std::size_t(f - 1)] = field;
    }
    return display;
}

void IconsPage::buildScrollRow(QGridLayout *layout, int row, const ScrollRow &entry, QScrollBar *&bar, QLabel *&label,
                               QPushButton *&previous, QPushButton *&next)
{
    bar = new QScrollBar(Qt::Horizontal, this);
    bar->setFocusPolicy(Qt::StrongFocus); // set by the arrow keys once Tab reaches it
    bar->setObjectName(QLatin1String(entry.barName));
    bar->setRange(0, entry.maximum);
    bar->setValue(entry.start);
    bar->setPageStep(10);
    bar->setAccessibleName(entry.caption);
    bar->setMinimumWidth(300);
    label = new QLabel(StartCaption, this);
    label->setObjectName(QLatin1String(entry.labelName));
    auto *title = new QLabel(entry.caption, this);
    title->setBuddy(bar);
    previous = new QPushButton(QStringLiteral("<"), this);
    previous->setObjectName(QLatin1String(entry.previousName));
    previous->setAccessibleName(entry.caption + QStringLiteral(" poprzednia ikona"));
    previous->setFixedWidth(32);
    next = new QPushButton(QStringLiteral(">"), this);
    next->setObjectName(QLatin1String(entry.nextName));
    next->setAccessibleName(entry.caption + QStringLiteral(" następna ikona"));
    next->setFixedWidth(32);
    layout->addWidget(title, row, 0);
    layout->addWidget(previous, row, 1);
    layout->addWidget(bar, row, 2);
    layout->addWidget(next, row, 3);
    // The position label sits under the bar, in column 2 of row + 1.
    layout->addWidget(label, row + 1, 2);
}

void IconsPage::fieldClicked(int f)
{
    // Clicking E writes the E bar's value and leaves the A..D target alone. Clicking A..D writes
    // the shared bar's value and makes that field the target.
    if (f == FieldE) {
        writeField(FieldE, m_fieldEBar->value());
        return;
    }
    writeField(f, m_fieldsBar->value());
    m_target = f;
    markTarget();
}

void IconsPage::stepFields(int step)
{
    // The scroll bar keeps the position within its range.
    m_fieldsBar->setValue(m_fieldsBar->value() + step);
    // At a limit the value does not change and valueChanged does not fire, so the label is set
    // here. The value is still written; for example, '<' at 0 writes 0 again.
    m_fieldsLabel->setText(iconCaption(m_fieldsBar->value()));
    // Goes to m_target, the field among A..D that was clicked last.
    writeField(m_target, m_fieldsBar->value());
}

void IconsPage::stepFieldE(int step)
{
    m_fieldEBar->setValue(m_fieldEBar->value() + step);
    m_fieldELabel->setText(iconCaption(m_fieldEBar->value()));
    writeField(FieldE, m_fieldEBar->value());
}

void IconsPage::writeField(int f, int value)
{
    field(f)->setText(QString::number(value));
    // A..D pick their register by index from DisplayIconField, while E has a field of its own. The
    // value is narrowed to 16 bits.
    const quint16 reg = f == FieldE ? PanelRegisterMap::registerOf(Field::DisplayIconFieldE)
                                    : PanelRegisterMap::registerOf(Field::DisplayIconField, f);
    m_context.writer().WriteRegister(reg, quint16(value));
}

void IconsPage::markTarget()
{
    // The field that '<' and '>' step wears a heavier frame.
    for (int f = 1; f < FieldE; ++f) {
        QPushButton *button = field(f);
        // The property feeds the style sheet's [target="true"] rule. Unpolish and polish make the
        // style read it again, because Qt does not re-evaluate property selectors on its own.
        button->setProperty("target", f == m_target);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

#include "moc_iconspage.cpp"
