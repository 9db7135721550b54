#pragma once

#include "base/statuscolour.h"

// Qt
#include <QObject>
#include <QString>

// The module the user picked in the table: its row number and the texts the
// page shows for it (the recorder window shows the same four texts).
class ModuleSelection : public QObject
{
    Q_OBJECT
public:
    static inline const QString NoneText = QStringLiteral("---");

    explicit ModuleSelection(QObject *parent = nullptr);

    // SelectedRow: 0 while no row is picked, else the row's index plus 1.
    int selectedRow() const { return m_selectedRow; }
    QString description() const { return m_description; }
    QString ip() const { return m_ip; }
    QString mac() const { return m_mac; }
    QString version() const { return m_version; }
    const StatusField &masterStatus() const { return m_masterStatus; }
    const StatusField &configStatus() const { return m_configStatus; }
    // The picked module's address collides with another's: the page warns and
    // offers no connection.
    bool addressConflict() const { return m_addressConflict; }

    void setSelectedRow(int row);
    void setModule(const QString &description, const QString &ip, const QString &mac, const QString &version);
    void setStatuses(const StatusField &master, const StatusField &config);
    void setAddressConflict(bool conflict);

Q_SIGNALS:
    void changed();

private:
    int m_selectedRow = 0;
    QString m_description = NoneText;
    QString m_ip = NoneText;
    QString m_mac = NoneText;
    QString m_version = NoneText;
    StatusField m_masterStatus{NoneText, StatusColour::ButtonFace, false};
    StatusField m_configStatus{NoneText, StatusColour::ButtonFace, false};
    bool m_addressConflict = false;
};
