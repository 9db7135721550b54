#pragma once

// Qt
#include <QDateTime>
// std
#include <functional>

// The one place the program asks for the wall-clock time, so tests can fix it.
namespace Clock {

QDateTime now();
void setSource(std::function<QDateTime()> source); // empty function restores the system clock

} // namespace Clock
