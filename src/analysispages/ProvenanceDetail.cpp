/*
 * Turns one analysis provenance record into display text, with no computing of its own beyond
 * formatting. The builder fills the blocks from top to bottom, sending plain label and value pairs
 * through one helper and building the band and excluded window rows by hand. In each list that has
 * entries, the final one carries the isLast mark, so it has to be set after the list is complete.
 * Missing optional values become fixed words instead of blanks.
 */
#include "analysispages/ProvenanceDetail.h"

#include "base/Numbers.h"
#include "base/Text.h"

namespace nevo::analysispages {

namespace {

// Two decimals and a unit, so 12.5 reads "12.50 s".
std::string seconds(double value) {
    return numbers::fixed(value, 2) + " s";
}

// Takes the facts by value so the last one can be marked before they are moved out. An empty list
// is left alone because back() on an empty vector is undefined.
ProvenanceSection factSection(std::string title, std::vector<ProvenanceFact> facts) {
    if (!facts.empty()) facts.back().isLast = true;
    return {std::move(title), std::move(facts), {}};
}

}  // namespace

ProvenanceDetail provenanceDetail(const AnalysisProvenance& p) {
    const std::string module(toRaw(p.analysisModule));
    ProvenanceDetail detail;
    detail.title = std::string(kProvenanceTitle);
    detail.subtitle = module + " | " + p.recordingAnonymizedId;
    detail.summary = factSection("Summary", {{"App", p.appName + " " + p.appVersion},
                                             {"Module", module},
                                             {"Anonymised ID", p.recordingAnonymizedId}});
    detail.parameters =
        factSection("Analysis Parameters", {{"Channels", text::joined(p.selectedChannels, ", ")},
                                            {"Start", seconds(p.startTime)},
                                            {"Duration", seconds(p.duration)},
                                            {"Sample rate", p.sampleRateSummary},
                                            {"Montage/reference", p.montageReferenceState},
                                            {"Filter/downsample", p.filterDownsampleState},
                                            {"Algorithm", p.algorithm},
                                            {"Segment", p.welchSegmentLength},
                                            {"Overlap", p.overlap},
                                            {"Window/taper", p.windowTaper},
                                            {"FFT length", p.fftLength},
                                            {"Resolution", p.frequencyResolution}});
    // A band row has no id and no detail text; the last one is marked after the loop, and no bands
    // leaves the list empty without a placeholder.
    for (const auto& band : p.bandDefinitions) detail.bands.push_back({{}, band, std::nullopt, false, false});
    if (!detail.bands.empty()) detail.bands.back().isLast = true;
    detail.infraslowWarning = p.infraslowWarning;

    detail.excludedWindows.title = "Excluded Windows";
    for (const auto& window : p.excludedWindows) {
        // The record stores a start and a duration while the row shows start and end: a start of
        // 10 and a duration of 5 read "10.00-15.00 s".
        detail.excludedWindows.rows.push_back({window.id.text(), window.title,
                                               numbers::fixed(window.startTime, 2) + "-" +
                                                   numbers::fixed(window.startTime + window.duration, 2) +
                                                   " s",
                                               false, false});
    }
    // The placeholder row is marked secondary. It also guarantees at least one row, which the
    // back() call below depends on.
    if (detail.excludedWindows.rows.empty())
        detail.excludedWindows.rows.push_back(
            {{}, std::string(kNoExcludedWindows), std::nullopt, true, false});
    detail.excludedWindows.rows.back().isLast = true;

    detail.validation =
        factSection("Validation", {{"DSP", p.dspImplementationVersion},
                                   {"Validation hash", p.validationSummaryHash.value_or("Unavailable")},
                                   {"Preset", p.parameterPresetName.value_or("None")}});
    return detail;
}

}  // namespace nevo::analysispages
