/*
 * Remembers the chosen port name and signals only when a different name is set.
 */
#include "daliportchoice.h"

DaliPortChoice::DaliPortChoice(QObject *parent)
    : QObject(parent)
{
}

void DaliPortChoice::setPortName(const QString &portName)
{
    if (portName == m_portName)
        return;
    m_portName = portName;
    Q_EMIT portNameChanged(portName);
}

#include "moc_daliportchoice.cpp"
