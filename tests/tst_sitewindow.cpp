// The site window against simulated modules in a namespace lab: a small folder
// opened from the menu (a module already right, one at another address, one
// whose registers differ, one that is not there), the states in the table, a
// module's differences on a click (and its "Wyślij tylko różnice"), and
// "Zastosuj" with the window alive until the modules hold their files and addresses.
#include "netnslab.h"
#include "simlanmemory.h"

#include "app/differenceswindow.h"
#include "app/filedialogs.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/uicolours.h"
#include "siteui/sitecommand.h"
#include "siteui/sitetablemodel.h"
#include "siteui/sitewindow.h"

// Qt
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Same MAC form as the command-line tests: mac(3) gives 02:00:00:00:00:03.
QString mac(int n)
{
    return QStringLiteral("02:00:00:00:00:%1").arg(n, 2, 10, QChar(u'0'));
}

QString address(int host)
{
    return QStringLiteral("10.77.0.%1").arg(host);
}

// Four fixed registers plus five words make nine per file, with no restart register, so the whole
// file is expected in memory after sending.
QMap<int, quint16> fileRegisters(int n)
{
    QMap<int, quint16> registers{{40071, quint16(n)}, {40100, quint16(100 + n)}, {40101, 7}, {42003, 2}};
    for (int word = 0; word < 5; ++word)
        registers.insert(43000 + word, quint16(n * 10 + word));
    return registers;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Looks up the row by MAC and returns the display text of the given column.
QString cell(SiteWindow &window, const QString &identity, int column)
{
    const SiteTableModel *model = window.model();
    return model->index(model->rowOf(identity), column).data().toString();
}

} // namespace

class TestSiteWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void planDifferencesAndApply();
};

// Both hooks capture references to the finished test's locals, so they are cleared before anything
// else can call them.
void TestSiteWindow::cleanup()
{
    setFileDialogAnswerer({});
    setMessageObserver({});
}

