/*
 * Maps word index 0..9 to a DaliRecord field through a table of member pointers, so word and
 * setWord reach fields in register order.
 */
#include "dalirecord.h"

// std
#include <array>

namespace {
constexpr std::array<quint16 DaliRecord::*, DaliRecord::Words> WordFields{
    &DaliRecord::id,           &DaliRecord::status,      &DaliRecord::inputCode,    &DaliRecord::delay,
    &DaliRecord::converterMask, &DaliRecord::controlMode, &DaliRecord::target,       &DaliRecord::functionKind,
    &DaliRecord::functionValue, &DaliRecord::functionValue2};
} // namespace

quint16 DaliRecord::word(int w) const
{
    // at() throws std::out_of_range for any w outside 0..9; a negative w becomes a huge size_t and
    // throws too.
    return this->*WordFields.at(std::size_t(w));
}

void DaliRecord::setWord(int w, quint16 value)
{
    this->*WordFields.at(std::size_t(w)) = value;
}
