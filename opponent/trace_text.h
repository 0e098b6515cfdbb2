// The move choice's trace, built in a fixed buffer: the choice must not allocate.
#pragma once

#include <cstdint>

namespace otak {

class TraceText {
public:
    // Room for 60 lines of root scores and the closing lines, with plenty to spare.
    static constexpr int kRoom = 4096;

    void clear();
    void append(const char* text);
    void append(std::int64_t number);  // a plain signed decimal
    const char* text() const { return text_; }
    int length() const { return length_; }

private:
    char text_[kRoom] = {};
    int length_ = 0;
};

}  // namespace otak
