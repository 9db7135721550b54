/*
 * Builds the two group boxes of a DALI control page from a DaliControlForm: modes with a target
 * list, and function kinds with a brightness bar and a list of extra functions. The button groups,
 * the bar and the function list drive modeChosen, kindChosen, showBrightness and functionChosen,
 * which refill lists and show or hide the inner groups. The getters read the widgets back and the
 * setters restore them; set a mode before its target and a function before its parameter, since
 * choosing either refills the list that follows it.
 */
#include "dalicontrolgroups.h"

#include "dalichoicewidgets.h"

// Qt
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace DaliEditorTables;

namespace {

// Captions carry padding spaces for the group box title; accessible names use the trimmed text.
const QString TargetCaption = QStringLiteral(" Wybór adresu DALI: ");
const QString GroupCaption = QStringLiteral(" Wybór grupy urządzeń: ");

// A group inside another is announced with the outer title unless it has a name of its own.
QGroupBox *innerGroup(const char *objectName, const QString &caption, QWidget *parent)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(objectName));
    group->setAccessibleName(caption.trimmed());
    return group;
}

// setBuddy ties the caption to the control it names; a null objectName leaves the label unnamed.
QLabel *captionLabel(const char *objectName, const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    if (objectName)
        label->setObjectName(QLatin1String(objectName));
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Values follow DaliControlForm's member order, so adding or moving a member there shifts every
// value after it; this page starts in ModeNone with no kind checked.
DaliControlForm DaliControlGroups::editorForm()
{
    return {editorModes(),
            editorKinds(),
            "GroupBoxSposobSterowania",
            "GroupBox96",
            "ComboBox2",
            QStringLiteral(" Wybór adresu urządzenia: "),
            "GroupBox97",
            true,
            "GroupBox99",
            "ScrollBar5",
            "Label752",
            "LabelSzybkoscZmian",
            "ComboBox100",
            "GroupBox98",
            "LabelFunkcja",
            "ComboBox3",
            "Label92",
            "ComboBox101",
            editorFunctions(),
            true,
            ModeNone,
            0};
}

// Same layout under other object names, starting in ModeAll with brightness control.
DaliControlForm DaliControlGroups::directForm()
{
    return {directModes(),
            directKinds(),
            "GroupBoxSposobSterowaniaDali",
            "GroupBox112",
            "ComboBox4",
            QStringLiteral(" Wybór adresu pojedynczego urządzenia: "),
            "GroupBoxFunkcjaDali",
            false,
            "GroupBox114",
            "ScrollBar6",
            "Label96",
            "LabelSzybkoscZmianDali",
            "ComboBoxSzybkoscDali",
            "GroupBox113",
            "LabelFunkcjaDali",
            "ComboBox6",
            "LabelParametrDali",
            "ComboBoxParametrDali",
            directFunctions(),
            false,
            ModeAll,
            KindBrightness};
}

DaliControlGroups::DaliControlGroups(const DaliControlForm &form, QWidget *parent)
    : QObject(parent)
    , m_form(form)
{
    // Built before the connections below, which need m_modes, m_kinds, the bar and the function
    // list to exist.
    buildModeGroup(parent);
    buildFunctionGroup(parent);

    // Only the button switched on is acted on; the one switched off emits too and is ignored.
    connect(m_modes, &QButtonGroup::idToggled, this, [this](int mode, bool on) {
        if (on)
            modeChosen(mode);
    });
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int kind, bool on) {
        if (on)
            kindChosen(kind);
    });
    connect(m_brightnessBar, &QScrollBar::valueChanged, this, &DaliControlGroups::showBrightness);
    connect(m_functionList, &QComboBox::currentIndexChanged, this, &DaliControlGroups::functionChosen);

    // Checking the start button already reaches modeChosen through idToggled; the direct call sets
    // the page's visibility even when no toggle fires.
    m_modes->button(m_form.startMode)->setChecked(true);
    modeChosen(m_form.startMode);
    // Kind 0 stands for none: no button is checked, and kindChosen still decides which inner group
    // shows.
    if (m_form.startKind != 0)
        m_kinds->button(m_form.startKind)->setChecked(true);
    kindChosen(m_form.startKind);
    // The bar got its value before valueChanged was connected, so the label is filled once here.
    showBrightness(m_brightnessBar->value());
}

