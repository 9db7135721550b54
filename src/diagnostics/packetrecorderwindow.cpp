#include "packetrecorderwindow.h"

#include "app/appcontext.h"

PacketRecorderWindow::PacketRecorderWindow(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Rejestrowanie pakietów modbusTCP przetwarzanych przez moduł Quorb Vexa"));
    resize(1190, 655);
}
