#include "guide/GuideSearch.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

#include "base/Text.h"
#include "guide/GuideRichText.h"

namespace nevo::guide {

namespace {

const icu::Normalizer2& nfd() {
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        return icu::Normalizer2::getNFDInstance(status);
    }();
    return *instance;
}

// The folded form of one code point, unit by unit: canonical decomposition, marks dropped, full
// case folding, and once more decomposition and marks (a folded letter may carry a mark of its own).
template <class Push>
void foldCodePoint(UChar32 c, Push&& push) {
    if (c < 0x80) {
        push(static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        return;
    }
    icu::UnicodeString decomposed;
    if (!nfd().getDecomposition(c, decomposed)) decomposed = icu::UnicodeString(c);
    icu::UnicodeString bare;
    for (std::int32_t i = 0; i < decomposed.length();) {
        const UChar32 d = decomposed.char32At(i);
        i += U16_LENGTH(d);
        if (u_charType(d) != U_NON_SPACING_MARK) bare.append(d);
    }
    bare.foldCase(U_FOLD_CASE_DEFAULT);
    for (std::int32_t i = 0; i < bare.length();) {
        const UChar32 e = bare.char32At(i);
        i += U16_LENGTH(e);
        icu::UnicodeString again;
        if (!nfd().getDecomposition(e, again)) again = icu::UnicodeString(e);
        for (std::int32_t k = 0; k < again.length();) {
            const UChar32 f = again.char32At(k);
            k += U16_LENGTH(f);
            if (u_charType(f) == U_NON_SPACING_MARK) continue;
            if (f > 0xFFFF) {
                push(static_cast<char16_t>(U16_LEAD(f)));
                push(static_cast<char16_t>(U16_TRAIL(f)));
            } else {
                push(static_cast<char16_t>(f));
            }
        }
    }
}

// Whether a text may hold key caps: key glyphs of the spelled-out table (all are U+2190 ...
// U+23FF, UTF-8 E2 86 xx, E2 87 xx or E2 8C xx), " esc", "Space" or a shortcut in words.
bool mayHoldKeys(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) != 0xE2) continue;
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next == 0x86 || next == 0x87 || next == 0x8C) return true;
    }
    return text.find("esc") != std::string_view::npos || text.find("Space") != std::string_view::npos ||
           text.find("Command-") != std::string_view::npos;
}

// The folded text with punctuation or a symbol between two letters or digits read as a word break
// ("Ctrl+F" as "ctrl f", "10–20" as "10 20"), unit for unit, so its source ranges still hold.
std::u16string withWordBreaks(std::u16string folded) {
    for (std::size_t i = 1; i + 1 < folded.size(); ++i) {
        const char16_t c = folded[i];
        if (u_isalnum(c) || u_isUWhiteSpace(c) || U16_IS_SURROGATE(c)) continue;
        if (u_isalnum(folded[i - 1]) && u_isalnum(folded[i + 1])) folded[i] = u' ';
    }
    return folded;
}

// Folds `source` unit by unit, each folded unit with the source range (UTF-16) it comes from. A
// key cap folds as the guide prints it ("⌘F" as "Ctrl+F"), every unit from the whole cap.
template <class Push>
void foldWithKeys(const icu::UnicodeString& source, bool mayHaveKeys, Push&& push) {
    auto foldRange = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t i = from; i < to;) {
            const UChar32 c = source.char32At(i);
            const std::int32_t next = i + U16_LENGTH(c);
            foldCodePoint(c, [&](char16_t unit) { push(unit, i, next); });
            i = next;
        }
    };
    if (!mayHaveKeys) {
        foldRange(0, source.length());
        return;
    }
    for (const RichRun& run : richTextRuns(text::utf8(source))) {
        if (!run.isKey) {
            foldRange(run.start, run.start + run.length);
            continue;
        }
        std::string printed = portableKeyOfLabel(run.text);
        if (printed.empty()) printed = run.text;
        const icu::UnicodeString shown = text::unicode(printed);
        for (std::int32_t i = 0; i < shown.length();) {
            const UChar32 c = shown.char32At(i);
            i += U16_LENGTH(c);
            foldCodePoint(c, [&](char16_t unit) { push(unit, run.start, run.start + run.length); });
        }
    }
}

std::u16string foldedOf(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const bool keys = mayHoldKeys(text);
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && !keys) {
        for (const char c : text)
            out.push_back(static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
    } else {
        foldWithKeys(text::unicode(text), keys,
                     [&](char16_t unit, std::int32_t, std::int32_t) { out.push_back(unit); });
    }
    return out;
}

