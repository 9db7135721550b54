// The roller-blind pages in the real window: which check boxes "Rolety" offers
// after each tick, what its save sends and keeps in the register image (also
// when the device does not confirm), the configuration file saved afterwards,
// the single writes of "Rolety2", and both pages against kalmo-sim.

#include "app/appcontext.h"
#include "app/filedialogs.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "blinds/blindspage.h"
#include "config/registerimage.h"
#include "link/manualcompage.h"
#include "link/portselector.h"

#include "capturinglink.h"
#include "pagetestwindow.h"
#include "comportsteps.h"
#include "kalmosimprocess.h"
#include "registerdevice.h"
#include "sentrequest.h"
#include "linkmessages.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Caption the save button shows before the first save; after a save, save() shows that it is
// replaced by the values that were sent.
const QString SaveCaption = QStringLiteral("Zapisz konfiguracji rolet do urządzenia");

// A tick or untick of one box: "+1.3" ticks output 3 of blind 1, "-1.3" unticks it.
struct Tick
{
    // True ticks the box and false unticks it; tick() requires the box to be in the opposite state
    // beforehand.
    bool on;
    // Blind number, 1 to 6, as the page's checkBox(blind, output) takes it.
    int blind;
    // Output number, 1 to 10, which is also the offset from register 42000 that the save writes.
    int output;
};

// Parses a space-separated list of steps, each a sign followed by "blind.output". For example,
// "+1.3 -1.10" gives {true, 1, 3} then {false, 1, 10}. Any sign other than '+' counts as an
// untick. An empty sequence gives an empty list because of SkipEmptyParts, so the "nothing ticked"
// row runs no ticks at all.
QList<Tick> ticks(const QString &sequence)
{
    QList<Tick> result;
    for (const QString &step : sequence.split(u' ', Qt::SkipEmptyParts)) {
        // mid(1) drops the sign before the split, so place[0] is the blind and place[1] is the
        // output.
        const QStringList place = step.mid(1).split(u'.');
        result.append({step.startsWith(u'+'), place[0].toInt(), place[1].toInt()});
    }
    return result;
}

} // namespace

// Each slot runs against a window that init() opens afresh. Requests are read through the
// inherited capture (sent(), m_link) and shown messages through m_messages, so no state carries
// from one test to the next.
class TestBlinds : public QObject, private PageTestWindow
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void pagesAtStart();
    void selectionRules_data();
    void selectionRules();
    void save_data();
    void save();
    void unconfirmedSaveStillReachesTheFile_data();
    void unconfirmedSaveStillReachesTheFile();
    void outputWrites_data();
    void outputWrites();
    void pagesAgainstKalmoSim();

private:
    BlindsPage *blindsPage() const;
    void showPage(MainWindow::Page page);
    void click(QAbstractButton *control);
    void tick(const Tick &step);
    void confirmRuns();
    QString boxes(int blind) const;

    // Register model that answers frames once confirmRuns() installs it as the link's responder.
    RegisterDevice m_device;
};

void TestBlinds::init()
{
    openWindow();
    // Replaced for every test so that registers written by an earlier save cannot answer a later
    // one.
    m_device = RegisterDevice();
}

void TestBlinds::cleanup()
{
    closeWindow();
}

BlindsPage *TestBlinds::blindsPage() const
{
    // The page is looked up by its tab index and cast. Callers dereference the result without a
    // check, so a different widget at that index crashes the test instead of failing it.
    return qobject_cast<BlindsPage *>(m_windows->form1().page(MainWindow::PageBlinds));
}

void TestBlinds::showPage(MainWindow::Page page)
{
    // Needed before any click: click() refuses controls that are not visible, and only the current
    // tab's controls are.
    m_windows->form1().pageControl()->setCurrentIndex(page);
}

void TestBlinds::click(QAbstractButton *control)
{
    QVERIFY(control);
    QVERIFY2(control->isVisible(), qPrintable(control->objectName() + QStringLiteral(" is not visible")));
    // A check box is hit 8 pixels from its left edge, at mid height, so the click lands on the box
    // itself. Any other button is hit at its centre.
    const QPoint spot = qobject_cast<QCheckBox *>(control) ? QPoint(8, control->height() / 2)
                                                           : QPoint(control->width() / 2, control->height() / 2);
    QTest::mouseClick(control, Qt::LeftButton, {}, spot);
}

