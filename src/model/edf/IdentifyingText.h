#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Screening of free texts that may carry a person's identity. Texts are UTF-8.
namespace nevo {

// True when the text contains patient words, a numeric date, a long digit group or a
// capitalised name followed by a date.
bool looksIdentifying(std::string_view text);

// A signal label from an EDF/BDF header made safe to keep: NULs to spaces, a leading "EEG "
// prefix removed, white space tidied, trailing dots removed; an empty, "." or identifying label
// becomes "Channel " + (index + 1).
std::string safeChannelLabel(std::string_view rawLabel, std::int64_t index);

// Trimmed, runs of white space made one space; empty stays empty; identifying gives fallback.
std::string safeDisplayText(std::string_view text, std::string_view fallback);

// Trimmed, runs of white space made one space.
std::string collapsedWhitespace(std::string_view text);

// Lower-case hexadecimal SHA-256 of the text's UTF-8 bytes.
std::string sha256Hex(std::string_view text);

}  // namespace nevo
