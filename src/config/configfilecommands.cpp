#include "configfilecommands.h"

#include "app/appcontext.h"
#include "base/clock.h"
#include "app/filedialogs.h"
#include "app/messages.h"
#include "app/mainwindow.h"
#include "base/eventwait.h"
#include "configfile.h"
#include "configfilestorage.h"

// Qt
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QThread>
// std
#include <memory>

namespace {
const QString Filter = QStringLiteral("Pliki konfiguracji urządzeń KALMO (*.kmx )");
const QString Suffix = QStringLiteral("kmx");
const QString SaveTitle = QStringLiteral("Zapis konfiguracji rejestrów ...");
const QString LoadTitle = QStringLiteral("Odczyt konfiguracji rejestrów ...");
const QString ReadErrorText = QStringLiteral("Błąd odczytu pliku konfiguracji!");
const QString ReadErrorTitle = QStringLiteral("Błąd ...");

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A name typed without an extension means a ".kmx" file.
QString savePath(const QString &chosen)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + ConfigFile::Extension.toString() : chosen;
}

QString loadPath(const QString &chosen)
{
    const QString withExtension = chosen + ConfigFile::Extension.toString();
    if (QFileInfo(chosen).suffix().isEmpty() && !QFileInfo::exists(chosen) && QFileInfo::exists(withExtension))
        return withExtension;
    return chosen;
}
} // namespace

ConfigFileCommands::ConfigFileCommands(AppContext &context, MainWindow &window)
    : QObject(&window)
    , m_context(context)
    , m_window(window)
{
    connect(window.saveConfigAction(), &QAction::triggered, this, &ConfigFileCommands::SaveConfigFile);
    connect(window.loadConfigAction(), &QAction::triggered, this, &ConfigFileCommands::LoadConfigFile);
}

QString ConfigFileCommands::defaultFileName(const QDateTime &when)
{
    return QStringLiteral("Konfiguracja ") + when.toString(QStringLiteral("yyyy-MM-d H_mm"))
        + ConfigFile::Extension.toString();
}

QString ConfigFileCommands::dialogFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(programFolder).isWritable())
        return programFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void ConfigFileCommands::SaveConfigFile()
{
    RegisterImage &image = m_context.registerImage();
    // Before the dialog, so even a cancelled save leaves the records in the image.
    m_context.daliRecords().StoreDaliRecords(image);

    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.title = SaveTitle;
    request.folder = dialogFolder();
    request.filter = Filter;
    request.defaultName = defaultFileName(Clock::now());
    request.defaultSuffix = Suffix;
    const QString chosen = askForFile(&m_window, request);
    if (chosen.isEmpty())
        return;

    const QString path = savePath(chosen);
    const QString error = ConfigFileStorage::saveImageFile(image, path);
    if (!error.isEmpty()) {
        showMessage(shownPath(path) + QStringLiteral(": ") + error, MessageIcon::Error);
        return;
    }
    m_window.UpdateWindowTitle(shownPath(path));
}

void ConfigFileCommands::LoadConfigFile()
{
    if (m_loading)
        return; // asked again while a file is still being read
    FileDialogRequest request;
    request.kind = FileDialogRequest::Open;
    request.title = LoadTitle;
    request.folder = dialogFolder();
    request.filter = Filter;
    request.defaultSuffix = Suffix;
    const QString chosen = askForFile(&m_window, request);
    if (chosen.isEmpty())
        return;

    const QString path = loadPath(chosen);
    const QScopedValueRollback loading(m_loading, true);

    // Read away from the window, which keeps answering however large or slow
    // the file is; what it held replaces the image only once it has been read.
    RegisterImage loaded;
    bool ok = false;
    bool notText = false;
    QString error;
    std::unique_ptr<QThread> reader(
        QThread::create([&] { ok = ConfigFileStorage::loadImageFile(loaded, path, &error, &notText); }));
    EventWait wait;
    connect(reader.get(), &QThread::finished, &wait, &EventWait::wake);
    reader->start();
    wait.run(-1);
    reader->wait();

    // A file that is not text leaves everything as it was: taking digits out of
    // it would only wipe the records for nothing.
    if (notText) {
        showMessage(ReadErrorText, MessageIcon::Error, ReadErrorTitle, shownPath(path) + QStringLiteral(": ") + error);
        return;
    }
    DaliRecordTable &records = m_context.daliRecords();
    RegisterImage &image = m_context.registerImage();
    records.ClearDaliRecords();
    // Whatever was read before an error still reaches the records and the list.
    image = loaded;
    records.LoadDaliRecords(image);
    m_context.announceImageReplaced();
    m_window.UpdateWindowTitle(shownPath(path));
    if (!ok)
        showMessage(ReadErrorText, MessageIcon::Error, ReadErrorTitle, shownPath(path) + QStringLiteral(": ") + error);
}

#include "moc_configfilecommands.cpp"
