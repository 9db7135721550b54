// The support e-mail window against a real mail server on loopback (Debian's
// aiosmtpd, started by the test): what the server receives, the two files in the
// current folder, and the failures a user can meet.

#include "app/appcontext.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "diagnostics/supportmailwindow.h"

// Qt
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
// std
#include <memory>

#ifndef KALMO_SMTP_SERVER_SCRIPT
#error "KALMO_SMTP_SERVER_SCRIPT must name the test mail server"
#endif

namespace {
// Compared exactly against ShownMessage::text after a send that the server took.
const QString SentText = QStringLiteral("Wiadomość została wysłana");
// Compared exactly, CR LF and leading spaces included, against the text of every failure; what
// went wrong is carried only by the message's details.
const QString FailedText =
    QStringLiteral("Wystąpił problem z wysyłaniem wiadomości\r\n          Sprawdź połączenie z internetem");
// Used as the server's login, as KALMO_SMTP_USER and as the expected sender, so the test can check
// that the program logs in and sends as the same account.
const QByteArray HelpDesk = "pomoc@test.invalid";
// Set through KALMO_SUPPORT_TO; both the own-address case and the line-break case check that this
// stays the only recipient.
const QByteArray GeneralMailbox = "biuro@test.invalid";
// Handed to the server script and to KALMO_SMTP_PASSWORD; the "refuse" failure replaces the
// variable with a wrong one, and init puts this one back before each test.
const QByteArray Password = "haslo-z-21-znakow-abc";
} // namespace

// One mail server process serves the whole test case, while init builds a fresh ProgramWindows for
// each test and cleanup destroys it, so no window state carries from one test to the next.
class TestSupportMail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void windowAtStart();
    void sendButtonFollowsCheckBoxes();
    void reportReachesTheServer();
    void lineBreaksInSubjectFields();
    void failures_data();
    void failures();

private:
    SupportMailWindow &window() { return m_windows->supportMail(); }
    // Presses send and waits for the one message, keeping an eye on the window's
    // event loop meanwhile; returns the longest gap between two ticks in ms.
    int sendAndWait(int timeoutMs);
    // Reads the server's file named after m_received, so a caller must raise m_received before
    // calling; a missing file gives an empty object, which the callers' isEmpty checks turn into a
    // failure.
    QJsonObject lastMessage();
    // Puts one recorded exchange, one table row and a picked module into the program, so both
    // attachments and the module block of the report have content to check.
    void fillRecording();

    // Holds the server's output folder and also becomes the program's current folder, where the
    // two attachment files are written.
    QTemporaryDir m_folder;
    QString m_serverOutput;
    QProcess m_server;
    // Taken from the server's first line of output; init writes it back into KALMO_SMTP_PORT
    // before each test because the failure cases point that variable elsewhere.
    int m_port = 0;
    std::unique_ptr<ProgramWindows> m_windows;
    // Every message the program shows, collected through setMessageObserver; sendAndWait stops
    // waiting as soon as this list has any entry.
    QList<ShownMessage> m_messages;
    // Number of mails the server should have stored so far; the failures test checks that no file
    // exists for the number after it.
    int m_received = 0;
};

