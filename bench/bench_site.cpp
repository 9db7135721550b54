// Whole-site benchmark: N simulated modules (20 and 100 by default), each out of
// the box at an address of its own and with a full configuration to receive,
// brought to a site folder by one "kalmo site apply" (discovery, addresses,
// uploads, read-back), timed from the command's start to its exit. Beside it, in
// the same run and from the same starting state, the same work done module by
// module with the single-module commands ("kalmo set-ip", then "kalmo upload
// --verify"), summed. Prints both, their ratio and whether every module ended
// with its file. Runs as root: it builds a namespace lab as the network tests do.
// Usage: bench-site [--site-only] [N...]   (--site-only: the site run alone, no ratio)

#include "app/registerruns.h"
#include "benchsupport.h"
#include "config/configfilestorage.h"
#include "config/registerimage.h"
#include "netnslab.h"
#include "panel/panelregistermap.h"

// Qt
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QString mac(int n)
{
    return QStringLiteral("02:00:00:00:%1:%2").arg(n / 100, 2, 10, QChar(u'0')).arg(n % 100, 2, 10, QChar(u'0'));
}

// Out of the box at 10.77.0.(10+n), at home at 10.77.1.n: two /24 networks side by side.
QString boxAddress(int n)
{
    return QStringLiteral("10.77.0.%1").arg(10 + n);
}

QString siteAddress(int n)
{
    return QStringLiteral("10.77.1.%1").arg(n);
}

QString fileName(int n)
{
    return QStringLiteral("m%1.kmx").arg(n);
}

// Every register the program knows but the restart command, none of them zero.
RegisterImage fullConfiguration(int n)
{
    RegisterImage image;
    const int restart = PanelRegisterMap::registerOf(PanelRegisterMap::Field::Restart);
    for (int reg : RegisterRuns::knownRegisters()) {
        if (reg != restart)
            image.set(reg, quint16((reg * 7 + n) % 50 + 1));
    }
    return image;
}

struct Run
{
    int exitCode = -1;
    double ms = 0;
    QString err;
};