// ICU's sentence and character iterators, made once per thread and set to each text in turn.
icu::BreakIterator* sharedIterator(bool sentences) {
    thread_local std::unique_ptr<icu::BreakIterator> sentence, character;
    std::unique_ptr<icu::BreakIterator>& it = sentences ? sentence : character;
    if (!it) {
        UErrorCode status = U_ZERO_ERROR;
        it.reset(sentences ? icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status)
                           : icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) it.reset();
    }
    return it.get();
}

struct GlyphName {
    std::string_view glyph;
    std::string_view name;
};

// Key glyphs spelled out for the search, with the names this platform's key caps show.
constexpr GlyphName kGlyphNames[] = {
    {"⌃", "Control Meta "},    {"⌥", "Option Alt "}, {"⇧", "Shift "},      {"⌘", "Command Ctrl "},
    {"⌫", "Delete Backspace"}, {"↩", "Return"},      {"⇥", "Tab"},         {"⇞", "Page Up PgUp"},
    {"⇟", "Page Down PgDown"}, {"←", "Left arrow"},  {"→", "Right arrow"}, {"↑", "Up arrow"},
    {"↓", "Down arrow"},       {"↖", "Home"},        {"↘", "End"},         {" esc", " Escape"},
};

// A folded query word as typed and with its word breaks; a folded text the same two ways (the
// second made only when a word needs it). A word occurs as typed, or with its breaks in the text
// with its breaks: "Ctrl+F" finds "Ctrl F" and "Ctrl+F", a lone "+" still finds a "+".
struct FoldedWord {
    std::u16string typed;
    std::u16string broken;
    std::size_t count = 1;  // how many words of the query fold to it
};
FoldedWord foldedQueryWord(std::string_view word) {
    std::u16string typed = foldedWord(word);
    std::u16string broken = withWordBreaks(typed);
    return {std::move(typed), std::move(broken)};
}

struct SearchedText {
    const std::u16string& typed;
    mutable std::optional<std::u16string> broken;
    const std::u16string& withBreaks() const {
        if (!broken) broken = withWordBreaks(typed);
        return *broken;
    }
};

bool occursIn(const SearchedText& text, const FoldedWord& word) {
    if (word.typed.empty() || text.typed.find(word.typed) != std::u16string::npos) return true;
    return text.withBreaks().find(word.broken) != std::u16string::npos;
}

// Each different folded word once, in the order of its first listing, with its count: a word
// typed twice is searched once and counts twice in the snippet's choice.
std::vector<FoldedWord> foldedWords(const std::vector<std::string>& words) {
    std::vector<FoldedWord> out;
    for (const std::string& word : words) {
        FoldedWord folded = foldedQueryWord(word);
        const auto same = std::find_if(out.begin(), out.end(),
                                       [&](const FoldedWord& w) { return w.typed == folded.typed; });
        if (same != out.end())
            ++same->count;
        else
            out.push_back(std::move(folded));
    }
    return out;
}

bool holdsEvery(const std::u16string& folded, const std::vector<FoldedWord>& words) {
    const SearchedText text{folded, std::nullopt};
    return std::all_of(words.begin(), words.end(), [&](const FoldedWord& w) { return occursIn(text, w); });
}

// The folded occurrences of a word in a folded text, as typed, else with the word breaks.
std::vector<std::size_t> occurrences(const std::u16string& folded, const FoldedWord& word, std::size_t from) {
    std::vector<std::size_t> out;
    for (std::size_t at = folded.find(word.typed, from); at != std::u16string::npos;
         at = folded.find(word.typed, at + word.typed.size()))
        out.push_back(at);
    if (!out.empty()) return out;
    const std::u16string broken = withWordBreaks(folded);
    for (std::size_t at = broken.find(word.broken, from); at != std::u16string::npos;
         at = broken.find(word.broken, at + word.broken.size()))
        out.push_back(at);
    return out;
}

// Grapheme boundaries of a text (UTF-16 offsets, from 0 to the length).
std::vector<std::int32_t> graphemeBounds(const icu::UnicodeString& text) {
    std::vector<std::int32_t> bounds;
    icu::BreakIterator* it = sharedIterator(false);
    if (!it) {
        for (std::int32_t i = 0; i <= text.length(); ++i) bounds.push_back(i);
        return bounds;
    }
    it->setText(text);
    for (std::int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next()) bounds.push_back(b);
    return bounds;
}

