#pragma once

// Qt
#include <QString>
// std
#include <stdexcept>

// Raised by conversions whose failure the caller does not handle; the application
// shows its text and carries on.
class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a hexadecimal number written without a prefix ("1F" -> 31, "ff" -> 255).
// Throws ConversionError for anything else.
int HexToInt(const QString &text);
