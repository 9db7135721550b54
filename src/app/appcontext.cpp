#include "appcontext.h"

AppContext::AppContext(QObject *parent)
    : QObject(parent)
{
    m_writer.setSerialLink(&m_serialLink);
}

AppContext::~AppContext()
{
    m_writer.setSerialLink(nullptr);
}