// The grapheme index holding a UTF-16 offset (the one it starts in), or the count at the end.
std::int32_t graphemeAt(const std::vector<std::int32_t>& bounds, std::int32_t offset) {
    const auto it = std::upper_bound(bounds.begin(), bounds.end(), offset);
    return static_cast<std::int32_t>(it - bounds.begin()) - 1;
}
std::int32_t graphemeEndingAt(const std::vector<std::int32_t>& bounds, std::int32_t offset) {
    const auto it = std::lower_bound(bounds.begin(), bounds.end(), offset);
    return static_cast<std::int32_t>(it - bounds.begin());
}

}  // namespace

FoldedText foldForSearch(const icu::UnicodeString& source) {
    FoldedText out;
    const std::int32_t length = source.length();
    out.text.reserve(static_cast<std::size_t>(length));
    out.sourceStart.reserve(static_cast<std::size_t>(length));
    out.sourceEnd.reserve(static_cast<std::size_t>(length));
    foldWithKeys(source, mayHoldKeys(text::utf8(source)),
                 [&](char16_t unit, std::int32_t start, std::int32_t end) {
                     out.text.push_back(unit);
                     out.sourceStart.push_back(start);
                     out.sourceEnd.push_back(end);
                 });
    return out;
}

std::u16string foldedWord(std::string_view word) {
    return foldedOf(word);
}

std::vector<std::string> guideQueryWords(std::string_view query) {
    std::vector<std::string> words;
    std::vector<std::u16string> distinct;
    // A word is taken while it is one of the first different ones; the first word past them ends
    // the list.
    const auto take = [&](const icu::UnicodeString& word) {
        if (word.isEmpty()) return true;
        std::string utf8 = text::utf8(word);
        const std::u16string folded = foldedOf(utf8);
        if (std::find(distinct.begin(), distinct.end(), folded) == distinct.end()) {
            if (distinct.size() == kGuideQueryWordLimit) return false;
            distinct.push_back(folded);
        }
        words.push_back(std::move(utf8));
        return true;
    };
    // Only the first characters are read: the rest of a long text is never decoded.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(query.size(), INT32_MAX));
    std::int32_t end = 0;
    for (std::size_t characters = 0; end < length && characters < kGuideQueryCharacterLimit; ++characters) {
        UChar32 c = 0;
        U8_NEXT(query.data(), end, length, c);
    }
    const icu::UnicodeString text = text::unicode(query.substr(0, static_cast<std::size_t>(end)));
    icu::UnicodeString word;
    for (std::int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        if (text::isWhitespace(static_cast<char32_t>(c))) {
            if (!take(word)) return words;
            word.remove();
        } else {
            word.append(c);
        }
    }
    take(word);
    return words;
}

std::size_t guideDistinctWordCount(const std::vector<std::string>& words) {
    return foldedWords(words).size();
}

namespace {

// Whether a text holds a key glyph of the spelled-out table (all are U+2190 ... U+23FF, UTF-8
// E2 86 xx, E2 87 xx or E2 8C xx) or " esc".
bool mayNeedCopy(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) != 0xE2) continue;
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next == 0x86 || next == 0x87 || next == 0x8C) return true;
    }
    return text.find(" esc") != std::string_view::npos;
}

void replaceEvery(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool entryMayNeedCopy(const Entry& entry) {
    if (mayNeedCopy(entry.title) || mayNeedCopy(entry.summary)) return true;
    for (const Section& section : entry.sections) {
        if (mayNeedCopy(section.title)) return true;
        for (const std::string& point : section.points)
            if (mayNeedCopy(point)) return true;
    }
    // " esc" across a part boundary cannot occur: parts are joined by line feeds.
    return false;
}

// The folded search text of an entry, made without joining the parts first when no part holds a
// key glyph (then the search text is the joined parts alone).
std::u16string foldedSearchText(const Entry& entry) {
    if (entryMayNeedCopy(entry)) return foldedOf(guideSearchText(entry));
    std::u16string out = foldedOf(entry.title);
    out.push_back(u'\n');
    out += foldedOf(entry.summary);
    for (const Section& section : entry.sections) {
        out.push_back(u'\n');
        out += foldedOf(section.title);
        for (const std::string& point : section.points) {
            out.push_back(u'\n');
            out += foldedOf(point);
        }
    }
    return out;
}

}  // namespace

