/*
 * Sorts a recording's channels into head sites, recorded pairs, shaft contacts and leftovers, then
 * hangs the viewer's rows on them to make one ElectrodeMap value. The label operations read a
 * single name, and classifyChannel combines them with the catalog to give a first placement. The
 * build then corrects those placements by looking at the recording as a whole, since a name like
 * C3 may be a scalp site or the third contact of a shaft. Its steps share one Tables value and
 * must keep their order: shafts are confirmed before sites are counted, and both are settled
 * before rows are attached. Titles and summaries come last because they count the finished lines
 * and shafts.
 */
#include <algorithm>
#include <charconv>
#include <limits>

#include "base/Numbers.h"
#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ElectrodeMap.h"
#include "model/trace/VoltageUnits.h"
#include "signal/ScalpLabels.h"

namespace nevo {

namespace {

using Placement = ElectrodeMap::Placement;

// Changes ASCII letters only, whatever the locale, so the bytes of non-ASCII characters pass
// through untouched. The word lists below are in upper case and need their input passed through
// here first.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Plain comparisons also work for negative char values, which std::isspace does not accept.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Words that coreLabel strips from the front of a label, but only as separate words: "EEG Fp1"
// loses its prefix, "EEGFp1" does not.
const std::set<std::string>& leadingTypeWords() {
    static const std::set<std::string> words{"EEG", "SEEG", "ECOG", "IEEG", "POL", "EDF"};
    return words;
}

// Matched against a whole token or its leading letters, so a short entry reaches far: BP also
// rejects a contact named "BP1". Weigh that before adding a word.
const std::set<std::string>& nonElectrodeWords() {
    static const std::set<std::string> words{
        "ECG",     "EKG",     "EMG",  "EOG",     "LOC",    "ROC",   "RESP",   "THOR", "THORAX", "ABD",
        "ABDO",    "ABDOMEN", "SPO2", "SAO2",    "PULS",   "PULSE", "PLETH",  "BEAT", "TEMP",   "TRIG",
        "TRIGGER", "STATUS",  "STIM", "EVENT",   "EVENTS", "MARK",  "MARKER", "MKR",  "PHOTIC", "DC",
        "CHIN",    "SNORE",   "FLOW", "AIRFLOW", "NASAL",  "ORAL",  "CO2",    "BP",   "LIGHT",  "EDA",
        "GSR",     "PPG",     "BATT", "BATTERY", "AUX",    "ACCEL", "GYRO"};
    return words;
}

// Prefixes that parse like a contact but only number the channels. EXGCHANNEL is here because
// coreLabel joins words: "EXG Channel 1" becomes "EXGChannel1", with the prefix "EXGChannel".
const std::set<std::string>& genericChannelWords() {
    static const std::set<std::string> words{"CH",  "CHAN", "CHANNEL", "EXG",   "EXGCHANNEL",
                                             "EEG", "SEEG", "SIGNAL",  "TRACE", "INPUT"};
    return words;
}

// Accepted after the last dash of a contact name, as in "LA1-Ref".
const std::set<std::string>& referenceWords() {
    static const std::set<std::string> words{"REF", "REFERENCE", "AVG", "AVERAGE", "CAR", "AR", "LE", "RE"};
    return words;
}

const std::set<std::string>& motionSensorWords() {
    static const std::set<std::string> words{"ACC", "GYRO", "MAG"};
    return words;
}

// Expects upper case.
bool isEarLabel(std::string_view u) {
    return u == "A1" || u == "A2" || u == "M1" || u == "M2";
}

// Keeps empty parts, so n dashes give n + 1 parts. "A--B" yields three and is turned away by
// callers that want exactly two.
std::vector<std::string> splitAtDashes(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto dash = text.find('-', start);
        parts.emplace_back(
            text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    return parts;
}

// Keeps the order of first appearance, which sets and sorting would lose. The search is linear,
// which suits the short lists here.
template <typename T>
void addOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

template <typename T>
std::vector<T> uniqued(const std::vector<T>& list) {
    std::vector<T> out;
    for (const auto& value : list) addOnce(out, value);
    return out;
}

// The resolution of a label against a catalog's names, when it lands on one of its sites.
std::optional<std::string> resolvedSite(const ScalpLabelResolution& resolution,
                                        const ScalpSiteCatalog& catalog) {
    // Being recognized is not enough: the canonical name must also have a site in this catalog, or
    // the caller goes on to its next rule.
    if (resolution.status != ScalpLabelResolutionStatus::recognized || !resolution.canonicalLabel)
        return std::nullopt;
    const auto found = catalog.siteIDByCanonical.find(*resolution.canonicalLabel);
    if (found == catalog.siteIDByCanonical.end()) return std::nullopt;
    return found->second;
}

std::string count(std::size_t n) {
    return numbers::integer(static_cast<std::int64_t>(n));
}

}  // namespace

// ---- label operations -------------------------------------------------------------------------

std::string ElectrodeMap::coreLabel(std::string_view label) {
    std::vector<std::string> words;
    std::string word;
    for (char c : label) {
        if (isSpace(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // word is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    // At least one word always stays, so a label that is just "EEG" keeps it. "POL EEG Fp1 - Ref"
    // loses two words and is joined to "Fp1-Ref".
    std::size_t first = 0;
    while (words.size() - first > 1 && leadingTypeWords().contains(upper(words[first]))) ++first;
    std::string core;
    for (std::size_t i = first; i < words.size(); ++i) core += words[i];
    return core;
}

// Splits the label at anything but ASCII letters and digits and stops at the first token that
// matches. "ECG2" matches by its leading letters ECG, while "SpO2" needs the whole-token test
// because its letters alone are SPO.
bool ElectrodeMap::isNonElectrodeLabel(std::string_view label) {
    std::string token;
    const auto check = [&]() {
        // Neighbouring separators, as in "A - B", produce empty tokens.
        if (token.empty()) return false;
        const std::string u = upper(token);
        if (nonElectrodeWords().contains(u)) return true;
        std::size_t letters = 0;
        while (letters < u.size() && isAsciiLetter(u[letters])) ++letters;
        return letters > 0 && nonElectrodeWords().contains(u.substr(0, letters));
    };
    for (char c : label) {
        if (isAsciiLetter(c) || isAsciiDigit(c)) {
            token += c;
            continue;
        }
        if (check()) return true;
        token.clear();
    }
    // The last token has no separator after it, so the loop has not tested it yet.
    return check();
}

// Accepts a letter, then letters or apostrophes, then digits up to the end: "A'12" gives the
// prefix "A'" and 12. The prefix keeps its letter case, so "la1" and "LA1" belong to different
// shafts. Leading zeros vanish, making "LA01" contact 1.
std::optional<ElectrodeMap::ContactName> ElectrodeMap::parseContact(std::string_view text) {
    if (text.empty() || !isAsciiLetter(text.front())) return std::nullopt;
    std::size_t digits = text.size();
    while (digits > 0 && isAsciiDigit(text[digits - 1])) --digits;
    if (digits == text.size() || digits == 0) return std::nullopt;
    for (std::size_t i = 1; i < digits; ++i)
        if (!isAsciiLetter(text[i]) && text[i] != '\'') return std::nullopt;
    std::int64_t number = 0;
    const auto result = std::from_chars(text.data() + digits, text.data() + text.size(), number);
    // A number too large for 64 bits fails here, and the name is then no contact at all.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return ContactName{std::string(text.substr(0, digits)), number};
}

std::optional<ElectrodeMap::ContactName> ElectrodeMap::parseContactWithReference(std::string_view text) {
    const auto dash = text.rfind('-');
    if (dash == std::string_view::npos) return parseContact(text);
    // A dash followed by something other than a reference word fails instead of being ignored.
    // "LA1-LA2" is thus left to parseContactPair and not read as contact LA1.
    if (!referenceWords().contains(upper(text.substr(dash + 1)))) return std::nullopt;
    return parseContact(text.substr(0, dash));
}

std::optional<ElectrodeMap::ContactPair> ElectrodeMap::parseContactPair(std::string_view text) {
    const auto parts = splitAtDashes(text);
    if (parts.size() != 2) return std::nullopt;
    const auto a = parseContact(parts[0]);
    const auto b = parseContact(parts[1]);
    // Both ends must repeat the same prefix in the same letter case: "LA1-LA2" is a pair, "LA1-2"
    // and "LA1-LB1" are not. The order of the numbers is kept as written.
    if (!a || !b || a->prefix != b->prefix) return std::nullopt;
    return ContactPair{a->prefix, a->number, b->number};
}

bool ElectrodeMap::matchesTenTwentyPattern(std::string_view name) {
    static const std::vector<std::string> prefixes{"FP", "AF", "F", "FC", "FT", "C", "CP",
                                                   "T",  "TP", "P", "PO", "O",  "I", "N"};
    static const std::set<std::string> suffixes{"1", "2", "3",  "4",  "5",  "6", "7",
                                                "8", "9", "10", "11", "12", "Z"};
    const std::string u = upper(name);
    // Every prefix has to be tried, since a short one can match the start of a longer name: "FP1"
    // fails with F, which leaves "P1", and passes with FP. The suffix is compared as text, so
    // "C03" does not match.
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& prefix) {
        return u.starts_with(prefix) && suffixes.contains(u.substr(prefix.size()));
    });
}

// Expects an upper-case id; only the P of a leading FP and a final Z are lowered, so "FPZ" becomes
// "Fpz".
std::string ElectrodeMap::siteDisplayName(std::string_view id) {
    std::string name(id);
    if (name.starts_with("FP")) name[1] = 'p';
    if (!name.empty() && name.back() == 'Z') name.back() = 'z';
    return name;
}

// ---- one channel ----------------------------------------------------------------------------

ElectrodeMap::Placement ElectrodeMap::classifyChannel(const EDFChannel& channel,
                                                      const ScalpSiteCatalog& catalog) {
    // The rules run from most to least certain and the first match wins. A flag that is not set
    // counts as no trigger channel.
    if (channel.isTriggerStatusChannel.value_or(false)) return Other{"Trigger codes, not EEG"};
    // Comes before the contact rules, which would otherwise read "ECG1" as contact 1 of a shaft
    // named ECG.
    if (isNonElectrodeLabel(channel.label)) return Other{"Not an electrode on the head"};
    const std::string core = coreLabel(channel.label);

    const auto resolution = ScalpLabelResolution::resolve(channel.label, catalog.knownLabels);
    if (const auto site = resolvedSite(resolution, catalog)) {
        const std::string& canonical = *resolution.canonicalLabel;
        // An ear name must open the label to count as its site. If a label such as "X1-A2"
        // resolved to A2, it would be naming its reference, so it goes on to the pair and contact
        // rules.
        if (!isEarLabel(upper(canonical)) || upper(core).starts_with(upper(canonical)))
            return Site{*site, siteDisplayName(canonical)};
    }

    const auto parts = splitAtDashes(core);
    if (parts.size() == 2) {
        // Only layout catalogs fill this table. Its ids are tried first and double as display
        // names, because they are the layout's own names.
        if (!catalog.siteIDByCompactLabel.empty()) {
            const auto a = catalog.siteIDByCompactLabel.find(canonicalElectrodeLabel(parts[0]));
            const auto b = catalog.siteIDByCompactLabel.find(canonicalElectrodeLabel(parts[1]));
            if (a != catalog.siteIDByCompactLabel.end() && b != catalog.siteIDByCompactLabel.end() &&
                a->second != b->second)
                return RecordedPair{a->second, b->second, a->second, b->second};
        }
        const auto ra = ScalpLabelResolution::resolve(parts[0], catalog.knownLabels);
        const auto rb = ScalpLabelResolution::resolve(parts[1], catalog.knownLabels);
        const auto a = resolvedSite(ra, catalog);
        const auto b = resolvedSite(rb, catalog);
        // Two names for one site make no pair, since the line would have no length. Such a label
        // falls through to the contact rules.
        if (a && b && *a != *b)
            return RecordedPair{*a, *b, siteDisplayName(*ra.canonicalLabel),
                                siteDisplayName(*rb.canonicalLabel)};
    }

    // "CH1-CH2" is stopped here by its generic prefix. It fails the next rule too, as CH2 is no
    // reference word, and ends at the unit check.
    if (const auto pair = parseContactPair(core);
        pair && !genericChannelWords().contains(upper(pair->prefix)))
        return Contact{pair->prefix, {pair->first, pair->second}};
    if (const auto contact = parseContactWithReference(core)) {
        if (genericChannelWords().contains(upper(contact->prefix))) return Other{"No electrode name"};
        return Contact{contact->prefix, {contact->number}};
    }
    // Reached only by labels that no naming rule placed, so a named site or contact keeps its
    // place even without a voltage unit.
    if (!microvoltScale(channel.physicalDimension)) return Other{"No voltage unit"};
    // The resolver's own warning tells the user more than the general note below.
    if (resolution.status == ScalpLabelResolutionStatus::ambiguous && resolution.warning)
        return Other{*resolution.warning};
    return Other{"Not a 10-20 or 10-10 name"};
}

// ---- the whole map --------------------------------------------------------------------------

namespace {

// Working state of one build, filled step by step. displayName needs namesBySite, and shaftOf and
// attach need channelsByShaft, so none of them gives its final answer before those tables are
// complete.
struct Tables {
    std::map<std::int64_t, Placement> placements;
    // Channels matched by the recording's own layout; shaft evidence may not move them.
    std::set<std::int64_t> layoutPlaced;
    // Contact numbers by prefix, also from labels that were placed as sites, because those may
    // turn out to be contacts. Duplicates are kept.
    std::map<std::string, std::vector<std::int64_t>> candidateNumbers;
    std::set<std::string> shaftPrefixes;
    std::set<std::string> motionPrefixes;
    std::map<std::string, std::vector<std::int64_t>> channelsBySite;
    std::map<std::string, std::vector<std::string>> namesBySite;
    // Row ids may repeat in these lists; they are made unique when the map is assembled.
    std::map<std::string, std::vector<std::string>> rowIDsBySite;
    // Rows that show a single channel placed at this site. Lines and pairs that merely touch the
    // site are left out.
    std::map<std::string, std::vector<std::string>> ownRowIDsBySite;
    std::map<std::string, std::vector<std::int64_t>> channelsByShaft;
    std::map<std::string, std::vector<std::string>> rowIDsByShaft;
    std::map<std::int64_t, std::string> notesByChannel;
    std::map<std::int64_t, std::vector<std::string>> rowIDsByChannel;

    // Joins the names in the order they were met: a site reached first as T3 and then as T7 reads
    // "T3/T7". A site without channels falls back to its id.
    std::string displayName(const std::string& siteID) const {
        const auto found = namesBySite.find(siteID);
        if (found == namesBySite.end() || found->second.empty()) return ElectrodeMap::siteDisplayName(siteID);
        std::string joined;
        for (const auto& name : found->second) joined += (joined.empty() ? "" : "/") + name;
        return joined;
    }

    // The shaft prefix of a channel that is a member of a shaft.
    std::optional<std::string> shaftOf(std::int64_t index) const {
        const auto placement = placements.find(index);
        if (placement == placements.end()) return std::nullopt;
        const auto* contact = std::get_if<ElectrodeMap::Contact>(&placement->second);
        if (!contact) return std::nullopt;
        const auto shaft = channelsByShaft.find(contact->prefix);
        if (shaft == channelsByShaft.end()) return std::nullopt;
        // A Contact placement alone does not make a member: motion sensors and contacts listed off
        // the map are never entered in channelsByShaft.
        if (std::find(shaft->second.begin(), shaft->second.end(), index) == shaft->second.end())
            return std::nullopt;
        return contact->prefix;
    }

    // Files a row under the shaft if there is one, else under the sites, else under the channel
    // itself. A channel recorded as a pair passes the row to both of its sites.
    void attach(std::int64_t index, const std::string& rowID) {
        if (const auto shaft = shaftOf(index)) {
            rowIDsByShaft[*shaft].push_back(rowID);
            return;
        }
        const auto placement = placements.find(index);
        const auto sites = placement == placements.end() ? std::vector<std::string>{}
                                                         : ElectrodeMap::siteIDs(placement->second);
        if (sites.empty()) {
            rowIDsByChannel[index].push_back(rowID);
            return;
        }
        for (const auto& site : sites) rowIDsBySite[site].push_back(rowID);
    }
};

// Takes a copy because it sorts. Duplicates must go first: in 1, 2, 2, 3 the repeated 2 would
// reset the run.
bool hasRunOfThree(std::vector<std::int64_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::size_t run = 1;
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        // For 1, 2, 4, 5, 6 the run goes 2, 1, 2, 3 and succeeds at 6. Adding one cannot overflow,
        // since a larger number follows in the sorted list.
        run = numbers[i] == numbers[i - 1] + 1 ? run + 1 : 1;
        if (run >= 3) return true;
    }
    return false;
}

std::size_t distinctCount(std::vector<std::int64_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return static_cast<std::size_t>(std::unique(numbers.begin(), numbers.end()) - numbers.begin());
}

std::string makeMontageTitle(const std::optional<MontagePreset>& montage,
                             const std::vector<ElectrodeMapRow>& rows,
                             const std::optional<std::string>& referenceLabel) {
    // No montage means the rows are shown as recorded.
    const MontageMode mode = montage ? montage->mode : MontageMode::original;
    switch (mode) {
        case MontageMode::original:
            return rows.size() == 1 ? "As recorded, 1 channel"
                                    : "As recorded, " + count(rows.size()) + " channels";
        case MontageMode::referential:
            return referenceLabel ? "Referential to " + *referenceLabel : "Referential";
        case MontageMode::averageReference:
            return "Average reference";
        case MontageMode::bipolar: {
            // Pair rows are told from plain channel rows by their id alone, so the "channel-"
            // prefix must stay reserved for the latter.
            const auto n = static_cast<std::size_t>(
                std::count_if(rows.begin(), rows.end(),
                              [](const ElectrodeMapRow& row) { return !row.id.starts_with("channel-"); }));
            return n == 1 ? "Bipolar, 1 pair" : "Bipolar, " + count(n) + " pairs";
        }
    }
    return {};
}

// Reads the map's lines, shafts and undrawn pairs, so it must run after those are filled.
std::string makeMontageSummary(const std::optional<MontagePreset>& montage, const ElectrodeMap& map,
                               const std::optional<std::string>& referenceLabel,
                               const std::optional<std::string>& referenceSite) {
    const MontageMode mode = montage ? montage->mode : MontageMode::original;
    switch (mode) {
        case MontageMode::original:
            return std::any_of(map.lines.begin(), map.lines.end(),
                               [](const ElectrodeMap::Line& line) { return line.isRecordedPair; })
                       ? "As recorded. Lines are pairs recorded in the file."
                       : "As recorded: each row is a channel from the file.";
        case MontageMode::averageReference:
            return "Average reference: each row is a channel minus the average of the selected channels.";
        case MontageMode::referential: {
            if (!referenceLabel) return "Referential, with no reference chosen: rows as recorded.";
            std::string text = "Referential: each row is a channel minus " + *referenceLabel + ".";
            text += referenceSite ? " It is marked Ref on the map." : " It is not on the map.";
            // The montage is present here, because a missing one was treated as the original mode
            // above.
            if (montage->hideReferenceChannel) text += " Its own row is hidden.";
            return text;
        }
        case MontageMode::bipolar: {
            std::vector<std::string> parts;
            // Lines for pairs recorded in the file are left out, as the bipolar montage did not
            // make them.
            const auto a = static_cast<std::size_t>(
                std::count_if(map.lines.begin(), map.lines.end(),
                              [](const ElectrodeMap::Line& line) { return !line.isRecordedPair; }));
            if (a >= 1)
                parts.push_back(a == 1 ? "1 pair drawn as a line" : count(a) + " pairs drawn as lines");
            // A pair that joins a shaft contact to something elsewhere is filed under the shaft
            // and also listed as not drawn. Taking those ids out keeps it from being counted
            // twice.
            std::set<std::string> notDrawn;
            for (const auto& row : map.pairsNotDrawn) notDrawn.insert(row.id);
            std::set<std::string> shaftRows;
            for (const auto& shaft : map.shafts)
                for (const auto& id : shaft.rowIDs)
                    if (!notDrawn.contains(id)) shaftRows.insert(id);
            const std::size_t b = shaftRows.size();
            if (b >= 1)
                parts.push_back(b == 1 ? "1 pair of contacts, listed with its shaft"
                                       : count(b) + " pairs of contacts, listed with their shafts");
            const std::size_t c = map.pairsNotDrawn.size();
            if (c >= 1)
                parts.push_back(c == 1 ? "1 pair not drawn, listed below"
                                       : count(c) + " pairs not drawn, listed below");
            if (parts.empty()) return "Bipolar: no pairs to show.";
            std::string text = "Bipolar: ";
            for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "; " : "") + parts[i];
            return text + ".";
        }
    }
    return {};
}

}  // namespace

ElectrodeMap ElectrodeMap::build(const std::vector<EDFChannel>& channels,
                                 const std::optional<MontagePreset>& montage,
                                 const std::vector<ElectrodeMapRow>& rows, const ScalpSiteCatalog& catalog) {
    // 1. Usable channels, the first of an index counting.
    std::vector<const EDFChannel*> usable;
    // Points into the caller's channels, which must outlive the build. The finished map holds
    // copies only.
    std::map<std::int64_t, const EDFChannel*> byIndex;
    for (const auto& channel : channels) {
        if (channel.isAnnotationChannel || !channel.hasValidCalibration()) continue;
        // A repeated index is dropped completely, so each later table has one entry per index.
        if (!byIndex.emplace(channel.index, &channel).second) continue;
        usable.push_back(&channel);
    }

    Tables t;
    // 2. Placements.
    for (const EDFChannel* channel : usable) {
        // The layout is asked before any naming rule, so a channel it places stays there even if
        // its name would count as a non-electrode.
        if (!catalog.siteIDByCompactLabel.empty()) {
            const auto found = catalog.siteIDByCompactLabel.find(canonicalElectrodeLabel(channel->label));
            if (found != catalog.siteIDByCompactLabel.end()) {
                t.placements[channel->index] = Site{found->second, found->second};
                t.layoutPlaced.insert(channel->index);
                continue;
            }
        }
        t.placements[channel->index] = classifyChannel(*channel, catalog);
    }

    // 3. A sign of scalp names: a site starting with FP or ending in Z.
    bool fpOrZ = false;
    // Ordinary scalp names can look like a shaft: T3, T4, T5 and T6 give the run 3, 4, 5, 6. A
    // single site such as Fp1 or Cz switches off the run test in step 5, so they stay on the head.
    for (const auto& [index, placement] : t.placements)
        for (const auto& id : siteIDs(placement))
            if (id.starts_with("FP") || id.ends_with("Z")) fpOrZ = true;

    // 4. Shaft evidence.
    for (const EDFChannel* channel : usable) {
        const auto& placement = t.placements.at(channel->index);
        if (const auto* contact = std::get_if<Contact>(&placement)) {
            auto& numbers = t.candidateNumbers[contact->prefix];
            for (std::int64_t n : contact->numbers) {
                numbers.push_back(n);
                // One name that cannot be 10-20 proves the shaft, whatever scalp names are
                // present. "LA1" confirms LA, and a contact "C13" confirms C, which later also
                // claims C3 and C4.
                if (!matchesTenTwentyPattern(contact->prefix + numbers::integer(n)))
                    t.shaftPrefixes.insert(contact->prefix);
            }
        } else if (std::holds_alternative<Site>(placement) ||
                   std::holds_alternative<RecordedPair>(placement)) {
            // Labels placed as sites add their numbers as evidence but prove nothing by
            // themselves; only a run, or another contact with the same prefix, can turn them.
            const std::string core = coreLabel(channel->label);
            if (const auto one = parseContactWithReference(core))
                t.candidateNumbers[one->prefix].push_back(one->number);
            else if (const auto pair = parseContactPair(core)) {
                t.candidateNumbers[pair->prefix].push_back(pair->first);
                t.candidateNumbers[pair->prefix].push_back(pair->second);
            }
        }
    }

    // 5. Runs of three consecutive contact numbers make shafts, unless scalp names are present.
    if (!fpOrZ)
        for (const auto& [prefix, numbers] : t.candidateNumbers)
            if (hasRunOfThree(numbers)) t.shaftPrefixes.insert(prefix);

    // 6. Sites whose names are contacts of a confirmed shaft become contacts.
    for (const EDFChannel* channel : usable) {
        if (t.layoutPlaced.contains(channel->index)) continue;
        auto& placement = t.placements.at(channel->index);
        if (!std::holds_alternative<Site>(placement) && !std::holds_alternative<RecordedPair>(placement))
            continue;
        // With C confirmed, "C3" becomes contact 3 and "C3-C4" becomes contacts 3 and 4. "C3-P3"
        // stays a recorded pair, because its prefixes differ.
        const std::string core = coreLabel(channel->label);
        if (const auto one = parseContactWithReference(core); one && t.shaftPrefixes.contains(one->prefix))
            placement = Contact{one->prefix, {one->number}};
        else if (const auto pair = parseContactPair(core); pair && t.shaftPrefixes.contains(pair->prefix))
            placement = Contact{pair->prefix, {pair->first, pair->second}};
    }

    // 7. The channels and names of each site.
    const auto addToSite = [&](const std::string& site, const std::string& name, std::int64_t index) {
        t.channelsBySite[site].push_back(index);
        addOnce(t.namesBySite[site], name);
    };
    // Runs after step 6, so channels that became contacts no longer hold a site.
    for (const EDFChannel* channel : usable) {
        const auto& placement = t.placements.at(channel->index);
        if (const auto* site = std::get_if<Site>(&placement)) addToSite(site->id, site->name, channel->index);
        if (const auto* pair = std::get_if<RecordedPair>(&placement)) {
            // A recorded pair counts as a channel at both ends, so both electrodes appear as
            // recorded.
            addToSite(pair->first, pair->firstName, channel->index);
            addToSite(pair->second, pair->secondName, channel->index);
        }
    }
    // Also decides step 9: with no site in the recording, any contact prefix may form a shaft,
    // even one without further evidence.
    const bool anyOnSite = !t.channelsBySite.empty();

    // 8. Motion sensors.
    for (const auto& [prefix, numbers] : t.candidateNumbers)
        if (motionSensorWords().contains(upper(prefix)) && distinctCount(numbers) < 4)
            t.motionPrefixes.insert(prefix);

    // 9. Shaft contacts and notes.
    for (const EDFChannel* channel : usable) {
        const auto& placement = t.placements.at(channel->index);
        if (const auto* other = std::get_if<Other>(&placement)) {
            t.notesByChannel[channel->index] = other->note;
        } else if (const auto* contact = std::get_if<Contact>(&placement)) {
            // Tested before the shafts, because "ACC1" is no 10-20 name and has already confirmed
            // ACC as a shaft prefix. ACC1 to ACC3 give three distinct numbers and count as a
            // sensor; a fourth would make them a shaft.
            if (t.motionPrefixes.contains(contact->prefix))
                t.notesByChannel[channel->index] = "A motion sensor, not EEG";
            else if (t.shaftPrefixes.contains(contact->prefix) || !anyOnSite)
                t.channelsByShaft[contact->prefix].push_back(channel->index);
            else
                t.notesByChannel[channel->index] = "Outside the 10-20 and 10-10 positions on the map";
        }
    }

    // 10. Rows.
    ElectrodeMap map;
    // Files the row under both ends as well, so the two electrodes count as shown.
    const auto addLine = [&](const ElectrodeMapRow& row, const std::string& from, const std::string& to,
                             bool recorded) {
        map.lines.push_back({row.id, row.label, from, to, t.displayName(from), t.displayName(to), recorded});
        t.rowIDsBySite[from].push_back(row.id);
        t.rowIDsBySite[to].push_back(row.id);
    };
    // Null for a channel that a row names but step 1 dropped or never saw.
    const auto placementOf = [&](std::int64_t index) -> const Placement* {
        const auto found = t.placements.find(index);
        return found == t.placements.end() ? nullptr : &found->second;
    };
    const auto channelLabel = [&](std::int64_t index) {
        const auto found = byIndex.find(index);
        if (found != byIndex.end()) return found->second->label;
        // The index plus one, without overflowing at the largest index.
        if (index == std::numeric_limits<std::int64_t>::max())
            return std::string("Channel 9223372036854775808");
        // Indexes start at zero and the text at one, so index 4 reads "Channel 5".
        return "Channel " + numbers::integer(index + 1);
    };
    for (const auto& row : rows) {
        // A row with no channels or more than two matches neither branch and leaves no trace on
        // the map.
        if (row.channelIndexes.size() == 2) {
            const std::int64_t a = row.channelIndexes[0], b = row.channelIndexes[1];
            const auto* pa = placementOf(a);
            const auto* pb = placementOf(b);
            const auto* sa = pa ? std::get_if<Site>(pa) : nullptr;
            const auto* sb = pb ? std::get_if<Site>(pb) : nullptr;
            // The line runs from the row's first channel to its second, keeping the montage's
            // order.
            if (sa && sb && sa->id != sb->id) {
                addLine(row, sa->id, sb->id, false);
                continue;
            }
            const auto shaftA = t.shaftOf(a), shaftB = t.shaftOf(b);
            // Both must be set before they are compared, since two empty optionals would be equal
            // and pass for a shared shaft.
            if (shaftA && shaftB && *shaftA == *shaftB) {
                t.rowIDsByShaft[*shaftA].push_back(row.id);
                continue;
            }
            // The pair has no line, but its channels are in use, so the row is still filed with
            // each of them. Two channels at one site file it there twice, which is evened out at
            // assembly.
            t.attach(a, row.id);
            t.attach(b, row.id);
            map.pairsNotDrawn.push_back(
                {row.id, row.label,
                 channelLabel(a) + " minus " + channelLabel(b) + ": not two positions on the head"});
        } else if (row.channelIndexes.size() == 1) {
            const std::int64_t index = row.channelIndexes[0];
            const auto* placement = placementOf(index);
            // A single channel that was itself recorded between two sites is drawn as a line and
            // marked as recorded.
            if (const auto* pair = placement ? std::get_if<RecordedPair>(placement) : nullptr) {
                addLine(row, pair->first, pair->second, true);
            } else if (const auto* site = placement ? std::get_if<Site>(placement) : nullptr) {
                t.rowIDsBySite[site->id].push_back(row.id);
                t.ownRowIDsBySite[site->id].push_back(row.id);
            } else if (const auto shaft = t.shaftOf(index)) {
                t.rowIDsByShaft[*shaft].push_back(row.id);
            } else {
                // Also takes rows whose channel has no placement. Only channels that carry a note
                // read this table back.
                t.rowIDsByChannel[index].push_back(row.id);
            }
        }
    }

    // 11. The reference of a referential montage.
    std::optional<std::string> referenceLabel;
    std::optional<std::string> referenceSite;
    if (montage && montage->mode == MontageMode::referential && montage->referenceChannelIndex) {
        const auto found = byIndex.find(*montage->referenceChannelIndex);
        if (found != byIndex.end()) {
            referenceLabel = found->second->label;
            // The label is kept even when the reference has no site of its own, as with a recorded
            // pair or a contact; the summary then says it is not on the map.
            if (const auto* site = std::get_if<Site>(&t.placements.at(found->first)))
                referenceSite = site->id;
        }
    }

    // 12. Assembly.
    map.showsHead = anyOnSite;
    map.isProjected = catalog.isProjected;
    map.isFromLayout = !catalog.siteIDByCompactLabel.empty();
    if (map.showsHead) {
        for (const auto& site : catalog.sites) {
            const auto channelsHere = t.channelsBySite.find(site.id);
            const bool hasChannels = channelsHere != t.channelsBySite.end() && !channelsHere->second.empty();
            // Empty sites are drawn only for standard 10-20 positions, and only if the catalog
            // asks for them.
            if (!hasChannels && !(site.isStandard1020 && catalog.drawsMissingStandardPositions)) continue;
            Electrode electrode;
            electrode.id = site.id;
            electrode.name = t.displayName(site.id);
            electrode.x = site.x;
            electrode.y = site.y;
            electrode.region = site.region;
            electrode.lobe = site.lobe;
            electrode.side = site.side;
            electrode.isStandard1020 = site.isStandard1020;
            if (hasChannels)
                for (std::int64_t index : channelsHere->second)
                    addOnce(electrode.channelLabels, byIndex.at(index)->label);
            if (const auto found = t.rowIDsBySite.find(site.id); found != t.rowIDsBySite.end())
                electrode.rowIDs = uniqued(found->second);
            if (const auto found = t.ownRowIDsBySite.find(site.id); found != t.ownRowIDsBySite.end())
                electrode.ownRowIDs = uniqued(found->second);
            // A site with channels but no row of any kind is notShown. A line or an undrawn pair
            // that touches it is enough for shown.
            electrode.presence = !hasChannels               ? Presence::missing
                                 : electrode.rowIDs.empty() ? Presence::notShown
                                                            : Presence::shown;
            electrode.isReference = referenceSite && *referenceSite == site.id;
            map.electrodes.push_back(std::move(electrode));
        }
    }

    // Shafts follow the recording, not the alphabet: B on channels 0 to 7 comes before A on
    // channels 8 to 15. The prefix is the second key of the sort.
    std::vector<std::pair<std::int64_t, std::string>> shaftOrder;
    for (const auto& [prefix, indexes] : t.channelsByShaft)
        if (!indexes.empty())
            shaftOrder.push_back({*std::min_element(indexes.begin(), indexes.end()), prefix});
    std::sort(shaftOrder.begin(), shaftOrder.end());
    for (const auto& [smallest, prefix] : shaftOrder) {
        Shaft shaft;
        shaft.id = prefix;
        shaft.channelIndexes = t.channelsByShaft.at(prefix);
        std::sort(shaft.channelIndexes.begin(), shaft.channelIndexes.end());
        // The set sorts the numbers and merges shared contacts: LA1-LA2 and LA2-LA3 give 1, 2, 3.
        std::set<std::int64_t> numbers;
        for (std::int64_t index : shaft.channelIndexes) {
            // The placement is certain to be a Contact, because step 9 enters no other kind in
            // channelsByShaft.
            const auto& contact = std::get<Contact>(t.placements.at(index));
            numbers.insert(contact.numbers.begin(), contact.numbers.end());
            if (contact.numbers.size() >= 2) shaft.isSingleContacts = false;
            shaft.channelLabels.push_back(byIndex.at(index)->label);
        }
        shaft.contactNumbers.assign(numbers.begin(), numbers.end());
        if (const auto found = t.rowIDsByShaft.find(prefix); found != t.rowIDsByShaft.end())
            shaft.rowIDs = uniqued(found->second);
        map.shafts.push_back(std::move(shaft));
    }

    // Goes through the usable channels, not the note table, to keep the order of the recording.
    // Channels on a site or a shaft have no note and are skipped.
    for (const EDFChannel* channel : usable) {
        const auto note = t.notesByChannel.find(channel->index);
        if (note == t.notesByChannel.end()) continue;
        ListedChannel listed{channel->index, channel->label, note->second, {}};
        if (const auto found = t.rowIDsByChannel.find(channel->index); found != t.rowIDsByChannel.end())
            listed.rowIDs = uniqued(found->second);
        map.otherChannels.push_back(std::move(listed));
    }

    for (ScalpRegion region : kAllScalpRegions)
        if (std::any_of(map.electrodes.begin(), map.electrodes.end(), [&](const Electrode& e) {
                // Standard positions drawn without a channel do not make their region count as
                // recorded.
                return e.region == region && e.presence != Presence::missing;
            }))
            map.regionsInRecording.push_back(region);

    map.montageTitle = makeMontageTitle(montage, rows, referenceLabel);
    // Must stay after the rows and shafts are assembled, since the bipolar text counts them.
    map.montageSummary = makeMontageSummary(montage, map, referenceLabel, referenceSite);
    return map;
}

}  // namespace nevo
