#pragma once

#include <string_view>

namespace nevo::text {

// The text without Unicode White_Space (spaces, tabs, line breaks, no-break spaces, ...) at
// either end. Bytes that are not valid UTF-8 count as text, never as white space.
std::string_view trimmedWhitespace(std::string_view text);

}  // namespace nevo::text
