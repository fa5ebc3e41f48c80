#pragma once

// Numbers the export panels show in the user's locale: grouped integers, fixed decimals and file
// sizes. `locale` names an ICU locale ("en_US", "de_DE"); empty is the user's (ICU default).
// Numbers that are stored, exported or compared never come from here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nevo::exportpanels {

// "38,592" / "38.592".
std::string localeGroupedInteger(std::int64_t value, std::string_view locale = {});
// Exactly `decimals` fraction digits with the locale's separators: "12.30" / "12,30".
std::string localeFixed(double value, int decimals, std::string_view locale = {});
// A number typed in the locale ("12,5" in de_DE); none unless the whole text, spaces at either
// end aside, is one finite number.
std::optional<double> parseLocaleNumber(std::string_view text, std::string_view locale = {});
// A file size as a file browser shows it, with the locale's decimal separator: "2 MB", "1,5 MB".
std::string localeByteCountText(std::int64_t bytes, std::string_view locale = {});

}  // namespace nevo::exportpanels
