#pragma once

#include "diagnostics/computerinfo.h"

// Qt
#include <QDateTime>
#include <QLocale>
#include <QString>

// The text of the support e-mail, built from what the user typed, the recorded
// module's four texts and the facts about this computer.
struct SupportReport
{
    QString name;    // "Imię/Nazwisko/Firma"
    QString object;  // "Opis obiektu:"
    QString problem; // "Opis problemu:"

    // The recorder window's copies of the picked module's texts.
    QString moduleIp;
    QString moduleMac;
    QString moduleDescription;
    QString moduleVersion;

    ComputerInfo computer;
    QDateTime generated;

    // Four blocks of lines, each ended by CR LF.
    QString body(const QLocale &locale = QLocale::system()) const;
    // "Rejestracje programu KALMO X Konfigurator [name] [object]", on one line
    // whatever was typed or pasted into the fields.
    QString subject() const;
};

// "poniedziałek  2024-03-18  14:05:09 ": the weekday in the locale's language,
// the date and the time.
QString reportDateText(const QDateTime &time, const QLocale &locale);

// A field's text made fit for one header line: line breaks and other control
// characters become spaces.
QString singleLine(const QString &text);
