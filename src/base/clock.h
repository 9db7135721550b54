#pragma once

// Qt
#include <QDateTime>
// std
#include <functional>

// The one place the program asks for the wall-clock time, so tests can fix it.
namespace Clock {

QDateTime now();
// The same as milliseconds since the epoch, for callers that stamp many events
// and make them readable later.
qint64 nowMSecs();
void setSource(std::function<QDateTime()> source); // empty function restores the system clock

} // namespace Clock