void DaliControlGroups::buildModeGroup(QWidget *parent)
{
    m_modeGroup = new QGroupBox(QStringLiteral(" Wybór sposobu sterowania: "), parent);
    m_modeGroup->setObjectName(QLatin1String(m_form.modeGroup));
    m_modes = new QButtonGroup(m_modeGroup);
    auto *radios = new QVBoxLayout;
    for (QRadioButton *radio : DaliChoiceWidgets::radioButtons(m_form.modes, m_modes, m_modeGroup))
        radios->addWidget(radio);

    // The target group sits beside the radios inside the mode group and is shown only for group or
    // address modes.
    m_targetGroup = innerGroup(m_form.targetGroup, TargetCaption, m_modeGroup);
    m_targetList = new QComboBox(m_targetGroup);
    m_targetList->setObjectName(QLatin1String(m_form.targetList));
    // Up to 20 targets drop down at once, and the box keeps room for 9 characters however short
    // the entries it is refilled with.
    m_targetList->setMaxVisibleItems(20);
    m_targetList->setAccessibleName(TargetCaption.trimmed());
    m_targetList->setMinimumContentsLength(9);
    auto *targetLayout = new QVBoxLayout(m_targetGroup);
    targetLayout->addWidget(m_targetList);

    auto *layout = new QHBoxLayout(m_modeGroup);
    layout->addLayout(radios, 1);
    layout->setAlignment(radios, Qt::AlignTop);
    layout->addWidget(m_targetGroup, 0, Qt::AlignTop);
}

void DaliControlGroups::buildFunctionGroup(QWidget *parent)
{
    m_functionGroup = new QGroupBox(QStringLiteral(" Funkcja do wykonania: "), parent);
    m_functionGroup->setObjectName(QLatin1String(m_form.functionGroup));
    m_kinds = new QButtonGroup(m_functionGroup);
    auto *kinds = new QHBoxLayout;
    for (QRadioButton *radio : DaliChoiceWidgets::radioButtons(m_form.kinds, m_kinds, m_functionGroup))
        kinds->addWidget(radio);
    kinds->addStretch();

    m_brightnessGroup = innerGroup(m_form.brightnessGroup, QStringLiteral(" Bezpośrednie sterowanie jasnością: "),
                                   m_functionGroup);
    m_brightnessBar = new QScrollBar(Qt::Horizontal, m_brightnessGroup);
    m_brightnessBar->setFocusPolicy(Qt::StrongFocus); // set by the arrow keys once Tab reaches it
    m_brightnessBar->setObjectName(QLatin1String(m_form.brightnessBar));
    m_brightnessBar->setRange(0, 100);
    m_brightnessBar->setPageStep(10);
    m_brightnessBar->setValue(100);
    m_brightnessBar->setMinimumWidth(200);
    m_brightnessLabel = new QLabel(m_brightnessGroup);
    m_brightnessLabel->setObjectName(QLatin1String(m_form.brightnessLabel));
    // Reserves the width of the text for position 100, plus 4 pixels.
    m_brightnessLabel->setMinimumWidth(m_brightnessLabel->fontMetrics().horizontalAdvance(brightnessText(100)) + 4);
    // The device's fade time is not offered yet: the list stays out of sight.
    m_fadeList = new QComboBox(m_brightnessGroup);
    m_fadeList->setObjectName(QLatin1String(m_form.fadeList));
    m_fadeList->addItems(fadeTimes());
    QLabel *fadeLabel = captionLabel(m_form.fadeLabel, QStringLiteral("Szybkość zmian jasności:"), m_fadeList,
                                     m_brightnessGroup);
    // Hidden with its list; both still hold their grid cells, so showing them later needs no
    // layout change.
    fadeLabel->hide();
    m_fadeList->hide();
    auto *brightness = new QGridLayout(m_brightnessGroup);
    brightness->addWidget(captionLabel(nullptr, QStringLiteral("Poziom  jasności: "), m_brightnessBar,
                                       m_brightnessGroup), 0, 0);
    brightness->addWidget(m_brightnessBar, 0, 1);
    brightness->addWidget(m_brightnessLabel, 0, 2);
    brightness->addWidget(fadeLabel, 1, 0);
    brightness->addWidget(m_fadeList, 1, 1);
    brightness->setColumnStretch(1, 1);

    m_extraGroup = innerGroup(m_form.extraGroup, QStringLiteral(" Funkcje dodatkowe: "), m_functionGroup);
    m_functionList = new QComboBox(m_extraGroup);
    m_functionList->setObjectName(QLatin1String(m_form.functionList));
    m_functionList->addItems(m_form.functions);
    m_functionList->setMaxVisibleItems(m_form.functions.size());
    m_parameterList = new QComboBox(m_extraGroup);
    m_parameterList->setObjectName(QLatin1String(m_form.parameterList));
    // Filled with step ranges at first; functionChosen replaces them with scenes when the scene
    // function is picked.
    m_parameterList->addItems(stepRanges());
    m_parameterList->setMaxVisibleItems(20);
    m_parameterLabel = captionLabel(m_form.parameterLabel, QStringLiteral("Parametr:"), m_parameterList, m_extraGroup);
    // Hidden until functionChosen shows the parameter row for the scene function.
    m_parameterLabel->hide();
    m_parameterList->hide();
    auto *extra = new QGridLayout(m_extraGroup);
    extra->addWidget(captionLabel(m_form.functionLabel, QStringLiteral("Funkcja:"), m_functionList, m_extraGroup), 0, 0);
    extra->addWidget(m_functionList, 0, 1);
    extra->addWidget(m_parameterLabel, 1, 0);
    extra->addWidget(m_parameterList, 1, 1);
    extra->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(m_functionGroup);
    layout->addLayout(kinds);
    layout->addWidget(m_brightnessGroup);
    layout->addWidget(m_extraGroup);
}

