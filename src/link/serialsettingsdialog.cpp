/*
 * Builds a modal dialog of five combo boxes for the line settings, fills them from the given
 * settings, and reads them back into a SerialSettings on request. Each list box stores the
 * QSerialPort enum value as item data, so filling searches by data and reading casts the data
 * back. The baud rate box is editable, and its text is parsed instead. The defaults button only
 * refills the boxes, and nothing leaves the dialog except through settings().
 */
#include "serialsettingsdialog.h"

// Qt
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A caption shown in a combo box and the enum value stored as that item's data.
struct Choice
{
    QString caption;
    int value;
};

// A function-local static, built on the first call and shared by every dialog after that.
const QList<Choice> &dataBitChoices()
{
    static const QList<Choice> list{{QStringLiteral("5"), QSerialPort::Data5},
                                    {QStringLiteral("6"), QSerialPort::Data6},
                                    {QStringLiteral("7"), QSerialPort::Data7},
                                    {QStringLiteral("8"), QSerialPort::Data8}};
    return list;
}

const QList<Choice> &parityChoices()
{
    static const QList<Choice> list{{QStringLiteral("Parzysta"), QSerialPort::EvenParity},
                                    {QStringLiteral("Nieparzysta"), QSerialPort::OddParity},
                                    {QStringLiteral("Brak"), QSerialPort::NoParity},
                                    {QStringLiteral("Znacznik"), QSerialPort::MarkParity},
                                    {QStringLiteral("Odstęp"), QSerialPort::SpaceParity}};
    return list;
}

const QList<Choice> &stopBitChoices()
{
    static const QList<Choice> list{{QStringLiteral("1"), QSerialPort::OneStop},
                                    {QStringLiteral("1,5"), QSerialPort::OneAndHalfStop},
                                    {QStringLiteral("2"), QSerialPort::TwoStop}};
    return list;
}

const QList<Choice> &flowChoices()
{
    static const QList<Choice> list{{QStringLiteral("Xon / Xoff"), QSerialPort::SoftwareControl},
                                    {QStringLiteral("Sprzętowe"), QSerialPort::HardwareControl},
                                    {QStringLiteral("Brak"), QSerialPort::NoFlowControl}};
    return list;
}

// The rates offered in the list; any other rate from 50 to 4000000 can still be typed, because the
// box is editable.
const QList<qint32> BaudRates{110,   300,   600,   1200,   2400,   4800,   9600,   14400,  19200,
                              38400, 57600, 115200, 128000, 230400, 256000, 460800, 921600};

// Items are added in the order of the choices, so the first choice is the one selectValue falls
// back to.
QComboBox *choiceBox(const char *objectName, const QList<Choice> &choices, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    for (const Choice &choice : choices)
        box->addItem(choice.caption, choice.value);
    return box;
}

void selectValue(QComboBox *box, int value)
{
    // findData gives -1 for a value that is not in the list, and max turns that into 0. An unknown
    // value therefore shows the first choice: 5 data bits, even parity, 1 stop bit, or Xon / Xoff.
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

} // namespace

SerialSettingsDialog::SerialSettingsDialog(const QString &portName, const SerialSettings &settings, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SerialSettingsDialog"));
    setWindowTitle(portName.isEmpty() ? QStringLiteral("Parametry portu COM")
                                      : QStringLiteral("Parametry portu COM - ") + portName);
    setModal(true);

    m_baudRate = new QComboBox(this);
    m_baudRate->setObjectName(QStringLiteral("ComboBoxBaudRate"));
    m_baudRate->setEditable(true); // an unusual rate can be typed
    // A typed rate stays in the edit field and is not added to the list, so findData in fillFrom
    // only ever searches the fixed rates.
    m_baudRate->setInsertPolicy(QComboBox::NoInsert);
    // Typed text is limited to 50 to 4000000, and every listed rate lies in that range.
    m_baudRate->lineEdit()->setValidator(new QIntValidator(50, 4000000, m_baudRate));
    for (qint32 rate : BaudRates)
        m_baudRate->addItem(QString::number(rate), rate);
    m_dataBits = choiceBox("ComboBoxDataBits", dataBitChoices(), this);
    m_parity = choiceBox("ComboBoxParity", parityChoices(), this);
    m_stopBits = choiceBox("ComboBoxStopBits", stopBitChoices(), this);
    m_flowControl = choiceBox("ComboBoxFlowControl", flowChoices(), this);

    auto *form = new QFormLayout;
    // The ampersands mark keyboard mnemonics; setBuddy below sends each one to its box.
    const QList<std::pair<QString, QComboBox *>> rows{{QStringLiteral("&Bity na sekundę:"), m_baudRate},
                                                     {QStringLiteral("Bity &danych:"), m_dataBits},
                                                     {QStringLiteral("&Parzystość:"), m_parity},
                                                     {QStringLiteral("Bity &stopu:"), m_stopBits},
                                                     {QStringLiteral("S&terowanie przepływem:"), m_flowControl}};
    for (const auto &[caption, box] : rows) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addRow(label, box);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    // With ResetRole the button emits neither accepted nor rejected, so pressing it leaves the
    // dialog open.
    QPushButton *defaults = buttons->addButton(QStringLiteral("P&rzywróć domyślne"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("ButtonDefaults"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, &SerialSettingsDialog::restoreDefaults);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Filled last, once every box exists and holds its items.
    fillFrom(settings);
}

void SerialSettingsDialog::fillFrom(const SerialSettings &settings)
{
    // A rate from the list is selected; any other, say 250000, is written into the edit field,
    // where settings() reads it back.
    const int rateIndex = m_baudRate->findData(settings.baudRate);
    if (rateIndex >= 0)
        m_baudRate->setCurrentIndex(rateIndex);
    else
        m_baudRate->setEditText(QString::number(settings.baudRate));
    selectValue(m_dataBits, settings.dataBits);
    selectValue(m_parity, settings.parity);
    selectValue(m_stopBits, settings.stopBits);
    selectValue(m_flowControl, settings.flowControl);
}

void SerialSettingsDialog::restoreDefaults()
{
    fillFrom(SerialSettings());
}

SerialSettings SerialSettingsDialog::settings() const
{
    SerialSettings settings;
    bool ok = false;
    const qint32 rate = m_baudRate->currentText().toInt(&ok);
    // Text that is not a number, or is zero or negative (an emptied field, for example), falls
    // back to 115200 from the default settings.
    settings.baudRate = ok && rate > 0 ? rate : SerialSettings().baudRate;
    // Each list box has a current item after fillFrom, so currentData is one of the values
    // choiceBox stored.
    settings.dataBits = QSerialPort::DataBits(m_dataBits->currentData().toInt());
    settings.parity = QSerialPort::Parity(m_parity->currentData().toInt());
    settings.stopBits = QSerialPort::StopBits(m_stopBits->currentData().toInt());
    settings.flowControl = QSerialPort::FlowControl(m_flowControl->currentData().toInt());
    return settings;
}

#include "moc_serialsettingsdialog.cpp"
