/*
 * Builds the page that configures the panel buttons: a radio choice of which of ten buttons is
 * edited, the three panel-wide command grids, and a group for the chosen button with its press
 * text, icon description, icon chooser and icon-field states. The chosen button, the icon page and
 * the blink offset live in the shared ProgramState. The radios and page buttons only set that
 * state, and every send or icon write reads it at click time. The constructor runs every build
 * step first and only then sets the tab order, because that step reads the widget lists and
 * pointers the build steps fill.
 */
#include "buttonspage.h"

#include "app/appcontext.h"
#include "app/choicebutton.h"
#include "buttonspagetable.h"
#include "iconcatalogue.h"
#include "icongrid.h"
#include "panelkit.h"
#include "panelregistermap.h"
#include "paneltext.h"
#include "panelwidgets.h"
#include "textkeyfilter.h"

// Qt
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using PanelRegisterMap::Field;

namespace {

// Radios are numbered 1 to this count, and the number is the button index stored in the shared
// state.
constexpr int PanelButtons = 10;

// The maximum length the caller passes is also shown in the tooltip, so the field limits typing to
// what the register area holds.
QLineEdit *textField(const char *objectName, int maxLength, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setMaxLength(maxLength);
    edit->setToolTip(QStringLiteral("Maksymalnie %1 znaków.").arg(maxLength));
    return edit;
}

// The caption's buddy is the field it names, which links the two for focus and accessibility.
QLabel *buddyLabel(const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

ButtonsPage::ButtonsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_keyFilter(new TextKeyFilter(this))
    , m_kit(new PanelKit(context, this))
{
    // The icon-field states write to the button chosen at the moment.
    m_kit->setIndexSource([this] { return m_context.state().selectedButton(); });

    // Built left to right, so that the focus chain starts where the page is read.
    auto *left = new QVBoxLayout;
    // Building the button choice checks the first radio, so button 1 is already selected when the
    // grids and fields below are made.
    left->addWidget(buildButtonChoice());
    // These are the three panel-wide grids. Their command buttons are kept in m_commandButtons so
    // the tab order can place them right after the button radios.
    for (const PanelGrid &grid :
         {ButtonsPageTable::buttonCount(), ButtonsPageTable::buttonNumbering(), ButtonsPageTable::buttonBacklight()}) {
        left->addWidget(m_kit->buildGrid(grid, this));
        for (const PanelCommand &command : grid.commands)
            m_commandButtons.append(m_kit->control(command.objectName));
    }
    left->addStretch();

    // Column 0 holds the press text (row 0) and the description (row 1). The icon chooser spans
    // rows 0 to 2 of column 1, and the icon-field states run across both columns in row 3. Row 2
    // takes the stretch, so the text groups stay at the top beside the taller icon chooser.
    auto *selected = new QGroupBox(QStringLiteral("Konfiguracja wybranego przycisku:"), this);
    selected->setObjectName(QStringLiteral("GroupBoxWybranyPrzycisk"));
    auto *selectedLayout = new QGridLayout(selected);
    selectedLayout->addWidget(buildPressText(), 0, 0);
    selectedLayout->addWidget(buildIconDescription(), 1, 0);
    selectedLayout->addWidget(buildIcons(), 0, 1, 3, 1, Qt::AlignTop);
    selectedLayout->addWidget(buildIconField(), 3, 0, 1, 2);
    selectedLayout->setRowStretch(2, 1);

    // The left column keeps its natural width, and the selected-button group takes the extra width
    // (stretch 1).
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(left);
    layout->addWidget(selected, 1, Qt::AlignTop);

    // This must come after every build step, since it chains widgets from all the lists and field
    // pointers they fill.
    setTabOrderOfPage();

    // The grid shows icons 1..20 from the start.
    ShowIconPage(m_context.state().iconPage());
    // Visibility of the icon-field group follows each link change, and the call right after sets
    // it for the current mode.
    connect(&m_context.state(), &ProgramState::linkModeChanged, this, &ButtonsPage::applyLinkMode);
    applyLinkMode();
}

// The group shows no register text. Radios fill its grid five to a column starting at row 1, so
// button 7 lands in row 2, column 1.
QGroupBox *ButtonsPage::buildButtonChoice()
{
    QGroupBox *group = PanelWidgets::registerGroup("GroupBoxWyborPrzycisku",
                                                   QStringLiteral("Wybór przycisku do konfiguracji:"), QString(), this);
    auto *layout = qobject_cast<QGridLayout *>(group->layout());
    for (int k = 1; k <= PanelButtons; ++k) {
        auto *radio = new QRadioButton(QStringLiteral("Przycisk nr %1").arg(k), group);
        // Object names run RadioButton14 to RadioButton23 (13 + k).
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(13 + k));
        layout->addWidget(radio, 1 + (k - 1) % 5, (k - 1) / 5);
        // The choice is only the shared number: the fields keep their texts.
        connect(radio, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                m_context.state().setSelectedButton(k);
        });
        m_buttonRadios.append(radio);
    }
    // This emits toggled while the handler is already connected, so the shared selection becomes 1
    // as the page is built.
    m_buttonRadios.first()->setChecked(true);
    return group;
}