Run kalmo(const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    // Events flow meanwhile: the simulator's output is taken in as it comes, so
    // its pipe never fills and stalls it.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(QStringLiteral(KALMO_CLI_PATH), arguments);
    loop.exec();
    Run run;
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QProcess *startModules(NetnsLab &lab, const QString &modulesFile)
{
    QProcess *sim = lab.start(lab.moduleNamespace(1), QStringLiteral(KALMO_SIM_PATH),
                              {QStringLiteral("lan"), QStringLiteral("--modules-file"), modulesFile});
    return lab.waitForOutput(sim, QStringLiteral("lan: ready"), 20000) ? sim : nullptr;
}

void stopModules(QProcess *sim)
{
    sim->write("quit\n");
    if (!sim->waitForFinished(5000)) {
        sim->kill();
        sim->waitForFinished(3000);
    }
}

// Every module answers at its home address with its file: a plan of the folder says all ok.
bool siteIsRight(const QString &folder)
{
    return kalmo({QStringLiteral("site"), QStringLiteral("plan"), folder}).exitCode == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QList<int> counts;
    bool siteOnly = false;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument == u"--site-only")
            siteOnly = true;
        else
            counts << std::clamp(argument.toInt(), 1, 200);
    }
    if (counts.isEmpty())
        counts = {20, 100};
    const int most = *std::max_element(counts.begin(), counts.end());

    NetnsLab lab(1);
    if (!lab.isUp()) {
        out << "no namespace lab: " << lab.error() << " (run as root)\n";
        return 1;
    }
    // The configurator reaches the home network too.
    if (QProcess::execute(QStringLiteral("ip"), {QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.1.254/24"),
                                                  QStringLiteral("dev"), QStringLiteral("br0")}) != 0) {
        out << "cannot give the configurator the home network\n";
        return 1;
    }
    for (int n = 1; n <= most; ++n) {
        if (!lab.addAddress(lab.moduleNamespace(1), boxAddress(n)) || !lab.addAddress(lab.moduleNamespace(1), siteAddress(n))) {
            out << "cannot give module " << n << " its addresses\n";
            return 1;
        }
    }
    out << "Whole-site benchmark: every module gets a new address and a full configuration ("
        << RegisterRuns::knownRegisters().size() - 1 << " registers) differing from the device\n";

    for (int count : counts) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("site"));
        QDir().mkpath(folder);
        QString manifest = QStringLiteral("[site]\nname = \"Benchmark %1\"\n\n").arg(count);
        QString modules;
        for (int n = 1; n <= count; ++n) {
            const QString error = ConfigFileStorage::saveImageFile(fullConfiguration(n), QDir(folder).filePath(fileName(n)));
            if (!error.isEmpty()) {
                out << "cannot write a file: " << error << '\n';
                return 1;
            }
            manifest += QStringLiteral("[[module]]\nmac = \"%1\"\nip = \"%2\"\nmask = \"255.255.255.0\"\ngateway = \"10.77.1.254\"\n"
                                       "description = \"Modul %3\"\nfile = \"%4\"\n\n")
                            .arg(mac(n), siteAddress(n))
                            .arg(n)
                            .arg(fileName(n));
            modules += QStringLiteral("mac=%1 ip=%2 desc=\"KALMO %3\"\n").arg(mac(n), boxAddress(n)).arg(n);
        }
        QFile toml(QDir(folder).filePath(QStringLiteral("site.toml")));
        QFile modulesFile(dir.filePath(QStringLiteral("modules.txt")));
        if (!toml.open(QIODevice::WriteOnly) || !modulesFile.open(QIODevice::WriteOnly)) {
            out << "cannot write the folder\n";
            return 1;
        }
        toml.write(manifest.toUtf8());
        toml.close();
        modulesFile.write(modules.toUtf8());
        modulesFile.close();

        // The site at once.
        QProcess *sim = startModules(lab, modulesFile.fileName());
        if (!sim) {
            out << "kalmo-sim lan did not start\n";
            return 1;
        }
        const Run site = kalmo({QStringLiteral("site"), QStringLiteral("apply"), folder});
        const bool siteRight = site.exitCode == 0 && siteIsRight(folder);
        stopModules(sim);
        if (siteOnly) {
            out << QStringLiteral("%1 modules: site apply %2 s (exit %3, site right: %4)\n")
                       .arg(count)
                       .arg(site.ms / 1000, 0, 'f', 2)
                       .arg(site.exitCode)
                       .arg(siteRight ? QStringLiteral("yes") : QStringLiteral("NO"));
            out.flush();
            continue;
        }

        // Module by module, from the same start.
        sim = startModules(lab, modulesFile.fileName());
        if (!sim) {
            out << "kalmo-sim lan did not start\n";
            return 1;
        }
        double sum = 0;
        bool eachDone = true;
        for (int n = 1; n <= count; ++n) {
            const Run address = kalmo({QStringLiteral("set-ip"), mac(n), siteAddress(n), QStringLiteral("255.255.255.0"),
                                       QStringLiteral("10.77.1.254"), QStringLiteral("--description"),
                                       QStringLiteral("Modul %1").arg(n), QStringLiteral("--wait"), QStringLiteral("500")});
            const Run upload = kalmo({QStringLiteral("upload"), QDir(folder).filePath(fileName(n)), QStringLiteral("--module"),
                                      siteAddress(n), QStringLiteral("--verify")});
            sum += address.ms + upload.ms;
            if (address.exitCode != 0 || upload.exitCode != 0) {
                eachDone = false;
                out << "  module " << n << ": set-ip exit " << address.exitCode << ", upload exit " << upload.exitCode << '\n';
            }
        }
        const bool eachRight = eachDone && siteIsRight(folder);
        stopModules(sim);

        out << QStringLiteral("%1 modules: site apply %2 s (exit %3, site right: %4); module by module %5 s (site right: %6); "
                              "ratio %7 (target at most 0.25; %8 s at most)\n")
                   .arg(count)
                   .arg(site.ms / 1000, 0, 'f', 2)
                   .arg(site.exitCode)
                   .arg(siteRight ? QStringLiteral("yes") : QStringLiteral("NO"))
                   .arg(sum / 1000, 0, 'f', 2)
                   .arg(eachRight ? QStringLiteral("yes") : QStringLiteral("NO"))
                   .arg(site.ms / sum, 0, 'f', 3)
                   .arg(count <= 20 ? 10 : 30);
        if (site.exitCode != 0)
            out << site.err.right(2000) << '\n';
        out.flush();
    }
    out << "Load average: " << BenchSupport::loadAverage() << '\n';
    return 0;
}
