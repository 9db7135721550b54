#include "supportmailwindow.h"

#include "app/appcontext.h"

SupportMailWindow::SupportMailWindow(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Wysyłka wiadomości z zarejestrowanymi plikami danych ..."));
    resize(597, 396);
}
