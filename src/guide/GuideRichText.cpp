/*
 * Finds keyboard shortcuts in guide prose and splits the text into plain runs and key runs.
 * Shortcuts written in words and those written in glyphs are found by two patterns, and both end
 * as glyph labels such as "⌥⌘S". shownKeyText sends the labels with modifiers through
 * portableKeyOfLabel to get a "Ctrl+Alt+S" form, which kit then turns into the shown text. Run
 * positions count UTF-16 units of the input, not bytes.
 */
#include "guide/GuideRichText.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "base/Text.h"
#include "kit/ShortcutText.h"

namespace nevo::guide {

const std::string_view kResearchBoundaryTexts[2] = {
    "EEG Nevoscan is designed to make local EEG viewing and research-oriented signal inspection easier. The "
    "analysis results are helpful starting points for exploration, but they are not guaranteed to be "
    "complete, "
    "error-free, or publication-ready without independent validation. Method validation, sanity checks, "
    "cross-tool comparison, parameter sensitivity review, preparation review, Data & Processing History "
    "review, "
    "and statistical interpretation remain the user's responsibility and should be performed according to "
    "rigorous academic practice.",
    "EEG Nevoscan should not be used as the sole data-processing or analysis basis for academic publication, "
    "regulatory work, clinical work, or other high-stakes conclusions without independent verification.",
};

// Only the whole text counts as a match, so a copy of either paragraph in the content must agree
// with it to the last character.
bool isResearchBoundaryText(std::string_view text) {
    return text == kResearchBoundaryTexts[0] || text == kResearchBoundaryTexts[1];
}

namespace {

// Gives null for a pattern that does not compile; richTextRuns then leaves out that pass and still
// returns the text.
std::unique_ptr<icu::RegexPattern> compile(const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString(pattern), 0, status));
    return U_SUCCESS(status) ? std::move(compiled) : nullptr;
}

// Group 1 holds the modifiers in any order and group 2 the key. Command must come last, so
// "Shift-P" alone is no shortcut here. The pattern is compiled on the first call and kept.
const icu::RegexPattern* shortcutPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern =
        compile(u"\\b((?:(?:Option|Shift|Control)-)*)Command-([A-Za-z0-9]+|\\[|\\]|/|,|\\.)");
    return pattern.get();
}

// The first half takes modifier glyphs with one key, the second a key standing alone. The
// look-around checks keep the second half out of longer words, so the "esc" in "describe" is not a
// key.
const icu::RegexPattern* glyphPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern = compile(
        u"[⌃⌥⇧⌘]+(?:[A-Z0-9?]|[=\\-−+\\[\\]/"
        u",.]|⌫|↩|⇥|←|→|↑|↓)|(?<![\\w])(?:esc|↩|⇥|⌫|⇞|⇟|←|→|↑|↓|↖|↘|Space)(?![\\w])");
    return pattern.get();
}

// Whether a text may hold a cap with modifiers: a modifier glyph or a shortcut in words.
bool mayHoldShortcut(std::string_view text) {
    // Keys without modifiers, such as "esc", do not count, because shownKeyText leaves them as
    // they are. A chance hit only costs the full search.
    for (const std::string_view glyph : {"⌃", "⌥", "⇧", "⌘"})
        if (text.find(glyph) != std::string_view::npos) return true;
    return text.find("Command-") != std::string_view::npos;
}

// A found shortcut: start and end (exclusive) refer to the source text, while the label is what is
// shown and may be much shorter.
struct Match {
    std::int32_t start;
    std::int32_t end;
    icu::UnicodeString label;
};

}  // namespace

