#pragma once

#include "dalieditorrules.h"

// Qt
#include <QList>
#include <QTabWidget>

class DaliControlGroups;
class DaliInputStep;
class DaliRecordTable;
class QCheckBox;
class QLabel;

// The three steps of the record editor, "1: Przycisk/Wejście", "2: Konwertery
// DALI" and "3: Sposób sterowania". The editor holds no record of its own: it
// maps its controls to and from a record of the table.
class DaliRecordEditor : public QTabWidget
{
    Q_OBJECT
public:
    enum Step { InputStep = 0, ConvertersStep = 1, ControlStep = 2 };

    explicit DaliRecordEditor(DaliRecordTable &records, QWidget *parent = nullptr);

    DaliInputStep *inputStep() const { return m_inputStep; }
    DaliControlGroups *controls() const { return m_controls; }

public: // the record commands
    // Fills the controls from record n.
    void LoadEditor(int n);
    // Checks the controls and writes them into record n (0 = none); shows the
    // first check that fails and changes nothing then. Returns whether it stored.
    bool StoreEditor(int n);

    // What the controls hold now.
    DaliEditorState state() const;

Q_SIGNALS:
    // Record n was loaded into the editor.
    void recordLoaded(int n);
    // A grid radio button chose the input in row 1..10.
    void inputRowChosen(int row);

private:
    QWidget *buildConvertersStep();
    QWidget *buildControlStep();

    DaliRecordTable &m_records;
    DaliInputStep *m_inputStep = nullptr;
    QLabel *m_convertersHeading = nullptr;
    QList<QCheckBox *> m_modules;
    QLabel *m_controlHeading = nullptr;
    DaliControlGroups *m_controls = nullptr;
};
