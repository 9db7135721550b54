/*
 * Builds the link-mode page, where two radio buttons choose between LAN and COM, and the COM tab
 * pages are shown only in COM mode. The radios write the mode into the program state. The page
 * listens for that state's change to show or hide the group and check the matching radio, so a
 * mode set elsewhere is shown here too.
 */
#include "linkmodepage.h"

#include "app/appcontext.h"
#include "manualcompage.h"

// Qt
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

LinkModePage::LinkModePage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    auto *modeGroup = new QGroupBox(QStringLiteral("  Wybór rodzaju komunikacji:  "), this);
    modeGroup->setObjectName(QStringLiteral("GroupBoxTrybKomunikacji"));
    m_lanRadio = new QRadioButton(QStringLiteral("komunikacja w lokalnej sieci IP (połączenie Ethernet)"), modeGroup);
    m_lanRadio->setObjectName(QStringLiteral("RadioButtonLan"));
    m_comRadio = new QRadioButton(
        QStringLiteral("komunikacja przez port COM z modułem KALMO S (moduł przekaźnikowy)"), modeGroup);
    m_comRadio->setObjectName(QStringLiteral("RadioButtonCom"));
    // Checked before any connection exists, so this default never reaches the program state;
    // applyLinkMode at the end then sets the radios from the state.
    m_comRadio->setChecked(true);
    auto *modeLayout = new QVBoxLayout(modeGroup);
    modeLayout->addWidget(m_lanRadio);
    modeLayout->addWidget(m_comRadio);

    m_comGroup = new QGroupBox(QStringLiteral(" Parametry połączenia dla portu COM:   "), this);
    m_comGroup->setObjectName(QStringLiteral("GroupBox80"));
    m_comPages = new QTabWidget(m_comGroup);
    m_comPages->setObjectName(QStringLiteral("PageControlCom"));
    auto *automatic = new QWidget;
    automatic->setObjectName(QStringLiteral("TabSheetAutoCom"));
    auto *manual = m_manualComPage = new ManualComPage(m_context);
    manual->setObjectName(QStringLiteral("TabSheetManualCom"));
    m_comPages->addTab(automatic, QStringLiteral("Automatyczne otwieranie portu COM"));
    m_comPages->addTab(manual, QStringLiteral("Ręczne wybieranie portu COM"));
    // The automatic page is gone from the program for good; the manual one does the work.
    m_comPages->setTabVisible(0, false);
    // Tab 0 is hidden, so the manual page at index 1 has to be made current explicitly.
    m_comPages->setCurrentIndex(1);
    auto *comLayout = new QVBoxLayout(m_comGroup);
    comLayout->addWidget(m_comPages);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(modeGroup);
    layout->addWidget(m_comGroup);
    layout->addStretch();

    // A radio's toggled fires on both buttons; only the one switched on chooses.
    connect(m_lanRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_context.state().setLinkMode(LinkMode::Lan);
    });
    connect(m_comRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_context.state().setLinkMode(LinkMode::Com);
    });
    connect(&m_context.state(), &ProgramState::linkModeChanged, this, &LinkModePage::applyLinkMode);
    // Brings the radios and the COM group in line with the mode the state already holds.
    applyLinkMode();
}

void LinkModePage::applyLinkMode()
{
    // Checking a radio that is already checked emits nothing; otherwise its toggled handler writes
    // the same mode back to the state.
    const bool com = m_context.state().linkMode() == LinkMode::Com;
    m_comGroup->setVisible(com);
    (com ? m_comRadio : m_lanRadio)->setChecked(true);
}

#include "moc_linkmodepage.cpp"
