/*
 * Sorts a recording's channel labels into one naming system by trying rules in a fixed order. The
 * labels first lose the channels that are not on the head, and the share of the remaining
 * electrodes that fits a rule decides whether it wins. The lettered cap rule comes first, then the
 * numbered net, depth shafts, standard site names and bare numbers, with unknown as the fallback.
 * The order matters because one set of labels can satisfy several rules. Rules work on canonical
 * or upper-cased text, while the lists in the result keep the labels as they were given.
 */
#include "electrodes/ElectrodeNamingGuess.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Text.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "signal/ScalpLabels.h"

namespace nevo {
namespace {

using Guess = ElectrodeNamingGuess;

// An optional sign and decimal digits, the whole text.
std::optional<std::int64_t> integerText(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::size_t start = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        start = 1;
    }
    if (start == s.size()) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = start; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        // Checked before the multiplication, so the value stays near ten trillion at most and
        // cannot overflow 64 bits, however many digits the text has.
        if (value > 1'000'000'000'000) return std::nullopt;  // far beyond every range asked about
        value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

std::string number(std::size_t n) {
    return std::to_string(n);
}

// Inclusive, and compared without rounding: 0.9 of 64 is 57.6, so 58 labels pass and 57 do not. A
// count of 0 would pass for n = 0, which guess rules out by returning early when no electrode is
// left.
bool atLeast(double count, double fraction, std::size_t n) {
    return count >= fraction * static_cast<double>(n);
}

const std::set<std::string>& knownSiteNames() {
    // Built once, on first use, and shared by later calls. Ear names are added to the 10-5 names
    // so that ear channels also resolve to a known site.
    static const std::set<std::string> names = [] {
        std::set<std::string> s(ScalpSphericalLayout::tenFiveLabels().begin(),
                                ScalpSphericalLayout::tenFiveLabels().end());
        s.insert(ScalpSphericalLayout::earLabels().begin(), ScalpSphericalLayout::earLabels().end());
        return s;
    }();
    return names;
}

std::string upperAscii(std::string s) {
    icu::UnicodeString u = text::unicode(s);
    // Full Unicode upper-casing, not just a to z. The root locale keeps the result independent of
    // the user's language settings; under Turkish rules, for example, "i" would not become a plain
    // "I".
    u.toUpper(icu::Locale::getRoot());
    return text::utf8(u);
}

// The canonical label's letters and numbers only.
std::string lettersAndNumbers(std::string_view label) {
    const icu::UnicodeString u = text::unicode(label);
    icu::UnicodeString kept;
    // Steps by whole code points, so a character stored as a surrogate pair is not split. Spaces
    // and punctuation drop out: "CH-01" becomes "CH01", the form isChannelNumberLabel expects.
    for (int i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        if ((U_GET_GC_MASK(c) & U_GC_L_MASK) != 0 || u_getNumericValue(c) != U_NO_NUMERIC_VALUE)
            kept.append(c);
    }
    return text::utf8(kept);
}

}  // namespace

const std::set<std::string, std::less<>>& ElectrodeNamingGuess::tenTwentyLabels() {
    static const std::set<std::string, std::less<>> set = {
        "FP1", "FP2", "FPZ", "F7", "F3", "FZ", "F4", "F8", "T7", "C3", "CZ", "C4", "T8", "P7", "P3",
        "PZ",  "P4",  "P8",  "O1", "O2", "OZ", "T3", "T4", "T5", "T6", "A1", "A2", "M1", "M2"};
    return set;
}

// Collects the distinct numbers 1 to 32 behind each letter A to H, then counts banks from A onward
// until one is too thin. Labels of another form are passed over here without failing the match;
// guess weighs them afterwards by asking that the counted electrodes make up 90% of all.
std::optional<Guess::BiosemiNumbering> ElectrodeNamingGuess::biosemiABCNumbering(
    const std::vector<std::string>& canonicalLabels) {
    std::array<std::set<std::int64_t>, 8> banks;
    std::array<bool, 8> occurred{};
    for (const std::string& label : canonicalLabels) {
        if (label.empty() || label[0] < 'A' || label[0] > 'H') continue;
        // The label is not empty here, so substr(1) is valid; a lone "A" leaves an empty text,
        // which integerText turns down.
        const auto n = integerText(std::string_view(label).substr(1));
        if (!n || *n < 1 || *n > 32) continue;
        const auto bank = static_cast<std::size_t>(label[0] - 'A');
        banks[bank].insert(*n);
        occurred[bank] = true;
    }
    // Bank A must be present with at least 16 numbers. Labels E1 to E128 therefore give no result
    // here, although E is also a bank letter, and remain for the net rule.
    if (!occurred[0] || banks[0].size() < 16) return std::nullopt;
    // Later banks need 24 of their 32 numbers, and counting stops at the first that falls short.
    // With A, B and D full but no C, two banks count and the D electrodes are left out of the
    // total.
    std::size_t counted = 1;
    while (counted < 8 && occurred[counted] && banks[counted].size() >= 24) ++counted;
    // A single bank is weak evidence, so it must be exactly A1 to A16 or A1 to A32, with no label
    // from another bank.
    if (counted == 1) {
        for (std::size_t b = 1; b < 8; ++b)
            if (occurred[b]) return std::nullopt;
        const std::size_t size = banks[0].size();
        if (size != 16 && size != 32) return std::nullopt;
        // The numbers are distinct and at least 1, so a highest number equal to the size proves
        // there is no gap. A1 to A15 plus A17 has 16 numbers but ends at 17, and is turned down.
        if (*banks[0].begin() != 1 || *banks[0].rbegin() != static_cast<std::int64_t>(size))
            return std::nullopt;
        return BiosemiNumbering{1, static_cast<int>(size)};
    }
    int electrodes = 0;
    for (std::size_t b = 0; b < counted; ++b) electrodes += static_cast<int>(banks[b].size());
    return BiosemiNumbering{static_cast<int>(counted), electrodes};
}

// Splits each label into a letter prefix and a contact number, groups the contacts by prefix, and
// keeps the groups that are numbered almost without gaps. Labels that do not split this way are
// skipped, so the result may cover only part of the input; guess compares the contact total with
// the number of electrodes.
std::vector<Guess::Shaft> ElectrodeNamingGuess::depthShafts(const std::vector<std::string>& labels) {
    struct Group {
        std::string prefix;
        std::vector<std::pair<std::int64_t, std::string>> contacts;
    };
    std::vector<Group> groups;
    for (const std::string& label : labels) {
        const std::string up = upperAscii(label);
        std::string head = up;
        if (up.find('-') != std::string::npos) {
            // Takes the first non-empty piece between dashes: "LA1-LA2" and "-LA1" both give
            // "LA1". A label made only of dashes leaves the head empty and is dropped by the
            // prefix check below.
            head.clear();
            std::size_t start = 0;
            while (start <= up.size()) {
                const std::size_t dash = std::min(up.find('-', start), up.size());
                if (dash > start) {
                    head = up.substr(start, dash - start);
                    break;
                }
                start = dash + 1;
            }
        }
        std::string trimmed(text::trimmedWhitespace(head));
        // Removes each "EEG " so that "EEG LA1" groups under LA. The search restarts from the
        // beginning because an erase can shift the text.
        for (std::size_t at = trimmed.find("EEG "); at != std::string::npos; at = trimmed.find("EEG "))
            trimmed.erase(at, 4);
        const icu::UnicodeString u = text::unicode(trimmed);
        int i = 0;
        int prefixLength = 0;
        // An apostrophe counts as part of the prefix, so A'1 and A1 belong to different shafts.
        while (i < u.length() && (u_isalpha(u.char32At(i)) || u.char32At(i) == '\'')) {
            i = u.moveIndex32(i, 1);
            ++prefixLength;
        }
        // The index i counts UTF-16 units while trimmed is UTF-8, so the prefix is converted back
        // to find its length in bytes. Using i directly would cut in the wrong place after a
        // non-ASCII letter.
        const std::size_t split = text::utf8(icu::UnicodeString(u, 0, i)).size();
        const std::string prefix = trimmed.substr(0, split);
        if (prefixLength < 1 || prefixLength > 5) continue;
        const auto n = integerText(std::string_view(trimmed).substr(split));
        // The whole rest must be a number from 0 to 30, so "LA1X" and "LA31" are skipped.
        if (!n || *n < 0 || *n > 30) continue;
        // A linear search over a vector keeps the shafts in the order in which they first appear,
        // which a sorted map would lose.
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.prefix == prefix; });
        if (it == groups.end()) {
            groups.push_back({prefix, {}});
            // Looked up again because push_back may reallocate and invalidate earlier iterators.
            it = groups.end() - 1;
        }
        it->contacts.emplace_back(*n, label);
    }
    std::vector<Shaft> shafts;
    for (const Group& g : groups) {
        // A set, so a repeated number cannot help a group reach three contacts or hide a gap. The
        // contact list below still includes the repeated labels.
        std::set<std::int64_t> numbers;
        for (const auto& [n, label] : g.contacts) numbers.insert(n);
        if (numbers.size() < 3) continue;
        // Allows one missing number between the lowest and the highest. Numbers 1 to 8 without 5
        // give 7 against a span of 7 and pass; without 5 and 6 they give 6 against 7 and fail.
        if (static_cast<std::int64_t>(numbers.size()) < *numbers.rbegin() - *numbers.begin()) continue;
        Shaft shaft{g.prefix, {}};
        for (const auto& [n, label] : g.contacts) shaft.contacts.push_back(label);
        shafts.push_back(std::move(shaft));
    }
    return shafts;
}

