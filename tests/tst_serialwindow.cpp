// The real window in the COM mode against kalmo-sim on a pseudo-terminal: the
// port typed into the list and opened with "Uruchom połączenie", confirmed
// writes landing in the simulator's memory, the faulty replies, the port settings
// dialog, and every way the port gets closed.

#include "app/appcontext.h"
#include "app/lamp.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/mainwindow.h"
#include "link/linkmodepage.h"
#include "link/manualcompage.h"
#include "link/portselector.h"
#include "link/seriallink.h"
#include "link/serialsettingsdialog.h"

#include "kalmosimprocess.h"
#include "linkmessages.h"

// Qt
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString CannotOpen = QStringLiteral("Nie można otworzyć wybranego portu COM !!!");
// The status field a closed port shows. The tests compare against it after every kind of close.
const StatusField Closed{QStringLiteral("BRAK POŁĄCZENIA"), StatusColour::ButtonFace, false};
} // namespace

class TestSerialWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void confirmedWritesLandInDevice();
    void faultyReplies_data();
    void faultyReplies();
    void unansweredRunGivesUpAfterFiveRequests();
    void lateReplyDoesNotConfirmNewerRequest();
    void lanModeAndCloseRequestCloseThePort();
    void failedOpenReturnsToClosed();
    void settingsDialogSetsBaudRate();
    void vanishedPortIsClosed();

private:
    ManualComPage *comPage() const;
    void openPort(const QString &path);
    QStringList rxLines() const;

    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<KalmoSimProcess> m_sim;
    QStringList m_messages;
};

void TestSerialWindow::init()
{
    m_messages.clear();
    // Every message the program shows is recorded here instead of waiting for a user.
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message.text); });
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->form1().show();
    // The window must be exposed before the tests type into it and click it with the mouse.
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
    m_sim = std::make_unique<KalmoSimProcess>();
}

void TestSerialWindow::cleanup()
{
    // The window goes first, so its port is closed before the simulator process ends.
    m_windows.reset();
    m_sim.reset();
    // The observer captures this test object, so it is cleared before the object goes away.
    setMessageObserver({});
}

ManualComPage *TestSerialWindow::comPage() const
{
    return m_windows->form1().findChild<ManualComPage *>();
}

// As a user does it: the path typed into the port list, then the check box.
void TestSerialWindow::openPort(const QString &path)
{
    PortSelector *selector = comPage()->portSelector();
    // Selecting all first makes the typed path replace whatever the list held before.
    selector->lineEdit()->selectAll();
    QTest::keyClicks(selector->lineEdit(), path);
    QCOMPARE(selector->currentText(), path);
    // The click lands 8 pixels from the left edge at half height, on the box itself rather than on
    // its label.
    QTest::mouseClick(comPage()->checkBox1(), Qt::LeftButton, {}, QPoint(8, comPage()->checkBox1()->height() / 2));
}

QStringList TestSerialWindow::rxLines() const
{
    return m_windows->context().packetLog().lines().filter(QStringLiteral("RX [RS232] <== "));
}

void TestSerialWindow::confirmedWritesLandInDevice()
{
    QVERIFY(m_sim->startSerial({}));
    openPort(m_sim->port());

    ManualComPage *page = comPage();
    QVERIFY(page->checkBox1()->isChecked());
    QVERIFY(page->portOpenLamp()->isLit());
    QCOMPARE(page->portOpenLamp()->currentColour(), QColor(255, 255, 0));
    // While the port is open, its settings button is hidden and the port list is disabled.
    QVERIFY(!page->parametersButton()->isVisible());
    QVERIFY(!page->portSelector()->isEnabled());
    QCOMPARE(m_windows->form1().statusPanel()->text(),
             QStringLiteral("Połączenie RS232 / ") + m_sim->port() + QStringLiteral(" :  ???"));
    QCOMPARE(m_windows->form1().statusPanel()->palette().color(QPalette::Window), QColor(255, 255, 0));

    RegisterWriteService &writer = m_windows->context().writer();
    writer.WriteRegister(40159, 1);
    QTRY_VERIFY(writer.confirmationReceived());
    writer.WriteBuffer(1) = 1;
    writer.WriteBuffer(2) = 2;
    // WriteRegisters returns only after the run is confirmed, so no QTRY is needed here.
    QVERIFY(writer.WriteRegisters(40145, 2));

    const QStringList log = m_windows->context().packetLog().lines();
    QCOMPARE(log.filter(QStringLiteral("TX ==> ")).size(), 2); // each confirmed on the first request
    QCOMPARE(rxLines(),
             (QStringList{QStringLiteral("RX [RS232] <== 1:01 2:06 3:00 4:9E 5:00 6:01 7:29 8:E4        potwierdzenie "
                                         "zapisu funkcji: 0x06/6 adres: 40159 [158] zapisana wartość: 1"),
                          QStringLiteral("RX [RS232] <== 1:01 2:10 3:00 4:90 5:00 6:02 7:41 8:E5        potwierdzenie "
                                         "zapisu funkcji: 0x10/16 adres startowy: 40145 [144] ilość danych: 2")}));
    // The simulator lists its memory in ascending register order, whatever order the writes came
    // in.
    QCOMPARE(m_sim->memory(), QByteArray("40145:1\r\n40146:2\r\n40159:1\r\n"));
    QVERIFY(m_messages.isEmpty());
}

