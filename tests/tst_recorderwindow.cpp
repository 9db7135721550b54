// The packet recorder window without a network: the module's texts, the log
// view, the pause box, the buttons Ctrl+J reveals, the two save dialogs with
// their files, the clipboard copy and the way to the support e-mail.

#include "app/appcontext.h"
#include "app/filedialogs.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/recorderlogview.h"
#include "diagnostics/supportmailwindow.h"
#include "lan/modulesearchpage.h"
#include "lan/moduletableview.h"

// Qt
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
// std
#include <memory>

namespace {
// Tests the packet recorder window with no network: frames go straight into the program's recorder
// log through HandleFeedDatagram, and the window's view, labels, buttons and save path are checked
// against that log. Each test function gets a fresh ProgramWindows from init and loses it in
// cleanup. Message boxes and file dialogs never appear: init installs hooks that record each
// message and each dialog request in order, and answer dialogs from a queue of paths.
const QString Peer = QStringLiteral("10.77.0.11");
// One fixed request frame, fed as it would arrive from the peer; the tests check the decoded line
// it produces.
const QByteArray Request = QByteArray::fromHex("000000000402000100000006010300000002");
} // namespace

// Qt Test runs each private slot as a test function, with init before it and cleanup after it.
class TestRecorderWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowAtStart();
    void moduleTextsFollowTheSelection();
    void logViewShowsDecodedLines();
    void pauseBoxDropsFrames();
    void clearButton();
    void revealedButtons();
    void copyPutsTheLogOnTheClipboard();
    void saveWritesBothFiles();
    void saveCancelled_data();
    void saveCancelled();
    void unwritableRecordingStopsTheSave();
    void sendMailOpensTheSupportWindow();

private:
    PacketRecorderWindow &recorder() { return m_windows->recorder(); }
    RecorderLog &log() { return m_windows->context().recorderLog(); }
    // Looks a label up by object name among all of the window's descendants.
    QLabel *label(const char *name) { return recorder().findChild<QLabel *>(QLatin1String(name)); }

    // Owns every program window; recorder(), log() and label() all reach through it, so they are
    // valid only between init and cleanup.
    std::unique_ptr<ProgramWindows> m_windows;
    // Every message the program showed during the current test function, in the order shown.
    QList<ShownMessage> m_messages;
    // Every file dialog the program asked for, in order, with its title, filter, default name and
    // folder.
    QList<FileDialogRequest> m_dialogs;
    QStringList m_answers; // one per dialog, empty for cancel
    // Created once for the whole test object, so files written by one test function stay for the
    // next; saveCancelled uses its own folder because it counts files.
    QTemporaryDir m_folder;
};

// The lists are cleared before the hooks go in, and the windows are built after them, so anything
// shown while the windows are built is already caught.
void TestRecorderWindow::init()
{
    m_messages.clear();
    m_dialogs.clear();
    m_answers.clear();
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    setFileDialogAnswerer([this](const FileDialogRequest &request) {
        m_dialogs.append(request);
        // An empty answer queue yields an empty path, which the program takes as a cancelled
        // dialog; a test that queues nothing therefore cancels every dialog.
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    });
    m_windows = std::make_unique<ProgramWindows>();
    recorder().show();
    // A failed QVERIFY here fails the test function before its body runs.
    QVERIFY(QTest::qWaitForWindowExposed(&recorder()));
}

void TestRecorderWindow::cleanup()
{
    // The windows go first, while the hooks still point at this object's lists, so anything shown
    // during teardown is still recorded.
    m_windows.reset();
    setMessageObserver({});
    setFileDialogAnswerer({});
}

