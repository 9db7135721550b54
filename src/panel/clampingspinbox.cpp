/*
 * A spin box that lets the user type up to a digit limit and brings the number into range when it
 * is committed, either when focus leaves or on Enter. validate only limits what may be typed, and
 * clamped works out the value. commit stores a correction message whenever the typed text differs
 * from that value, and the message is kept until takeCorrection reads it.
 */
#include "clampingspinbox.h"

// Qt
#include <QKeyEvent>
#include <QLineEdit>

ClampingSpinBox::ClampingSpinBox(int minimum, int maximum, int start, int maxDigits, QWidget *parent)
    : QSpinBox(parent)
    , m_maxDigits(maxDigits)
{
    setRange(minimum, maximum);
    setValue(start);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // valueChanged waits for the end of editing instead of firing on each keystroke.
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight);
}

QValidator::State ClampingSpinBox::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    // Empty text stays editable. Too many characters, or any character that is not an ASCII digit,
    // is refused. An out-of-range number stays Intermediate, so it can still be typed and is
    // clamped later.
    if (text.isEmpty())
        return QValidator::Intermediate;
    if (text.size() > m_maxDigits)
        return QValidator::Invalid;
    for (QChar c : text) {
        if (!c.isDigit() || c.unicode() > '9')
            return QValidator::Invalid;
    }
    const int number = text.toInt();
    return number >= minimum() && number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void ClampingSpinBox::fixup(QString &input) const
{
    input = QString::number(clamped(input));
}

int ClampingSpinBox::clamped(const QString &text) const
{
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    // A non-number, including empty text, gives the minimum. In a range of 1 to 12, 30 becomes 12
    // and 0 becomes 1.
    if (!isNumber)
        return minimum();
    return std::clamp(number, minimum(), maximum());
}

void ClampingSpinBox::commit()
{
    const QString typed = lineEdit()->text().trimmed();
    const int value = clamped(typed);
    // A message is stored only when the text changes. For example, typing 2300 into 2000 to 2099
    // sets 2099 and names the typed value, the range and the result. The caption is the accessible
    // name, or the object name when that is empty.
    if (typed != QString::number(value)) {
        const QString caption = accessibleName().isEmpty() ? objectName() : accessibleName();
        m_correction = typed.isEmpty()
            ? QStringLiteral("%1 brak liczby, ustawiono %2.").arg(caption).arg(value)
            : QStringLiteral("%1 wpisano %2, dozwolone %3...%4, ustawiono %5.")
                  .arg(caption, typed)
                  .arg(minimum())
                  .arg(maximum())
                  .arg(value);
    }
    setValue(value);
    // setValue leaves the text alone when the value did not change.
    lineEdit()->setText(QString::number(value));
}

QString ClampingSpinBox::takeCorrection()
{
    // The message is returned and cleared in one step, so each correction is reported once.
    return std::exchange(m_correction, QString());
}

void ClampingSpinBox::focusOutEvent(QFocusEvent *event)
{
    // The typed text is clamped before the base class handles the focus loss.
    commit();
    QSpinBox::focusOutEvent(event);
}

void ClampingSpinBox::keyPressEvent(QKeyEvent *event)
{
    // Enter commits first, and the key still reaches QSpinBox.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commit();
    QSpinBox::keyPressEvent(event);
}

#include "moc_clampingspinbox.cpp"
