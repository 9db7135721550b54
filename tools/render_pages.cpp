// Renders every page of the main window, its nested pages and the secondary
// windows to PNG files, for the README and for looking at the program without a
// display. Usage: kalmo-render-pages [output folder] [--reveal] [--lan] [--sample-modules]
// (--sample-modules fills the module table with the answers of a few simulated modules,
// picks the first and gives the recorder a little of its traffic).

#include "app/appcontext.h"
#include "app/kalmoapplication.h"
#include "app/programwindows.h"
#include "app/aboutbox.h"
#include "app/mainwindow.h"
#include "app/devicecommands.h"
#include "app/differenceswindow.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/supportmailwindow.h"
#include "siteui/sitetablemodel.h"
#include "siteui/sitewindow.h"
#include "base/eventwait.h"
#include "simlanconfig.h"
#include "simlanmodule.h"

// Qt
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

namespace {

QString fileStem(const QString &caption)
{
    QString stem = caption.trimmed().toLower();
    const QString from = QStringLiteral("ąćęłńóśźż");
    const QString to = QStringLiteral("acelnoszz");
    for (int i = 0; i < from.size(); ++i)
        stem.replace(from[i], to[i]);
    stem.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return stem.remove(QRegularExpression(QStringLiteral("^-|-$")));
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

int grabWindow(QWidget &window, const QString &path)
{
    window.show();
    settle();
    const bool ok = window.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    return ok ? 0 : 1;
}

// Every tab of a tab widget, nested ones included, each one shown in turn.
int grabTabs(QWidget &window, QTabWidget *tabs, const QString &folder, const QString &prefix)
{
    int failures = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setTabVisible(i, true);
        tabs->setCurrentIndex(i);
        const QString name = prefix + QStringLiteral("%1-").arg(i, 2, 10, QLatin1Char('0')) + fileStem(tabs->tabText(i));
        failures += grabWindow(window, QDir(folder).filePath(name + QStringLiteral(".png")));
        for (QTabWidget *nested : tabs->widget(i)->findChildren<QTabWidget *>(Qt::FindDirectChildrenOnly)) {
            failures += grabTabs(window, nested, folder, name + QStringLiteral("--"));
            nested->setCurrentIndex(0);
        }
        // One level deeper: tab widgets inside a group box of the page.
        for (QTabWidget *nested : tabs->widget(i)->findChildren<QTabWidget *>()) {
            if (nested->parentWidget() != tabs->widget(i) && nested->parentWidget()->parentWidget() == tabs->widget(i))
                failures += grabTabs(window, nested, folder, name + QStringLiteral("--"));
        }
    }
    return failures;
}

// What a search on a small site shows: every kind of module, a connected Modbus
// master, a blocked module and an address conflict, with one module picked.
void addSampleModules(LanModules &lan)
{
    const char *const lines[] = {
        "mac=00:1A:2B:3C:4D:10 ip=192.168.1.50 gateway=192.168.1.1 desc=\"Salon parter\" "
        "master=4,1,192.168.1.5,00:11:22:33:44:55",
        "mac=00:1A:2B:3C:4D:11 ip=192.168.1.51 desc=\"Kuchnia\" master=4,1,192.168.1.5,00:11:22:33:44:55 "
        "config=4,1,192.168.1.20,3C:97:0E:12:34:56",
        "kind=QUOR2 mac=00:1A:2B:3C:4D:12 ip=192.168.1.52 version=3-9-120-a desc=\"Sypialnia\"",
        "kind=QUORB mac=00:1A:2B:3C:4D:13 ip=192.168.1.53 version=2-0-14 desc=\"Garaz\"",
        "mac=00:1A:2B:3C:4D:14 ip=192.168.1.53 desc=\"Kotlownia\" master=4,0,192.168.1.6,00:11:22:33:44:66",
    };
    for (const char *line : lines) {
        SimLanModule module;
        QString error;
        if (parseSimLanModule(QString::fromUtf8(line), module, error))
            lan.HandleDiscoveryDatagram(QStringLiteral("192.168.1.50"), simDiscoveryReply(module));
    }
    lan.SelectRow(0);
    lan.StartEdit(0, ModuleTable::ColumnDescription);
    lan.EndEdit(0, ModuleTable::ColumnDescription, QStringLiteral("Salon parter - panel przy wejściu"));
}

// What a module forwards while it records: its master's polls and a write.
void addSampleRecording(AppContext &context)
{
    context.lan().SelectRow(0);
    SimLanModule module;
    RecorderLog &log = context.recorderLog();
    const QString peer = QStringLiteral("192.168.1.50");
    log.HandleFeedDatagram(peer, simFeedText(QStringLiteral("Rejestracja wlaczona: 00:1A:2B:3C:4D:10")));
    for (int n = 0; n < 12; ++n)
        log.HandleFeedDatagram(peer, simFeedPacket(module, n % 2 == 1, simStreamFrame(n)));
    const QByteArray write = QByteArray::fromHex("00010000000601060" "09E0001");
    log.HandleFeedDatagram(peer, simFeedPacket(module, false, write));
    log.HandleFeedDatagram(peer, simFeedPacket(module, true, write));
    EventWait::pause(50); // the view takes the lines in at the next turn
}

// A crowded site, as the grid shows it after a flood of replies: count more
// modules whose addresses collide in pairs.
void addManyModules(LanModules &lan, int count)
{
    for (int i = 0; i < count; ++i) {
        SimLanModule module;
        QString error;
        const QString line = QStringLiteral("mac=02:00:00:00:%1:%2 ip=10.99.%3.%4 desc=\"Modul %5\"")
                                 .arg(i / 256, 2, 16, QLatin1Char('0'))
                                 .arg(i % 256, 2, 16, QLatin1Char('0'))
                                 .arg(i / 2 / 250)
                                 .arg(i / 2 % 250 + 1)
                                 .arg(i + 1);
        if (parseSimLanModule(line, module, error))
            lan.HandleDiscoveryDatagram(QStringLiteral("10.99.0.1"), simDiscoveryReply(module));
    }
}

// A small office floor as its first plan shows it: one module right, one out
// of the box at another address, one whose registers differ, one not found and
// one found beside the folder; two of them at work.
void showSampleSite(SiteWindow &window)
{
    SitePlan plan;
    const auto module = [](const char *mac, const char *now, const char *wanted, const char *description,
                           const char *file, SiteState state) {
        SiteModulePlan row;
        row.manifestIndex = 0;
        row.identity = QString::fromLatin1(mac);
        row.file = QString::fromLatin1(file);
        row.description = QString::fromUtf8(description);
        row.ip = ParseIPv4(QString::fromLatin1(wanted)).bytes;
        if (*now)
            row.found = SiteFound{row.identity, ParseIPv4(QString::fromLatin1(now)).bytes, {}, {}, row.description};
        row.state = state;
        return row;
    };
    plan.modules << module("00:1A:2B:3C:4D:01", "10.77.0.21", "10.77.0.21", "Recepcja - panel", "recepcja.kmx", SiteState::Ok)
                 << module("00:1A:2B:3C:4D:02", "10.77.0.99", "10.77.0.22", "Sala konferencyjna", "sala.kmx", SiteState::Address)
                 << module("00:1A:2B:3C:4D:03", "10.77.0.23", "10.77.0.23", "Korytarz", "korytarz.kmx", SiteState::Differs)
                 << module("00:1A:2B:3C:4D:04", "", "10.77.0.24", "Kuchnia", "kuchnia.kmx", SiteState::Missing)
                 << module("00:1A:2B:3C:4D:09", "10.77.0.40", "0.0.0.0", "KALMO 3C4D09", "", SiteState::Unknown);
    plan.modules[2].differences = {{40071, QString(), 3, 0}, {43000, QString(), 30, 0}, {43001, QString(), 31, 0}};
    plan.modules[3].diagnosis = QStringLiteral("Moduł nie odpowiedział na wyszukiwanie.");
    plan.modules[4].manifestIndex = -1;
    plan.modules[4].diagnosis = QStringLiteral("Modułu nie ma w folderze: pozostaje bez zmian.");
    window.model()->showPlan(plan);
    window.model()->showStep(plan.modules[0].identity, QStringLiteral("Sprawdzenie"), 1, 1);
    window.model()->showStep(plan.modules[2].identity, QStringLiteral("Zapis"), 2, 4);
    window.phaseLabel()->setText(QStringLiteral("Gotowe"));
    window.overallProgress()->setRange(0, 3);
    window.overallProgress()->setValue(3);
    window.summaryLabel()->setText(QStringLiteral("Plan. ") + window.model()->summary());
}

} // namespace

