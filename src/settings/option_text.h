#pragma once
// Text rules of the option boxes.
#include <string>

namespace ardow {

// The first `firstChars` characters of `text` with every blank removed.
std::string WithoutBlanks(const std::string& text, std::size_t firstChars);
// Upper case for 'a'..'z' only.
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
// The option letter a one-character box holds: its first character in upper
// case, a blank when the box is empty.
inline char OptionLetter(const std::string& boxText) { return UpperAscii(boxText.empty() ? ' ' : boxText[0]); }

}  // namespace ardow
