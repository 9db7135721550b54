#pragma once

// Qt
#include <QString>

// What the window says when a request could not go out, or went out and was
// never confirmed.
inline const QString NoLinkMessage = QStringLiteral("Brak połączenia z modułem !");
inline const QString NoConfirmationMessage = QStringLiteral("Brak potwierdzenia danych z modułu !");
