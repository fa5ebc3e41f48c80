#pragma once

// Words of the platforms the app was first written for, which nothing on this desktop's screens
// may say: the devices, their places and key names, and the Command key's glyph. A hit is the word
// with a little of the text around it, for a readable failure.

#include <string>
#include <string_view>
#include <vector>

namespace nevo::testing {

inline bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

inline std::vector<std::string> otherPlatformWords(std::string_view text) {
    struct Word {
        std::string_view text;
        bool whole;  // only as a word of its own ("Mac", not "Macro")
    };
    static constexpr Word words[] = {{"iPad", true},   {"iPhone", true},     {"Mac", true},
                                     {"macOS", true},  {"iOS", true},        {"⌘", false},
                                     {"Finder", true}, {"Slide Over", true}, {"Meta", true}};
    std::vector<std::string> hits;
    for (const Word& word : words) {
        for (std::size_t at = text.find(word.text); at != std::string_view::npos;
             at = text.find(word.text, at + 1)) {
            const std::size_t end = at + word.text.size();
            if (word.whole && ((at > 0 && isWordCharacter(text[at - 1])) ||
                               (end < text.size() && isWordCharacter(text[end]))))
                continue;
            const std::size_t from = at > 40 ? at - 40 : 0;
            hits.push_back("\"" + std::string(word.text) + "\" in …" +
                           std::string(text.substr(from, end + 40 - from)) + "…");
        }
    }
    return hits;
}

}  // namespace nevo::testing
