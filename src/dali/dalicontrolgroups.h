#pragma once

#include "dalieditortables.h"

// Qt
#include <QObject>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QScrollBar;

// The form names and start choices of one set of control groups.
struct DaliControlForm
{
    QList<DaliEditorTables::Choice> modes;
    QList<DaliEditorTables::Choice> kinds;
    const char *modeGroup;
    const char *targetGroup;
    const char *targetList;
    QString addressCaption;       // the target picker's caption for device addresses
    const char *functionGroup;
    bool functionGroupFollowsMode; // hidden while no control is chosen
    const char *brightnessGroup;
    const char *brightnessBar;
    const char *brightnessLabel;
    const char *fadeLabel;
    const char *fadeList;
    const char *extraGroup;
    const char *functionLabel;
    const char *functionList;
    const char *parameterLabel;
    const char *parameterList;
    QStringList functions;
    bool scenesForSceneFunction;  // the scene function shows the scene list
    int startMode;
    int startKind;                // 0: neither function radio button checked
};

// "Wybór sposobu sterowania" with its target picker and "Funkcja do wykonania"
// with its brightness and extra-function panels, as the record editor and the
// direct-control page both have them. The caller lays out the two groups.
class DaliControlGroups : public QObject
{
    Q_OBJECT
public:
    DaliControlGroups(const DaliControlForm &form, QWidget *parent);

    static DaliControlForm editorForm();
    static DaliControlForm directForm();

    QGroupBox *modeGroup() const { return m_modeGroup; }
    QGroupBox *functionGroup() const { return m_functionGroup; }

public: // the choices, as the record words read them
    int mode() const;            // -1 when none is checked
    void checkMode(int mode);    // runs the mode's reaction when the choice changes
    int targetIndex() const;
    void selectTarget(int index);
    int functionKind() const;    // 0 when neither is checked
    void checkFunctionKind(int kind); // 0 unchecks both
    int brightness() const;
    void setBrightness(int position);
    int fadeIndex() const;
    void selectFade(int index);
    int functionItem() const;
    // Selects the function and shows what goes with it, as choosing it does.
    void selectFunction(int item);
    int secondIndex() const;
    void selectSecond(int index);

private:
    void buildModeGroup(QWidget *parent);
    void buildFunctionGroup(QWidget *parent);
    void modeChosen(int mode);
    void kindChosen(int kind);
    void functionChosen(int item);
    void showBrightness(int position);

    DaliControlForm m_form;
    QGroupBox *m_modeGroup = nullptr;
    QButtonGroup *m_modes = nullptr;
    QGroupBox *m_targetGroup = nullptr;
    QComboBox *m_targetList = nullptr;
    QGroupBox *m_functionGroup = nullptr;
    QButtonGroup *m_kinds = nullptr;
    QGroupBox *m_brightnessGroup = nullptr;
    QScrollBar *m_brightnessBar = nullptr;
    QLabel *m_brightnessLabel = nullptr;
    QComboBox *m_fadeList = nullptr;
    QGroupBox *m_extraGroup = nullptr;
    QComboBox *m_functionList = nullptr;
    QLabel *m_parameterLabel = nullptr;
    QComboBox *m_parameterList = nullptr;
};
