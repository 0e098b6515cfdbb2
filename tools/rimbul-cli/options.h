// Command-line options of rimbul-cli: "--name value" pairs and "--flag" switches, each
// command declaring which it takes. Bad input raises UsageError, which the entry turns
// into one line on stderr and exit status 2.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionRule {
    const char* name;  // without the leading "--"
    bool takesValue;
};

class Options {
public:
    Options(const std::vector<std::string>& args, const std::vector<OptionRule>& accepted);

    bool has(const std::string& name) const;
    std::optional<std::string> text(const std::string& name) const;
    long long integer(const std::string& name, long long low, long long high, long long fallback) const;
    double number(const std::string& name, double low, double high, double fallback) const;

private:
    std::vector<std::pair<std::string, std::string>> given_;
};

// Strict decimal parsing: the whole text must be the number.
std::optional<long long> parseInteger(const std::string& text);

// "1,2,3" to numbers; an empty text gives none. Each must lie in [low, high].
std::vector<long long> parseIntegerList(const std::string& option, const std::string& text, long long low,
                                        long long high);

}  // namespace cli