void TestRecorderWindow::windowAtStart()
{
    QCOMPARE(recorder().objectName(), QStringLiteral("TForm3"));
    QCOMPARE(recorder().windowTitle(), QStringLiteral("Rejestrowanie pakietów modbusTCP przetwarzanych przez moduł Quorb Vexa"));
    QCOMPARE(recorder().size(), QSize(1190, 655));
    QCOMPARE(recorder().findChild<QGroupBox *>()->title(), QStringLiteral(" Parametry rejestrowanego modułu: "));
    // Before any module is picked, all four value labels show the same placeholder.
    for (const char *name : {"LabelOpis", "LabelIP", "LabelMAC", "LabelWersja"})
        QCOMPARE(label(name)->text(), QStringLiteral("---"));
    QStringList captions;
    // The captions are gathered in the order of the value labels, by buddy, so the comparison does
    // not depend on the order of the children.
    for (const char *name : {"LabelOpis", "LabelIP", "LabelMAC", "LabelWersja"}) {
        for (const QLabel *caption : recorder().findChildren<QLabel *>()) {
            if (caption->buddy() == label(name))
                captions << caption->text();
        }
    }
    QCOMPARE(captions, (QStringList{"Opis:", "IP:", "MAC:", "Wersja:"}));
    const QList<std::pair<const char *, const char *>> buttons = {
        {"StartButton", "Uruchom"}, {"StopButton", "Zatrzymaj"}, {"ClearButton", "Wyczyść"},
        {"SaveButton", "Zapis rejestracji do pliku ..."}, {"SendMailButton", "  Wyślij wiadomość"},
        {"CloseButton", "Zakończ"}, {"AllOnButton", "ALL ON"}, {"CopyButton", "c"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(recorder().button(QLatin1String(name))->text(), QString::fromUtf8(caption));
    QCOMPARE(recorder().pauseBox()->text(), QStringLiteral("Zatrzymaj wyświetlanie rejestracji"));
    QVERIFY(!recorder().pauseBox()->isChecked());
    RecorderLogView *view = recorder().logView();
    QCOMPARE(view->objectName(), QStringLiteral("RecorderLog"));
    QVERIFY(QFontInfo(view->font()).fixedPitch());
    QCOMPARE(view->shownLines(), 0);
    // The log fills the window.
    QVERIFY(view->height() > recorder().height() / 2);
    QVERIFY(view->width() > recorder().width() * 9 / 10);

    recorder().button(QStringLiteral("CloseButton"))->click();
    // Close only hides the window; the object stays alive until cleanup.
    QVERIFY(!recorder().isVisible());
}

void TestRecorderWindow::moduleTextsFollowTheSelection()
{
    // Only the shared LAN selection is set; the labels follow it with no call on the recorder.
    m_windows->context().lan().selection().setModule(QStringLiteral("Salon"), QStringLiteral("10.77.0.11"),
                                                     QStringLiteral("02:00:00:00:00:11"), QStringLiteral("3-12-245-b"));
    QCOMPARE(label("LabelOpis")->text(), QStringLiteral("Salon"));
    QCOMPARE(label("LabelIP")->text(), QStringLiteral("10.77.0.11"));
    QCOMPARE(label("LabelMAC")->text(), QStringLiteral("02:00:00:00:00:11"));
    QCOMPARE(label("LabelWersja")->text(), QStringLiteral("3-12-245-b"));
    // Closing and opening again keeps them.
    recorder().hide();
    recorder().show();
    QCOMPARE(label("LabelMAC")->text(), QStringLiteral("02:00:00:00:00:11"));
}

void TestRecorderWindow::logViewShowsDecodedLines()
{
    // Hidden first, so the test shows that frames fed while the window is hidden still reach the
    // view when it is shown again.
    recorder().hide();
    // The log collects while the window is hidden.
    for (int i = 0; i < 2000; ++i)
        log().HandleFeedDatagram(Peer, Request);
    log().HandleFeedDatagram(Peer, QByteArray("[koniec"));
    recorder().show();
    // 2000 request lines plus the one text line make 2001; QTRY waits because the view may catch
    // up through the event loop.
    QTRY_COMPARE(recorder().logView()->shownLines(), 2001);
    RecorderLogView *view = recorder().logView();
    // It follows the end of the log, and paints only what is in sight.
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    QVERIFY(view->verticalScrollBar()->maximum() > 1900);
    QVERIFY(view->firstVisibleLine() + view->visibleLineCount() >= 2001);
    QVERIFY(log().line(0).contains(QStringLiteral("[42]   RX   ->10.77.0.11     :000100000006010300000002")));
    // Lines wider than the window can be scrolled to.
    QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 0);

    // Picked lines copy with Ctrl+C.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // With the view scrolled to the end, this y is two line spacings above the viewport's bottom
    // edge, which is the next-to-last line; the shift-click one spacing lower extends the pick to
    // the last line.
    const int y = view->viewport()->height() - 2 * view->fontMetrics().lineSpacing();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, y));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("RX   ->10.77.0.11")));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(20, y + view->fontMetrics().lineSpacing()));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Picked lines are joined with CRLF, so the two-line pick ends with the separator followed by
    // the text line.
    QVERIFY(QApplication::clipboard()->text().endsWith(QStringLiteral("\r\n:  10.77.0.11->   [koniec")));
}

