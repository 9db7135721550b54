/*
 * Gives the mail-sending dialog its object name, title and 597 by 396 starting size.
 */
#include "tform4.h"

#include "app/appcontext.h"

TForm4::TForm4(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Wysyłka wiadomości z zarejestrowanymi plikami danych ..."));
    resize(597, 396);
}
