#pragma once

// Qt
#include <QObject>

class AppContext;
class QDateTime;
class MainWindow;

// The "Plik" menu's save and load of the configuration file: the DALI records
// travel through the register image, the dialogs open in the program's folder
// and the window title names the file.
class ConfigFileCommands : public QObject
{
    Q_OBJECT
public:
    // Connects itself to the window's save and load actions; lives as its child.
    ConfigFileCommands(AppContext &context, MainWindow &window);

public: // the menu commands
    void SaveConfigFile();
    void LoadConfigFile();

public: // what the dialogs are given
    // "Konfiguracja 2024-03-5 9_07.kmx"
    static QString defaultFileName(const QDateTime &when);
    // The program's folder, or the documents folder when the program's is read-only.
    static QString dialogFolder();

private:
    AppContext &m_context;
    MainWindow &m_window;
    bool m_loading = false;
};