// Both lines use the per-line length of the press-text entry, and sendPressText writes them
// together to the chosen button's register.
QGroupBox *ButtonsPage::buildPressText()
{
    QGroupBox *group = PanelWidgets::registerGroup("GroupBoxNapisPoNacisnieciu",
                                                   QStringLiteral("Napis widoczny po nacisnięciu przycisku:"),
                                                   PanelRegisterMap::registerLabel(Field::PressText), this);
    auto *layout = qobject_cast<QGridLayout *>(group->layout());
    const int lineLength = PanelRegisterMap::entry(Field::PressText).lineLength();
    m_upperText = textField("Edit19", lineLength, QStringLiteral("Nacisnieto"), group);
    m_lowerText = textField("Edit20", lineLength, QStringLiteral("sensor 1"), group);
    m_sendPressText = new QPushButton(QStringLiteral("Prześlij"), group);
    m_sendPressText->setObjectName(QStringLiteral("Button17"));
    m_sendPressText->setAccessibleName(QStringLiteral("Prześlij napis"));
    layout->addWidget(buddyLabel(QStringLiteral("Napis górny:"), m_upperText, group), 1, 0);
    layout->addWidget(m_upperText, 1, 1);
    layout->addWidget(buddyLabel(QStringLiteral("Napis dolny;"), m_lowerText, group), 2, 0);
    layout->addWidget(m_lowerText, 2, 1);
    layout->addWidget(m_sendPressText, 3, 1, Qt::AlignRight);
    m_keyFilter->watch(m_upperText);
    m_keyFilter->watch(m_lowerText);
    connect(m_sendPressText, &QPushButton::clicked, this, &ButtonsPage::sendPressText);
    return group;
}

// Unlike the press text, the description uses the entry's whole width as one line.
QGroupBox *ButtonsPage::buildIconDescription()
{
    QGroupBox *group = PanelWidgets::registerGroup("GroupBoxOpisIkony",
                                                   QStringLiteral("Konfigurowanie opisów funkcji na ikonach:"),
                                                   PanelRegisterMap::registerLabel(Field::IconDescription), this);
    auto *layout = qobject_cast<QGridLayout *>(group->layout());
    m_description = textField("Edit21", PanelRegisterMap::entry(Field::IconDescription).width,
                              QStringLiteral("Opis funkcji"), group);
    m_sendDescription = new QPushButton(QStringLiteral("Prześlij"), group);
    m_sendDescription->setObjectName(QStringLiteral("Button37"));
    m_sendDescription->setAccessibleName(QStringLiteral("Prześlij opis ikony"));
    layout->addWidget(buddyLabel(QStringLiteral("Opis ikony:"), m_description, group), 1, 0);
    layout->addWidget(m_description, 1, 1);
    layout->addWidget(m_sendDescription, 2, 1, Qt::AlignRight);
    m_keyFilter->watch(m_description);
    connect(m_sendDescription, &QPushButton::clicked, this, &ButtonsPage::sendIconDescription);
    return group;
}

