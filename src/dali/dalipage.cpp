#include "dalipage.h"

#include "app/appcontext.h"

// Qt
#include <QTabWidget>
#include <QVBoxLayout>

DaliPage::DaliPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    m_subPages = new QTabWidget(this);
    m_subPages->setObjectName(QStringLiteral("PageControlDali"));

    auto *records = new QWidget;
    records->setObjectName(QStringLiteral("TabSheetRekordy"));
    m_editorSteps = new QTabWidget(records);
    m_editorSteps->setObjectName(QStringLiteral("PageControlEdytor"));
    const QStringList steps{QStringLiteral("1: Przycisk/Wejście"), QStringLiteral("2: Konwertery DALI"),
                            QStringLiteral("3: Sposób sterowania")};
    for (const QString &step : steps)
        m_editorSteps->addTab(new QWidget, step);
    auto *recordsLayout = new QVBoxLayout(records);
    recordsLayout->addWidget(m_editorSteps);

    auto *direct = new QWidget;
    direct->setObjectName(QStringLiteral("TabSheetSterowanieDali"));
    auto *setup = new QWidget;
    setup->setObjectName(QStringLiteral("TabSheetKonfiguracjaDali"));

    // The captions are padded with spaces to give the tabs their width.
    m_subPages->addTab(records, QStringLiteral("              Programowanie rekordów sterujących             "));
    m_subPages->addTab(direct,
                       QStringLiteral("                         Bezpośrednie sterowanie urządzeniami DALI                       "));
    m_subPages->addTab(setup, QStringLiteral("                         Konfiguracja urządzeń DALI                       "));
    m_subPages->setCurrentIndex(Records);
    m_editorSteps->setCurrentIndex(0);
    m_subPages->setTabVisible(DirectControl, false);
    m_subPages->setTabVisible(DeviceSetup, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_subPages);

    connect(&m_context.state(), &ProgramState::panelsRevealedChanged, this, [this] {
        m_subPages->setTabVisible(DirectControl, true);
        m_subPages->setTabVisible(DeviceSetup, true);
    });
}
