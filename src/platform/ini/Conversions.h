// Text conversions the settings code relies on: strict integers and Windows-1252 <-> UTF-8.
#pragma once

#include <cstdint>
#include <string>

// Strict text to integer: leading blanks, an optional "+" or "-", then decimal digits or "$"
// and hex digits, up to the end. Fails (value untouched) on an empty text, any other
// character, or a decimal value outside the signed 32-bit range. "$" values take up to 32
// bits and are read as two's complement, so $FFFFFFFF gives -1 and $100000000 fails; a sign
// before "$" negates that value.
bool StrToInt(const std::string& text, int32_t& value);

// Decimal text, "-" before negative values.
std::string IntToStr(int32_t value);

// Stored texts are Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 controls of the same number and back, so every byte
// survives a round trip.
std::string Cp1252ToUtf8(const std::string& text);
// A character Windows-1252 cannot hold, or a broken UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1252(const std::string& text);
// Whether text is UTF-8 that Windows-1252 holds to the last character, so that it comes back
// from the file as it went in.
bool Cp1252Holds(const std::string& text);
