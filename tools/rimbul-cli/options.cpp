/*
 * Turns the raw argument list into checked pairs of name and value, and their text into numbers
 * within a range. The Options constructor matches the arguments against the accepted rules up
 * front, so an unknown or repeated option is reported at once. Values stay text until a command
 * asks for them; integer and number then hand them to parseNumber, as parseIntegerList does with
 * its items, so a bad number is reported only when its option is read.
 */
#include "tools/rimbul-cli/options.h"

#include <charconv>
#include <cstdio>
#include <type_traits>

namespace cli {

namespace {

std::string shown(long long value) { return std::to_string(value); }

std::string shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

template <typename T>
T parseNumber(const std::string& option, const std::string& text, T low, T high) {
    constexpr bool decimal = std::is_floating_point_v<T>;
    // The spelling is checked here rather than left to a conversion: strtod takes a blank,
    // '+', hexadecimal and inf, from_chars takes inf and nan, and both take "-0".
    std::size_t digits = 0;
    std::size_t points = 0;
    bool spelled = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (decimal && c == '.') {
            ++points;
        } else if (!(c == '-' && i == 0)) {
            // A minus in first place passes here whatever the range, so -5 for a range of 1..40 is
            // reported as out of range and not as a misspelling.
            spelled = false;
        }
    }
    // No digits covers the empty text, a lone minus and a lone point, so text[0] below exists.
    if (!spelled || digits == 0 || points > 1) {
        const char* kind = decimal ? "a decimal number" : "a whole number";
        throw UsageError("--" + option + ": '" + text + "' is not " + kind);
    }
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (decimal) {
        read = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    } else {
        read = std::from_chars(text.data(), end, value);
    }
    // The sign is tested on its own because -0 equals zero and would pass the check against a low
    // of 0.
    const bool negativeAllowed = low < 0;
    // Too many digits for the type is out of range too, not a spelling fault.
    if (read.ec != std::errc() || read.ptr != end || (text[0] == '-' && !negativeAllowed) || value < low ||
        value > high) {
        throw UsageError("--" + option + ": " + text + " is out of range " + shown(low) + ".." + shown(high));
    }
    return value;
}

template long long parseNumber<long long>(const std::string&, const std::string&, long long, long long);
template double parseNumber<double>(const std::string&, const std::string&, double, double);

Options::Options(const std::vector<std::string>& args, const std::vector<OptionRule>& accepted) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) throw UsageError("unexpected argument '" + arg + "'");
        std::string name = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& s : accepted) {
            if (name == s.name) rule = &s;
        }
        if (rule == nullptr) throw UsageError("unknown option '--" + name + "'");
        if (has(name)) throw UsageError("option '--" + name + "' given twice");
        if (rule->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) throw UsageError("option '--" + name + "' needs a value");
            // The next argument is taken as the value whatever it looks like, which lets -5
            // through, and the extra step of i keeps the loop from reading it as an option.
            value = args[++i];
        } else if (!rule->takesValue && inlineValue) {
            throw UsageError("option '--" + name + "' takes no value");
        }
        // A switch is stored with an empty value, so text() gives an empty string for it and
        // nullopt only for an option that was not given.
        given_.emplace_back(name, value);
    }
}

bool Options::has(const std::string& name) const {
    for (const auto& [n, v] : given_) {
        if (n == name) return true;
    }
    return false;
}

std::optional<std::string> Options::text(const std::string& name) const {
    for (const auto& [n, v] : given_) {
        if (n == name) return v;
    }
    return std::nullopt;
}

long long Options::integer(const std::string& name, long long low, long long high, long long fallback) const {
    const auto raw = text(name);
    return raw ? parseNumber(name, *raw, low, high) : fallback;
}

double Options::number(const std::string& name, double low, double high, double fallback) const {
    const auto raw = text(name);
    return raw ? parseNumber(name, *raw, low, high) : fallback;
}

std::vector<long long> parseIntegerList(const std::string& option, const std::string& text, long long low,
                                        long long high) {
    std::vector<long long> values;
    // Without this the loop would hand parseNumber an empty item, which it rejects.
    if (text.empty()) return values;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        values.push_back(parseNumber(option, item, low, high));
        // Tested after the push so that the last item counts: 3,0,2 has items starting at 0, 2 and
        // 4. A trailing comma leaves an empty last item, which throws.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

}  // namespace cli
