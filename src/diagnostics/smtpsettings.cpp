/*
 * Builds the mail settings from compile-time definitions, each with a fallback for when the build
 * defines none, and then lets environment variables replace them at run time.
 */
#include "smtpsettings.h"

#ifndef KALMO_SMTP_HOST
#define KALMO_SMTP_HOST "smtp.example.invalid"
#endif
#ifndef KALMO_SMTP_PORT
#define KALMO_SMTP_PORT 587
#endif
#ifndef KALMO_HELPDESK_MAILBOX
#define KALMO_HELPDESK_MAILBOX "infolinia@example.invalid"
#endif
#ifndef KALMO_GENERAL_MAILBOX
#define KALMO_GENERAL_MAILBOX "biuro@example.invalid"
#endif
#ifndef KALMO_SMTP_PASSWORD
#define KALMO_SMTP_PASSWORD ""
#endif

SmtpSettings SmtpSettings::fromBuild()
{
    SmtpSettings settings;
    settings.host = QStringLiteral(KALMO_SMTP_HOST);
    settings.port = KALMO_SMTP_PORT;
    settings.user = QStringLiteral(KALMO_HELPDESK_MAILBOX);
    settings.password = QStringLiteral(KALMO_SMTP_PASSWORD);
    settings.recipient = QStringLiteral(KALMO_GENERAL_MAILBOX);
    return settings;
}

SmtpSettings SmtpSettings::current()
{
    SmtpSettings settings = fromBuild();
    // A variable that is set but empty still replaces the value; only an unset one keeps the
    // build's value.
    auto take = [](const char *name, QString &value) {
        if (qEnvironmentVariableIsSet(name))
            value = qEnvironmentVariable(name);
    };
    take("KALMO_SMTP_HOST", settings.host);
    take("KALMO_SMTP_USER", settings.user);
    take("KALMO_SMTP_PASSWORD", settings.password);
    take("KALMO_SUPPORT_TO", settings.recipient);
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("KALMO_SMTP_PORT", &ok);
    // A port that does not parse, or lies outside 1 to 65535, leaves the built-in port.
    if (ok && port > 0 && port < 65536)
        settings.port = port;
    return settings;
}