// Consumes the leading letters, requires at least one character after them, and requires all the
// rest to be numeric. "12" and "CH12" pass; "CH", "CH1A" and "A12" do not. The prefixes are
// compared in upper case, so the caller must pass text already in that form.
bool ElectrodeNamingGuess::isChannelNumberLabel(std::string_view reduced) {
    const icu::UnicodeString u = text::unicode(reduced);
    int i = 0;
    icu::UnicodeString prefix;
    while (i < u.length() && (U_GET_GC_MASK(u.char32At(i)) & U_GC_L_MASK) != 0) {
        prefix.append(u.char32At(i));
        i = u.moveIndex32(i, 1);
    }
    if (i >= u.length()) return false;
    for (int k = i; k < u.length(); k = u.moveIndex32(k, 1))
        if (u_getNumericValue(u.char32At(k)) == U_NO_NUMERIC_VALUE) return false;
    const std::string p = text::utf8(prefix);
    return p.empty() || p == "CH" || p == "CHAN" || p == "CHANNEL" || p == "EEG" || p == "E";
}

ElectrodeNamingGuess ElectrodeNamingGuess::guess(const std::vector<std::string>& labels) {
    Guess g;
    std::vector<std::string> electrodes;
    for (const std::string& label : labels)
        (isNonScalpLabel(label) ? g.notOnHead : electrodes).push_back(label);
    // The base for the shares below: channels moved to notOnHead do not count against a naming
    // system.
    const std::size_t n = electrodes.size();
    if (n == 0) {
        g.system = ElectrodeNamingSystem::unknown;
        g.confidence = Confidence::low;
        g.title = "No electrode channels";
        g.reason = "None of the channels is an electrode on the head.";
        return g;
    }
    std::vector<std::string> canonical;
    canonical.reserve(n);
    for (const std::string& label : electrodes) canonical.push_back(canonicalElectrodeLabel(label));

    // Must run before the depth rule. Labels A1 to A32 and B1 to B32 would also form two shafts of
    // 30 contacts each, and 60 of 64 passes the 80% asked for there.
    if (const auto abc = biosemiABCNumbering(canonical); abc && atLeast(abc->electrodes, 0.9, n)) {
        // A single bank is a complete cap of 16 or 32. With more banks the cap size is 32 per
        // bank, so 62 electrodes found in two banks still read as a 64 cap, but with medium
        // confidence because two are missing.
        const int capSize = abc->banks == 1 ? abc->electrodes : 32 * abc->banks;
        const int lastNumber = abc->banks == 1 ? abc->electrodes : 32;
        const char lastLetter = static_cast<char>('A' + abc->banks - 1);
        g.system = ElectrodeNamingSystem::biosemiABC;
        g.confidence = abc->electrodes == capSize ? Confidence::high : Confidence::medium;
        g.title = "Looks like a BioSemi " + std::to_string(capSize) + " (ABC) cap";
        g.reason = std::to_string(abc->electrodes) + " channels named A1 to " + lastLetter +
                   std::to_string(lastNumber) + ", as BioSemi numbers the electrodes of its caps.";
        g.unplaced = electrodes;
        return g;
    }

    // Must run before the numbered rule, since isChannelNumberLabel also accepts E as a prefix.
    std::vector<std::int64_t> egiNumbers;
    for (const std::string& c : canonical) {
        if (c.size() < 2 || c[0] != 'E') continue;
        const auto v = integerText(std::string_view(c).substr(1));
        if (v && *v >= 1 && *v <= 257) egiNumbers.push_back(*v);
    }
    if (egiNumbers.size() >= 16 && atLeast(static_cast<double>(egiNumbers.size()), 0.9, n)) {
        const std::int64_t highest = *std::max_element(egiNumbers.begin(), egiNumbers.end());
        // Picks the smallest net that can hold the highest number, allowing one channel beyond its
        // size: a highest of 129 gives 128, and 130 gives 256. The accepted range ends at 257, so
        // the loop always finds a net.
        std::int64_t net = 256;
        for (const std::int64_t size : {32, 64, 128, 256}) {
            if (size + 1 >= highest) {
                net = size;
                break;
            }
        }
        g.system = ElectrodeNamingSystem::egi;
        g.confidence = Confidence::medium;
        g.title = "Looks like an EGI HydroCel " + std::to_string(net) + " net";
        g.reason = number(egiNumbers.size()) + " channels named E1 to E" + std::to_string(highest) +
                   ", as EGI numbers the electrodes of its nets.";
        g.unplaced = electrodes;
        return g;
    }

    std::vector<Placed> placed;
    std::vector<std::string> unplaced;
    for (const std::string& label : electrodes) {
        const auto r = ScalpLabelResolution::resolve(label, knownSiteNames());
        if (r.status == ScalpLabelResolutionStatus::recognized && r.canonicalLabel)
            placed.push_back({label, *r.canonicalLabel});
        else
            unplaced.push_back(label);
    }
    // Points into placed, so placed must not grow or be moved from until these pointers are done
    // with. Ear names are left out, so they cannot count toward the three sites the standard rule
    // needs.
    std::vector<const Placed*> nonEar;
    bool anchored = false;
    for (const Placed& p : placed) {
        if (ScalpSphericalLayout::earLabels().contains(p.canonical)) continue;
        nonEar.push_back(&p);
        // A midline or FP site marks the names as scalp sites. Names such as C3 or F4 could
        // equally be contacts of shafts C and F, so they do not settle it.
        if (p.canonical.ends_with('Z') || p.canonical.starts_with("FP")) anchored = true;
    }

    const std::vector<Shaft> shafts = depthShafts(electrodes);
    std::size_t contacts = 0;
    for (const Shaft& s : shafts) contacts += s.contacts.size();
    // Depth needs the anchor absent and the standard rule below needs it present, so the two can
    // never both match.
    if (shafts.size() >= 2 && !anchored && atLeast(static_cast<double>(contacts), 0.8, n)) {
        g.system = ElectrodeNamingSystem::depth;
        g.confidence = Confidence::high;
        g.title = "Depth electrodes";
        std::string names;
        for (std::size_t i = 0; i < shafts.size() && i < 6; ++i) names += (i ? ", " : "") + shafts[i].name;
        g.reason = number(shafts.size()) + " shafts, " + number(contacts) + " contacts: " + names +
                   (shafts.size() > 6 ? " and more" : "") +
                   ". Depth contacts are placed from imaging, so they are listed by shaft.";
        g.unplaced = electrodes;
        g.shafts = shafts;
        return g;
    }

    if (nonEar.size() >= 3 && anchored && atLeast(static_cast<double>(placed.size()), 0.5, n)) {
        // Chooses the narrowest system that holds all the sites found. One name outside the 10-20
        // set, such as AF7, moves the whole recording to a wider system.
        bool allTenTwenty = true;
        bool allTenTen = true;
        for (const Placed* p : nonEar) {
            allTenTwenty = allTenTwenty && tenTwentyLabels().contains(p->canonical);
            allTenTen = allTenTen && ScalpSphericalLayout::tenTenLabels().contains(p->canonical);
        }
        g.system = allTenTwenty
                       ? ElectrodeNamingSystem::tenTwenty
                       : (allTenTen ? ElectrodeNamingSystem::tenTen : ElectrodeNamingSystem::tenFive);
        // Half the electrodes placed is enough to get here, but high confidence takes 80%: 20 of
        // 25 is high, 15 of 25 is medium.
        const double share = static_cast<double>(placed.size()) / static_cast<double>(n);
        g.confidence = share >= 0.8 ? Confidence::high : Confidence::medium;
        const std::string raw(toRaw(g.system));
        g.title = "Standard " + raw + " names";
        g.reason = number(placed.size()) + " of " + number(n) + " electrode channels have " + raw +
                   " names, placed from the system's definition.";
        if (!unplaced.empty()) {
            g.reason += " Not placed: ";
            // Names up to four labels and counts the rest, so six unplaced labels end with "and 2
            // more".
            for (std::size_t i = 0; i < unplaced.size() && i < 4; ++i)
                g.reason += (i ? ", " : "") + unplaced[i];
            if (unplaced.size() > 4) g.reason += " and " + number(unplaced.size() - 4) + " more";
            g.reason += ".";
        }
        g.placed = std::move(placed);
        g.unplaced = std::move(unplaced);
        return g;
    }

    std::size_t numbered = 0;
    for (const std::string& c : canonical) numbered += isChannelNumberLabel(lettersAndNumbers(c)) ? 1 : 0;
    if (atLeast(static_cast<double>(numbered), 0.9, n)) {
        g.system = ElectrodeNamingSystem::numbered;
        g.confidence = Confidence::high;
        g.title = "Channel numbers only";
        g.reason =
            "The names say nothing about where the electrodes are. Import the cap's position file to place "
            "them.";
        g.unplaced = electrodes;
        return g;
    }

    g.system = ElectrodeNamingSystem::unknown;
    g.confidence = Confidence::low;
    g.title = "Names not recognised";
    g.reason =
        "The names are not 10-20, 10-10 or 10-5 names. Import the cap's position file to place the "
        "electrodes.";
    // Sites that did resolve are kept even though the names as a whole were not recognised.
    g.placed = std::move(placed);
    g.unplaced = std::move(unplaced);
    return g;
}

bool labelsUseStandardSiteNames(const std::vector<std::string>& labels) {
    // An empty list, or one without electrodes, is guessed as unknown and so returns true.
    const ElectrodeNamingSystem s = ElectrodeNamingGuess::guess(labels).system;
    return s != ElectrodeNamingSystem::biosemiABC && s != ElectrodeNamingSystem::egi;
}

}  // namespace nevo
