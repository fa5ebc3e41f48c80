#pragma once

// Pointer wording for help texts written for touch: on the desktop "tap", "double-tap" and
// "long-press" read "click", "double-click" and "click and hold", except in phrases that speak of
// touching a tablet or a phone.

#include <string>
#include <string_view>

namespace nevo::kit {

// The text for the platform: unchanged when `pointerPlatform` is false, when it holds no touch
// word, or when it already says "click" anywhere (ignoring case); otherwise every stretch outside
// the protected tablet and phone phrases goes through `clickWording`.
std::string platformWording(std::string_view text, bool pointerPlatform);

// The fourteen whole-word replacements, longest forms first, case kept ("Tap" → "Click").
std::string clickWording(std::string_view text);

}  // namespace nevo::kit