void TestSerialWindow::faultyReplies_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("rxTexts");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("leftInBuffer");
    QTest::newRow("split 3 + 5") << QStringList{QStringLiteral("--split"), QStringLiteral("3"),
                                                QStringLiteral("--split-pause"), QStringLiteral("150")}
                                 << QStringList{QStringLiteral("RX:3"), QStringLiteral("RX:5")} << true << 0;
    QTest::newRow("wrong CRC") << QStringList{QStringLiteral("--bad-crc")} << QStringList{QStringLiteral("RX:8")}
                               << false << 0;
    QTest::newRow("stray byte") << QStringList{QStringLiteral("--stray-byte")} << QStringList{QStringLiteral("RX:9")}
                                << false << 9;
    // A slow device: most of the 800 ms a run would wait for it.
    QTest::newRow("slow answer") << QStringList{QStringLiteral("--delay"), QStringLiteral("600")}
                                 << QStringList{QStringLiteral("RX:8")} << true << 0;
}

void TestSerialWindow::faultyReplies()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, rxTexts);
    QFETCH(bool, confirmed);
    QFETCH(int, leftInBuffer);
    QVERIFY(m_sim->startSerial(options));
    openPort(m_sim->port());
    QStringList shown;
    // Only non-empty indicator texts are kept; the clearing after 500 ms would otherwise add an
    // empty entry.
    connect(&m_windows->context().state(), &ProgramState::rxIndicatorChanged, this, [&shown](const StatusField &f) {
        if (!f.text.isEmpty())
            shown << f.text;
    });

    RegisterWriteService &writer = m_windows->context().writer();
    writer.WriteRegister(40159, 1);
    QTRY_COMPARE(shown, rxTexts);
    // The buffer count is read only after the indicator has gone quiet, by which time every chunk
    // has arrived.
    QTRY_COMPARE(m_windows->form1().rxIndicator()->text(), QString()); // quiet again after 500 ms

    QCOMPARE(writer.confirmationReceived(), confirmed);
    QCOMPARE(rxLines().size(), confirmed ? 1 : 0);
    QCOMPARE(m_windows->context().serialLink().rxBuffer().count(), leftInBuffer);
    // The simulator stores the value even when its reply is faulty or late.
    QCOMPARE(m_sim->memory(), QByteArray("40159:1\r\n"));
}

void TestSerialWindow::unansweredRunGivesUpAfterFiveRequests()
{
    QVERIFY(m_sim->startSerial({QStringLiteral("--silent")}));
    openPort(m_sim->port());
    RegisterWriteService &writer = m_windows->context().writer();
    // The upload test sits through the program's own 5 x 800 ms; here the count matters.
    writer.setConfirmationTimeout(100);
    writer.WriteBuffer(1) = 7;

    // With no answer at all, the run reports failure after five requests.
    QVERIFY(!writer.WriteRegisters(42001, 1));

    QCOMPARE(m_windows->context().packetLog().lines().filter(QStringLiteral("TX ==> ")).size(), 5);
    // One message is shown, and no reply is logged.
    QCOMPARE(m_messages, QStringList{NoConfirmationMessage});
    QVERIFY(rxLines().isEmpty());
    // The simulator saw every one of the five requests, so none was lost on the way.
    QCOMPARE(m_sim->output().count(QStringLiteral("TX (no reply)")), 5);
}

void TestSerialWindow::lateReplyDoesNotConfirmNewerRequest()
{
    QVERIFY(m_sim->startSerial({QStringLiteral("--delay"), QStringLiteral("150")}));
    openPort(m_sim->port());
    RegisterWriteService &writer = m_windows->context().writer();

    // The second write goes out before the first reply arrives 150 ms later.
    writer.WriteRegister(40159, 1);
    writer.WriteRegister(40160, 2);

    QTRY_COMPARE(rxLines().size(), 2);
    // The late reply to the first write is logged raw, without the confirmation text.
    QCOMPARE(rxLines()[0], QStringLiteral("RX [RS232] <== 1:01 2:06 3:00 4:9E 5:00 6:01 7:29 8:E4 "));
    QVERIFY2(rxLines()[1].endsWith(QStringLiteral("adres: 40160 [159] zapisana wartość: 2")), qPrintable(rxLines()[1]));
    QVERIFY(writer.confirmationReceived());
}

