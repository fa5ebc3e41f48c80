#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Locale-independent number texts. Qt sets the process locale, so printf-family calls and
// strtod would write and read decimal commas; everything stored, exported, hashed or compared
// goes through these instead.
namespace nevo::numbers {

// Shortest text that reads back to the same double ("0.1", "1e-07", "250").
std::string shortest(double value);
// Fixed number of decimals, rounded half to even on the binary value like printf("%.Nf").
std::string fixed(double value, int decimals);
std::string integer(std::int64_t value);

// Whole text must be a number (leading/trailing spaces are not accepted).
std::optional<double> parseDouble(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

}  // namespace nevo::numbers
