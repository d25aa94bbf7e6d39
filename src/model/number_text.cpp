// Locale-independent number formatting and reading, built on std::to_chars and std::from_chars.
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace mivo {

// Turns doubles into text with std::to_chars and reads them back with std::from_chars.
// FormatScientific is the base: FormatExport is a call to it with 14 decimals, and FormatNumber
// and FormatFixed hand it non-finite values, so the words for those are chosen in one place.
// ReadNumber strips blanks, lets IsDecimalReal judge the grammar and only then converts. No state
// is shared, so the order of calls does not matter.
std::string FormatScientific(double x, int decimals) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    if (x == 0.0) x = 0.0;  // no "-" for negative zero
    char digits[64];
    const auto res =
        std::to_chars(digits, digits + sizeof digits, std::fabs(x), std::chars_format::scientific, decimals);
    const std::string_view text(digits, static_cast<std::size_t>(res.ptr - digits));
    // to_chars writes at least two exponent digits: 1234.5 with 5 decimals gives "1.23450e+03",
    // which is cut into "1.23450", '+' and "03", then padded to " 1.23450E+0003".
    const std::size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    const char expSign = text[e + 1];
    std::string_view expDigits = text.substr(e + 2);

    std::string out;
    // The 9 are the sign, the first digit, the point, 'E', the exponent sign and four exponent
    // digits.
    out.reserve(static_cast<std::size_t>(decimals) + 9);
    out += x < 0 ? '-' : ' ';
    out += mantissa;
    out += 'E';
    out += expSign;
    out.append(4 - std::min<std::size_t>(4, expDigits.size()), '0');
    out += expDigits;
    return out;
}

std::string FormatNumber(double x) {
    if (!std::isfinite(x)) return FormatScientific(x, 5);  // "NAN", "INF" or "-INF"
    const double magnitude = std::fabs(x);
    if (magnitude < 1e-12) return "0";
    if (magnitude < 1e-5 || magnitude > 100000) return FormatScientific(x, 5);

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 8);
    std::string out(buf, res.ptr);
    while (out.back() == '0') out.pop_back();
    // The point stops the loop above, so zeros of the integer part survive: "100.00000000" becomes
    // "100." and then "100".
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string FormatFixed(double x, int decimals) {
    if (!std::isfinite(x)) return FormatScientific(x, decimals);
    if (x == 0.0) x = 0.0;  // no "-" for negative zero
    // The largest double has 309 integer digits; with sign and point that leaves room for 89
    // decimals.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string out(buf, res.ptr);
    // A negative value that rounds to zero keeps no sign.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string FormatExport(double x) { return FormatScientific(x, 14); }

std::string FormatShortest(double x) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar; std::from_chars alone would accept "inf", "nan" and hexadecimal-looking input.
bool IsDecimalReal(std::string_view s, bool& negativeExponent) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    std::size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    negativeExponent = false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negativeExponent = false;
    if (!IsDecimalReal(text, negativeExponent)) return std::nullopt;

    // The grammar check guarantees at least one digit, so front() has a character to read.
    const bool negative = text.front() == '-';
    // std::from_chars refuses a leading '+', so the sign is taken off here and a minus is applied
    // to the result.
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    double value = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // This error covers both overflow and underflow and leaves value unset, so the sign of the
    // written exponent decides: "1E400" is refused, "1E-400" reads as 0.
    if (res.ec == std::errc::result_out_of_range) {
        if (!negativeExponent) return std::nullopt;  // too large for a double
        value = 0.0;                                 // too small: underflows to zero
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace mivo
