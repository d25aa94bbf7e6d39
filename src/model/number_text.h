// Numbers as the program shows, exports and reads them: locale-independent, "." as the only separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mivo {

// "0" below 1e-12; the 14-character scientific form below 1e-5 or above 100000; otherwise fixed
// notation with 8 decimals, trailing zeros and a trailing "." removed. NaN and infinities are "NAN", "INF"
// and "-INF", as the other forms write them.
std::string FormatNumber(double x);

// The 23-character export form: a blank or "-", one digit, ".", 14 digits, "E", sign, 4 exponent digits.
// NaN and infinities, which no field width fits, are written "NAN", "INF" and "-INF".
std::string FormatExport(double x);

// Scientific form with `decimals` digits after the point and a 4-digit exponent (both forms above use it).
std::string FormatScientific(double x, int decimals);

// Fixed notation with exactly `decimals` digits after the point, no leading blanks ("0.010",
// "-1.50000"). NaN and infinities are written as FormatScientific writes them.
std::string FormatFixed(double x, int decimals);

// The shortest text that reads back as the same double, for machine-read output such as CSV.
std::string FormatShortest(double x);

// The whole text as a decimal real: optional sign, digits, optional "." and decimals, optional exponent
// "E" (or "e") with optional sign; blanks around it are allowed. Empty when the text is anything else
// or the value overflows a double.
std::optional<double> ReadNumber(std::string_view text);

}  // namespace mivo
