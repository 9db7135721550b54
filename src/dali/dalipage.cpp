/*
 * Builds the DALI page as a tab widget. The first tab holds the record column (list, record
 * commands, upload button and verify checkbox) beside the record editor. Two further tabs for
 * direct control and device setup stay hidden until the program state reports that panels were
 * revealed. A record selected in the list is loaded into the editor, and the input row chosen in
 * the editor becomes the program state's selected button. The upload button starts the context's
 * upload, and the checkbox writes the verify-after-upload flag.
 */
#include "dalipage.h"

#include "app/appcontext.h"
#include "dalidevicesetuppage.h"
#include "dalidirectcontrolpage.h"
#include "dalirecordcommands.h"
#include "dalirecordeditor.h"
#include "dalirecordlist.h"
#include "daliupload.h"

// Qt
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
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
    auto *recordsLayout = new QHBoxLayout(records);
    // buildRecordColumn also creates m_editor, so it must run before the editor is added and
    // connected.
    recordsLayout->addWidget(buildRecordColumn(), 1);
    // Placed after the record column, so the focus moves from the list and its
    // commands into the editor's steps.
    recordsLayout->addWidget(m_editor, 0);
    // The editor is itself the tab widget of steps, so editorSteps() and editor() give the same
    // object.
    m_editorSteps = m_editor;
    connectEditor();

    auto *direct = new DaliDirectControlPage;
    direct->setObjectName(QStringLiteral("TabSheetSterowanieDali"));
    auto *setup = new DaliDeviceSetupPage;
    setup->setObjectName(QStringLiteral("TabSheetKonfiguracjaDali"));

    // The captions are padded with spaces to give the tabs their width.
    m_subPages->addTab(records, QStringLiteral("              Programowanie rekordów sterujących             "));
    m_subPages->addTab(direct,
                       QStringLiteral("                         Bezpośrednie sterowanie urządzeniami DALI                       "));
    m_subPages->addTab(setup, QStringLiteral("                         Konfiguracja urządzeń DALI                       "));
    // The tab indices follow the order of the addTab calls above: records 0, direct control 1,
    // device setup 2.
    m_subPages->setCurrentIndex(Records);
    m_editorSteps->setCurrentIndex(0);
    m_subPages->setTabVisible(DirectControl, false);
    m_subPages->setTabVisible(DeviceSetup, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_subPages);

    // The handler ignores the signal's arguments and shows both tabs. Nothing in this page hides
    // them again.
    connect(&m_context.state(), &ProgramState::panelsRevealedChanged, this, [this] {
        m_subPages->setTabVisible(DirectControl, true);
        m_subPages->setTabVisible(DeviceSetup, true);
    });
}

QWidget *DaliPage::buildRecordColumn()
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("PanelRekordy"));
    m_recordColumn = new QVBoxLayout(column);
    m_recordColumn->setContentsMargins(0, 0, 0, 0);

    auto *heading = new QLabel(QStringLiteral("Lista zaprogramowanych rekordów"), column);
    heading->setObjectName(QStringLiteral("LabelListaRekordow"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The list, the editor and the commands all work on the same record table from the context.
    m_recordList = new DaliRecordList(m_context.daliRecords(), column);
    heading->setBuddy(m_recordList);
    // The editor joins the page beside this column; the commands under the list use it.
    m_editor = new DaliRecordEditor(m_context.daliRecords());
    // The commands keep a reference to the editor, so the editor must exist before them.
    m_recordCommands = new DaliRecordCommands(m_context.daliRecords(), *m_editor, column);

    m_uploadButton = new QPushButton(QStringLiteral("Prześlij rekordy do urządzenia ..."), column);
    m_uploadButton->setObjectName(QStringLiteral("BitBtn100"));
    m_uploadButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    connect(m_uploadButton, &QPushButton::clicked, this, &DaliPage::uploadRecords);
    m_verifyAfterUpload = new QCheckBox(QStringLiteral("Sprawdź rekordy w urządzeniu po przesłaniu"), column);
    m_verifyAfterUpload->setObjectName(QStringLiteral("CheckBoxWeryfikacja"));
    // The checkbox starts from the state's flag. Its toggles are written back through the
    // connection below.
    m_verifyAfterUpload->setChecked(m_context.state().verifyAfterUpload());
    m_verifyAfterUpload->setToolTip(
        QStringLiteral("Po przesłaniu program odczytuje rekordy z urządzenia i porównuje je z listą."));
    connect(m_verifyAfterUpload, &QCheckBox::toggled, &m_context.state(), &ProgramState::setVerifyAfterUpload);

    m_recordColumn->addWidget(heading);
    m_recordColumn->addWidget(m_recordList, 1);
    m_recordColumn->addWidget(m_recordCommands);
    m_recordColumn->addWidget(m_uploadButton);
    m_recordColumn->addWidget(m_verifyAfterUpload);
    return column;
}

void DaliPage::connectEditor()
{
    // Each selection in the list loads that record number into the editor.
    connect(m_recordList, &DaliRecordList::recordSelected, m_editor, &DaliRecordEditor::LoadEditor);
    // An input chosen in the editor is also the panel button the buttons page writes to.
    connect(m_editor, &DaliRecordEditor::inputRowChosen, &m_context.state(), &ProgramState::setSelectedButton);
}

void DaliPage::uploadRecords()
{
    m_context.daliUpload().start();
}

#include "moc_dalipage.cpp"
