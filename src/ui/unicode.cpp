// Case mapping and validation by utf8proc.
#include "ui/unicode.h"

#include <utf8proc.h>

namespace versario {

namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;

// Calls onChar with each character of text, an invalid sequence read as U+FFFD (one byte of it at
// a time), and appends what it returns to the result.
template <class OnChar>
std::string mapChars(std::string_view text, OnChar onChar) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
        if (n <= 0) {
            c = kReplacement;
            n = 1;
        }
        utf8proc_uint8_t bytes[4];
        const utf8proc_ssize_t m = utf8proc_encode_char(onChar(c), bytes);
        out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(m));
        p += n;
        left -= n;
    }
    return out;
}

}  // namespace

std::string upperCase(std::string_view text) {
    // ß keeps its form, as Unicode's simple case mapping has it (utf8proc gives the capital
    // sharp s, which German capitals do not use by default).
    return mapChars(text, [](utf8proc_int32_t c) { return c == 0xDF ? c : utf8proc_toupper(c); });
}

std::string validUtf8(std::string_view text) {
    return mapChars(text, [](utf8proc_int32_t c) { return c; });
}

}  // namespace versario
