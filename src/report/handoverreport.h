#pragma once

// Qt
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class RegisterImage;

// What the report says about where the settings came from.
struct HandoverHeader
{
    QString source;  // the configuration file, or "odczyt z urządzenia"
    QString module;  // the module picked on the LAN, if any
    QString link;    // the link's status text, if one is open
    QDateTime created = QDateTime::currentDateTime();
};

struct HandoverSection
{
    QString title;
    QStringList lines; // one sentence each
};

// The handover report: what the device is set to, in plain words, built from
// the register image alone. Only registers the image holds are described.
struct HandoverReport
{
    static inline const QString Title = QStringLiteral("Raport przekazania");

    HandoverHeader header;
    QList<HandoverSection> sections;

    static HandoverReport build(const RegisterImage &image, const HandoverHeader &header);

    // "Przycisk 3, magistrala 1 → konwertery 1–2, grupa G4, jasność 80 %"
    // for one DALI record's words (ten words in register order).
    static QString daliSentence(const QList<quint16> &words);
};