// The grid builder places the state buttons first, and they are then moved into their final cells.
QGroupBox *ButtonsPage::buildIconField()
{
    const PanelGrid states = ButtonsPageTable::iconFieldStates();
    m_iconFieldGroup = m_kit->buildGrid(states, this);
    auto *layout = qobject_cast<QGridLayout *>(m_iconFieldGroup->layout());

    // "Blocked" and the blinking choice in the first column, then each "off"
    // beside its "on".
    for (const PanelCommand &command : states.commands)
        m_stateButtons.append(m_kit->control(command.objectName));
    // Index 0 ("blocked") goes to row 1, column 0, and the rest fill columns 1 and 2 in pairs from
    // row 1. For example, index 1 goes to (1,1), 2 to (1,2), 3 to (2,1) and 6 to (3,2).
    for (int i = 0; i < m_stateButtons.size(); ++i) {
        layout->removeWidget(m_stateButtons[i]);
        layout->addWidget(m_stateButtons[i], i == 0 ? 1 : 1 + (i - 1) / 2, i == 0 ? 0 : 1 + (i - 1) % 2);
    }

    // The blink radios sit under "blocked" in column 0. The no-blink radio is checked before its
    // handler is connected, so building the page leaves the shared blink offset as it is.
    m_noBlink = new QRadioButton(QStringLiteral("brak mrugania"), m_iconFieldGroup);
    m_noBlink->setObjectName(QStringLiteral("RadioButtonBrakMrugania"));
    m_blink = new QRadioButton(QStringLiteral("przycisk mruga"), m_iconFieldGroup);
    m_blink->setObjectName(QStringLiteral("RadioButtonPrzyciskMruga"));
    m_noBlink->setChecked(true);
    layout->addWidget(m_noBlink, 2, 0);
    layout->addWidget(m_blink, 3, 0);
    connect(m_noBlink, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_context.state().setBlinkOffset(0);
    });
    connect(m_blink, &QRadioButton::toggled, this, [this](bool on) {
        // The state commands are marked PlusBlinkOffset, and this stored offset is what they add
        // to their codes.
        if (on)
            m_context.state().setBlinkOffset(PanelRegisterMap::BlinkOffsetBlinking);
    });
    return m_iconFieldGroup;
}

