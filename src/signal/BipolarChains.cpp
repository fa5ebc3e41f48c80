/*
 * Works out from channel labels which channels to subtract in a bipolar view. detectBipolarPairs
 * drops annotation channels and those without valid calibration, pairs scalp electrodes along a
 * fixed table, then pairs neighbouring numbered contacts that share a prefix. Only when both steps
 * give nothing does it take labels that already name a derivation. The scalp step reports the
 * channels it recognized, so that the contact step leaves them alone, and the order numbers run on
 * from one step to the next.
 */
#include "signal/BipolarChains.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "signal/ScalpLabels.h"

namespace nevo {

namespace {

// Rates closer than this count as one rate.
constexpr double kSampleRateTolerance = 0.001;

// The limit itself is outside: 256 and 256.0005 are one rate, 256 and 256.002 are two. A NaN rate
// equals none, not even itself.
bool sameRate(double a, double b) {
    return std::fabs(a - b) < kSampleRateTolerance;
}

// A compiled pattern is immutable and may be shared; every use makes its own matcher.
std::unique_ptr<icu::RegexPattern> compiledPattern(const char16_t* source) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString(source), 0, status));
    // A failed compile leaves null, which the callers' statics keep for the life of the process;
    // the label functions then find no match.
    if (U_FAILURE(status)) pattern.reset();
    return pattern;
}

const icu::RegexPattern* trailingDigitsPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern = compiledPattern(u"\\d+$");
    return pattern.get();
}

const icu::RegexPattern* derivationLabelPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern =
        compiledPattern(u"^[A-Za-z]+[A-Za-z0-9]*(\\d+|[Zz])-[A-Za-z]+[A-Za-z0-9]*(\\d+|[Zz])$");
    return pattern.get();
}

using text::unicode;
using text::utf8;

std::string withoutSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

// FP1 -> Fp1, FZ -> Fz, CZ -> Cz; other characters unchanged.
std::string displayName(const std::string& canonical) {
    std::string out = canonical;
    if (out.size() >= 2 && out[0] == 'F' && out[1] == 'P') out[1] = 'p';
    if (!out.empty() && out.back() == 'Z') out.back() = 'z';
    return out;
}

// A numbered contact from a label, or nothing when the label has no usable trailing number.
std::optional<ParsedContact> parsedContact(const EDFChannel& channel) {
    // A dash marks a derivation: "LA1-LA2" would otherwise parse as contact 2 of a prefix
    // "LA1-LA".
    if (channel.label.find('-') != std::string::npos) return std::nullopt;
    const icu::RegexPattern* pattern = trailingDigitsPattern();
    if (pattern == nullptr) return std::nullopt;
    const icu::UnicodeString compact = unicode(withoutSpaces(channel.label));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(compact, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    const std::int32_t start = matcher->start(status);
    const std::int32_t end = matcher->end(status);
    // A start of 0 means the label is digits only, such as "12", and has no prefix to group by.
    if (U_FAILURE(status) || start <= 0) return std::nullopt;
    const auto number = numbers::parseInteger(utf8(compact.tempSubStringBetween(start, end)));
    if (!number) return std::nullopt;
    // "LA 12" becomes prefix "LA" and number 12. The prefix keeps its letter case, so "LA" and
    // "la" are two groups.
    return ParsedContact{utf8(compact.tempSubString(0, start)), *number, channel.index, channel.sampleRate};
}

bool namesRecordedDerivation(const std::string& label) {
    const icu::RegexPattern* pattern = derivationLabelPattern();
    if (pattern == nullptr) return false;
    const icu::UnicodeString compact = unicode(withoutSpaces(label));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(compact, status));
    if (U_FAILURE(status)) return false;
    // matches tests the whole text, where find would accept a part of it.
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

BipolarPair makePair(std::int64_t first, std::int64_t second, std::string label, std::int64_t order) {
    BipolarPair pair;
    // The id is random, so detecting the same channels twice gives equal pairs with different ids.
    pair.id = Uuid::random();
    pair.firstChannelIndex = first;
    pair.secondChannelIndex = second;
    pair.outputLabel = std::move(label);
    pair.order = order;
    return pair;
}

}  // namespace

