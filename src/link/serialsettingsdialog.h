#pragma once

// Qt
#include <QDialog>

#include "serialsettings.h"

class QComboBox;

// "Parametry portu COM": the port's line settings, as the system's port dialog
// offers them on Windows (Linux has none).
class SerialSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    SerialSettingsDialog(const QString &portName, const SerialSettings &settings, QWidget *parent = nullptr);

    SerialSettings settings() const;

private:
    void restoreDefaults();
    void fillFrom(const SerialSettings &settings);

    QComboBox *m_baudRate = nullptr;
    QComboBox *m_dataBits = nullptr;
    QComboBox *m_parity = nullptr;
    QComboBox *m_stopBits = nullptr;
    QComboBox *m_flowControl = nullptr;
};