std::string guideSearchText(const Entry& entry) {
    std::string joined = entry.title;
    joined += '\n';
    joined += entry.summary;
    for (const Section& section : entry.sections) {
        joined += '\n';
        joined += section.title;
        for (const std::string& point : section.points) {
            joined += '\n';
            joined += point;
        }
    }
    if (!mayNeedCopy(joined)) return joined;
    std::string copy = joined;
    for (const GlyphName& row : kGlyphNames) replaceEvery(copy, row.glyph, row.name);
    if (copy == joined) return joined;
    return joined + "\n" + copy;
}

bool containsEveryWord(const std::vector<std::string>& words, std::string_view text) {
    if (words.empty()) return true;
    return holdsEvery(foldedOf(text), foldedWords(words));
}

std::u16string guideFoldedText(std::string_view text) {
    return foldedOf(text);
}

struct GuideQueryWords::Folded {
    std::vector<FoldedWord> words;
};

GuideQueryWords::GuideQueryWords(const std::vector<std::string>& words)
    : folded_(std::make_unique<Folded>(Folded{foldedWords(words)})) {}

GuideQueryWords::~GuideQueryWords() = default;

bool GuideQueryWords::heldBy(const std::u16string& foldedText) const {
    return folded_->words.empty() || holdsEvery(foldedText, folded_->words);
}

std::optional<std::pair<std::int32_t, std::int32_t>> findWord(const icu::UnicodeString& text,
                                                              std::string_view word, std::int32_t from) {
    const FoldedText folded = foldForSearch(text);
    const FoldedWord needle = foldedQueryWord(word);
    // The first folded unit that comes from at or after `from`.
    const auto begin = std::lower_bound(folded.sourceStart.begin(), folded.sourceStart.end(), from);
    const std::size_t start = static_cast<std::size_t>(begin - folded.sourceStart.begin());
    if (needle.typed.empty()) return std::make_pair(from, from);
    const auto found = occurrences(folded.text, needle, start);
    if (found.empty()) return std::nullopt;
    const std::size_t at = found.front();
    return std::make_pair(folded.sourceStart[at], folded.sourceEnd[at + needle.typed.size() - 1]);
}

std::vector<SearchHit> searchGuide(const Guide& guide, std::string_view query) {
    const std::vector<std::string> words = guideQueryWords(query);
    if (words.empty()) return {};
    const std::vector<FoldedWord> folded = foldedWords(words);
    struct Ranked {
        SearchHit hit;
        std::size_t position;
    };
    std::vector<Ranked> ranked;
    std::size_t position = 0;
    for (Mode mode : kAllModes) {
        for (const Entry& entry : guide.entries(mode)) {
            ++position;
            if (!holdsEvery(foldedSearchText(entry), folded)) continue;
            SearchHit hit;
            hit.entry = &entry;
            hit.rank = holdsEvery(foldedOf(entry.title), folded)     ? 0
                       : holdsEvery(foldedOf(entry.summary), folded) ? 1
                                                                     : 2;
            hit.area = guide.area(entry.key());
            hit.snippet = guideSnippet(entry, words);
            hit.words = words;
            ranked.push_back({std::move(hit), position});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.hit.rank != b.hit.rank ? a.hit.rank < b.hit.rank : a.position < b.position;
    });
    std::vector<SearchHit> hits;
    hits.reserve(ranked.size());
    for (Ranked& r : ranked) hits.push_back(std::move(r.hit));
    return hits;
}

std::string guideSnippet(const Entry& entry, const std::vector<std::string>& words) {
    if (words.empty()) return entry.summary;
    const std::vector<FoldedWord> folded = foldedWords(words);
    std::vector<const std::string*> candidates{&entry.summary};
    for (const Section& section : entry.sections)
        for (const std::string& point : section.points) candidates.push_back(&point);

    icu::BreakIterator* sentences = sharedIterator(true);
    std::optional<icu::UnicodeString> best;
    std::size_t bestCount = 0;
    for (const std::string* candidate : candidates) {
        const icu::UnicodeString text = text::unicode(*candidate);
        std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
        if (sentences) {
            sentences->setText(text);
            std::int32_t start = sentences->first();
            for (std::int32_t end = sentences->next(); end != icu::BreakIterator::DONE;
                 end = sentences->next()) {
                ranges.emplace_back(start, end);
                start = end;
            }
        } else if (!text.isEmpty()) {
            ranges.emplace_back(0, text.length());
        }
        bool complete = false;
        for (const auto& [start, end] : ranges) {
            const icu::UnicodeString sentence(text, start, end - start);
            const std::u16string foldedSentence = foldForSearch(sentence).text;
            const SearchedText searched{foldedSentence, std::nullopt};
            std::size_t count = 0;
            for (const FoldedWord& word : folded)
                if (occursIn(searched, word)) count += word.count;
            if ((!best && count >= 1) || count > bestCount) {
                best = text::trimmedWhitespace(sentence);
                bestCount = count;
            }
            if (best && bestCount == words.size()) {
                complete = true;
                break;
            }
        }
        if (complete) break;
    }
    if (!best) return entry.summary;
    return snippetWindow(text::utf8(*best), words.front());
}

