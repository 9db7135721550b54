/*
 * Adds the read, compare and send-differences actions to the main window's connection menu and
 * carries them out over the open link. Each goes through DeviceReadJob::run, whose values are kept
 * in m_device. compare() turns those values into differences against the register image, and
 * sendDifferences writes them back in runs through the write service. DifferencesWindow shows the
 * results and can ask for a send, and a confirmed DALI upload can trigger a check of the DALI
 * register range.
 */
#include "devicecommands.h"

#include "app/appcontext.h"
#include "app/differenceswindow.h"
#include "app/mainwindow.h"
#include "app/messages.h"

// Qt
#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

const QString NoReplyText = QStringLiteral("Brak odpowiedzi z modułu !");

// "40031 ... 40155, 42001 ... 42010"
QString runsText(const QList<RegisterRun> &runs)
{
    // A run of one register is shown as its number alone.
    QStringList parts;
    for (const RegisterRun &run : runs)
        parts << (run.count == 1 ? QString::number(run.first) : QStringLiteral("%1 ... %2").arg(run.first).arg(run.last()));
    return parts.join(QStringLiteral(", "));
}

QList<int> daliRegisters()
{
    // Every register from the table's first one, for its register count, in order.
    QList<int> registers;
    for (int reg = DaliRecordTable::FirstRegister; reg < DaliRecordTable::FirstRegister + DaliRecordTable::RegisterCount; ++reg)
        registers.append(reg);
    return registers;
}

} // namespace

// The window is the QObject parent, so this object is deleted with it.
DeviceCommands::DeviceCommands(AppContext &context, MainWindow &window)
    : QObject(&window)
    , m_context(context)
    , m_window(window)
{
    QMenu *menu = window.connectionMenu();
    m_readAction = menu->addAction(QStringLiteral("&Odczytaj konfigurację z urządzenia"));
    m_readAction->setObjectName(QStringLiteral("actOdczytZUrzadzenia"));
    m_compareAction = menu->addAction(QStringLiteral("&Porównaj z urządzeniem"));
    m_compareAction->setObjectName(QStringLiteral("actPorownaj"));
    m_sendAction = menu->addAction(QStringLiteral("&Wyślij tylko różnice"));
    m_sendAction->setObjectName(QStringLiteral("actWyslijRoznice"));
    connect(m_readAction, &QAction::triggered, this, &DeviceCommands::readFromDevice);
    connect(m_compareAction, &QAction::triggered, this, &DeviceCommands::compareWithDevice);
    connect(m_sendAction, &QAction::triggered, this, &DeviceCommands::sendDifferences);

    m_differences = new DifferencesWindow(&window);
    // The differences window's own send request takes the same path as the menu action.
    connect(m_differences, &DifferencesWindow::sendDifferencesRequested, this, &DeviceCommands::sendDifferences);

    // Checked once the upload's own work is over, not from inside its last reply.
    connect(&context.daliUpload(), &DaliUploadJob::finished, this, [this](bool ok) {
        // Only a confirmed upload with the verify option set is checked; a failed upload is left
        // alone.
        if (ok && m_context.state().verifyAfterUpload())
            QTimer::singleShot(0, this, &DeviceCommands::verifyDaliRecords);
    });
}

bool DeviceCommands::linkOpen()
{
    // Otherwise the installer is told there is no connection, and the command does nothing.
    if (m_context.writer().anyLinkOpen())
        return true;
    showMessage(QStringLiteral("Brak połączenia z modułem !"));
    return false;
}

void DeviceCommands::readFromDevice()
{
    if (!linkOpen())
        return;
    DeviceReadJob &job = m_context.deviceRead();
    // run returns its result once the read is over; whatever values arrived are kept even when the
    // read was stopped or got no reply.
    const DeviceReadJob::Result result = job.run(RegisterRuns::knownRegisters());
    m_device = job.values();

    RegisterImage &image = m_context.registerImage();
    bool daliRead = false;
    for (auto it = m_device.constBegin(); it != m_device.constEnd(); ++it) {
        image.set(it.key(), it.value());
        // Any value inside the DALI register range marks the records for reloading.
        daliRead = daliRead || (it.key() >= DaliRecordTable::FirstRegister
                                && it.key() < DaliRecordTable::FirstRegister + DaliRecordTable::RegisterCount);
    }
    if (daliRead) {
        // The records are cleared first, so they are rebuilt from the image alone.
        m_context.daliRecords().ClearDaliRecords();
        m_context.daliRecords().LoadDaliRecords(image);
    }
    // The announcement goes out even when nothing was read, so pages show the image again.
    m_context.announceImageReplaced();

    QString text = QStringLiteral("Odczytano z urządzenia rejestrów: %1.").arg(m_device.size());
    // Registers the device refused are listed as runs, for example "42001 ... 42010".
    if (!job.refused().isEmpty())
        text += QStringLiteral("\nUrządzenie nie ma rejestrów: %1.").arg(runsText(job.refused()));
    switch (result) {
    case DeviceReadJob::Result::Done:
        showMessage(text, MessageIcon::Information);
        break;
    case DeviceReadJob::Result::Stopped:
        showMessage(QStringLiteral("Odczyt przerwany.\n") + text, MessageIcon::Warning);
        break;
    case DeviceReadJob::Result::NoReply:
        // A missing reply is shown as an error and passes along the job's failure details.
        showMessage(NoReplyText + u'\n' + text, MessageIcon::Error, QString(), job.failure());
        break;
    }
}

