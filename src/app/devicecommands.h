#pragma once

#include "app/devicecomparison.h"

// Qt
#include <QMap>
#include <QObject>

class AppContext;
class DifferencesWindow;
class MainWindow;
class QAction;

// The "Połączenie" menu's work with what the device holds: read its configuration
// into the register image, compare the image with the device, and write only the
// registers that differ. Also checks the DALI records after an upload.
class DeviceCommands : public QObject
{
    Q_OBJECT
public:
    // Adds its actions to the window's "Połączenie" menu; lives as the window's child.
    DeviceCommands(AppContext &context, MainWindow &window);

    void readFromDevice();
    void compareWithDevice();
    void sendDifferences();
    void verifyDaliRecords();

    DifferencesWindow *differencesWindow() const { return m_differences; }
    QAction *readAction() const { return m_readAction; }
    QAction *compareAction() const { return m_compareAction; }
    QAction *sendDifferencesAction() const { return m_sendAction; }

private:
    bool linkOpen();
    // Reads the registers and compares them with the image; false when the device
    // did not answer (already reported).
    bool compare(const QList<int> &registers, QList<RegisterDifference> &differences);

    AppContext &m_context;
    MainWindow &m_window;
    DifferencesWindow *m_differences = nullptr;
    QAction *m_readAction = nullptr;
    QAction *m_compareAction = nullptr;
    QAction *m_sendAction = nullptr;
    QMap<int, quint16> m_device; // what the last read brought
};
