/*
 * Holds the picked module's row and texts; every setter stores its values and emits changed even
 * when nothing differs, so listeners such as the search page refresh all fields each time.
 */
#include "moduleselection.h"

ModuleSelection::ModuleSelection(QObject *parent)
    : QObject(parent)
{
}

void ModuleSelection::setSelectedRow(int row)
{
    m_selectedRow = row;
    Q_EMIT changed();
}

void ModuleSelection::setModule(const QString &description, const QString &ip, const QString &mac,
                                const QString &version)
{
    m_description = description;
    m_ip = ip;
    m_mac = mac;
    m_version = version;
    Q_EMIT changed();
}

void ModuleSelection::setStatuses(const StatusField &master, const StatusField &config)
{
    m_masterStatus = master;
    m_configStatus = config;
    Q_EMIT changed();
}

void ModuleSelection::setAddressConflict(bool conflict)
{
    m_addressConflict = conflict;
    Q_EMIT changed();
}

#include "moc_moduleselection.cpp"