void TestBlinds::tick(const Tick &step)
{
    QAbstractButton *box = blindsPage()->checkBox(step.blind, step.output);
    QVERIFY(box);
    // Checking the state first makes a sequence that ticks an already ticked box fail here,
    // instead of silently unticking it.
    QCOMPARE(box->isChecked(), !step.on);
    click(box);
    QCOMPARE(box->isChecked(), step.on);
}

// The device answers every run as it should.
void TestBlinds::confirmRuns()
{
    // Called for each frame the capture receives. m_device.receive() returns a reply only for
    // frames it accepts, and only those get confirmed.
    m_link.responder = [this](const QByteArray &frame) {
        if (const std::optional<PendingRequest> reply = m_device.receive(frame, false)) {
            RegisterWriteService &writer = m_windows->context().writer();
            // The confirmation arrives 5 ms later, after the send has returned, just as a real
            // device answer would. Because the writer is the timer's context, the call is dropped
            // if the writer is gone by then.
            QTimer::singleShot(5, &writer, [&writer, reply] { writer.ConfirmIfMatches(*reply); });
        }
    };
}

// One blind's boxes as the page offers them, output 1 first: "x" ticked, "."
// offered, "-" hidden.
QString TestBlinds::boxes(int blind) const
{
    QString row;
    // Always reads all ten outputs, so each row string has exactly ten characters, and rows
    // compare as whole strings.
    for (int output = 1; output <= 10; ++output) {
        const QAbstractButton *box = blindsPage()->checkBox(blind, output);
        // A ticked box reports 'x' even if hidden. isHidden() reflects only an explicit hide, so
        // blind 6, whose group is not on screen, still reads '.' for its free outputs.
        row += box->isChecked() ? u'x' : box->isHidden() ? u'-' : u'.';
    }
    return row;
}

void TestBlinds::pagesAtStart()
{
    MainWindow &form = m_windows->form1();
    // The second blinds page starts hidden, and only the Ctrl+J shortcut on the window reveals it.
    QVERIFY(form.isPageVisible(MainWindow::PageBlinds));
    QVERIFY(!form.isPageVisible(MainWindow::PageBlinds2));
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(form.isPageVisible(MainWindow::PageBlinds2));

    const QStringList notes{
        QStringLiteral("Interfejs umożliwia konfigurowania wyjść, jako wyjść roletowych ( przeciwsobnych )."),
        QStringLiteral("W danym momenie może być załączone tylko jedno wyjście roletowe."),
        QStringLiteral("Wyjścia roletowe są wyłączane automatycznie po 60s."),
    };
    // Both pages must show the three notes in the order above, bold and centred. The order checked
    // is the order in which findChildren returns the labels.
    for (MainWindow::Page page : {MainWindow::PageBlinds, MainWindow::PageBlinds2}) {
        showPage(page);
        QStringList shown;
        for (const QLabel *label : form.page(page)->findChildren<QLabel *>()) {
            if (label->isVisible() && notes.contains(label->text())) {
                QVERIFY(label->font().bold());
                QVERIFY(label->alignment() & Qt::AlignHCenter);
                shown << label->text();
            }
            // The register range label exists on the page but must stay hidden.
            if (label->text() == QStringLiteral("Rejestry: 42001 ... 42010"))
                QVERIFY(label->isHidden());
        }
        QCOMPARE(shown, notes);
    }

    showPage(MainWindow::PageBlinds);
    BlindsPage *page = blindsPage();
    QCOMPARE(page->saveButton()->objectName(), QStringLiteral("BitBtn99"));
    QCOMPARE(page->saveButton()->text(), SaveCaption);
    // Every blind starts with all ten outputs offered. The Tag is 3000 + 100 * blind + output, so
    // blind 2's fourth box carries 3204.
    for (int blind = 1; blind <= 6; ++blind) {
        QCOMPARE(boxes(blind), QStringLiteral(".........."));
        QAbstractButton *box = page->checkBox(blind, 4);
        QCOMPARE(box->text(), QStringLiteral("wyjście 4"));
        QCOMPARE(box->property("Tag").toInt(), 3000 + 100 * blind + 4);
    }
    // The group named GroupBox104 holds blind 6 and is not shown, while the other five groups are.
    // Object names do not follow blind order: CheckBox57 is blind 6, output 1.
    auto *sixth = form.findChild<QGroupBox *>(QStringLiteral("GroupBox104"));
    QCOMPARE(sixth->title(), QStringLiteral("Roleta 6: "));
    QVERIFY(!sixth->isVisible());
    for (const char *name : {"GroupBox102", "GroupBox101", "GroupBox103", "GroupBox105", "GroupBox106"})
        QVERIFY(form.findChild<QGroupBox *>(QLatin1String(name))->isVisible());
    QCOMPARE(form.findChild<QAbstractButton *>(QStringLiteral("CheckBox27")), page->checkBox(1, 1));
    QCOMPARE(form.findChild<QAbstractButton *>(QStringLiteral("CheckBox76")), page->checkBox(4, 10));
    QCOMPARE(form.findChild<QAbstractButton *>(QStringLiteral("CheckBox57")), page->checkBox(6, 1));
}

