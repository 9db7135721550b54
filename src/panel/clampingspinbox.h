#pragma once

// Qt
#include <QSpinBox>

// A number field that lets the user type any number of up to maxDigits digits
// and brings it into range when it is taken (focus leaves, Enter, or a save
// reads it): above the range gives the upper bound, below it or no number at
// all the lower one. A correction the user has not yet been told about is kept
// until a save takes it, so nothing is sent that the user did not see.
class ClampingSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    ClampingSpinBox(int minimum, int maximum, int start, int maxDigits, QWidget *parent = nullptr);

    // Takes what is typed, clamped, as the value.
    void commit();
    // The text that tells the user about the last correction not yet reported
    // ("Rok: wpisano 2300, ..."), emptied by the call.
    QString takeCorrection();
    bool hasCorrection() const { return !m_correction.isEmpty(); }

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int clamped(const QString &text) const;

    int m_maxDigits;
    QString m_correction;
};