// The runs cover the input in order and without gaps; empty input gives none. "Press
// Option-Command-s now" gives "Press " at 0 with length 6, the key "⌥⌘S" at 6 with length 16, and
// " now" at 22 with length 4.
std::vector<RichRun> richTextRuns(std::string_view input) {
    const icu::UnicodeString text = text::unicode(input);
    std::vector<Match> matches;
    UErrorCode status = U_ZERO_ERROR;
    if (const icu::RegexPattern* pattern = shortcutPattern()) {
        std::unique_ptr<icu::RegexMatcher> m(pattern->matcher(text, status));
        while (U_SUCCESS(status) && m && m->find(status) && U_SUCCESS(status)) {
            const icu::UnicodeString modifiers = m->group(1, status);
            icu::UnicodeString key = m->group(2, status);
            icu::UnicodeString label;
            // The glyphs are added in a fixed order whatever the text says, so
            // "Shift-Option-Command-p" becomes "⌥⇧⌘P".
            if (modifiers.indexOf(u"Control") >= 0) label.append(u"⌃");
            if (modifiers.indexOf(u"Option") >= 0) label.append(u"⌥");
            if (modifiers.indexOf(u"Shift") >= 0) label.append(u"⇧");
            label.append(u"⌘");
            // The root locale keeps "i" becoming a plain "I" under any system language; a Turkish
            // locale would give a dotted capital that portableKeyOfLabel does not know.
            label.append(key.toUpper(icu::Locale::getRoot()));
            matches.push_back({m->start(status), m->end(status), label});
        }
    }
    // An error left over from the first pass would otherwise stop the second one.
    status = U_ZERO_ERROR;
    if (const icu::RegexPattern* pattern = glyphPattern()) {
        std::unique_ptr<icu::RegexMatcher> m(pattern->matcher(text, status));
        while (U_SUCCESS(status) && m && m->find(status) && U_SUCCESS(status)) {
            const std::int32_t start = m->start(status);
            const std::int32_t end = m->end(status);
            const bool overlaps = std::any_of(matches.begin(), matches.end(),
                                              [&](const Match& k) { return start < k.end && k.start < end; });
            // The shortcut in words wins: in "Command-Space" this pattern also finds "Space" at 8
            // to 13, inside the match from 0 to 13.
            if (!overlaps) matches.push_back({start, end, m->group(status)});
        }
    }
    // The glyph matches were added after the worded ones, but the cursor below needs them all in
    // text order.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.start < b.start; });
    std::vector<RichRun> runs;
    std::int32_t cursor = 0;
    for (const Match& match : matches) {
        if (match.start > cursor)
            runs.push_back({text::utf8(icu::UnicodeString(text, cursor, match.start - cursor)), false, cursor,
                            match.start - cursor});
        runs.push_back({text::utf8(match.label), true, match.start, match.end - match.start});
        cursor = match.end;
    }
    if (cursor < text.length())
        runs.push_back({text::utf8(icu::UnicodeString(text, cursor)), false, cursor, text.length() - cursor});
    return runs;
}

// Reads the leading modifier glyphs in any order and writes them in one fixed order, then names
// the key: "⌥⌘S" gives "Ctrl+Alt+S" and "esc" gives "Esc". An empty result means the key is
// unknown or there is none after the modifiers.
std::string portableKeyOfLabel(std::string_view labelText) {
    const icu::UnicodeString label = text::unicode(labelText);
    std::string modifiers;
    std::int32_t i = 0;
    bool control = false, option = false, shift = false, command = false;
    for (; i < label.length(); ++i) {
        const char16_t c = label.charAt(i);
        if (c == u'⌃')
            control = true;
        else if (c == u'⌥')
            option = true;
        else if (c == u'⇧')
            shift = true;
        else if (c == u'⌘')
            command = true;
        else
            break;
    }
    // Command is Ctrl here, Option Alt and Control Meta.
    if (command) modifiers += "Ctrl+";
    if (control) modifiers += "Meta+";
    if (option) modifiers += "Alt+";
    if (shift) modifiers += "Shift+";
    const std::string key = text::utf8(icu::UnicodeString(label, i));
    // The names in capitals come from shortcuts in words, whose key was put in upper case:
    // "Command-Return" arrives as "⌘RETURN". The long minus sign becomes the plain hyphen.
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"⌫", "Backspace"}, {"↩", "Return"},   {"⇥", "Tab"},       {"←", "Left"},      {"→", "Right"},
        {"↑", "Up"},        {"↓", "Down"},     {"⇞", "PgUp"},      {"⇟", "PgDown"},    {"↖", "Home"},
        {"↘", "End"},       {"esc", "Esc"},    {"Space", "Space"}, {"−", "-"},         {"RETURN", "Return"},
        {"SPACE", "Space"}, {"DELETE", "Del"}, {"TAB", "Tab"},     {"ESCAPE", "Esc"},  {"ESC", "Esc"},
        {"UP", "Up"},       {"DOWN", "Down"},  {"LEFT", "Left"},   {"RIGHT", "Right"}, {"HOME", "Home"},
        {"END", "End"},
    };
    for (const auto& [glyph, name] : names)
        if (key == glyph) return modifiers + std::string(name);
    // The size is in UTF-8 bytes, so only an ASCII key gets in here.
    if (key.size() == 1) {
        const char c = key[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("?=-+[]/,.").find(c) != std::string_view::npos)
            return modifiers + key;
    }
    // Function keys: F followed by one or two digits.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' &&
        std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return modifiers + key;
    return {};
}

std::string shownKeyText(std::string_view text) {
    if (!mayHoldShortcut(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (const RichRun& run : richTextRuns(text)) {
        // The isKey test matters because plain text can also begin with a modifier glyph, as when
        // a sentence names "⌘" by itself.
        const bool modified = run.isKey && (run.text.rfind("⌃", 0) == 0 || run.text.rfind("⌥", 0) == 0 ||
                                            run.text.rfind("⇧", 0) == 0 || run.text.rfind("⌘", 0) == 0);
        const std::string portable = modified ? portableKeyOfLabel(run.text) : std::string();
        // A label without a portable form is shown with its glyphs.
        out += portable.empty() ? run.text : kit::shownShortcutText(portable);
    }
    return out;
}

}  // namespace nevo::guide
