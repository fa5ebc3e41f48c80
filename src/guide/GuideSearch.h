#pragma once

// The guide's search: query words, the text an entry is searched in, the word test (substring,
// case and diacritics folded, canonically equivalent forms equal, no locale; a key cap read as the
// guide prints it, "⌘F" as "Ctrl+F", and punctuation between letters or digits as a word break on
// both sides), the ranked hits, the snippet of a hit and the ranges of the words in it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <memory>
#include <unicode/unistr.h>

#include "guide/GuideContent.h"

namespace nevo::guide {

// A text folded for the word test, with the source range (UTF-16 units) of every folded unit.
struct FoldedText {
    std::u16string text;
    std::vector<std::int32_t> sourceStart;
    std::vector<std::int32_t> sourceEnd;
};
FoldedText foldForSearch(const icu::UnicodeString& source);
std::u16string foldedWord(std::string_view word);

// The query split at Unicode White_Space, empty pieces dropped; case, punctuation and repeats kept.
std::vector<std::string> guideQueryWords(std::string_view query);
// Title, summary, each section's title and points, joined by line feeds; then, when the
// spelled-out copy of the key glyphs differs, a line feed and that copy.
std::string guideSearchText(const Entry& entry);
bool containsEveryWord(const std::vector<std::string>& words, std::string_view text);
// The same word test over texts folded once ahead (guideFoldedText), for a list searched at every
// keystroke: the words are folded when the query is made.
std::u16string guideFoldedText(std::string_view text);
class GuideQueryWords {
public:
    explicit GuideQueryWords(const std::vector<std::string>& words);
    ~GuideQueryWords();
    GuideQueryWords(const GuideQueryWords&) = delete;
    GuideQueryWords& operator=(const GuideQueryWords&) = delete;
    bool heldBy(const std::u16string& foldedText) const;

private:
    struct Folded;
    std::unique_ptr<Folded> folded_;
};
// The first occurrence of a word by the word test, as a UTF-16 range of `text`.
std::optional<std::pair<std::int32_t, std::int32_t>> findWord(const icu::UnicodeString& text,
                                                              std::string_view word, std::int32_t from = 0);

struct SearchHit {
    const Entry* entry = nullptr;
    std::optional<Area> area;
    std::string snippet;
    std::vector<std::string> words;
    int rank = 2;  // 0: every word in the title, 1: in the summary, 2: elsewhere

    std::string id() const { return entry->id(); }
};

std::vector<SearchHit> searchGuide(const Guide& guide, std::string_view query);
std::string guideSnippet(const Entry& entry, const std::vector<std::string>& words);
// A sentence of at most 190 user-perceived characters as it is, else a window around the word.
std::string snippetWindow(std::string_view sentence, std::string_view word);
// Every occurrence of every word in the snippet, in word order, as UTF-16 ranges (start, end).
std::vector<std::pair<std::int32_t, std::int32_t>> highlightRanges(std::string_view snippet,
                                                                   const std::vector<std::string>& words);

}  // namespace nevo::guide