void TestSiteWindow::planDifferencesAndApply()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("biuro"));
    QVERIFY(QDir().mkpath(folder));
    // 1 is right already, 2 answers at another address, 3 holds other registers, 4 is not there.
    const int simHost[] = {0, 21, 102, 23, 0};
    QString manifest = QStringLiteral("[site]\nname = \"Biuro, parter\"\n\n");
    QString simModules;
    for (int n = 1; n <= 4; ++n) {
        QByteArray kmx;
        const QMap<int, quint16> registers = fileRegisters(n);
        for (auto it = registers.constBegin(); it != registers.constEnd(); ++it)
            kmx += QByteArray::number(it.key()) + ':' + QByteArray::number(it.value()) + "\r\n";
        const QString file = QDir(folder).filePath(QStringLiteral("m%1.kmx").arg(n));
        QVERIFY(writeFile(file, kmx));
        manifest += QStringLiteral("[[module]]\nmac = \"%1\"\nip = \"%2\"\nmask = \"255.255.255.0\"\ngateway = \"10.77.0.1\"\n"
                                   "description = \"M%3\"\nfile = \"m%3.kmx\"\n\n")
                        .arg(mac(n), address(20 + n))
                        .arg(n);
        // Only started modules get a line. Module 3 has no load=, so its registers differ, while
        // modules 1 and 2 hold their files from the start.
        if (simHost[n] != 0)
            simModules += QStringLiteral("mac=%1 ip=%2 desc=\"M%3\"%4\n")
                              .arg(mac(n), address(simHost[n]))
                              .arg(n)
                              .arg(n == 3 ? QString() : QStringLiteral(" load=") + file);
    }
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("site.toml")), manifest.toUtf8()));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("modules.txt")), simModules.toUtf8()));

    NetnsLab lab(1);
    QVERIFY2(lab.isUp(), qPrintable(lab.error()));
    const QString ns = lab.moduleNamespace(1);
    // These are the wanted addresses 21..24 plus .102, where module 2 starts.
    for (int host : {21, 22, 23, 24, 102})
        QVERIFY(lab.addAddress(ns, address(host)));
    QProcess *sim = lab.start(ns, QStringLiteral(KALMO_SIM_PATH),
                              {QStringLiteral("lan"), QStringLiteral("--modules-file"), dir.filePath(QStringLiteral("modules.txt"))});
    QVERIFY(lab.waitForOutput(sim, QStringLiteral("lan: ready")));

    // Any message the application shows is collected, and the test ends by requiring none.
    QList<ShownMessage> messages;
    setMessageObserver([&](const ShownMessage &message) { messages << message; });
    QList<FileDialogRequest> asked;
    // Every file dialog is answered with the site folder and recorded, so the test can check that
    // exactly one folder request came.
    setFileDialogAnswerer([&](const FileDialogRequest &request) {
        asked << request;
        return folder;
    });

    ProgramWindows windows;
    MainWindow &form = windows.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *command = form.findChild<SiteCommand *>();
    QVERIFY(command);
    // Connected before the menu action, so the shorter times apply to the very first plan.
    connect(command, &SiteCommand::siteWindowOpened, this, [](SiteWindow *window) {
        SiteJob::Options options;
        options.waitMs = 1000;
        options.timeoutMs = 300;
        options.attempts = 3;
        options.addressTimeoutMs = 3000;
        window->setOptions(options);
    });
    auto *open = form.findChild<QAction *>(QStringLiteral("actOtworzObiekt"));
    QVERIFY(open);
    open->trigger();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, FileDialogRequest::Folder);
    SiteWindow *window = command->siteWindow();
    QVERIFY(window && window->isVisible());
    QSignalSpy ended(window, &SiteWindow::jobFinished);
    // Opening the folder starts a plan, and jobFinished marks its end.
    QVERIFY(ended.wait(15000));

    // The plan: each module's state in words and in colour.
    const struct
    {
        int n;
        QString state;
        StatusColour colour;
    } planned[] = {{1, QStringLiteral("ok"), StatusColour::Lime},
                   {2, QStringLiteral("address"), StatusColour::Yellow},
                   {3, QStringLiteral("differs"), StatusColour::Yellow},
                   {4, QStringLiteral("missing"), StatusColour::Red}};
    SiteTableModel *model = window->model();
    QCOMPARE(model->rowCount(), 4);
    for (const auto &row : planned) {
        const QModelIndex state = model->index(model->rowOf(mac(row.n)), SiteTableModel::ColumnState);
        QVERIFY2(state.data().toString().startsWith(row.state), qPrintable(mac(row.n) + u' ' + state.data().toString()));
        // The cell's background must be the colour uiColour() gives for the state.
        QCOMPARE(state.data(Qt::BackgroundRole).value<QBrush>().color(), uiColour(row.colour));
    }
    QCOMPARE(cell(*window, mac(2), SiteTableModel::ColumnIpNow), address(102));
    QCOMPARE(cell(*window, mac(2), SiteTableModel::ColumnIpWanted), address(22));
    QVERIFY(window->summaryLabel()->text().contains(QStringLiteral("missing: 1")));

    // A click on the module that differs shows its registers: register, file, device.
    const QString differsText = cell(*window, mac(3), SiteTableModel::ColumnState);
    // The number in parentheses of "differs (N)" is the row count the differences window must
    // show. With no match it becomes 0 and the check fails.
    const int differing = QRegularExpression(QStringLiteral("\\((\\d+)\\)")).match(differsText).captured(1).toInt();
    QVERIFY2(differing > 0, qPrintable(differsText));
    QTableView *table = window->table();
    const QRect rect = table->visualRect(model->index(model->rowOf(mac(3)), SiteTableModel::ColumnModule));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    DifferencesWindow *differences = window->differencesWindow();
    QVERIFY(differences->isVisible());
    QCOMPARE(differences->table()->rowCount(), differing);
    // Column 0 holds the register and column 2 the file's value for it.
    const int reg = differences->table()->item(0, 0)->text().toInt();
    QVERIFY(fileRegisters(3).contains(reg));
    QCOMPARE(differences->table()->item(0, 2)->text(), QString::number(fileRegisters(3).value(reg)));
    differences->close();
    // Enter on a module that is right says so.
    table->setCurrentIndex(model->index(model->rowOf(mac(1)), SiteTableModel::ColumnModule));
    QTest::keyClick(table, Qt::Key_Return);
    QVERIFY(differences->isVisible());
    QCOMPARE(differences->table()->rowCount(), 0);
    QVERIFY2(differences->summary()->text().contains(QStringLiteral("to samo")), qPrintable(differences->summary()->text()));
    QVERIFY(!differences->sendButton()->isEnabled());

    // "Wyślij tylko różnice" of one module does that module alone; the table keeps the others.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(differences->sendButton()->isEnabled());
    QTest::mouseClick(differences->sendButton(), Qt::LeftButton);
    QVERIFY(ended.wait(15000));
    // Only module 3 was sent. Module 2 still waits for its address change, and all four rows stay.
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(cell(*window, mac(3), SiteTableModel::ColumnState), QStringLiteral("ok"));
    QCOMPARE(cell(*window, mac(2), SiteTableModel::ColumnState), QStringLiteral("address"));
    differences->close();

    // Zastosuj: the window's timers keep their time while the modules are done.
    QElapsedTimer clock;
    qint64 last = 0, worst = 0;
    QTimer beat;
    // Records the largest gap between ticks of a 20 ms timer while the apply runs. A gap of 200 ms
    // or more fails the test.
    connect(&beat, &QTimer::timeout, this, [&] {
        worst = std::max(worst, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    beat.start(20);
    QTest::mouseClick(window->applyButton(), Qt::LeftButton);
    // The button stays disabled while the job runs.
    QVERIFY(!window->applyButton()->isEnabled());
    QVERIFY(ended.wait(20000));
    beat.stop();
    qInfo("longest gap between 20 ms ticks during Zastosuj: %lld ms", worst);
    QVERIFY2(worst < 200, qPrintable(QStringLiteral("a 20 ms timer was %1 ms late").arg(worst - 20)));
    QCOMPARE(window->overallProgress()->value(), window->overallProgress()->maximum());
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(cell(*window, mac(n), SiteTableModel::ColumnState), QStringLiteral("ok"));
    // Module 4 never answered, so it remains missing after the apply.
    QCOMPARE(cell(*window, mac(4), SiteTableModel::ColumnState), QStringLiteral("missing"));
    QVERIFY(window->summaryLabel()->text().contains(QStringLiteral("Raport przebiegu")));
    QVERIFY(QDir(QDir(folder).filePath(QStringLiteral("reports"))).entryList({QStringLiteral("*.json")}).size() >= 1);

    const QMap<QString, QMap<int, quint16>> memory = simMemory(lab, sim);
    for (int n = 1; n <= 3; ++n) {
        QMap<int, quint16> held;
        // All nine registers of each file must be held, since none is removed before sending.
        for (int r : fileRegisters(n).keys())
            held.insert(r, memory.value(mac(n)).value(r));
        QCOMPARE(held, fileRegisters(n));
    }

    // A new plan finds every module where the folder wants it.
    QTest::mouseClick(window->refreshButton(), Qt::LeftButton);
    QVERIFY(ended.wait(15000));
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(cell(*window, mac(n), SiteTableModel::ColumnState), QStringLiteral("ok"));
        QCOMPARE(cell(*window, mac(n), SiteTableModel::ColumnIpNow), address(20 + n));
    }
    // Shows the first message text if any message appeared, and an empty text if none did.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
}

QTEST_MAIN(TestSiteWindow)
#include "tst_sitewindow.moc"