void TestBlinds::selectionRules_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QStringList>("expected"); // blinds 1..6

    // A row in which every output is offered, used where all boxes end up unticked.
    const QString all = QStringLiteral("..........");
    // The rules traced by the rows: a blind with one ticked output offers every output no other
    // blind holds; a blind with two offers only those two; an output ticked by one blind is hidden
    // in all the others.
    QTest::newRow("output 3 of blind 1 leaves the others")
        << "+1.3"
        << QStringList{"..x.......", "..-.......", "..-.......", "..-.......", "..-.......", "..-......."};
    QTest::newRow("and comes back when unticked") << "+1.3 -1.3" << QStringList(6, all);
    QTest::newRow("a blind with two outputs shows only those")
        << "+1.1 +1.2"
        << QStringList{"xx--------", "--........", "--........", "--........", "--........", "--........"};
    QTest::newRow("unticking one of two brings back the free outputs")
        << "+1.1 +1.2 -1.2"
        << QStringList{"x.........", "-.........", "-.........", "-.........", "-.........", "-........."};
    // After -1.2, output 2 is offered again everywhere except full blind 2, while outputs 3 and 4
    // stay hidden outside blind 2.
    QTest::newRow("outputs held by another blind stay hidden")
        << "+1.1 +1.2 +2.3 +2.4 -1.2"
        << QStringList{"x.--......", "--xx------", "-.--......", "-.--......", "-.--......", "-.--......"};
    QTest::newRow("a full blind keeps its boxes hidden when another frees an output")
        << "+2.3 +2.4 +5.9 -5.9"
        << QStringList{"..--......", "--xx------", "..--......", "..--......", "..--......", "..--......"};
    // With five single ticks, blind 1 sees outputs 1, 2, 5 and 6 hidden, because blinds 2 to 5
    // hold them. It is still offered 3, 4, 7, 8 and 9 and shows its own 10 ticked.
    QTest::newRow("one output per blind")
        << "+1.10 +2.1 +3.5 +4.6 +5.2"
        << QStringList{"--..--...x", "x-..--...-", "--..x-...-", "--..-x...-", "-x..--...-", "--..--...-"};
    QTest::newRow("everything unticked again")
        << "+1.10 +2.1 +3.5 +4.6 +5.2 -5.2 -4.6 -3.5 -2.1 -1.10" << QStringList(6, all);
}

void TestBlinds::selectionRules()
{
    QFETCH(QString, sequence);
    QFETCH(QStringList, expected);
    showPage(MainWindow::PageBlinds);
    for (const Tick &step : ticks(sequence))
        tick(step);
    QStringList offered;
    for (int blind = 1; blind <= 6; ++blind)
        offered << boxes(blind);
    QCOMPARE(offered, expected);
    // What is hidden is not on the screen either (the sixth group never is).
    for (int blind = 1; blind <= 5; ++blind) {
        for (int output = 1; output <= 10; ++output) {
            QAbstractButton *box = blindsPage()->checkBox(blind, output);
            QCOMPARE(box->isVisible(), !box->isHidden());
        }
    }
    // Ticking alone changes only the page; nothing goes to the device until save.
    QVERIFY(sent().isEmpty());
}

