/*
 * Translates between the flat text map of a preset and its typed settings, and derives the step
 * list, the infraslow answer and the display line from the typed form. fromParameters and
 * parameters are the two directions and have to agree on the keys and on the newline between
 * reference labels. An absent field means the map said nothing usable, which is distinct from a
 * field set to off. builtIn stands apart: its presets carry literal maps, steps and flags.
 */
#include "model/preprocessing/PreprocessingPresets.h"

#include <charconv>
#include <clocale>
#include <string_view>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "base/Numbers.h"

namespace nevo {

namespace {

// printf's "%g" without the process locale.
std::string generalText(double value) {
    // Six significant digits: 0.5 gives "0.5" and 50.1234567 gives "50.1235". Such texts are far
    // shorter than the buffer, so the conversion cannot run out of room. This is for display;
    // filterText keeps the digits needed for an exact value.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

// A text that reads entirely as one number by the strtod grammar of the C locale (decimal or
// hexadecimal form, optional sign), with no white space at either end, finite and above 0.
std::optional<double> positiveFrequency(const std::string& text) {
    // This also guards front() below, which must not be called on an empty string.
    if (text.empty()) return std::nullopt;
    // strtod would skip leading white space; trailing white space fails the end check below.
    if (std::string_view(" \t\n\v\f\r").find(text.front()) != std::string_view::npos) return std::nullopt;
    // Made once on first use and shared by later calls. Under a process locale with a decimal
    // comma, plain strtod would stop "0.5" after the 0.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale);
    // The whole text must be used up: "50 " stops after two of three characters and is refused,
    // and so is a text with no number, where end stays at the start.
    if (end != text.c_str() + text.size()) return std::nullopt;
    // strtod also accepts "inf" and "nan" and turns "1e999" into infinity; the first test refuses
    // them.
    if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
    return value;
}

// Three outcomes: "off" gives a present filter without a frequency, "50" a filter at 50, and "0"
// or "fast" no filter at all, which leaves the field absent.
std::optional<PreprocessingPresetSettings::Filter> readFilter(const std::string& text) {
    if (text == "off") return PreprocessingPresetSettings::Filter::off();
    if (const auto hz = positiveFrequency(text)) return PreprocessingPresetSettings::Filter::at(*hz);
    return std::nullopt;
}

// Stored frequencies read back exactly.
std::string filterText(const PreprocessingPresetSettings::Filter& filter) {
    return filter.hz ? numbers::shortest(*filter.hz) : std::string("off");
}

template <class E>
std::optional<E> readRaw(const std::string& text) {
    E value{};
    if (!fromRaw(text, value)) return std::nullopt;
    return value;
}

const std::string* lookup(const std::map<std::string, std::string>& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

PreprocessingPresetSettings PreprocessingPresetSettings::fromParameters(
    const std::map<std::string, std::string>& parameters) {
    PreprocessingPresetSettings s;
    // "off" is accepted for none beside the raw texts; parameters() writes the raw text of none
    // back, whichever was read.
    if (const auto* v = lookup(parameters, "detrend"))
        s.detrend = *v == "off" ? std::optional(DetrendMethod::none) : readRaw<DetrendMethod>(*v);
    if (const auto* v = lookup(parameters, "highPass")) s.highPass = readFilter(*v);
    if (const auto* v = lookup(parameters, "notch")) s.notch = readFilter(*v);
    if (const auto* v = lookup(parameters, "reference"))
        s.reference = readRaw<PreprocessingReferenceMethod>(*v);
    if (const auto* v = lookup(parameters, "referenceChannels")) {
        std::vector<std::string> labels;
        std::size_t from = 0;
        // Empty pieces are dropped: "Cz\n\nPz" gives Cz and Pz, and an empty text gives a present
        // but empty list. std::min turns npos into the text's size; otherwise to + 1 would wrap to
        // 0 and the loop would start over.
        while (from <= v->size()) {
            const std::size_t to = std::min(v->find('\n', from), v->size());
            if (to > from) labels.push_back(v->substr(from, to - from));
            from = to + 1;
        }
        s.referenceChannels = std::move(labels);
    }
    if (const auto* v = lookup(parameters, "sensitivity")) s.sensitivity = readRaw<BadChannelSensitivity>(*v);
    if (const auto* v = lookup(parameters, "interpolate")) {
        if (*v == "on")
            s.interpolates = true;
        else if (*v == "off")
            s.interpolates = false;
    }
    return s;
}

// Writes known keys only, so a key such as "topography" has to be kept by the caller when it puts
// this result into a stored map.
std::map<std::string, std::string> PreprocessingPresetSettings::parameters() const {
    std::map<std::string, std::string> out;
    if (detrend) out["detrend"] = std::string(toRaw(*detrend));
    if (highPass) out["highPass"] = filterText(*highPass);
    if (notch) out["notch"] = filterText(*notch);
    if (reference) out["reference"] = std::string(toRaw(*reference));
    // An empty list writes no key and therefore reads back as absent. A label must not hold a
    // newline, since fromParameters would split it in two.
    if (referenceChannels && !referenceChannels->empty()) {
        std::string joined;
        for (std::size_t i = 0; i < referenceChannels->size(); ++i) {
            if (i > 0) joined += '\n';
            joined += (*referenceChannels)[i];
        }
        out["referenceChannels"] = std::move(joined);
    }
    if (sensitivity) out["sensitivity"] = std::string(toRaw(*sensitivity));
    if (interpolates) out["interpolate"] = *interpolates ? "on" : "off";
    return out;
}

// Starts with exactly one bad-channel step, even for empty settings; the rest follow in a fixed
// order, with detrend before the filters and re-referencing last. A high-pass at 1 with reference
// keepCurrent and no sensitivity gives manualBadChannels, highPassPreview. Interpolation and
// reference labels add no step.
std::vector<PreprocessingStepKind> PreprocessingPresetSettings::steps() const {
    std::vector<PreprocessingStepKind> out;
    out.push_back(sensitivity ? PreprocessingStepKind::suggestedBadChannels
                              : PreprocessingStepKind::manualBadChannels);
    if (detrend && *detrend != DetrendMethod::none) out.push_back(PreprocessingStepKind::detrend);
    if (highPass && !highPass->isOff()) out.push_back(PreprocessingStepKind::highPassPreview);
    if (notch && !notch->isOff()) out.push_back(PreprocessingStepKind::lineNoiseNotch);
    if (reference && *reference != PreprocessingReferenceMethod::keepCurrent)
        out.push_back(PreprocessingStepKind::rereference);
    return out;
}

// High-pass filtering and detrending both take out slow signal content, so either one answers
// false. Notch and reference are not looked at, and empty settings answer true.
bool PreprocessingPresetSettings::isInfraslowSafe() const {
    if (highPass && !highPass->isOff()) return false;
    if (detrend && *detrend != DetrendMethod::none) return false;
    return true;
}

std::string PreprocessingPresetSettings::summaryLines() const {
    std::vector<std::string> parts;
    if (detrend)
        parts.push_back(*detrend == DetrendMethod::none ? std::string("No detrend")
                                                        : std::string(toRaw(*detrend)) + " detrend");
    if (highPass)
        parts.push_back(highPass->isOff() ? std::string("No high-pass")
                                          : "High-pass " + generalText(*highPass->hz) + " Hz");
    if (notch)
        parts.push_back(notch->isOff() ? std::string("No notch")
                                       : "Notch " + generalText(*notch->hz) + " Hz");
    // Reference labels show only for selectedChannels and linkedMastoids; without a reference
    // method they add nothing to the line.
    if (reference) {
        std::string channels;
        if (referenceChannels)
            for (std::size_t i = 0; i < referenceChannels->size(); ++i) {
                if (i > 0) channels += ' ';
                channels += (*referenceChannels)[i];
            }
        switch (*reference) {
            case PreprocessingReferenceMethod::keepCurrent:
                parts.emplace_back("Reference as recorded");
                break;
            case PreprocessingReferenceMethod::commonAverage:
                parts.emplace_back("Average reference");
                break;
            case PreprocessingReferenceMethod::selectedChannels:
                parts.push_back(channels.empty() ? std::string("Chosen reference channels")
                                                 : "Reference " + channels);
                break;
            case PreprocessingReferenceMethod::linkedMastoids:
                parts.push_back(channels.empty() ? std::string("Linked mastoids")
                                                 : "Linked mastoids " + channels);
                break;
        }
    }
    if (sensitivity) {
        switch (*sensitivity) {
            case BadChannelSensitivity::lenient:
                parts.emplace_back("Lenient sensitivity");
                break;
            case BadChannelSensitivity::standard:
                parts.emplace_back("Standard sensitivity");
                break;
            case BadChannelSensitivity::strict:
                parts.emplace_back("Strict sensitivity");
                break;
        }
    }
    if (interpolates)
        parts.emplace_back(*interpolates ? "Bad channels interpolated" : "Bad channels left out");
    // With only detrend none and a high-pass at 0.5 set, the line reads "No detrend | High-pass
    // 0.5 Hz".
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += " | ";
        out += parts[i];
    }
    return out;
}

std::vector<PreprocessingPreset> PreprocessingPreset::builtIn(Timestamp now) {
    using K = PreprocessingStepKind;
    const auto make = [now](std::string name, std::string summary, std::vector<K> steps,
                            std::map<std::string, std::string> settings, bool infraslowSafe) {
        PreprocessingPreset p;
        // Presets from two calls do not compare equal, since their identifiers differ.
        p.id = Uuid::random();
        p.name = std::move(name);
        p.summary = std::move(summary);
        p.steps = std::move(steps);
        p.settings = std::move(settings);
        p.isInfraslowSafe = infraslowSafe;
        p.createdAt = now;
        p.updatedAt = now;
        return p;
    };
    // The stored flags and step lists are the presets' own, not derived from their settings.
    std::vector<PreprocessingPreset> out;
    out.push_back(make("Manual channel preparation",
                       "Manual channel marking, optional basic filter preview, and reference preview.",
                       {K::manualBadChannels, K::highPassPreview, K::rereference},
                       {{"reference", "Common average reference"}}, false));
    out.push_back(make("Infraslow-safe", "Manual channel exclusion only; no high-pass or detrend by default.",
                       {K::manualBadChannels}, {{"highPass", "off"}, {"detrend", "off"}}, true));
    out.push_back(make(
        "Keep current reference", "Manual channel-level review with the current reference preserved.",
        {K::manualBadChannels}, {{"reference", "Keep current reference"}, {"topography", "off"}}, false));
    out.push_back(make("Fast basic preview",
                       "Short-window manual review with an optional high-pass preview before saving Data & "
                       "Processing History.",
                       {K::manualBadChannels, K::highPassPreview},
                       {{"window", "preview"}, {"saveRun", "optional"}}, false));
    return out;
}

}  // namespace nevo
