/*
 * Provides a three-tab editor for one DALI record: the input step, the converter modules, and the
 * control mode with its function. state() gathers every widget's choice into a DaliEditorState.
 * StoreEditor checks that state with storeCheck and writes recordFrom of it into the table.
 * LoadEditor goes the other way: it turns a stored record into a DaliEditorLoad and sets the
 * widgets in an order that lets each change's reactions run. The input step's inputRowChosen is
 * forwarded as the editor's own signal, and recordLoaded reports each record number loaded.
 */
#include "dalirecordeditor.h"

#include "app/messages.h"
#include "dalichoicewidgets.h"
#include "dalicontrolgroups.h"
#include "dalieditortables.h"
#include "daliinputstep.h"
#include "dalirecordtable.h"

// Qt
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace DaliEditorTables;

DaliRecordEditor::DaliRecordEditor(DaliRecordTable &records, QWidget *parent)
    : QTabWidget(parent)
    , m_records(records)
{
    setObjectName(QStringLiteral("PageControlEdytor"));
    // Created without a parent; addTab reparents it to the tab widget.
    m_inputStep = new DaliInputStep;
    m_inputStep->setObjectName(QStringLiteral("TabSheetPrzyciskWejscie"));
    addTab(m_inputStep, QStringLiteral("1: Przycisk/Wejście"));
    addTab(buildConvertersStep(), QStringLiteral("2: Konwertery DALI"));
    addTab(buildControlStep(), QStringLiteral("3: Sposób sterowania"));
    setCurrentIndex(InputStep);
    // Signal-to-signal connection: every row the input step reports is re-emitted unchanged.
    connect(m_inputStep, &DaliInputStep::inputRowChosen, this, &DaliRecordEditor::inputRowChosen);
}

QWidget *DaliRecordEditor::buildConvertersStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("TabSheetKonwertery"));
    m_convertersHeading = DaliChoiceWidgets::heading("Label78", QStringLiteral("Wybór adresu konwertera który ma wykonać funkcję"),
                                                     step);
    QGroupBox *modules = DaliChoiceWidgets::moduleGroup("GroupBoxModulyDali", editorModules(), m_modules, step);
    auto *layout = new QVBoxLayout(step);
    layout->addWidget(m_convertersHeading);
    layout->addWidget(modules);
    layout->addStretch();
    return step;
}

QWidget *DaliRecordEditor::buildControlStep()
{
    auto *step = new QWidget;
    step->setObjectName(QStringLiteral("TabSheetSposobSterowania"));
    m_controlHeading = DaliChoiceWidgets::heading("Label79", QStringLiteral("Szczegóły funkcji sterującej oświetleniem"),
                                                  step);
    m_controls = new DaliControlGroups(DaliControlGroups::editorForm(), step);
    auto *layout = new QVBoxLayout(step);
    layout->addWidget(m_controlHeading);
    layout->addWidget(m_controls->modeGroup());
    layout->addWidget(m_controls->functionGroup());
    layout->addStretch();
    return step;
}

DaliEditorState DaliRecordEditor::state() const
{
    DaliEditorState editor;
    // The input tag is 0 when no input is chosen, and the bus below is -1 when none is checked.
    editor.inputTag = m_inputStep->inputTag();
    editor.sequential = m_inputStep->sequential();
    editor.bus = m_inputStep->bus();
    editor.delay = m_inputStep->delay();
    editor.converterMask = DaliChoiceWidgets::moduleMask(m_modules);
    editor.controlMode = m_controls->mode();
    editor.targetIndex = m_controls->targetIndex();
    editor.functionKind = m_controls->functionKind();
    editor.brightness = m_controls->brightness();
    editor.fadeIndex = m_controls->fadeIndex();
    editor.functionItem = m_controls->functionItem();
    editor.secondIndex = m_controls->secondIndex();
    return editor;
}

void DaliRecordEditor::LoadEditor(int n)
{
    // A number outside the table is ignored: headings stay, no widget changes and recordLoaded is
    // not emitted.
    if (!DaliRecordTable::isRecordNumber(n))
        return;
    const DaliEditorLoad load = DaliEditorRules::loadOf(m_records.record(n));

    m_inputStep->headingLabel()->setText(DaliEditorRules::inputHeading(n));
    m_convertersHeading->setText(DaliEditorRules::convertersHeading(n));
    m_controlHeading->setText(DaliEditorRules::controlHeading(n));

    // In the order a user would set them, each change with its own reaction:
    // the bus and sequential control relabel the grid before the input is chosen.
    DaliChoiceWidgets::setModuleMask(m_modules, load.converterMask);
    // With no bus in the load, the bus already checked stays.
    if (load.bus)
        m_inputStep->checkBus(*load.bus);
    // setSequential clears the input choice when the state changes, so the input must be checked
    // after it or the choice would be lost.
    m_inputStep->setSequential(load.sequential);
    m_inputStep->checkInput(load.inputTag);

    if (load.controlMode)
        m_controls->checkMode(*load.controlMode);
    // The mode is read back from the widgets, so when the load has no mode the mode already
    // checked decides what follows.
    const int mode = m_controls->mode();
    if (mode == ModeGroup || mode == ModeAddress)
        m_controls->selectTarget(load.targetIndex);
    if (mode == ModeAll || mode == ModeGroup || mode == ModeAddress)
        m_controls->checkFunctionKind(load.functionKind);
    // The function settings follow the loaded kind, even when the mode above did not allow
    // checking that kind.
    if (load.functionKind == KindBrightness) {
        m_controls->setBrightness(load.brightness);
        m_controls->selectFade(load.fadeIndex);
    } else if (load.functionKind == KindExtra) {
        // The list shows what goes with the function: the scenes for the scene function.
        m_controls->selectFunction(load.functionItem);
        m_controls->selectSecond(load.secondIndex);
    }
    m_inputStep->setDelay(load.delay);
    // Emitted only after every widget is set, so listeners such as the record number label see the
    // whole record.
    Q_EMIT recordLoaded(n);
}

bool DaliRecordEditor::StoreEditor(int n)
{
    const DaliEditorState editor = state();
    // On failure the message is shown and the table is left untouched.
    if (const std::optional<QString> failure = DaliEditorRules::storeCheck(editor, n)) {
        showMessage(*failure);
        return false;
    }
    m_records.setRecord(n, DaliEditorRules::recordFrom(editor));
    return true;
}

#include "moc_dalirecordeditor.cpp"
