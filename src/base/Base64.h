#pragma once

// Base64 text of bytes: the standard alphabet, padded with "=".

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nevo::base64 {

std::string encode(std::span<const std::uint8_t> bytes);
// None for a text that is not padded standard base64 (length not a multiple of 4, a character
// outside the alphabet, padding anywhere but at the end).
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

}  // namespace nevo::base64