int main(int argc, char *argv[])
{
    KalmoApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString folder = QStringLiteral("screenshots");
    for (const QString &arg : args) {
        if (!arg.startsWith(QStringLiteral("--")))
            folder = arg;
    }
    QDir().mkpath(folder);

    ProgramWindows windows;
    MainWindow &form = windows.form1();
    int failures = grabWindow(form, QDir(folder).filePath(QStringLiteral("main-window.png")));
    if (args.contains(QStringLiteral("--lan")))
        windows.context().state().setLinkMode(LinkMode::Lan);
    if (args.contains(QStringLiteral("--sample-modules"))) {
        addSampleModules(windows.context().lan());
        addSampleRecording(windows.context());
    }
    for (const QString &arg : args) {
        if (arg.startsWith(QStringLiteral("--many-modules=")))
            addManyModules(windows.context().lan(), arg.section(u'=', 1).toInt());
    }
    if (args.contains(QStringLiteral("--reveal")))
        windows.context().state().revealPanels();
    failures += grabTabs(form, form.pageControl(), folder, QStringLiteral("page-"));
    failures += grabWindow(windows.aboutBox(), QDir(folder).filePath(QStringLiteral("about-box.png")));
    failures += grabWindow(windows.recorder(), QDir(folder).filePath(QStringLiteral("packet-recorder.png")));
    failures += grabWindow(windows.supportMail(), QDir(folder).filePath(QStringLiteral("support-mail.png")));
    // The comparison with a device, with a few made-up differences.
    DifferencesWindow *differences = windows.deviceCommands().differencesWindow();
    differences->showDifferences({{40159, 1, 0}, {42003, 2, 0}, {43005, 2, 7}, {43010, 2, std::nullopt}}, 1040);
    failures += grabWindow(*differences, QDir(folder).filePath(QStringLiteral("device-differences.png")));
    // The site window with a sample plan.
    SiteManifest site;
    site.name = QStringLiteral("Biuro, parter");
    site.folder = QStringLiteral("/home/instalator/obiekty/biuro");
    SiteWindow siteWindow(site, &form);
    showSampleSite(siteWindow);
    failures += grabWindow(siteWindow, QDir(folder).filePath(QStringLiteral("site-window.png")));
    return failures == 0 ? 0 : 1;
}
