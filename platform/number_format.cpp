// The number texts of PutNumber and PutFormatted.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/console.h"

namespace zavo {

std::string FormatNumber(float value) {
  const double v = value;
  if (std::isnan(v)) return " NaN ";
  std::string text = std::signbit(v) && v != 0.0 ? "-" : " ";
  if (std::isinf(v)) return text + "INF ";
  // %G keeps at most 7 significant digits and drops trailing zeros, as the single's own print.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7G", std::fabs(v));
  return text + digits + " ";
}

std::string FormatFixed(std::string_view format, float value) {
  int width = 0;
  int decimals = -1;
  for (const char c : format) {
    if (c == '#') {
      ++width;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      ++width;
      decimals = 0;
    } else {
      return FormatNumber(value);  // not a format of digit places
    }
  }
  if (width == 0) return FormatNumber(value);
  if (decimals < 0) decimals = 0;
  double v = value;
  if (!std::isfinite(v)) return FormatNumber(value);
  // A value exactly halfway between two shown values goes away from zero, as a hand would
  // round it: 0.125 shows as 0.13. (printf alone would take the even neighbour.) A single times
  // 10^decimals is exact in a double for the formats in use, so the halfway test is exact.
  if (decimals <= 6) {
    const double scaled = std::fabs(v) * std::pow(10.0, decimals);
    if (scaled - std::floor(scaled) == 0.5) v = std::nextafter(v, std::signbit(v) ? -INFINITY : INFINITY);
  }
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
  std::string result = text;
  // A value that rounds to zero shows no minus sign.
  if (result.find('-') != std::string::npos && result.find_first_of("123456789") == std::string::npos) {
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, 0.0);
    result = text;
  }
  return result;  // wider than the format when the value does not fit
}

}  // namespace zavo
