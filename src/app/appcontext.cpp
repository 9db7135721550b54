#include "appcontext.h"

AppContext::AppContext(QObject *parent)
    : QObject(parent)
{
}

AppContext::~AppContext() = default;
