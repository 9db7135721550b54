/*
 * Builds the support e-mail's subject and body from a SupportReport, with helpers that put typed
 * text on one line and format the report time. Every body line ends in CR LF. The subject and the
 * three user fields pass through singleLine, so a pasted line break cannot split a header or a
 * body line.
 */
#include "supportreport.h"

namespace {
// CR LF, the line end that mail text uses.
const QString Eol = QStringLiteral("\r\n");
} // namespace

QString singleLine(const QString &text)
{
    QString line = text;
    // Each character is replaced in place, so the length is kept: "a\r\nb" becomes "a  b" with two
    // spaces, and tabs, being control characters, also become spaces.
    for (QChar &c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line;
}

QString reportDateText(const QDateTime &time, const QLocale &locale)
{
    // dayOfWeek counts Monday as 1, the same numbering dayName takes; the parts are joined by two
    // spaces and one space ends the text.
    return locale.dayName(time.date().dayOfWeek(), QLocale::LongFormat) + QStringLiteral("  ")
        + time.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  ")
        + time.toString(QStringLiteral("HH:mm:ss")) + u' ';
}

QString SupportReport::subject() const
{
    return singleLine(QStringLiteral("Rejestracje programu KALMO X Konfigurator [") + name + QStringLiteral("]")
                      + QStringLiteral(" [") + object + QStringLiteral("]"));
}

QString SupportReport::body(const QLocale &locale) const
{
    QString text;
    // What the user wrote, each field on its own line however it was pasted.
    text += QStringLiteral("UZYTKOWNIK: ") + singleLine(name) + Eol;
    text += QStringLiteral("OPIS OBIEKTU: ") + singleLine(object) + Eol;
    text += QStringLiteral("TRESC: ") + singleLine(problem) + Eol;
    text += Eol;
    // The recorded module.
    text += QStringLiteral("Parametry rejestrowanego modułu: ") + Eol;
    text += QStringLiteral("IP: ") + moduleIp + Eol;
    text += QStringLiteral("MAC: ") + moduleMac + Eol;
    text += QStringLiteral("OPIS: ") + moduleDescription + Eol;
    text += QStringLiteral("WERSJA: ") + moduleVersion + Eol;
    text += Eol;
    // This computer.
    text += QStringLiteral("Parametry komputera: ") + Eol;
    text += QStringLiteral("Adres IP w sieci lokalnej: ") + computer.localIp + Eol;
    text += QStringLiteral("MAC adres: ") + computer.adapterMac + Eol;
    text += QStringLiteral("Nazwa komputera: ") + computer.computerName + Eol;
    text += QStringLiteral("Nazwa użytkownika: ") + computer.userName + Eol;
    // Its processor and the time of the report.
    text += QStringLiteral("Identyfikator procesora: ") + computer.processorId + Eol;
    text += QStringLiteral("Nazwa procesora: ") + computer.processorName + Eol;
    text += Eol;
    text += QStringLiteral("DATA GENEROWANIA RAPORTU: ") + reportDateText(generated, locale) + Eol;
    return text;
}
