// nevoscan-probe guide-samples: the user guide's sample data as JSON: {labels: {channels, ica,
// cap}, recording: {id, displayName, path, channelCount, channelIDs (distinct count)},
// electrodeValues: {label: value}, suggestions: [{label, decision, score}], stretches: [[start,
// end], ...] (standard sensitivity), fit: {fitSeconds, decimation, fitSamples, leftOutStretches,
// rank, varianceShare, scores (label raw values)}, mixing (19 rows of 18), unmixing (18 rows of 19),
// sources: [{map, course (first 256 samples)}], traces: {sampleRate, length, courses, channels
// (first 256 samples of each)}, componentImages: [{index, width, height}], componentLine,
// recordingMapElectrodes, capMapElectrodes (null when absent), removalStart: {removed, selected,
// showsGrid}}. Samples are the stored 32-bit floats, printed exactly.
#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "guide/figures/UserGuideSamples.h"
#include "electrodes/ScalpMapPicture.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "preprocessing/BadStretchAccumulator.h"
#include "signal/ScalpLabels.h"

namespace {

using nlohmann::ordered_json;
using namespace nevo;
using namespace nevo::guide::figures;

// Caps the sample rows that head() prints, which keeps the output small. The maps and the mixing
// and unmixing matrices do not go through it and are printed whole.
constexpr std::size_t kPrintedSamples = 256;

// The array length is a template parameter because it is part of the std::array type, so one
// function serves label tables of different sizes.
template <std::size_t N>
ordered_json labelArray(const std::array<std::string_view, N>& labels) {
    ordered_json out = ordered_json::array();
    for (const auto label : labels) out.push_back(std::string(label));
    return out;
}

// Widening a float to double loses nothing, so the printed number leads back to the same 32-bit
// value. A row shorter than the cap is printed in full: 100 values give 100 entries, 1000 give
// 256, and an empty row gives an empty array.
ordered_json head(const std::vector<float>& values) {
    ordered_json out = ordered_json::array();
    const std::size_t count = std::min(values.size(), kPrintedSamples);
    for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<double>(values[i]));
    return out;
}

ordered_json heads(const std::vector<std::vector<float>>& rows) {
    ordered_json out = ordered_json::array();
    for (const auto& row : rows) out.push_back(head(row));
    return out;
}

// Null keeps a missing map apart from a map that exists but has no electrodes, which prints 0.
ordered_json electrodeCount(const std::optional<ElectrodeMap>& map) {
    return map ? ordered_json(map->electrodes.size()) : ordered_json(nullptr);
}