void TestRecorderWindow::pauseBoxDropsFrames()
{
    // While paused, the request frame is dropped but the text line is kept; after resuming, the
    // next request is kept. That leaves 2 lines: the text first, then the later request.
    recorder().pauseBox()->click();
    QVERIFY(log().isPaused());
    log().HandleFeedDatagram(Peer, Request);
    log().HandleFeedDatagram(Peer, QByteArray("[tekst"));
    recorder().pauseBox()->click();
    QVERIFY(!log().isPaused());
    log().HandleFeedDatagram(Peer, Request);
    QCOMPARE(log().lineCount(), 2);
    QCOMPARE(log().line(0), QStringLiteral(":  10.77.0.11->   [tekst"));
    QVERIFY(log().line(1).contains(QStringLiteral("[42]")));
}

void TestRecorderWindow::clearButton()
{
    log().HandleFeedDatagram(Peer, Request);
    // The view is waited for, but after Clear both the log and the view must be empty at once.
    QTRY_COMPARE(recorder().logView()->shownLines(), 1);
    recorder().button(QStringLiteral("ClearButton"))->click();
    QCOMPARE(log().lineCount(), 0);
    QCOMPARE(recorder().logView()->shownLines(), 0);
}

void TestRecorderWindow::revealedButtons()
{
    QPushButton *allOn = recorder().button(QStringLiteral("AllOnButton"));
    QPushButton *copy = recorder().button(QStringLiteral("CopyButton"));
    QVERIFY(!allOn->isVisible());
    QVERIFY(!copy->isVisible());
    // The button's caption is a single letter, so its accessible name is what describes it.
    QVERIFY(!copy->accessibleName().isEmpty());
    m_windows->form1().revealAction()->trigger();
    QVERIFY(allOn->isVisible());
    QVERIFY(copy->isVisible());
}

void TestRecorderWindow::copyPutsTheLogOnTheClipboard()
{
    // The clipboard is seeded first, so the check proves that Copy replaced the old text.
    QApplication::clipboard()->setText(QStringLiteral("stare"));
    log().HandleFeedDatagram(Peer, QByteArray("[pierwsza"));
    log().HandleFeedDatagram(Peer, Request);
    m_windows->form1().revealAction()->trigger();
    recorder().button(QStringLiteral("CopyButton"))->click();
    const QString text = QApplication::clipboard()->text();
    // The whole log is joined with CRLF, with no separator after the last line.
    QCOMPARE(text, log().line(0) + QStringLiteral("\r\n") + log().line(1));
}

