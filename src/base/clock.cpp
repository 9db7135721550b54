/*
 * Gives the wall-clock time from a replaceable function stored in a function-local static, and
 * falls back to the system clock while that function is empty.
 */
#include "clock.h"

namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> fn;
    return fn;
}
} // namespace

QDateTime Clock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

qint64 Clock::nowMSecs()
{
    return source() ? source()().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

void Clock::setSource(std::function<QDateTime()> fn)
{
    source() = std::move(fn);
}