int DaliControlGroups::mode() const
{
    return m_modes->checkedId();
}

void DaliControlGroups::checkMode(int mode)
{
    // A mode with no button leaves the current choice; checking another refills the target list
    // through modeChosen, so call this before selectTarget.
    if (QAbstractButton *radio = m_modes->button(mode))
        radio->setChecked(true);
}

int DaliControlGroups::targetIndex() const
{
    return m_targetList->currentIndex();
}

void DaliControlGroups::selectTarget(int index)
{
    DaliChoiceWidgets::selectIndexOrFirst(m_targetList, index);
}

int DaliControlGroups::functionKind() const
{
    // checkedId is -1 with nothing checked, so no kind reads as 0, the value used for none
    // elsewhere here.
    return std::max(m_kinds->checkedId(), 0);
}

void DaliControlGroups::checkFunctionKind(int kind)
{
    if (QAbstractButton *radio = m_kinds->button(kind)) {
        radio->setChecked(true);
        return;
    }
    // Unchecking only emits a toggle off, which the handler ignores, so kindChosen(0) is called
    // directly to update the inner groups.
    DaliChoiceWidgets::uncheckAll(m_kinds);
    kindChosen(0);
}

int DaliControlGroups::brightness() const
{
    return m_brightnessBar->value();
}

void DaliControlGroups::setBrightness(int position)
{
    // The bar clamps the value to 0..100, and a change updates the label through valueChanged.
    m_brightnessBar->setValue(position);
}

int DaliControlGroups::fadeIndex() const
{
    return m_fadeList->currentIndex();
}

void DaliControlGroups::selectFade(int index)
{
    DaliChoiceWidgets::selectIndexOrFirst(m_fadeList, index);
}

int DaliControlGroups::functionItem() const
{
    return m_functionList->currentIndex();
}

void DaliControlGroups::selectFunction(int item)
{
    {
        // With signals blocked, functionChosen runs exactly once below, even when the index did
        // not change.
        const QSignalBlocker blocker(m_functionList);
        DaliChoiceWidgets::selectIndexOrFirst(m_functionList, item);
    }
    functionChosen(m_functionList->currentIndex());
}

int DaliControlGroups::secondIndex() const
{
    return m_parameterList->currentIndex();
}

void DaliControlGroups::selectSecond(int index)
{
    DaliChoiceWidgets::selectIndexOrFirst(m_parameterList, index);
}

void DaliControlGroups::modeChosen(int mode)
{
    // Only group and address modes pick a target; the list is refilled from targets(mode) with its
    // first entry selected, dropping any earlier choice.
    const bool picksTarget = mode == ModeGroup || mode == ModeAddress;
    if (picksTarget) {
        DaliChoiceWidgets::fillList(m_targetList, targets(mode));
        const QString caption = mode == ModeGroup ? GroupCaption : m_form.addressCaption;
        m_targetGroup->setTitle(caption);
        m_targetGroup->setAccessibleName(caption.trimmed());
        m_targetList->setAccessibleName(caption.trimmed());
    }
    m_targetGroup->setVisible(picksTarget);
    // When the form asks for it, the function group is hidden while the mode is ModeNone.
    if (m_form.functionGroupFollowsMode)
        m_functionGroup->setVisible(mode != ModeNone);
}

void DaliControlGroups::kindChosen(int kind)
{
    // At most one inner group shows; a kind matching neither hides both.
    m_brightnessGroup->setVisible(kind == KindBrightness);
    m_extraGroup->setVisible(kind == KindExtra);
}

void DaliControlGroups::functionChosen(int item)
{
    if (!m_form.scenesForSceneFunction)
        return; // the direct-control page has no second parameter to offer
    const bool scene = item == SceneFunctionItem;
    // Each choice of the scene function refills the scenes and selects the first, so a parameter
    // selected before is lost.
    if (scene)
        DaliChoiceWidgets::fillList(m_parameterList, scenes());
    m_parameterLabel->setVisible(scene);
    m_parameterList->setVisible(scene);
}

void DaliControlGroups::showBrightness(int position)
{
    m_brightnessLabel->setText(brightnessText(position));
}

#include "moc_dalicontrolgroups.cpp"
