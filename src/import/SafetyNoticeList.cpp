/*
 * Merges warning sentences in two passes. In the first, notices trims each sentence, lets
 * channelPrefix split off a channel label, and files the sentence under a key made from what
 * remains, so the same warning about different channels lands in one group. The second pass writes
 * each group's texts, with channelListText naming the channels. What isChannelLabel accepts
 * therefore decides what can merge.
 */
#include "import/SafetyNoticeList.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>

#include "base/Text.h"
#include "import/ImportText.h"

namespace nevo::SafetyNoticeList {

namespace {

// Trimmed of tabs and space separators; line breaks are kept.
std::string trimSpaces(std::string_view text) {
    return text::utf8(text::trimmedSpacesOnLine(text::unicode(text)));
}

std::string join(const std::vector<std::string>& items, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        out += items[i];
    }
    return out;
}

}  // namespace

// Up to three characters pass with a single letter or digit among them. Longer text made only of
// letters also needs a letter after the first that is not lowercase, which keeps ordinary words
// out: "EOGL" passes, "Note" does not.
bool isChannelLabel(std::string_view text) {
    const std::size_t length = importtext::characterCount(text);
    if (length < 1 || length > 24) return false;
    const icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    bool letterOrDigit = false;
    bool lettersOnly = true;
    bool upperAfterFirst = false;
    bool first = true;
    // Steps by code point, so a surrogate pair is read as one character.
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        if (text::isWhitespace(static_cast<char32_t>(c))) return false;
        const bool letter = u_isalpha(c);
        const bool mark = (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;  // combining marks belong to their letter
        if (letter || u_isdigit(c)) letterOrDigit = true;
        if (!letter && !mark) lettersOnly = false;
        // Letters without case count here too, as the test is only that they are not lowercase.
        if (!first && letter && !u_islower(c)) upperAfterFirst = true;
        if (!mark) first = false;
    }
    if (!letterOrDigit) return false;
    if (length > 3 && lettersOnly) return upperAfterFirst;
    return true;
}

// Tries the text before the first ": " as the label, then as a context with the label after it.
// "Alpha power: C3: too low." gives channel "C3" and rest "Alpha power: too low.".
std::optional<ChannelPrefix> channelPrefix(std::string_view sentence) {
    const std::size_t colon = sentence.find(": ");
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string p(sentence.substr(0, colon));
    const std::string r = trimSpaces(sentence.substr(colon + 2));
    if (p.empty() || r.empty()) return std::nullopt;
    if (isChannelLabel(p)) return ChannelPrefix{p, r};
    const std::size_t contextLength = importtext::characterCount(p);
    if (contextLength < 1 || contextLength > 32 || p.find(". ") != std::string::npos || p.back() == '.')
        return std::nullopt;
    const std::size_t colon2 = r.find(": ");
    if (colon2 == std::string::npos) return std::nullopt;
    const std::string p2 = r.substr(0, colon2);
    const std::string r2 = trimSpaces(std::string_view(r).substr(colon2 + 2));
    if (p2.empty() || r2.empty() || !isChannelLabel(p2)) return std::nullopt;
    return ChannelPrefix{p2, p + ": " + r2};
}

// At limit 3, four labels are all named and five become "A, B, C and 2 more channels", so the
// count left over is at least two.
std::string channelListText(const std::vector<std::string>& labels, std::size_t limit) {
    const std::size_t n = labels.size();
    if (n == 0) return {};
    if (n == 1) return labels.front();
    if (n > limit + 1) return join(labels, limit) + " and " + std::to_string(n - limit) + " more channels";
    return join(labels, n - 1) + " and " + labels.back();
}

std::vector<Notice> notices(const std::vector<std::string>& sentences) {
    struct Group {
        bool mergeable = false;
        std::vector<std::string> sources;
        std::vector<std::string> channels;
    };
    std::vector<Group> groups;
    std::map<std::string, std::size_t> byKey;
    for (const std::string& sentence : sentences) {
        const std::string trimmed = text::validUtf8(text::trimmedWhitespace(sentence));
        if (trimmed.empty()) continue;
        const auto split = channelPrefix(trimmed);
        // The two key prefixes keep a plain sentence apart from a channel warning whose rest reads
        // the same.
        const std::string key = split ? "channel|" + split->rest : "text|" + trimmed;
        // The map holds indexes, which stay valid when the vector of groups reallocates.
        auto [it, inserted] = byKey.emplace(key, groups.size());
        if (inserted) {
            groups.emplace_back();
            groups.back().mergeable = split.has_value();
        }
        Group& g = groups[it->second];
        if (std::find(g.sources.begin(), g.sources.end(), trimmed) == g.sources.end())
            g.sources.push_back(trimmed);
        if (split && std::find(g.channels.begin(), g.channels.end(), split->channel) == g.channels.end())
            g.channels.push_back(split->channel);
    }

    std::vector<Notice> out;
    out.reserve(groups.size());
    for (Group& g : groups) {
        Notice notice;
        std::optional<ChannelPrefix> again;
        // The group shares one rest, so splitting its first source again recovers the wording.
        // With a single channel the sentence stays as it was.
        if (g.mergeable && g.channels.size() > 1) again = channelPrefix(g.sources.front());
        if (again) {
            std::string m = again->rest;
            // The final period moves behind the list: "Signal is flat." becomes "Signal is flat:
            // C3 and C4.".
            if (!m.empty() && m.back() == '.') m.pop_back();
            notice.text = m + ": " + channelListText(g.channels, 3) + ".";
            notice.spokenText = m + ": " + channelListText(g.channels, g.channels.size()) + ".";
        } else {
            notice.text = g.sources.front();
            notice.spokenText = g.sources.front();
        }
        notice.sources = std::move(g.sources);
        out.push_back(std::move(notice));
    }
    return out;
}

}  // namespace nevo::SafetyNoticeList