void TestBlinds::save_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("caption");
    // Each value is the number of the blind that holds that output, or 0 if the output is free.
    // The caption lists the ten values separated by two spaces.
    QTest::newRow("nothing ticked") << "" << QList<int>(10, 0) << "0  0  0  0  0  0  0  0  0  0";
    QTest::newRow("two blinds of two outputs")
        << "+1.1 +1.2 +2.3 +2.4" << QList<int>{1, 1, 2, 2, 0, 0, 0, 0, 0, 0} << "1  1  2  2  0  0  0  0  0  0";
    QTest::newRow("a blind with one output") << "+5.10" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 5}
                                              << "0  0  0  0  0  0  0  0  0  5";
    // Output 7 ends as 4 because blind 3 freed it before blind 4 ticked it; output 8 stays 3, and
    // output 1 is 1.
    QTest::newRow("unticked boxes count for nothing")
        << "+3.7 +3.8 -3.7 +4.7 +1.1" << QList<int>{1, 0, 0, 0, 0, 0, 4, 3, 0, 0} << "1  0  0  0  0  0  4  3  0  0";
}

void TestBlinds::save()
{
    QFETCH(QString, sequence);
    QFETCH(QList<int>, values);
    QFETCH(QString, caption);
    // With every run confirmed, the save completes without a message, which the m_messages check
    // relies on.
    confirmRuns();
    showPage(MainWindow::PageBlinds);
    for (const Tick &step : ticks(sequence))
        tick(step);
    click(blindsPage()->saveButton());

    // One multiple-register write (function 16) carries all ten outputs from 42001, including the
    // zeros.
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().function, 16);
    QCOMPARE(sent().first().firstRegister, 42001);
    QCOMPARE(sent().first().values, values);
    QCOMPARE(blindsPage()->saveButton()->text(), caption);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    const RegisterImage &image = m_windows->context().registerImage();
    for (int output = 1; output <= 10; ++output) {
        // Every one of the ten registers is marked as holding a value after the save, even where
        // the value is 0.
        QCOMPARE(image.entry(42000 + output).flag, RegisterImage::HoldsValue);
        QCOMPARE(int(image.value(42000 + output)), values[output - 1]);
    }
    // The registers on either side of the block stay untouched.
    QVERIFY(!image.holdsValue(42000));
    QVERIFY(!image.holdsValue(42011));

    // The caption keeps the values until the next save, which sends the new ones.
    tick({true, 5, 9});
    QCOMPARE(blindsPage()->saveButton()->text(), caption);
    click(blindsPage()->saveButton());
    QCOMPARE(sent().size(), 2);
    // Index 8 is output 9, which the second save sends as 5 for blind 5, while the other nine
    // values repeat.
    values[8] = 5;
    QCOMPARE(sent().last().values, values);
    QCOMPARE(int(image.value(42009)), 5);
}

void TestBlinds::unconfirmedSaveStillReachesTheFile_data()
{
    QTest::addColumn<bool>("linkOpen");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("messages");
    // A silent device gets the frame five times and then one confirmation message. With no link,
    // each of the five attempts shows the no-link message, then the same final message, and no
    // frame goes out.
    QTest::newRow("device silent") << true << 5 << QStringList{NoConfirmationMessage};
    QTest::newRow("no link") << false << 0 << (QStringList(5, NoLinkMessage) << NoConfirmationMessage);
}

