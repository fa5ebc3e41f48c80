#pragma once

// Small Unicode helpers of the import texts (user-perceived characters, case); white space,
// UTF-8 checks and the canonical form are base/Text.h.

#include <string>
#include <string_view>

namespace nevo::importtext {

// Number of user-perceived characters (grapheme clusters).
std::size_t characterCount(std::string_view text);
// The first `count` user-perceived characters.
std::string prefixCharacters(std::string_view text, std::size_t count);
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
// Lower-cased comparison of two texts.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool containsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace nevo::importtext
