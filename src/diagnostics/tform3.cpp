/*
 * Gives the packet recorder dialog its object name, title and 1190 by 655 starting size.
 */
#include "tform3.h"

#include "app/appcontext.h"

TForm3::TForm3(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Rejestrowanie pakietów modbusTCP przetwarzanych przez moduł Quorb Vexa"));
    resize(1190, 655);
}