// The row order decides the order of the scalp pairs. The names must be written as resolve returns
// them, in capitals, since they are looked up as they stand.
const std::vector<std::pair<std::string, std::string>>& standardBipolarChainTable() {
    static const std::vector<std::pair<std::string, std::string>> table{
        {"FP1", "F7"}, {"F7", "T7"}, {"T7", "P7"}, {"P7", "O1"},  // left temporal
        {"FP1", "F3"}, {"F3", "C3"}, {"C3", "P3"}, {"P3", "O1"},  // left parasagittal
        {"FZ", "CZ"},  {"CZ", "PZ"},                              // midline
        {"FP2", "F4"}, {"F4", "C4"}, {"C4", "P4"}, {"P4", "O2"},  // right parasagittal
        {"FP2", "F8"}, {"F8", "T8"}, {"T8", "P8"}, {"P8", "O2"},  // right temporal
    };
    return table;
}

std::map<std::string, std::vector<ParsedContact>> ParsedContact::groupedByPrefix(
    const std::vector<ParsedContact>& contacts) {
    std::map<std::string, std::vector<ParsedContact>> groups;
    // Contacts keep their input order within a group, and a group exists only once it has a
    // contact, so none is empty.
    for (const auto& contact : contacts) groups[contact.prefix].push_back(contact);
    return groups;
}

StandardBipolarChains standardBipolarChains(const std::vector<EDFChannel>& channels) {
    const std::set<std::string> known = standardScalpLabelSet();
    StandardBipolarChains result;
    std::map<std::string, const EDFChannel*> byName;  // the first channel with each name
    for (const auto& channel : channels) {
        const auto resolution = ScalpLabelResolution::resolve(channel.label, known);
        if (resolution.status != ScalpLabelResolutionStatus::recognized || !resolution.canonicalLabel)
            continue;
        // Done before the name is stored, so a second channel with the same name is also kept from
        // the contact step, though only the first is paired.
        result.recognizedChannelIndexes.insert(channel.index);
        // emplace keeps the first entry. The stored pointers lead into `channels`, which must stay
        // unchanged while they are used.
        byName.emplace(*resolution.canonicalLabel, &channel);
    }
    // Names such as C3 and C4 could also be numbered contacts of a prefix C, so a frontopolar or
    // midline name is needed as evidence of a scalp recording. Without one the result is empty,
    // recognized channels included, and the contact step may pair C3 with C4.
    const bool gate = std::any_of(byName.begin(), byName.end(), [](const auto& entry) {
        const std::string& name = entry.first;
        return name.rfind("FP", 0) == 0 || (!name.empty() && name.back() == 'Z');
    });
    if (!gate) return {};

    // The channel under a name, or under its older synonym (whose name is then used).
    auto find = [&](const std::string& name) -> std::pair<const EDFChannel*, std::string> {
        if (auto it = byName.find(name); it != byName.end()) return {it->second, name};
        const auto& aliases = scalpElectrodeAliases();
        if (auto alias = aliases.find(name); alias != aliases.end())
            if (auto it = byName.find(alias->second); it != byName.end()) return {it->second, alias->second};
        return {nullptr, name};
    };
    for (const auto& [firstName, secondName] : standardBipolarChainTable()) {
        const auto [first, a] = find(firstName);
        const auto [second, b] = find(secondName);
        // A missing electrode costs only the pairs that use it and is not bridged: without F7,
        // FP1-F7 and F7-T7 go and T7-P7 stays.
        if (first == nullptr || second == nullptr) continue;
        // Channels of different rates have no samples that match one to one, and a channel less
        // itself would be a flat line.
        if (first->index == second->index || !sameRate(first->sampleRate, second->sampleRate)) continue;
        // Counts the pairs made so far, so skipped rows leave no gap in the order.
        const auto order = static_cast<std::int64_t>(result.pairs.size());
        result.pairs.push_back(
            makePair(first->index, second->index, displayName(a) + "-" + displayName(b), order));
    }
    return result;
}

