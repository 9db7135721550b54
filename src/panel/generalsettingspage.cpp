/*
 * Builds the general settings page in three columns from the settings and header tables. Every
 * control is made through one PanelKit and one shared key filter. Values typed in spin boxes reach
 * commands through a choice source registered with the kit. The kit's choiceMade signal drives the
 * description controls. Visibility follows the shared ProgramState: the colour scheme appears only
 * on a LAN link, and one bottom-header choice appears only while the panels are revealed.
 */
#include "generalsettingspage.h"

#include "app/appcontext.h"
#include "clampingspinbox.h"
#include "headergroup.h"
#include "panelkit.h"
#include "settingspagetables.h"
#include "settingwidgets.h"
#include "textkeyfilter.h"

// Qt
#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using PanelRegisterMap::Field;
namespace Tables = SettingsPageTables;

namespace {

// A column has no margins of its own, so only the page's outer margin and spacing show.
QVBoxLayout *column(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

} // namespace

GeneralSettingsPage::GeneralSettingsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_kit(new PanelKit(context, this))
    , m_keyFilter(new TextKeyFilter(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    // The first two columns keep their natural width, and the third takes what remains. All three
    // align to the top.
    layout->addWidget(buildFirstColumn(), 0, Qt::AlignTop);
    layout->addWidget(buildSecondColumn(), 0, Qt::AlignTop);
    layout->addWidget(buildThirdColumn(), 1, Qt::AlignTop);

    // Only a description-mode choice is handled here. It relabels that grid's save button and
    // shows or hides the time group.
    connect(m_kit, &PanelKit::choiceMade, this, [this](Field field, int value) {
        if (field == Field::DescriptionMode)
            descriptionChosen(value);
    });
    connect(&m_context.state(), &ProgramState::linkModeChanged, this, &GeneralSettingsPage::applyLinkMode);
    connect(&m_context.state(), &ProgramState::panelsRevealedChanged, this, &GeneralSettingsPage::applyReveal);
    // Both visibilities are set once now, so the page matches the state before any change signal
    // arrives.
    applyLinkMode();
    applyReveal();
}

QWidget *GeneralSettingsPage::buildFirstColumn()
{
    auto *widget = new QWidget(this);
    QVBoxLayout *layout = column(widget);
    layout->addWidget(m_kit->buildGrid(Tables::restart(), widget));
    layout->addWidget(m_kit->buildGrid(Tables::indicationMode(), widget));
    m_colourGroup = m_kit->buildGrid(Tables::colourScheme(), widget);
    // Never shown: the panels have no purple scheme yet.
    m_kit->control(QLatin1String(Tables::HiddenColourScheme))->hide();
    layout->addWidget(m_colourGroup);
    layout->addWidget(buildScreenSaver(widget));
    layout->addWidget(SettingWidgets::scrollGroup(*m_kit, Tables::saverBrightness(), widget));
    layout->addStretch();
    return widget;
}

QWidget *GeneralSettingsPage::buildSecondColumn()
{
    auto *widget = new QWidget(this);
    QVBoxLayout *layout = column(widget);
    // The top header puts its edit beside the choice and the bottom one puts it below. Both share
    // this page's kit and key filter.
    m_topHeader = new HeaderGroup(m_context, *m_kit, HeaderTables::top(), *m_keyFilter,
                                  HeaderGroup::EditPlacement::BesideChoice, widget);
    layout->addWidget(m_topHeader->group());
    layout->addWidget(buildDescription(widget));
    layout->addStretch();
    return widget;
}

QWidget *GeneralSettingsPage::buildThirdColumn()
{
    auto *widget = new QWidget(this);
    QVBoxLayout *layout = column(widget);
    m_bottomHeader = new HeaderGroup(m_context, *m_kit, HeaderTables::bottom(), *m_keyFilter,
                                     HeaderGroup::EditPlacement::BelowChoice, widget);
    // The radio is looked up by the object name the bottom header gives it,
    // RadioButtonNaglowekDolny followed by RevealedContent, and is shown or hidden by applyReveal.
    m_revealedContent = m_kit->control(QStringLiteral("RadioButtonNaglowekDolny%1").arg(HeaderTables::RevealedContent));
    layout->addWidget(m_bottomHeader->group());
    layout->addWidget(SettingWidgets::scrollGroup(*m_kit, Tables::temperatureOffset(), widget));
    layout->addStretch();
    return widget;
}

QGroupBox *GeneralSettingsPage::buildScreenSaver(QWidget *parent)
{
    // insertRow makes room at row 1 of the built grid for a row holding the delay caption, the
    // spin box and the unit "minut".
    QGroupBox *group = m_kit->buildGrid(Tables::screenSaver(), parent);
    auto *layout = qobject_cast<QGridLayout *>(group->layout());
    SettingWidgets::insertRow(layout, 1);
    QLabel *caption = nullptr;
    m_saverDelay = SettingWidgets::spinBox(Tables::screenSaverDelay(), group, &caption);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(caption);
    row->addWidget(m_saverDelay);
    auto *unit = new QLabel(QStringLiteral("minut"), group);
    unit->setObjectName(QStringLiteral("LabelMinut"));
    row->addWidget(unit);
    row->addStretch();
    layout->addLayout(row, 1, 0);
    // The spin box comes before the buttons that use it.
    QList<QWidget *> order{m_saverDelay};
    for (const PanelCommand &command : Tables::screenSaver().commands)
        order.append(m_kit->control(command.objectName));
    // Each widget is linked to the next, so focus goes from the spin box through the screen-saver
    // buttons in table order.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The screen-saver value is the delay box's value, taken through takeValues. When that yields
    // nothing, the source gives no value.
    m_kit->setChoiceSource(Field::ScreenSaver, [this]() -> std::optional<int> {
        const std::optional<QList<int>> values = SettingWidgets::takeValues({m_saverDelay});
        if (!values)
            return std::nullopt;
        return values->first();
    });
    return group;
}

QGroupBox *GeneralSettingsPage::buildDescription(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("Parametry wyświetlania opisów po nacisnięciu:"), parent);
    group->setObjectName(QStringLiteral("GroupBoxParametryOpisow"));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 6, 6, 6);
    QGroupBox *mode = m_kit->buildGrid(Tables::descriptionMode(), group);
    mode->setAccessibleName(mode->title());
    // The save button is the mode grid's last command, and descriptionChosen rewrites its caption.
    m_descriptionSave = m_kit->control(Tables::descriptionMode().commands.last().objectName);
    layout->addWidget(mode);
    m_descriptionTime = SettingWidgets::scrollGroup(*m_kit, Tables::descriptionTime(), group);
    m_descriptionTime->setAccessibleName(m_descriptionTime->title());
    layout->addWidget(m_descriptionTime);
    return group;
}

int GeneralSettingsPage::DescriptionMode() const
{
    // The mode the kit last recorded, or 0 when no choice has been made yet.
    return m_kit->chosen(Field::DescriptionMode).value_or(0);
}

void GeneralSettingsPage::descriptionChosen(int mode)
{
    // The caption shows the mode plus one, so mode 0 reads "Zapisz (1)". The time group is hidden
    // only for mode 0.
    m_descriptionSave->setText(QStringLiteral("Zapisz (%1)").arg(mode + 1));
    m_descriptionTime->setVisible(mode != 0);
}

void GeneralSettingsPage::applyLinkMode()
{
    // The colour-scheme group is offered only on a LAN link.
    m_colourGroup->setVisible(m_context.state().linkMode() == LinkMode::Lan);
}

void GeneralSettingsPage::applyReveal()
{
    // The revealed-content choice is shown only while the shared state says the panels are
    // revealed.
    m_revealedContent->setVisible(m_context.state().panelsRevealed());
}

#include "moc_generalsettingspage.cpp"