void TestSupportMail::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("server")));
    m_serverOutput = m_folder.filePath(QStringLiteral("server"));
    // Only stderr is forwarded; stdout stays readable so the test can pick up the PORT line.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(KALMO_SMTP_SERVER_SCRIPT), m_serverOutput, QString::fromLatin1(HelpDesk),
                    QString::fromLatin1(Password)});
    QVERIFY(m_server.waitForStarted());
    QByteArray output;
    // Output is gathered until the first line ends or the script exits; if it exits, the PORT
    // check below fails and shows whatever it printed.
    QVERIFY(QTest::qWaitFor([&] {
        output += m_server.readAllStandardOutput();
        return output.contains('\n') || m_server.state() == QProcess::NotRunning;
    }, 10000));
    QVERIFY2(output.startsWith("PORT "), output.constData());
    // mid(5) skips the five characters of "PORT ", so "PORT 40123\n" gives 40123; anything
    // unparsable gives 0 and fails the next check.
    m_port = output.mid(5).trimmed().toInt();
    QVERIFY(m_port > 0);

    // These variables point the program's SMTP settings at the loopback server instead of the
    // values built into the program.
    qputenv("KALMO_SMTP_HOST", "127.0.0.1");
    qputenv("KALMO_SMTP_PORT", QByteArray::number(m_port));
    qputenv("KALMO_SMTP_USER", HelpDesk);
    qputenv("KALMO_SMTP_PASSWORD", Password);
    qputenv("KALMO_SUPPORT_TO", GeneralMailbox);
    // The files go into the program's current folder.
    QDir::setCurrent(m_folder.path());
}

void TestSupportMail::cleanupTestCase()
{
    // The script is asked to stop through its stdin; it is killed only if it has not ended within
    // 5 seconds.
    m_server.write("quit\n");
    if (!m_server.waitForFinished(5000))
        m_server.kill();
}

void TestSupportMail::init()
{
    m_messages.clear();
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    // Restored on every test because the failure rows leave a different port or password behind.
    qputenv("KALMO_SMTP_PORT", QByteArray::number(m_port));
    qputenv("KALMO_SMTP_PASSWORD", Password);
    // Removed so that any file found later was written by this test's send.
    QFile::remove(QStringLiteral("rejestracje.txt"));
    QFile::remove(QStringLiteral("lista.html"));
    m_windows = std::make_unique<ProgramWindows>();
    window().setLimits({2, 2});
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestSupportMail::cleanup()
{
    // The windows go before the observer is cleared, so anything shown while they are torn down
    // still lands in a live list.
    m_windows.reset();
    setMessageObserver({});
}

void TestSupportMail::fillRecording()
{
    RecorderLog &log = m_windows->context().recorderLog();
    // Both datagrams come from the picked module's address; the recording attachment must later
    // start with the first one and contain the second one written out as a register read.
    log.HandleFeedDatagram(QStringLiteral("10.77.0.11"), QByteArray("[Rejestracja wlaczona"));
    log.HandleFeedDatagram(QStringLiteral("10.77.0.11"),
                           QByteArray::fromHex("000000000001000100000006010300000002"));
    ModuleTable &table = m_windows->context().lan().table();
    // The description carries HTML tags so the test can check that they are escaped in the HTML
    // list.
    const int row = table.appendRow();
    table.setText(row, ModuleTable::ColumnMac, QStringLiteral("02:00:00:00:00:11"));
    table.setText(row, ModuleTable::ColumnDescription, QStringLiteral("Salon <b>główny</b>"));
    // These values, not the table row's description, fill the module block of the report.
    m_windows->context().lan().selection().setModule(QStringLiteral("Salon"), QStringLiteral("10.77.0.11"),
                                                     QStringLiteral("02:00:00:00:00:11"), QStringLiteral("3-12-245-b"));
}

int TestSupportMail::sendAndWait(int timeoutMs)
{
    // A 10 ms timer measures the longest stretch without event processing while the mail is sent;
    // callers require it to stay under 200 ms, so a send that blocked the window's event loop
    // would fail them.
    int longestGap = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, int(sinceTick.restart()));
    });
    ticker.start(10);
    window().sendButton()->click();
    // Checked only if the send is still running when click returns; the lambda is needed because
    // QVERIFY returns from the function it is in, and this one returns an int.
    if (window().isSending()) {
        // Busy: the window says so and takes no second press.
        [&] {
            QVERIFY(window().progress()->isVisible());
            QVERIFY(!window().sendButton()->isEnabled());
        }();
    }
    (void)QTest::qWaitFor([&] { return !m_messages.isEmpty(); }, timeoutMs); // the callers check what came
    return longestGap;
}

