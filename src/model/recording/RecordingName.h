#pragma once

// The name a recording is stored and shown under, as the user types it at import or on a rename.

#include <cstdint>
#include <string>
#include <string_view>

namespace nevo {

// The most user-perceived characters a recording name keeps: the length of a file name, so a
// name made from any file's name fits whole.
inline constexpr std::int32_t kRecordingNameCharacterLimit = 255;

// A typed recording name as it is kept: NFC; each control or format character (NUL, escape, tab,
// line breaks, the bidirectional controls such as U+202E; the zero-width joiner and non-joiner
// excepted) made a space, as a channel group's name has them; white space trimmed from both ends
// and each inner run made one space; then cut to its first 255 user-perceived characters and
// trimmed again. Empty when nothing but white space and controls was typed. Linear in the
// name's length.
std::string cleanedRecordingName(std::string_view typed);

}  // namespace nevo
