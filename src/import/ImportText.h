#pragma once

// Small Unicode helpers of the import texts (user-perceived characters, case, white space).

#include <string>
#include <string_view>

namespace nevo::importtext {

bool isWhiteSpaceOrLineBreak(char32_t c);
// Trims Unicode white space and line breaks from both ends.
std::string trimWhiteSpace(std::string_view text);
// Trims spaces and tabs only.
std::string trimSpacesAndTabs(std::string_view text);
// Number of user-perceived characters (grapheme clusters).
std::size_t characterCount(std::string_view text);
// The first `count` user-perceived characters.
std::string prefixCharacters(std::string_view text, std::size_t count);
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
// Lower-cased comparison of two texts.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool containsIgnoringCase(std::string_view text, std::string_view part);
// Valid UTF-8 of arbitrary bytes: each invalid sequence becomes U+FFFD.
std::string validUtf8(std::string_view bytes);

}  // namespace nevo::importtext