std::vector<BipolarPair> shaftBipolarChains(const std::vector<ParsedContact>& contacts,
                                            std::int64_t startingOrder) {
    auto groups = ParsedContact::groupedByPrefix(contacts);
    std::vector<std::vector<ParsedContact>*> ordered;
    ordered.reserve(groups.size());
    // The pointers lead into the map's own vectors, which are sorted in place below; no group may
    // be removed while they are used.
    for (auto& [prefix, group] : groups) ordered.push_back(&group);
    auto smallestIndex = [](const std::vector<ParsedContact>* group) {
        std::int64_t smallest = group->front().channelIndex;
        for (const auto& c : *group) smallest = std::min(smallest, c.channelIndex);
        return smallest;
    };
    // Shafts follow the recording and not the alphabet: prefix B on channels 0 to 7 comes before A
    // on 8 to 15. Equal smallest indexes keep the map's prefix order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const auto* a, const auto* b) { return smallestIndex(a) < smallestIndex(b); });

    std::vector<BipolarPair> pairs;
    for (auto* group : ordered) {
        if (group->size() < 2) continue;
        std::stable_sort(group->begin(), group->end(),
                         [](const ParsedContact& a, const ParsedContact& b) { return a.number < b.number; });
        for (std::size_t i = 0; i + 1 < group->size(); ++i) {
            const ParsedContact& c = (*group)[i];
            const ParsedContact& d = (*group)[i + 1];
            // Only consecutive numbers pair: 1, 2, 4, 5 gives 1-2 and 4-5. With 1, 2, 2, 3 the
            // doubled contact is skipped against itself, and the second 2 pairs with 3. The
            // largest number is tested first because adding 1 to it would overflow.
            if (c.number == std::numeric_limits<std::int64_t>::max() || d.number != c.number + 1 ||
                !sameRate(c.sampleRate, d.sampleRate))
                continue;
            std::string label =
                c.prefix + numbers::integer(c.number) + "-" + d.prefix + numbers::integer(d.number);
            // With a starting order of 18 the first pair gets 18 and the next 19, across all
            // shafts.
            pairs.push_back(makePair(c.channelIndex, d.channelIndex, std::move(label),
                                     startingOrder + static_cast<std::int64_t>(pairs.size())));
        }
    }
    return pairs;
}

std::vector<BipolarPair> detectBipolarPairs(const std::vector<EDFChannel>& channels) {
    std::vector<EDFChannel> eligible;
    for (const auto& channel : channels)
        if (!channel.isAnnotationChannel && channel.hasValidCalibration()) eligible.push_back(channel);

    StandardBipolarChains standard = standardBipolarChains(eligible);
    std::vector<ParsedContact> contacts;
    for (const auto& channel : eligible) {
        if (standard.recognizedChannelIndexes.count(channel.index) > 0) continue;
        if (auto contact = parsedContact(channel)) contacts.push_back(std::move(*contact));
    }
    std::vector<BipolarPair> pairs = std::move(standard.pairs);
    // The size is read once, before the loop adds to `pairs`, so the contact pairs number on from
    // the last scalp pair.
    for (auto& pair : shaftBipolarChains(contacts, static_cast<std::int64_t>(pairs.size())))
        pairs.push_back(std::move(pair));
    if (!pairs.empty()) return pairs;

    // Recorded derivations ("Fp1-F7") become one-channel pairs that show each as recorded.
    for (std::size_t position = 0; position < eligible.size(); ++position) {
        const EDFChannel& channel = eligible[position];
        if (!namesRecordedDerivation(channel.label)) continue;
        // Both indexes name the same channel, which is how a recorded derivation differs from the
        // pairs above. The order is the position among the eligible channels, so it can have gaps:
        // matches at positions 0 and 2 get 0 and 2.
        pairs.push_back(
            makePair(channel.index, channel.index, channel.label, static_cast<std::int64_t>(position)));
    }
    return pairs;
}

}  // namespace nevo