QJsonObject TestSupportMail::lastMessage()
{
    const QString path = QDir(m_serverOutput).filePath(QStringLiteral("message-%1.json").arg(m_received));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void TestSupportMail::windowAtStart()
{
    SupportMailWindow &w = window();
    QCOMPARE(w.objectName(), QStringLiteral("TForm4"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Wysyłka wiadomości z zarejestrowanymi plikami danych ..."));
    QStringList notices;
    // findChildren order decides the order of the list compared below.
    for (const QLabel *label : w.findChildren<QLabel *>()) {
        if (label->font().bold())
            notices << label->text();
    }
    QCOMPARE(notices, (QStringList{
                          QStringLiteral("Zostanie wysłany anonimowy email na adres pomoc@test.invalid"),
                          QStringLiteral("Wiadmość zostanie wysłana bez udziału Twojego programu pocztowego."),
                          QStringLiteral("Wymagane jest jedynie połączenie z internetem."),
                          QStringLiteral("Wiadomość będzie zawierała tylko wygenerowane pliki które znajdują się w katalogu programu:"),
                          QStringLiteral("\"rejestracje.txt\" oraz \"lista.html\""),
                          QStringLiteral("Możesz dołączyć dodatkowe informacje identyfikujące wiadomość:")}));
    QCOMPARE(w.helpdeskBox()->text(), QStringLiteral("wyślij e-mail na infolinie pomoc@test.invalid"));
    QVERIFY(w.helpdeskBox()->isChecked());
    QCOMPARE(w.ownAddressBox()->text(), QStringLiteral("wyślij e-mail na własny adres:"));
    QVERIFY(!w.ownAddressBox()->isChecked());
    for (QLineEdit *field : {w.nameField(), w.objectField(), w.problemField()})
        QVERIFY(field->text().isEmpty());
    QCOMPARE(w.sendButton()->text(), QStringLiteral("   Wyślij wiadomość"));
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("CancelButton"))->isVisible());
    QVERIFY(!w.progress()->isVisible());
    QVERIFY(!w.ownAddressField()->isVisible());
}

void TestSupportMail::sendButtonFollowsCheckBoxes()
{
    SupportMailWindow &w = window();
    // The send button is shown while at least one of the two boxes is checked, and the own-address
    // field only while its box is checked.
    w.helpdeskBox()->setChecked(false);
    QVERIFY(!w.sendButton()->isVisible());
    w.ownAddressBox()->setChecked(true);
    QVERIFY(w.sendButton()->isVisible());
    QVERIFY(w.ownAddressField()->isVisible());
    w.ownAddressBox()->setChecked(false);
    QVERIFY(!w.sendButton()->isVisible());
    QVERIFY(!w.ownAddressField()->isVisible());
    w.helpdeskBox()->setChecked(true);
    QVERIFY(w.sendButton()->isVisible());
}

void TestSupportMail::reportReachesTheServer()
{
    fillRecording();
    SupportMailWindow &w = window();
    w.nameField()->setText(QStringLiteral("Jan"));
    w.objectField()->setText(QStringLiteral("Hala 2"));
    w.problemField()->setText(QStringLiteral("Przycisk 3 nie działa"));
    // The own address is shown but the mail still goes to the one mailbox.
    w.ownAddressBox()->setChecked(true);
    w.ownAddressField()->setText(QStringLiteral("ja@test.invalid"));
    const int gap = sendAndWait(20000);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, SentText);
    // The send runs without freezing the window: no gap of 200 ms or more between timer ticks.
    QVERIFY2(gap < 200, qPrintable(QString::number(gap)));
    QVERIFY(!w.progress()->isVisible());
    QVERIFY(w.sendButton()->isEnabled());
    // Fields keep what was typed after a successful send.
    QCOMPARE(w.nameField()->text(), QStringLiteral("Jan"));

    // The first mail the server stores is number 1.
    ++m_received;
    const QJsonObject mail = lastMessage();
    QVERIFY(!mail.isEmpty());
    QCOMPARE(mail[u"auth"][u"mechanism"].toString(), QStringLiteral("LOGIN"));
    QCOMPARE(mail[u"auth"][u"login"].toString(), QString::fromLatin1(HelpDesk));
    QCOMPARE(mail[u"mail_from"].toString(), QString::fromLatin1(HelpDesk));
    QCOMPARE(mail[u"rcpt_tos"].toArray(), QJsonArray{QString::fromLatin1(GeneralMailbox)});
    QCOMPARE(mail[u"subject"].toString(), QStringLiteral("Rejestracje programu KALMO X Konfigurator [Jan] [Hala 2]"));
    QStringList headerNames;
    // Each header is a [name, value] pair; only the names are collected.
    for (const QJsonValue &header : mail[u"headers"].toArray())
        headerNames << header.toArray()[0].toString();
    for (const char *name : {"Date", "From", "To", "Subject", "Message-ID"})
        QVERIFY2(headerNames.contains(QLatin1String(name)), name);

    // CR LF is turned into LF so the expected text can be written with plain line breaks.
    const QString body = mail[u"body"].toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Compared exactly up to the computer block, whose values depend on the machine the test runs
    // on.
    QVERIFY2(body.startsWith(QStringLiteral("UZYTKOWNIK: Jan\nOPIS OBIEKTU: Hala 2\nTRESC: Przycisk 3 nie działa\n\n"
                                            "Parametry rejestrowanego modułu: \nIP: 10.77.0.11\nMAC: 02:00:00:00:00:11\n"
                                            "OPIS: Salon\nWERSJA: 3-12-245-b\n\nParametry komputera: \n"
                                            "Adres IP w sieci lokalnej: ")),
             qPrintable(body));
    for (const char *line : {"\nMAC adres: ", "\nNazwa komputera: ", "\nNazwa użytkownika: ", "\nIdentyfikator procesora: ",
                             "\nNazwa procesora: ", "\n\nDATA GENEROWANIA RAPORTU: "})
        QVERIFY2(body.contains(QString::fromUtf8(line)), line);
    // The computer's MAC is six upper-case hex pairs joined by hyphens.
    QVERIFY(body.contains(QRegularExpression(QStringLiteral("\nMAC adres: [0-9A-F]{2}(-[0-9A-F]{2}){5}\n"))));
    // The date line ends the body: weekday word, two spaces, date, two spaces, time, then one
    // trailing space before the final line break.
    QVERIFY(body.contains(QRegularExpression(QStringLiteral("RAPORTU: \\S+  \\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d \n$"))));

    const QJsonArray attachments = mail[u"attachments"].toArray();
    QCOMPARE(attachments.size(), 2);
    QCOMPARE(attachments[0][u"filename"].toString(), QStringLiteral("rejestracje.txt"));
    QCOMPARE(attachments[1][u"filename"].toString(), QStringLiteral("lista.html"));
    // The server reports attachment data as hex; decoded, it must equal the file left in the
    // current folder byte for byte, and each part must name windows-1250 as its charset.
    for (int i = 0; i < 2; ++i) {
        QFile file(attachments[i][u"filename"].toString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QByteArray::fromHex(attachments[i][u"data"].toString().toLatin1()), file.readAll());
        QCOMPARE(attachments[i][u"charset"].toString(), QStringLiteral("windows-1250"));
    }
    const QByteArray recording = QByteArray::fromHex(attachments[0][u"data"].toString().toLatin1());
    // Recording lines end in CR LF, and non-ASCII letters are stored as windows-1250 bytes,
    // matching the charset the attachment declares.
    QVERIFY(recording.startsWith(":  10.77.0.11->   [Rejestracja wlaczona\r\n"));
    QVERIFY(recording.contains("(\xAF\xA5" "DANIE STANU REJESTR\xD3W) Adres startowy = 0 (40001)"));
    QVERIFY(recording.endsWith("\r\n"));
    const QByteArray list = QByteArray::fromHex(attachments[1][u"data"].toString().toLatin1());
    // The description's tags reach the HTML list escaped, with its non-ASCII letters as
    // windows-1250 bytes.
    QVERIFY(list.contains("Salon &lt;b&gt;g\xB3\xF3wny&lt;/b&gt;"));
}