std::string snippetWindow(std::string_view sentenceText, std::string_view word) {
    const icu::UnicodeString sentence = text::unicode(sentenceText);
    const std::vector<std::int32_t> bounds = graphemeBounds(sentence);
    const std::int32_t length = static_cast<std::int32_t>(bounds.size()) - 1;
    if (length <= 190) return std::string(sentenceText);
    const auto found = findWord(sentence, word);
    if (!found) return std::string(sentenceText);
    const std::int32_t p = graphemeAt(bounds, found->first);
    const std::int32_t matchEnd = graphemeEndingAt(bounds, found->second);
    const std::int32_t c = p - 70;
    std::int32_t start = std::max(c, 0);
    const std::int32_t computedEnd = std::min(start + 190, length);
    std::int32_t end = computedEnd;
    auto isSpace = [&](std::int32_t g) {
        return bounds[g + 1] - bounds[g] == 1 && sentence.charAt(bounds[g]) == u' ';
    };
    if (c > 0) {
        for (std::int32_t g = start; g < length; ++g) {
            if (isSpace(g)) {
                if (g < p) start = g + 1;
                break;
            }
        }
    }
    if (end < length) {
        for (std::int32_t g = end - 1; g >= 0; --g) {
            if (isSpace(g)) {
                if (g >= matchEnd) end = g;
                break;
            }
        }
    }
    std::string out;
    if (c > 0) out += "…";
    icu::UnicodeString window(sentence, bounds[start], bounds[std::max(start, end)] - bounds[start]);
    out += text::utf8(window);
    if (computedEnd < length) out += "…";
    return out;
}

std::vector<std::pair<std::int32_t, std::int32_t>> highlightRanges(std::string_view snippet,
                                                                   const std::vector<std::string>& words) {
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    const icu::UnicodeString text = text::unicode(snippet);
    const FoldedText folded = foldForSearch(text);
    // Each different word is looked for once; a repeated word marks its ranges again.
    std::vector<std::pair<std::u16string, std::vector<std::pair<std::int32_t, std::int32_t>>>> found;
    for (const std::string& word : words) {
        const FoldedWord needle = foldedQueryWord(word);
        if (needle.typed.empty()) continue;
        auto known =
            std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == needle.typed; });
        if (known == found.end()) {
            std::vector<std::pair<std::int32_t, std::int32_t>> of;
            for (const std::size_t at : occurrences(folded.text, needle, 0))
                of.emplace_back(folded.sourceStart[at], folded.sourceEnd[at + needle.typed.size() - 1]);
            found.emplace_back(needle.typed, std::move(of));
            known = found.end() - 1;
        }
        ranges.insert(ranges.end(), known->second.begin(), known->second.end());
    }
    return ranges;
}

std::string guideShownQuery(std::string_view query) {
    constexpr std::int32_t kLimit = 60;
    // Only the start of a long text is looked at: more bytes than 60 characters of any ordinary
    // text take, cut at a character's first byte.
    std::size_t looked = std::min<std::size_t>(query.size(), 2048);
    if (looked < query.size())
        while (looked > 0 && (static_cast<unsigned char>(query[looked]) & 0xC0) == 0x80) --looked;
    const icu::UnicodeString head = text::unicode(query.substr(0, looked));
    icu::BreakIterator* characters = sharedIterator(false);
    std::int32_t cut = head.length();
    bool longer = looked < query.size();
    if (characters) {
        characters->setText(head);
        std::int32_t count = 0;
        for (std::int32_t b = characters->next(); b != icu::BreakIterator::DONE; b = characters->next()) {
            if (++count == kLimit) {
                cut = b;
                longer = longer || characters->next() != icu::BreakIterator::DONE;
                break;
            }
        }
    }
    if (!longer) return std::string(query);
    return text::utf8(text::trimmedWhitespace(icu::UnicodeString(head, 0, cut))) + "…";
}

std::string guideResultsTitle(std::size_t count, std::string_view query) {
    return std::to_string(count) + (count == 1 ? " result" : " results") + " for “" +
           guideShownQuery(text::trimmedWhitespace(query)) + "”";
}

}  // namespace nevo::guide
