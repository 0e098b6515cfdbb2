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

// The one way a number is spelled on this command line, whatever option takes it: decimal
// digits alone, with no blank, '+', hexadecimal, exponent, inf or nan; a leading '-' only
// when the range has negative numbers; and, for a decimal number (T = double), at most one
// decimal point. Throws UsageError naming `option` for any other spelling or a value
// outside [low, high]. Defined for long long and double.
template <typename T>
T parseNumber(const std::string& option, const std::string& text, T low, T high);

// "1,2,3" to whole numbers, each as parseNumber reads it; an empty text gives none.
std::vector<long long> parseIntegerList(const std::string& option, const std::string& text, long long low,
                                        long long high);

}  // namespace cli