// Clicking a grid cell writes an icon to the chosen button. The page buttons below choose which
// set of icons the grid shows.
QGroupBox *ButtonsPage::buildIcons()
{
    QGroupBox *group = PanelWidgets::registerGroup("GroupBoxIkony", QStringLiteral("Konfiguracja ikon:"),
                                                   PanelRegisterMap::registerLabel(Field::ButtonIcon), this);
    auto *layout = qobject_cast<QGridLayout *>(group->layout());
    m_iconGrid = new IconGrid(group);
    layout->addWidget(m_iconGrid, 1, 0, Qt::AlignHCenter);
    connect(m_iconGrid, &IconGrid::cellClicked, this, &ButtonsPage::writeIcon);

    // Two rows of three: six captions side by side do not fit under the grid.
    auto *pages = new QGridLayout;
    pages->setSpacing(3);
    // Page buttons fill rows of three, so page 4 goes to row 1, column 0. Their object names start
    // at BitBtn26.
    for (int page = 1; page <= IconCatalogue::PageCount; ++page) {
        auto *button = new QToolButton(group);
        button->setText(IconCatalogue::pageCaption(page));
        button->setObjectName(QStringLiteral("BitBtn%1").arg(25 + page));
        button->setAccessibleName(QStringLiteral("Ikony %1").arg(IconCatalogue::pageCaption(page)));
        button->setCheckable(true);
        // Being auto-exclusive keeps at most one page button checked, and ShowIconPage also sets
        // every check itself.
        button->setAutoExclusive(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        pages->addWidget(button, (page - 1) / 3, (page - 1) % 3);
        ChoiceButton::onChosen(button, this, [this, page] { ShowIconPage(page); });
        m_pageButtons.append(button);
    }
    layout->addLayout(pages, 2, 0);
    auto *hint = new QLabel(QStringLiteral("Kliknij ikonę, aby przypisać ją wybranemu przyciskowi."), group);
    hint->setObjectName(QStringLiteral("LabelIkonyPodpowiedz"));
    // The hint is disabled only so it is drawn greyed.
    hint->setEnabled(false);
    layout->addWidget(hint, 3, 0, Qt::AlignHCenter);
    return group;
}

// The page is stored in the shared state first, because writeIcon maps a clicked cell through that
// page. The grid is then refilled, and only the matching page button is made bold and checked. The
// loop covers the buttons actually built, counted from 1.
void ButtonsPage::ShowIconPage(int page)
{
    m_context.state().setIconPage(page);
    m_iconGrid->ShowIconPage(page);
    for (int p = 1; p <= m_pageButtons.size(); ++p) {
        QToolButton *button = m_pageButtons[p - 1];
        QFont font = button->font();
        font.setBold(p == page);
        button->setFont(font);
        button->setChecked(p == page);
    }
}

void ButtonsPage::sendPressText()
{
    // The target register comes from the button chosen at the moment Send is clicked, not when the
    // text was typed.
    const int button = m_context.state().selectedButton();
    // Sent once: the TCP link never confirms, and the panel takes texts as they come.
    SkipConfirmationScope skip(m_context.writer());
    // skip lives until the function returns, so both lines are written under it. Each line is cut
    // to the entry's line length.
    PanelText::WriteTwoLineText(m_context.writer(), PanelRegisterMap::registerOf(Field::PressText, button),
                                m_upperText->text(), m_lowerText->text(),
                                PanelRegisterMap::entry(Field::PressText).lineLength());
}

// This works like the press text but writes one text across the description's full width, also
// under a SkipConfirmationScope.
void ButtonsPage::sendIconDescription()
{
    const int button = m_context.state().selectedButton();
    SkipConfirmationScope skip(m_context.writer());
    PanelText::WriteTextRegisters(m_context.writer(), m_description->text(),
                                  PanelRegisterMap::entry(Field::IconDescription).width,
                                  PanelRegisterMap::registerOf(Field::IconDescription, button));
}

void ButtonsPage::writeIcon(int cell)
{
    const ProgramState &state = m_context.state();
    // The cell is mapped through the current page, and an icon number of 0 writes nothing.
    const int icon = IconCatalogue::iconNumber(state.iconPage(), cell);
    if (icon == 0)
        return;
    // One register write to the chosen button's icon register, made outside any
    // SkipConfirmationScope.
    m_context.writer().WriteRegister(PanelRegisterMap::registerOf(Field::ButtonIcon, state.selectedButton()),
                                     quint16(icon));
}

void ButtonsPage::applyLinkMode()
{
    // Icon-field states are offered only on a LAN link.
    m_iconFieldGroup->setVisible(m_context.state().linkMode() == LinkMode::Lan);
}

// The order follows how the page reads: button radios, panel-wide commands, text fields with their
// send buttons, icon-field states, blink radios, icon cells, then page buttons.
void ButtonsPage::setTabOrderOfPage()
{
    QList<QWidget *> order;
    for (QRadioButton *radio : std::as_const(m_buttonRadios))
        order.append(radio);
    for (QAbstractButton *button : std::as_const(m_commandButtons))
        order.append(button);
    order << m_upperText << m_lowerText << m_sendPressText << m_description << m_sendDescription;
    for (QAbstractButton *button : std::as_const(m_stateButtons))
        order.append(button);
    order << m_noBlink << m_blink;
    // Cells are numbered from 1 to IconGrid::Cells.
    for (int k = 1; k <= IconGrid::Cells; ++k)
        order.append(m_iconGrid->cell(k));
    for (QToolButton *button : std::as_const(m_pageButtons))
        order.append(button);
    // Each widget is linked to the next, so the chain runs in the list's order.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

#include "moc_buttonspage.cpp"