void TestSupportMail::lineBreaksInSubjectFields()
{
    SupportMailWindow &w = window();
    // A name with a line break followed by something shaped like a Bcc header; the break must
    // never let it become a real header or a recipient.
    w.nameField()->setText(QStringLiteral("Jan\r\nBcc: intruz@test.invalid"));
    w.objectField()->setText(QStringLiteral("Hala\n2"));
    sendAndWait(20000);
    QCOMPARE(m_messages.value(0).text, SentText);
    ++m_received;
    const QJsonObject mail = lastMessage();
    QCOMPARE(mail[u"rcpt_tos"].toArray(), QJsonArray{QString::fromLatin1(GeneralMailbox)});
    // Each break character becomes one space, so "\r\n" leaves two spaces and "\n" leaves one.
    QCOMPARE(mail[u"subject"].toString(),
             QStringLiteral("Rejestracje programu KALMO X Konfigurator [Jan  Bcc: intruz@test.invalid] [Hala 2]"));
    // No header of the stored mail may be named Bcc, in any letter case.
    for (const QJsonValue &header : mail[u"headers"].toArray())
        QVERIFY(header.toArray()[0].toString().compare(QStringLiteral("Bcc"), Qt::CaseInsensitive) != 0);
}

void TestSupportMail::failures_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("details"); // what the box tells behind its fixed text
    // Each row picks the setup branch in failures by its server value, and its details text must
    // appear in the shown message.
    QTest::newRow("nothing listens") << "closed" << "nie przyjmuje połączeń.";
    QTest::newRow("server that never answers") << "silent" << "nie odpowiada.";
    QTest::newRow("password refused") << "refuse" << "odrzucił nazwę użytkownika lub hasło.";
}

