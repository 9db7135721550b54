// The settings pages in the real window against kalmo-sim on a pseudo-terminal:
// what the simulated device's registers hold after a user went through the
// pages that the COM link offers.

#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "link/manualcompage.h"
#include "link/portselector.h"

#include "comportsteps.h"
#include "kalmosimprocess.h"

// Qt
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

// Drives the real main window against the simulator over a pseudo-terminal. It clicks through the
// sensitivity, sound and general settings pages, then compares the simulator's register dump with
// what those clicks write. Every message the program shows is collected so the test can also
// require that none appeared.
class TestSettingsDevice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pagesLandInDeviceMemory();

private:
    // Brings the page to the front first, because the control must be visible; a missing or hidden
    // button fails the test under its object name.
    void click(MainWindow::Page page, const QString &objectName);

    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<KalmoSimProcess> m_sim;
    // Text of each message the program shows during a test, filled by the observer installed in
    // init.
    QStringList m_messages;
};

void TestSettingsDevice::init()
{
    m_messages.clear();
    // Installed before the windows are built, so messages raised while they are constructed are
    // caught too; cleanup removes it so nothing appends to this object afterwards.
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message.text); });
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->form1().show();
    // Mouse clicks need a mapped window with real widget geometry, so the test waits until the
    // window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
    m_sim = std::make_unique<KalmoSimProcess>();
}

void TestSettingsDevice::cleanup()
{
    // The windows, whose link was opened on the simulator's port, are destroyed before the
    // simulator.
    m_windows.reset();
    m_sim.reset();
    setMessageObserver({});
}

void TestSettingsDevice::click(MainWindow::Page page, const QString &objectName)
{
    m_windows->form1().pageControl()->setCurrentIndex(page);
    auto *control = m_windows->form1().findChild<QAbstractButton *>(objectName);
    QVERIFY2(control && control->isVisible(), qPrintable(objectName));
    // A radio button is hit on its indicator at x = 8; any other button is hit in its centre.
    const QPoint spot = qobject_cast<QRadioButton *>(control) ? QPoint(8, control->height() / 2)
                                                              : QPoint(control->width() / 2, control->height() / 2);
    QTest::mouseClick(control, Qt::LeftButton, {}, spot);
}

void TestSettingsDevice::pagesLandInDeviceMemory()
{
    QVERIFY(m_sim->startSerial({}));
    openComPort(m_windows->form1(), m_sim->port());

    // BitBtn88 writes the block 8, 6, 7, 7, 7, 7 from 40071, and the next click then overwrites
    // 40075 with 3, which is why the dump shows 40075:3 among the block values.
    click(MainWindow::PageSensitivity, QStringLiteral("BitBtn88"));   // 40071..40076 = 8, 6, 7, 7, 7, 7
    click(MainWindow::PageSensitivity, QStringLiteral("Czulosc5_3")); // 40075 = 3
    click(MainWindow::PageSensitivity, QStringLiteral("BitBtn25"));   // 40158 = 21134
    // Choosing the radio writes nothing by itself; Button9 then stores the chosen kind, 5, in
    // 40064.
    click(MainWindow::PageSound, QStringLiteral("RadioButtonDzwiek5"));
    click(MainWindow::PageSound, QStringLiteral("Button9"));          // 40064 = 5
    click(MainWindow::PageGeneralSettings, QStringLiteral("BitBtn12")); // 40159 = 1
    click(MainWindow::PageGeneralSettings, QStringLiteral("RadioButtonNaglowekDolny9"));
    // Edit17 is typed into for real so the page reads it; BitBtn24 then sends mode 9 to 40470 and
    // the text from 40490, which the dump shows as the character codes 65, 66, 67.
    auto *upper = m_windows->form1().findChild<QLineEdit *>(QStringLiteral("Edit17"));
    upper->setFocus();
    QTest::keyClicks(upper, QStringLiteral("ABC"));
    click(MainWindow::PageGeneralSettings, QStringLiteral("BitBtn24")); // 40470 = 9, 40490.. = ABC
    // The bar's raw position 15 is what BitBtn105 writes to 40054, not the temperature shown in
    // its caption.
    m_windows->form1().findChild<QScrollBar *>(QStringLiteral("ScrollBarOffsetTemperatury"))->setValue(15);
    click(MainWindow::PageGeneralSettings, QStringLiteral("BitBtn105")); // 40054 = 15
    click(MainWindow::PageGeneralSettings, QStringLiteral("BitBtn92"));  // 40155 = 1000

    // Single writes are not waited for: the last reply settles before the dump.
    QTest::qWait(100);
    // The dump lists one "register:value" line per register in ascending order, each ended by
    // CRLF.
    QByteArray expected = "40054:15\r\n40064:5\r\n40071:8\r\n40072:6\r\n40073:7\r\n40074:7\r\n40075:3\r\n40076:7\r\n"
                          "40155:1000\r\n40158:21134\r\n40159:1\r\n40470:9\r\n40490:65\r\n40491:66\r\n40492:67\r\n";
    // 40493 to 40517 are the zero padding of the lower text block, which spans 28 registers from
    // 40490; ABC fills only the first three.
    for (int reg = 40493; reg <= 40517; ++reg)
        expected += QByteArray::number(reg) + ":0\r\n";
    QCOMPARE(m_sim->memory(), expected);
    // No message may have been shown; on failure their joined text is printed.
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
}

QTEST_MAIN(TestSettingsDevice)
#include "tst_settingsdevice.moc"
