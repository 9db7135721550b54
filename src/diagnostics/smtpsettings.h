#pragma once

// Qt
#include <QString>

// Where the support e-mail goes and how the program logs in. The values come
// from the build (CMake cache variables, placeholders by default, never a
// secret in the sources); environment variables override them at run time so
// a test or a reseller can point the program at another server:
// KALMO_SMTP_HOST, KALMO_SMTP_PORT, KALMO_SMTP_USER (the help-desk mailbox:
// login, sender and the address the window names), KALMO_SMTP_PASSWORD and
// KALMO_SUPPORT_TO (the general mailbox, the one recipient).
struct SmtpSettings
{
    QString host;
    int port = 587;
    QString user; // the help-desk mailbox
    QString password;
    QString recipient; // the maker's general mailbox

    static SmtpSettings fromBuild();
    static SmtpSettings current(); // fromBuild() with the environment's overrides
};
