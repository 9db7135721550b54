#pragma once

#include "diagnostics/smtpsettings.h"

// Qt
#include <QDateTime>
#include <QString>
#include <QStringList>
// std
#include <atomic>

// One plain-text message with file attachments.
struct MailMessage
{
    QString from;
    QString to;
    QString subject;
    QString body;           // lines ended by CR LF
    QStringList attachments; // paths; each is sent under its file name
    QDateTime date;
};

struct SmtpLimits
{
    int connectSeconds = 15;
    // How long the server may keep us waiting for any one answer.
    int answerSeconds = 25;
};

struct SmtpResult
{
    bool ok = false;
    QString error;
};

namespace SmtpMail {

// Sends the message through the server and waits for the end: LOGIN
// authentication, STARTTLS when the server offers it (so the password does not
// cross the network in clear where it need not), one recipient. Blocks; run it
// away from the window's thread. Setting abort ends it early as a failure.
SmtpResult send(const SmtpSettings &settings, const MailMessage &message, const SmtpLimits &limits,
                const std::atomic_bool *abort = nullptr);

// A header value on one line: a subject with characters beyond ASCII as RFC 2047
// encoded words, and no CR or LF whatever the text held.
QString encodedHeaderText(const QString &text);

// Prepares the mail library; call once from the main thread before the first send.
void initialise();

} // namespace SmtpMail