void TestSerialWindow::lanModeAndCloseRequestCloseThePort()
{
    QVERIFY(m_sim->startSerial({}));
    openPort(m_sim->port());
    ManualComPage *page = comPage();
    auto *linkPage = qobject_cast<LinkModePage *>(m_windows->form1().page(MainWindow::PageLinkMode));
    QVERIFY(m_windows->context().writer().anyLinkOpen());

    // Switching to LAN unchecks the box, turns the lamp off and closes every link.
    linkPage->lanRadio()->click();
    QVERIFY(!page->checkBox1()->isChecked());
    QVERIFY(!page->portOpenLamp()->isLit());
    QVERIFY(!m_windows->context().writer().anyLinkOpen());
    QCOMPARE(m_windows->context().state().status(), Closed);

    // Back in the COM mode the port stays closed until asked for; a close
    // from elsewhere (a failed upload) releases it again and the box follows.
    linkPage->comRadio()->click();
    QVERIFY(!page->checkBox1()->isChecked());
    // Only the check box opens the port again after the switch back to COM.
    page->checkBox1()->click();
    QVERIFY(m_windows->context().serialLink().isPortOpen());
    // A close that comes from the link itself must still update the box, the settings button, the
    // port list and the status panel.
    m_windows->context().serialLink().close();
    QVERIFY(!page->checkBox1()->isChecked());
    QVERIFY(!m_windows->context().serialLink().isPortOpen());
    QVERIFY(page->parametersButton()->isVisible());
    QVERIFY(page->portSelector()->isEnabled());
    QCOMPARE(m_windows->form1().statusPanel()->text(), Closed.text);
    QVERIFY(m_messages.isEmpty());
}

void TestSerialWindow::failedOpenReturnsToClosed()
{
    // The failed open shows exactly one message and leaves the page as it was before the attempt.
    openPort(QStringLiteral("/dev/kalmo-no-such-port"));
    ManualComPage *page = comPage();
    QCOMPARE(m_messages, QStringList{CannotOpen});
    QVERIFY(!page->checkBox1()->isChecked());
    QVERIFY(!page->portOpenLamp()->isLit());
    QVERIFY(page->parametersButton()->isVisible());
    QVERIFY(page->portSelector()->isEnabled());
    QCOMPARE(m_windows->context().state().status(), Closed);
    QVERIFY(!m_windows->context().writer().anyLinkOpen());
}

void TestSerialWindow::settingsDialogSetsBaudRate()
{
    ManualComPage *page = comPage();
    QCOMPARE(page->baudLabel()->text(), QStringLiteral("115200 Bd"));

    // The dialog is modal and the click does not return until it is closed. The zero timer runs
    // inside the dialog's event loop and fills in the choices there.
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<SerialSettingsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *rate = dialog->findChild<QComboBox *>(QStringLiteral("ComboBoxBaudRate"));
        rate->setCurrentIndex(rate->findText(QStringLiteral("57600")));
        auto *parity = dialog->findChild<QComboBox *>(QStringLiteral("ComboBoxParity"));
        parity->setCurrentIndex(parity->findText(QStringLiteral("Parzysta")));
        dialog->accept();
    });
    page->parametersButton()->click();

    QCOMPARE(page->baudLabel()->text(), QStringLiteral("57600 Bd"));
    SerialPortEndpoint &port = m_windows->context().serialLink().port();
    // Without an open port the dialog's parity is kept in the port settings.
    QCOMPARE(port.settings().parity, QSerialPort::EvenParity);

    // Opening puts the relay module's framing back; the chosen rate stays.
    QVERIFY(m_sim->startSerial({}));
    openPort(m_sim->port());
    QVERIFY(port.isOpen());
    QCOMPARE(port.settings().baudRate, 57600);
    // Opening keeps the chosen rate but sets the parity back to none.
    QCOMPARE(port.settings().parity, QSerialPort::NoParity);

    // A cancelled dialog changes nothing.
    page->checkBox1()->click();
    // Closing the dialog instead of accepting it leaves the rate at 57600.
    QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
    page->parametersButton()->click();
    QCOMPARE(page->baudLabel()->text(), QStringLiteral("57600 Bd"));
}

void TestSerialWindow::vanishedPortIsClosed()
{
    QVERIFY(m_sim->startSerial({}));
    openPort(m_sim->port());
    QVERIFY(comPage()->checkBox1()->isChecked());

    // Killing the simulator removes the pseudo-terminal under the open port; the window must
    // notice and close the port on its own.
    m_sim->process().kill();

    QTRY_VERIFY(!comPage()->checkBox1()->isChecked());
    QVERIFY(!m_windows->context().serialLink().isPortOpen());
    QCOMPARE(m_windows->context().state().status(), Closed);
}

QTEST_MAIN(TestSerialWindow)
#include "tst_serialwindow.moc"