bool DeviceCommands::compare(const QList<int> &registers, QList<RegisterDifference> &differences)
{
    DeviceReadJob &job = m_context.deviceRead();
    const DeviceReadJob::Result result = job.run(registers);
    // m_device is replaced before the result is checked, so it holds the last read even after a
    // failure; on false, differences is left untouched.
    m_device = job.values();
    if (result == DeviceReadJob::Result::NoReply) {
        showMessage(NoReplyText, MessageIcon::Error, QString(), job.failure());
        return false;
    }
    if (result == DeviceReadJob::Result::Stopped) {
        showMessage(QStringLiteral("Porównanie przerwane."), MessageIcon::Warning);
        return false;
    }
    differences = DeviceComparison::compare(m_context.registerImage(), registers, m_device);
    return true;
}

void DeviceCommands::compareWithDevice()
{
    // Only registers the image holds are read, and the empty check comes before the link check.
    const QList<int> registers = DeviceComparison::heldRegisters(m_context.registerImage());
    if (registers.isEmpty()) {
        showMessage(QStringLiteral("Program nie ma jeszcze żadnej konfiguracji do porównania: wczytaj plik "
                                   "konfiguracji albo odczytaj urządzenie."));
        return;
    }
    if (!linkOpen())
        return;
    QList<RegisterDifference> differences;
    if (!compare(registers, differences))
        return;
    // The window gets the differences along with how many registers were compared.
    m_differences->showDifferences(differences, int(registers.size()));
    m_differences->show();
    m_differences->raise();
}

void DeviceCommands::sendDifferences()
{
    const QList<int> registers = DeviceComparison::heldRegisters(m_context.registerImage());
    if (registers.isEmpty() || !linkOpen())
        return;
    // Compared afresh: the device may have changed since the table was shown.
    QList<RegisterDifference> differences;
    // On false, compare has already shown why.
    if (!compare(registers, differences))
        return;
    // The runs are built from the differences and the device values just read.
    const QList<WriteRun> runs = DeviceComparison::writeRuns(differences, m_device);
    int written = 0;
    for (const WriteRun &run : runs) {
        // A failed write stops the remaining runs; runs already sent stay written, and the table
        // is not refreshed.
        if (!m_context.writer().WriteRegisters(quint16(run.first), run.words))
            return; // the write service has said why
        written += int(run.words.size());
    }
    QList<RegisterDifference> left;
    for (const RegisterDifference &difference : std::as_const(differences)) {
        // Only differences whose device field tests false stay in the refreshed table.
        if (!difference.device)
            left.append(difference);
    }
    m_differences->showDifferences(left, int(registers.size()));
    // The counts are words written and write runs; no runs means the device already matched.
    showMessage(runs.isEmpty() ? QStringLiteral("Nie ma czego wysyłać: urządzenie ma to samo co program.")
                               : QStringLiteral("Wysłano rejestrów: %1 w zapisach: %2.").arg(written).arg(runs.size()),
                MessageIcon::Information);
}

void DeviceCommands::verifyDaliRecords()
{
    QList<RegisterDifference> differences;
    const QList<int> registers = daliRegisters();
    // The whole DALI range is compared, and a missing reply or a stop is reported by compare.
    if (!compare(registers, differences))
        return;
    // No difference means every DALI register matched the image.
    if (differences.isEmpty()) {
        showMessage(QStringLiteral("Rekordy DALI w urządzeniu: zweryfikowano."), MessageIcon::Information);
        return;
    }
    m_differences->showDifferences(differences, int(registers.size()));
    m_differences->show();
    m_differences->raise();
}

#include "moc_devicecommands.cpp"
