// Text as Unicode, through utf8proc: the capitals of a name in any script, and typed text made
// valid UTF-8 before anything keeps it.
#pragma once

#include <string>
#include <string_view>

namespace versario {

// The text in capitals, character by character by Unicode's simple case mapping: "łódź" ->
// "ŁÓDŹ", "Ёлка" -> "ЁЛКА", "ωμέγα" -> "ΩΜΈΓΑ"; a character without a capital (ß) stays as it is.
std::string upperCase(std::string_view text);

// The text with every invalid UTF-8 sequence (a stray byte, a cut or overlong sequence, an encoded
// surrogate, a code beyond U+10FFFF) replaced by U+FFFD, byte by byte; valid text (control
// characters too) comes back unchanged.
std::string validUtf8(std::string_view text);

}  // namespace versario
