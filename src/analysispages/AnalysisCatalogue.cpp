/*
 * Maps each analysis module to its symbol, capability line and saved-run kind, and holds the hub's
 * catalogue of research questions. The switch functions list the enum cases without a default and
 * put a fallback after the switch for values outside the enum. The reverse mapping from kind to
 * module searches the forward one, so the two cannot drift apart. The catalogue is one table built
 * on first use, and the lookups by category and by module copy entries out of it.
 */
#include "analysispages/AnalysisCatalogue.h"

namespace nevo::analysispages {

// The returned view points at a string literal, so it stays valid for the whole run. A value
// outside the enum gives an empty view.
std::string_view moduleSystemImage(ResearchAnalysisModule module) {
    switch (module) {
        case ResearchAnalysisModule::powerSpectrum:
            return "chart.xyaxis.line";
        case ResearchAnalysisModule::timeDomain:
            return "waveform.path";
        case ResearchAnalysisModule::timeFrequency:
            return "square.grid.3x3";
        case ResearchAnalysisModule::spectrogram:
            return "square.grid.3x3.fill";
        case ResearchAnalysisModule::bandPowerTimeline:
            return "chart.line.uptrend.xyaxis";
        case ResearchAnalysisModule::regionalBandPower:
            return "chart.bar.xaxis";
        case ResearchAnalysisModule::aperiodicSpectralSlope:
            return "function";
        case ResearchAnalysisModule::recordingOverview:
            return "square.grid.4x3.fill";
    }
    return {};
}

// The escapes \xC3\x97 are the UTF-8 bytes of the multiplication sign. A hex escape takes in every
// hex digit that follows, so the space after \x97 has to stay: without it, the f of "frequency"
// would be read as part of the escape.
std::string_view moduleCapabilitySummary(ResearchAnalysisModule module) {
    switch (module) {
        case ResearchAnalysisModule::powerSpectrum:
            return "FFT/Welch PSD, band power, peak frequency, ratios, and eligible PSD exports.";
        case ResearchAnalysisModule::timeDomain:
            return "RMS, peak-to-peak, variance, zero crossings, and basic amplitude metrics.";
        case ResearchAnalysisModule::timeFrequency:
            return "Sliding-window band-power matrix for selected channels and windows.";
        case ResearchAnalysisModule::spectrogram:
            return "STFT time \xC3\x97 frequency power heatmap for the selected channels and window.";
        case ResearchAnalysisModule::bandPowerTimeline:
            return "Infraslow, delta, theta, alpha, beta, and gamma power across successive time bins.";
        case ResearchAnalysisModule::regionalBandPower:
            return "Compare selected bands across custom windows and user-defined channel groups.";
        case ResearchAnalysisModule::aperiodicSpectralSlope:
            return "Estimate local log-log PSD slope, offset, residual peaks, and fit quality.";
        case ResearchAnalysisModule::recordingOverview:
            // Pointer wording: the desktop has no touch.
            return "Time \xC3\x97 frequency power of the whole recording at a glance; click a time to open "
                   "the "
                   "Viewer there.";
    }
    return {};
}

// A new module needs its own case here; without one it would fall through to powerSpectrum, and
// researchAnalysisModule() could no longer find it by its kind.
ResearchAnalysisKind researchAnalysisKind(ResearchAnalysisModule module) {
    switch (module) {
        case ResearchAnalysisModule::powerSpectrum:
            return ResearchAnalysisKind::powerSpectrum;
        case ResearchAnalysisModule::timeDomain:
            return ResearchAnalysisKind::timeDomain;
        case ResearchAnalysisModule::timeFrequency:
            return ResearchAnalysisKind::timeFrequency;
        case ResearchAnalysisModule::spectrogram:
            return ResearchAnalysisKind::spectrogram;
        case ResearchAnalysisModule::bandPowerTimeline:
            return ResearchAnalysisKind::bandPowerTimeline;
        case ResearchAnalysisModule::regionalBandPower:
            return ResearchAnalysisKind::regionalBandPower;
        case ResearchAnalysisModule::aperiodicSpectralSlope:
            return ResearchAnalysisKind::aperiodicSpectralSlope;
        case ResearchAnalysisModule::recordingOverview:
            return ResearchAnalysisKind::recordingOverview;
    }
    // Reached only by a value that is none of the listed modules; the function has no way to
    // report failure.
    return ResearchAnalysisKind::powerSpectrum;
}

// Inverts researchAnalysisKind() by trying every module in turn: the spectrogram kind is compared
// with each module's kind until the spectrogram module matches. This works as long as no two
// modules share a kind, since the first match wins.
ResearchAnalysisModule researchAnalysisModule(ResearchAnalysisKind kind) {
    for (const auto module : kAllResearchAnalysisModules)
        if (researchAnalysisKind(module) == kind) return module;
    // A kind that no module maps to also comes back as powerSpectrum, so a caller cannot tell this
    // case from a real match.
    return ResearchAnalysisModule::powerSpectrum;
}

// Only this category's raw title contains an ampersand, which is written out as "and"; the other
// titles are spoken as they stand.
std::string_view spokenTitle(AnalysisHubCategory category) {
    if (category == AnalysisHubCategory::signalChangeOverTime) return "Signal and Change Over Time";
    return toRaw(category);
}

// Returns a reference to a function-local static: it is built once, on the first call, with
// thread-safe initialisation, and remains valid afterwards.
const std::vector<AnalysisHubItem>& AnalysisHubItem::all() {
    using M = ResearchAnalysisModule;
    using C = AnalysisHubCategory;
    // The order of the entries is the order in which items() returns them, so moving a line
    // changes the sequence within its category. Each module appears exactly once, which item()
    // relies on when it stops at the first match.
    static const std::vector<AnalysisHubItem> catalogue{
        {M::powerSpectrum, C::frequencyContent,
         "Which frequencies and rhythms contribute power in the selected range?",
         "PSD curve, band power, peak frequency, ratios, tables and existing exports"},
        {M::spectrogram, C::frequencyContent, "How is frequency power distributed across time?",
         "STFT time \xC3\x97 frequency heatmap, grid data and existing exports"},
        {M::recordingOverview, C::signalChangeOverTime,
         "Where in a long recording does the power change, and where should I look?",
         "Compressed time \xC3\x97 frequency power array with gaps left blank; click a time to open the "
         "Viewer"},
        {M::timeDomain, C::signalChangeOverTime,
         "What are the amplitude and variability characteristics of the signal?",
         "RMS, peak-to-peak, variance, zero crossings and existing exports"},
        {M::timeFrequency, C::signalChangeOverTime, "How does band power change through successive windows?",
         "Sliding-window band-power matrix and existing exports"},
        {M::bandPowerTimeline, C::signalChangeOverTime,
         "How do selected frequency bands trend over the complete analysis range?",
         "Band-power time course, tables and existing exports"},
        {M::regionalBandPower, C::compareWindowsOrGroups, "How do selected windows or channel groups differ?",
         "Difference, ratio, group \xC3\x97 band matrix, time course and existing exports"},
        {M::aperiodicSpectralSlope, C::exploratorySpectralModel,
         "What local aperiodic spectral slope best describes the selected range?",
         "Slope, offset, residual peaks, fit quality and existing exports"},
    };
    return catalogue;
}

// Filters the catalogue and keeps its order: frequencyContent gives powerSpectrum and then
// spectrogram, while signalChangeOverTime gives four entries starting with recordingOverview. The
// entries are copies, so changing them leaves the catalogue untouched.
std::vector<AnalysisHubItem> AnalysisHubItem::items(AnalysisHubCategory category) {
    std::vector<AnalysisHubItem> out;
    for (const auto& item : all())
        if (item.category == category) out.push_back(item);
    return out;
}

// Every enum module has an entry today, so nullopt arises only for a value outside the enum, or
// for a module added to the enum but not to the catalogue.
std::optional<AnalysisHubItem> AnalysisHubItem::item(ResearchAnalysisModule module) {
    for (const auto& item : all())
        if (item.module == module) return item;
    return std::nullopt;
}

}  // namespace nevo::analysispages