// Builds the samples once and derives every section from that one object. The ordered JSON type
// keeps keys in the order they are inserted, so moving a block changes the output's layout.
int runGuideSamples(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::cerr << "usage: nevoscan-probe guide-samples\n";
        return probe::exitUsage;
    }
    const UserGuideSamples samples = buildUserGuideSamples();
    ordered_json out;
    out["labels"] = {{"channels", labelArray(kUserGuideChannelLabels)},
                     {"ica", labelArray(kUserGuideICAChannelLabels)},
                     {"cap", labelArray(kUserGuideCapLabels)}};
    // A set drops repeated ids, so its size equals the number of entries in the channel list only
    // when no two share an id. Printing it beside channelCount makes a duplicate visible.
    std::set<Uuid> channelIDs;
    for (const auto& channel : samples.recording.channels) channelIDs.insert(channel.id);
    out["recording"] = {{"id", samples.recording.id.text()},
                        {"displayName", samples.recording.displayName},
                        {"path", samples.recording.sandboxRelativePath},
                        {"channelCount", samples.recording.channelCount},
                        {"distinctChannelIDs", channelIDs.size()}};
    ordered_json values = ordered_json::object();
    for (const auto& [label, value] : samples.electrodeValues) values[label] = value;
    out["electrodeValues"] = values;
    // The head positions the data rests on: of every sample channel whose label resolves to a
    // position, and of the 19 decomposition channels in their order.
    ordered_json positions = ordered_json::object();
    const auto known = standardScalpLabelSet();
    for (const auto label : kUserGuideChannelLabels) {
        // Labels that are not recognised, or have no canonical form, are skipped without an error,
        // so headPositions can hold fewer entries than there are channel labels.
        const auto resolution = ScalpLabelResolution::resolve(label, known);
        if (resolution.status != ScalpLabelResolutionStatus::recognized || !resolution.canonicalLabel)
            continue;
        // The position table is searched with an upper-case key, so a canonical label such as
        // "Fp1" is looked up as "FP1". The cast to unsigned char is needed because std::toupper is
        // undefined for negative char values. The output still uses the original label as its key.
        std::string key = *resolution.canonicalLabel;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto found = ScalpSphericalLayout::positions().find(key);
        if (found != ScalpSphericalLayout::positions().end())
            positions[std::string(label)] = {found->second.x, found->second.y, found->second.z};
    }
    out["headPositions"] = positions;
    ordered_json icaPositions = ordered_json::array();
    // The labels are string views, while this list holds owned strings, so each one is copied
    // before the position lookup.
    std::vector<std::string> icaLabels(kUserGuideICAChannelLabels.begin(), kUserGuideICAChannelLabels.end());
    for (const auto& electrode : scalpPositions(icaLabels, std::nullopt))
        icaPositions.push_back({electrode.point.x, electrode.point.y, electrode.point.z});
    out["icaPositions"] = icaPositions;
    ordered_json suggestions = ordered_json::array();
    for (const auto& s : samples.badChannelSuggestions)
        suggestions.push_back({{"label", s.channelLabel},
                               {"decision", std::string(toRaw(s.userDecision))},
                               {"score", s.score}});
    out["suggestions"] = suggestions;
    ordered_json stretches = ordered_json::array();
    // Stretches are stored as a start and a duration but printed as a start and an end: a start of
    // 12 with a duration of 3 becomes [12, 15].
    for (const auto& stretch : badStretches(samples.stretchScan, BadChannelSensitivity::standard))
        stretches.push_back({stretch.start, stretch.start + stretch.duration});
    out["stretches"] = stretches;
    const auto& d = samples.decomposition;
    // Keeps just the label of each score, in the order of the decomposition's score list.
    ordered_json scores = ordered_json::array();
    for (const auto& score : d.scores) scores.push_back(std::string(toRaw(score.label)));
    out["fit"] = {{"method", d.method},
                  {"fitSeconds", d.fitSeconds},
                  {"decimation", d.decimation},
                  {"fitSamples", d.fitSamples},
                  {"leftOutStretches", d.leftOutStretches},
                  {"rank", d.rank},
                  {"varianceShare", d.varianceShare},
                  {"scores", scores}};
    out["mixing"] = d.mixing;
    out["unmixing"] = d.unmixing;
    ordered_json sources = ordered_json::array();
    for (const auto& source : samples.sources)
        sources.push_back({{"map", source.map}, {"course", head(source.course)}});
    out["sources"] = sources;
    const auto& t = samples.traces;
    // The length is that of the first channel before head() shortens the rows, so it can exceed
    // the number of samples printed. The empty check is needed because front() on an empty vector
    // is undefined.
    out["traces"] = {{"sampleRate", t.sampleRate},
                     {"start", t.start},
                     {"length", t.channels.empty() ? 0 : t.channels.front().size()},
                     {"courses", heads(t.courses)},
                     {"channels", heads(t.channels)}};
    ordered_json images = ordered_json::array();
    // Records the index and dimensions of each picture, not its pixels, so a change in the drawing
    // that keeps the size does not show in this output.
    for (const auto& [index, image] : samples.componentImages)
        images.push_back({{"index", index}, {"width", image.width}, {"height", image.height}});
    out["componentImages"] = images;
    out["componentLine"] = samples.componentLine();
    out["recordingMapElectrodes"] = electrodeCount(samples.recordingMap);
    out["capMapElectrodes"] = electrodeCount(samples.capMap);
    out["removalStart"] = {{"removed", samples.removalStart.removed},
                           {"selected", samples.removalStart.selected},
                           {"showsGrid", samples.removalStart.showsGrid}};
    // The document is written in one go at the end, so an exception thrown while it is being built
    // leaves no partial JSON on standard output.
    std::cout << out.dump(1) << "\n";
    return 0;
}

const probe::Registration registration("guide-samples", runGuideSamples, "guide-samples");

}  // namespace