void TestRecorderWindow::saveWritesBothFiles()
{
    log().HandleFeedDatagram(Peer, QByteArray("[pierwsza"));
    log().HandleFeedDatagram(Peer, Request);
    ModuleTable &table = m_windows->context().lan().table();
    const int row = table.appendRow();
    table.setText(row, ModuleTable::ColumnMac, QStringLiteral("02:00:00:00:00:11"));
    // A description holding markup and a Polish letter, to check that the HTML list escapes it and
    // encodes it.
    table.setText(row, ModuleTable::ColumnDescription, QStringLiteral("<img src=x onerror=alert(1)> Łazienka"));
    table.setColour(row, ModuleTable::ColumnIp, StatusColour::Red);
    // The grid's columns as the user left them.
    auto *search = qobject_cast<ModuleSearchPage *>(m_windows->form1().page(MainWindow::PageModuleSearch));
    // The width the user set on the grid's column must reappear in the saved HTML.
    search->table()->setColumnWidth(ModuleTable::ColumnMac, 153);
    const QString recording = m_folder.filePath(QStringLiteral("moje.txt"));
    const QString list = m_folder.filePath(QStringLiteral("moja.html"));
    // The answers are taken in dialog order: the recording path first, then the list path.
    m_answers = {recording, list};
    recorder().button(QStringLiteral("SaveButton"))->click();

    QCOMPARE(m_dialogs.size(), 2);
    QCOMPARE(m_dialogs[0].kind, FileDialogRequest::Save);
    QCOMPARE(m_dialogs[0].title, QStringLiteral("Zapis zarejetrowanych pakietów do pliku ..."));
    QCOMPARE(m_dialogs[0].filter, QStringLiteral("Pliki tekstowe (*.txt)"));
    QCOMPARE(m_dialogs[0].defaultName, QStringLiteral("rejestracje.txt"));
    QCOMPARE(m_dialogs[0].defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(m_dialogs[0].folder, QDir::currentPath());
    QCOMPARE(m_dialogs[1].title, QStringLiteral("Zapis listy modułów do pliku ..."));
    QCOMPARE(m_dialogs[1].filter, QStringLiteral("Pliki html (*.html)"));
    QCOMPARE(m_dialogs[1].defaultName, QStringLiteral("lista.html"));
    QCOMPARE(m_dialogs[1].defaultSuffix, QStringLiteral("html"));
    QVERIFY(m_messages.isEmpty());

    QFile text(recording);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QByteArray bytes = text.readAll();
    QVERIFY(bytes.startsWith(":  10.77.0.11->   [pierwsza\r\n"));
    // The file is compared as raw bytes, so the expected strings carry the file's single-byte
    // encoding rather than UTF-8.
    QVERIFY(bytes.contains("  ID protoko\xB3u: 0000  ilo\x9C\xE6 danych: 6"));
    QVERIFY(bytes.contains("(\xAF\xA5" "DANIE STANU REJESTR\xD3W) Adres startowy = 0 (40001)   ilo\x9C\xE6 \xBF\xB9" "danych rejestr\xF3w = 2\r\n"));
    // Exactly two CRLFs: one after the text line and one after the request's decoded line, which
    // ends the file.
    QCOMPARE(bytes.count("\r\n"), 2);
    QVERIFY(bytes.endsWith("\r\n"));

    QFile html(list);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QByteArray page = html.readAll();
    QVERIFY(page.contains("charset=windows-1250"));
    QVERIFY(page.contains("&lt;img src=x onerror=alert(1)&gt; \xA3" "azienka"));
    // Together with the escaped form above, the absence of a raw tag shows that the description
    // was escaped.
    QVERIFY(!page.contains("<img"));
    QVERIFY(page.contains("<td bgcolor=\"#FF0000\" align=\"center\" width=\"100\">"));
    QVERIFY(page.contains("<th bgcolor=\"#FFFFFF\" width=\"153\" align=\"center\"><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"><b>MAC</b>"));
    QVERIFY(page.contains("<td bgcolor=\"#") && page.contains("width=\"153\">02:00:00:00:00:11</td>"));
}

// Each row lists the answers for both dialogs, with empty meaning cancel, the messages expected in
// order, and the file names expected in the folder.
void TestRecorderWindow::saveCancelled_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("files");
    // A cancelled recording dialog does not stop the list dialog from being asked; each
    // cancellation adds its own message.
    QTest::newRow("both cancelled") << QStringList{"", ""}
                                    << QStringList{"Anulowano zapis zarejestrowanych pakietów", "Anulowano zapis listy modułów"}
                                    << QStringList{};
    QTest::newRow("recording cancelled, list saved") << QStringList{"", "lista.html"}
                                                     << QStringList{"Anulowano zapis zarejestrowanych pakietów"}
                                                     << QStringList{"lista.html"};
    QTest::newRow("recording saved, list cancelled") << QStringList{"rejestracje.txt", ""}
                                                     << QStringList{"Anulowano zapis listy modułów"}
                                                     << QStringList{"rejestracje.txt"};
}

void TestRecorderWindow::saveCancelled()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, files);
    // A folder for this row only, so entryList sees nothing but the files this save wrote.
    QTemporaryDir folder;
    for (const QString &answer : answers)
        m_answers << (answer.isEmpty() ? QString() : folder.filePath(answer));
    recorder().button(QStringLiteral("SaveButton"))->click();
    QCOMPARE(m_dialogs.size(), 2);
    QStringList shown;
    for (const ShownMessage &message : std::as_const(m_messages))
        shown << message.text;
    QCOMPARE(shown, messages);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), files);
}

void TestRecorderWindow::unwritableRecordingStopsTheSave()
{
    // The subfolder does not exist, so the recording cannot be written.
    m_answers = {m_folder.filePath(QStringLiteral("brak/rejestracje.txt")), m_folder.filePath(QStringLiteral("lista.html"))};
    recorder().button(QStringLiteral("SaveButton"))->click();
    // The failed recording ends the save before the list dialog is asked, leaving one error
    // message that names the path.
    QCOMPARE(m_dialogs.size(), 1);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, MessageIcon::Error);
    QVERIFY(m_messages[0].text.contains(QStringLiteral("brak/rejestracje.txt")));
}

void TestRecorderWindow::sendMailOpensTheSupportWindow()
{
    bool shown = false;
    // The support window is modal, so the click does not return until it closes; this zero-time
    // timer runs inside that dialog's loop, checks it, then rejects it so that the click returns.
    QTimer::singleShot(0, this, [&] {
        shown = m_windows->supportMail().isVisible() && m_windows->supportMail().isModal();
        m_windows->supportMail().reject();
    });
    recorder().button(QStringLiteral("SendMailButton"))->click();
    QVERIFY(shown);
}

// QTEST_MAIN creates a full QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestRecorderWindow)
#include "tst_recorderwindow.moc"
