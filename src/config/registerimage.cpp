/*
 * Keeps one entry per register in a vector, slot register minus FirstRegister, all starting empty.
 */
#include "registerimage.h"

// std
#include <algorithm>

RegisterImage::RegisterImage()
    : m_entries(Count)
{
}

void RegisterImage::ClearRegisterImage()
{
    std::fill(m_entries.begin(), m_entries.end(), Entry{});
}

void RegisterImage::set(int reg, quint16 value)
{
    // Register 40005 lands in slot 5, flagged HoldsValue.
    if (contains(reg))
        m_entries[std::size_t(reg - FirstRegister)] = {HoldsValue, value};
}

RegisterImage::Entry RegisterImage::entry(int reg) const
{
    return contains(reg) ? m_entries[std::size_t(reg - FirstRegister)] : Entry{};
}