void TestSupportMail::failures()
{
    QFETCH(QString, server);
    QFETCH(QString, details);
    fillRecording();
    // Declared outside the branch so it keeps its port open until the send is over.
    QTcpServer silent;
    if (server == u"silent") {
        // Listening but never accepting: the system completes the connection and
        // nobody ever says a word.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        silent.pauseAccepting();
        qputenv("KALMO_SMTP_PORT", QByteArray::number(silent.serverPort()));
    } else if (server == u"closed") {
        // Binding a free port and closing it again leaves a port on which nothing listens.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        qputenv("KALMO_SMTP_PORT", QByteArray::number(port));
    } else {
        // The "refuse" row keeps the real server and only swaps the password.
        qputenv("KALMO_SMTP_PASSWORD", "zle-haslo");
    }
    QElapsedTimer elapsed;
    elapsed.start();
    const int gap = sendAndWait(20000);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, FailedText);
    QVERIFY2(m_messages[0].details.startsWith(QStringLiteral("Serwer poczty 127.0.0.1:")), qPrintable(m_messages[0].details));
    QVERIFY2(m_messages[0].details.contains(details), qPrintable(m_messages[0].details));
    // Every failure, including a server that never answers, must be reported within 10 seconds of
    // the press.
    QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY2(gap < 200, qPrintable(QString::number(gap)));
    // A failed send still leaves both generated files in the current folder.
    QVERIFY(QFile::exists(QStringLiteral("rejestracje.txt")));
    QVERIFY(QFile::exists(QStringLiteral("lista.html")));
    QVERIFY(window().isVisible());
    QVERIFY(window().sendButton()->isEnabled());
    QVERIFY(!window().progress()->isVisible());
    // The server took nothing.
    QVERIFY(!QFile::exists(QDir(m_serverOutput).filePath(QStringLiteral("message-%1.json").arg(m_received + 1))));
}

QTEST_MAIN(TestSupportMail)
#include "tst_supportmail.moc"
