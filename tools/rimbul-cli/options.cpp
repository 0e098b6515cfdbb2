#include "options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace cli {

std::optional<long long> parseInteger(const std::string& text) {
    long long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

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
            value = args[++i];
        } else if (!rule->takesValue && inlineValue) {
            throw UsageError("option '--" + name + "' takes no value");
        }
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
    auto raw = text(name);
    if (!raw) return fallback;
    auto value = parseInteger(*raw);
    if (!value) throw UsageError("--" + name + ": '" + *raw + "' is not a whole number");
    if (*value < low || *value > high) {
        throw UsageError("--" + name + ": " + *raw + " is out of range " + std::to_string(low) + ".." +
                         std::to_string(high));
    }
    return *value;
}

double Options::number(const std::string& name, double low, double high, double fallback) const {
    auto raw = text(name);
    if (!raw) return fallback;
    char* end = nullptr;
    double value = std::strtod(raw->c_str(), &end);
    if (raw->empty() || end != raw->c_str() + raw->size() || !std::isfinite(value)) {
        throw UsageError("--" + name + ": '" + *raw + "' is not a number");
    }
    if (value < low || value > high) throw UsageError("--" + name + ": " + *raw + " is out of range");
    return value;
}

std::vector<long long> parseIntegerList(const std::string& option, const std::string& text, long long low,
                                        long long high) {
    std::vector<long long> values;
    if (text.empty()) return values;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto value = parseInteger(item);
        if (!value) throw UsageError("--" + option + ": '" + item + "' is not a whole number");
        if (*value < low || *value > high) throw UsageError("--" + option + ": " + item + " is out of range");
        values.push_back(*value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

}  // namespace cli
