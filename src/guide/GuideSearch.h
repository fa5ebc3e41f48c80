#pragma once

// The guide's search: query words, the text an entry is searched in, the word test (substring,
// case and diacritics folded, canonically equivalent forms equal, no locale; a key cap read as the
// guide prints it, "⌘F" as "Ctrl+F", and punctuation between letters or digits as a word break on
// both sides), the ranked hits, the snippet of a hit and the ranges of the words in it.

#include <cstddef>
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

// How much of a query the search reads: its first 256 characters (code points), and of the words
// in them those up to the 32nd different one (different by the word test's folding: "ICA" and
// "ica" are one). However long the text typed or pasted, a search costs what such a query costs.
inline constexpr std::size_t kGuideQueryCharacterLimit = 256;
inline constexpr std::size_t kGuideQueryWordLimit = 32;

// The query split at Unicode White_Space, empty pieces dropped; case, punctuation and repeats kept;
// within the bounds above (a word the character bound cuts keeps its first part).
std::vector<std::string> guideQueryWords(std::string_view query);
// The number of different words in a list, by the word test's folding.
std::size_t guideDistinctWordCount(const std::vector<std::string>& words);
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
// The query as a results heading or message shows it: as typed up to 60 user-perceived
// characters, else its first 60 (without white space at their end) and "…".
std::string guideShownQuery(std::string_view query);
// "3 results for “band power”": the count, "result" or "results", and the query trimmed of white
// space and line breaks, shown as above.
std::string guideResultsTitle(std::size_t count, std::string_view query);

// Every occurrence of every word in the snippet, in word order, as UTF-16 ranges (start, end).
std::vector<std::pair<std::int32_t, std::int32_t>> highlightRanges(std::string_view snippet,
                                                                   const std::vector<std::string>& words);

}  // namespace nevo::guide
