/*
 * Builds a null-terminated trace in place; text beyond kRoom - 1 characters is dropped silently.
 */
#include "opponent/trace_text.h"

#include <charconv>

namespace otak {

void TraceText::clear() {
    length_ = 0;
    text_[0] = '\0';
}

void TraceText::append(const char* text) {
    while (*text != '\0' && length_ < kRoom - 1) text_[length_++] = *text++;
    text_[length_] = '\0';
}

void TraceText::append(std::int64_t number) {
    // The longest value, -9223372036854775808, takes 20 characters plus the terminator.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits - 1, number);
    *result.ptr = '\0';
    append(digits);
}

}  // namespace otak
