#pragma once

// Qt
#include <QList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// Step "1: Przycisk/Wejście" of the record editor: the grid of 50 input radio
// buttons, sequential control, the bus and the delay.
class DaliInputStep : public QWidget
{
    Q_OBJECT
public:
    explicit DaliInputStep(QWidget *parent = nullptr);

    QLabel *headingLabel() const { return m_heading; }
    QRadioButton *inputRadio(int tag) const;

public: // the choices
    int inputTag() const;          // 0 when none is chosen
    void checkInput(int tag);      // tag 0 clears the choice
    bool sequential() const;
    void setSequential(bool on);   // clears the choice when it changes, as a click does
    int bus() const;               // -1 when none is checked
    void checkBus(int bus);
    int delay() const;
    void setDelay(int seconds);

    // Captions, widths, row labels and visibility of the grid for the chosen bus
    // and the given state of sequential control.
    void RelabelInputGrid(bool sequential);

Q_SIGNALS:
    // A grid radio button in row 1..10 was chosen (by the user or by a loaded record).
    void inputRowChosen(int row);

private:
    QGroupBox *buildInputGrid();
    QGroupBox *buildBuses();
    QGroupBox *buildDelay();
    void sequentialToggled(bool on);

    QLabel *m_heading = nullptr;
    QGroupBox *m_inputGroup = nullptr;
    QButtonGroup *m_inputs = nullptr;
    QList<QLabel *> m_rowLabels;
    QCheckBox *m_sequential = nullptr;
    QButtonGroup *m_buses = nullptr;
    QSpinBox *m_delay = nullptr;
};