void TestBlinds::unconfirmedSaveStillReachesTheFile()
{
    QFETCH(bool, linkOpen);
    QFETCH(int, frames);
    QFETCH(QStringList, messages);
    m_link.open = linkOpen;
    // A 20 ms timeout keeps the five unanswered attempts short.
    m_windows->context().writer().setConfirmationTimeout(20);
    showPage(MainWindow::PageBlinds);
    for (const Tick &step : ticks(QStringLiteral("+1.1 +1.2 +2.3 +2.4 +4.10")))
        tick(step);
    click(blindsPage()->saveButton());

    QCOMPARE(m_link.frames.size(), frames);
    QStringList shown;
    for (const ShownMessage &message : std::as_const(m_messages))
        shown << message.text;
    QCOMPARE(shown, messages);
    // The caption is updated even though the run was never confirmed.
    QCOMPARE(blindsPage()->saveButton()->text(), QStringLiteral("1  1  2  2  0  0  0  0  0  4"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rolety.kmx"));
    // The save dialog is answered with a path in the temporary folder, so the action writes there
    // without user input.
    setFileDialogAnswerer([&path](const FileDialogRequest &) { return path; });
    m_windows->form1().saveConfigAction()->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines end in "\r\n", so splitting at '\n' leaves a trailing '\r' on each line and an empty
    // last element.
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The ten outputs lead, then the DALI records' 1000 registers.
    QCOMPARE(lines.mid(0, 10), (QList<QByteArray>{"42001:1\r", "42002:1\r", "42003:2\r", "42004:2\r", "42005:0\r",
                                                  "42006:0\r", "42007:0\r", "42008:0\r", "42009:0\r", "42010:4\r"}));
    // The line after the ten outputs must be 43000:1.
    QCOMPARE(lines.value(10), QByteArray("43000:1\r"));
    // Ten output lines, the 1000 DALI lines, and the empty element after the final newline.
    QCOMPARE(lines.size(), 10 + 1000 + 1);
}

void TestBlinds::outputWrites_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("value");
    // Each button's Tag is the value it writes: OFF writes 0 and "Roleta n" writes n. The register
    // is 42000 plus the output.
    QTest::newRow("OFF of output 7") << "Button85" << "OFF" << 42007 << 0;
    QTest::newRow("blind 5 on output 1") << "Button42" << "Roleta 5" << 42001 << 5;
    QTest::newRow("OFF of output 1") << "Button98" << "OFF" << 42001 << 0;
    QTest::newRow("blind 6 on output 9") << "Button99" << "Roleta 6" << 42009 << 6;
    QTest::newRow("OFF of output 9") << "Button100" << "OFF" << 42009 << 0;
    QTest::newRow("blind 1 on output 10") << "Button101" << "Roleta 1" << 42010 << 1;
    QTest::newRow("blind 3 on output 4") << "Button60" << "Roleta 3" << 42004 << 3;
}

void TestBlinds::outputWrites()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, reg);
    QFETCH(int, value);
    // The second blinds page must be revealed with Ctrl+J before its buttons are visible.
    QTest::keyClick(&m_windows->form1(), Qt::Key_J, Qt::ControlModifier);
    showPage(MainWindow::PageBlinds2);
    auto *control = m_windows->form1().findChild<QAbstractButton *>(button);
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->property("Tag").toInt(), value);
    click(control);
    QCOMPARE(sent().size(), 1);
    // A single write (function 6) of one register.
    QCOMPARE(sent().first().function, 6);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, QList<int>{value});
    QVERIFY(m_messages.isEmpty());
    // The single writes leave the image alone.
    for (int r = 42001; r <= 42010; ++r)
        QVERIFY(!m_windows->context().registerImage().holdsValue(r));
}

void TestBlinds::pagesAgainstKalmoSim()
{
    // The writer is switched from the capture to the window's real serial link, so frames reach
    // the simulator process.
    m_windows->context().writer().setSerialLink(&m_windows->context().serialLink());
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial({}));
    openComPort(m_windows->form1(), sim.port());

    showPage(MainWindow::PageBlinds);
    // After this save, outputs 1 and 2 hold 1, outputs 5 and 6 hold 3, output 8 holds 2, and the
    // rest hold 0.
    for (const Tick &step : ticks(QStringLiteral("+1.1 +1.2 +3.5 +3.6 +2.8")))
        tick(step);
    click(blindsPage()->saveButton()); // confirmed by the simulator
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    QTest::keyClick(&m_windows->form1(), Qt::Key_J, Qt::ControlModifier);
    showPage(MainWindow::PageBlinds2);
    click(m_windows->form1().findChild<QAbstractButton *>(QStringLiteral("Button69"))); // output 5: blind 5
    // These two single writes change 42005 from 3 to 5 and leave 42010 at 0, which gives the dump
    // below.
    click(m_windows->form1().findChild<QAbstractButton *>(QStringLiteral("Button107"))); // output 10: OFF

    // Single writes are not waited for: the last reply settles before the dump.
    QTest::qWait(100);
    QCOMPARE(sim.memory(), QByteArray("42001:1\r\n42002:1\r\n42003:0\r\n42004:0\r\n42005:5\r\n42006:3\r\n42007:0\r\n"
                                      "42008:2\r\n42009:0\r\n42010:0\r\n"));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    // The link is closed before the simulator process goes out of scope.
    m_windows->context().serialLink().close();
}

QTEST_MAIN(TestBlinds)
#include "tst_blinds.moc"
