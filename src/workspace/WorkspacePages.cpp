/*
 * Turns a screen's choice into a page request, and later a request's inputs into the page's first
 * state. Keys are built by joining fields in a fixed order, with channel lists sorted and times
 * rounded, so that equal choices give equal text. A frozen handoff key can also be read back, so
 * the code that writes it and parseFrozenHandoffKey must agree on the slot order. The start
 * functions get the library as an argument and keep nothing between calls.
 */
#include "workspace/WorkspacePages.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"

namespace nevo::workspace {

namespace {

// The views refer to string literals, so the accessors below can return them out of a temporary
// PageTexts.
struct PageTexts {
    std::string_view shortTitle, title, systemImage, identifierKey;
};

PageTexts moduleTexts(ResearchAnalysisKind module) {
    switch (module) {
        case ResearchAnalysisKind::powerSpectrum:
            return {"Power Spectrum", "Power Spectral Analysis", "chart.xyaxis.line", "PowerSpectrum"};
        case ResearchAnalysisKind::timeDomain:
            return {"Time-Domain Metrics", "Time-Domain Signal Metrics", "waveform.path",
                    "TimeDomainMetrics"};
        case ResearchAnalysisKind::timeFrequency:
            return {"Time-Frequency", "Time-Frequency Analysis", "square.grid.3x3", "TimeFrequency"};
        case ResearchAnalysisKind::spectrogram:
            return {"Spectrogram", "Spectrogram", "square.grid.3x3.fill", "Spectrogram"};
        case ResearchAnalysisKind::bandPowerTimeline:
            return {"Band Power Timeline", "Band Power Timeline", "chart.line.uptrend.xyaxis",
                    "BandPowerTimeline"};
        case ResearchAnalysisKind::regionalBandPower:
            return {"Regional Band Power", "Channel Group Band Power Comparison", "chart.bar.xaxis",
                    "RegionalBandPower"};
        case ResearchAnalysisKind::aperiodicSpectralSlope:
            return {"Aperiodic Spectral Slope", "Aperiodic / Spectral Slope Analysis", "function",
                    "AperiodicSpectralSlope"};
        case ResearchAnalysisKind::recordingOverview:
            return {"Recording Overview", "Recording Overview", "square.grid.4x3.fill", "RecordingOverview"};
    }
    return {};
}

PageTexts texts(const WorkspacePageKind& kind) {
    switch (kind.kind) {
        case WorkspacePageKind::Case::module:
            return moduleTexts(kind.module);
        case WorkspacePageKind::Case::researchHandoff:
            return {"Research Handoff", "Research Handoff", "shippingbox", "ResearchHandoff"};
        case WorkspacePageKind::Case::batchHandoff:
            return {"Batch Handoff", "Batch Handoff", "shippingbox", "BatchHandoff"};
        case WorkspacePageKind::Case::preprocess:
            return {"Preprocess", "Preprocess Signal", "slider.horizontal.3", "Preprocess"};
    }
    return {};
}

// Writes the separator before each part but the first and keeps empty parts: {"a", "", "b"} with
// "|" gives "a||b". An empty channel list therefore still takes up its slot in a key.
std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// Sorts a copy, so the order of the input does not change the text: 3, 1, 2 becomes "1,2,3".
// Duplicates stay, and an empty container gives empty text.
template <class Integers>
std::string sortedList(const Integers& values) {
    std::vector<std::int64_t> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> parts;
    for (const auto v : sorted) parts.push_back(numbers::integer(v));
    return join(parts, ",");
}

// Absent gives "-", which keeps an unset value apart from one set to 0.
std::string optionalNumber(const std::optional<double>& value) {
    return value ? numbers::shortest(*value) : "-";
}

std::string optionalFlag(const std::optional<bool>& value) {
    return value ? (*value ? "1" : "0") : "-";
}

}  // namespace

std::string_view WorkspacePageKind::shortTitle() const {
    return texts(*this).shortTitle;
}
std::string_view WorkspacePageKind::title() const {
    return texts(*this).title;
}
std::string_view WorkspacePageKind::systemImage() const {
    return texts(*this).systemImage;
}
std::string_view WorkspacePageKind::identifierKey() const {
    return texts(*this).identifierKey;
}

std::string_view caseName(ResearchScopeKind kind) {
    switch (kind) {
        case ResearchScopeKind::currentViewerWindow:
            return "currentViewerWindow";
        case ResearchScopeKind::customSegment:
            return "customSegment";
        case ResearchScopeKind::savedWindow:
            return "savedWindow";
        case ResearchScopeKind::fullRecording:
            return "fullRecording";
    }
    return {};
}

std::string_view caseName(AnalysisLaunchOrigin origin) {
    return origin == AnalysisLaunchOrigin::viewer ? "viewer" : "analysisTab";
}

// The values are separated by ";" so that the whole block forms one slot of a module key, whose
// slots are joined with "|".
std::string filterSettingsKeyText(const FilterSettings& s) {
    // kind, high-pass, low-pass, downsampling, the two switches, notch frequency and Q.
    return join(
        {std::string(enums::toRaw(s.kind)), numbers::shortest(s.highPassHz), numbers::shortest(s.lowPassHz),
         std::string(enums::toRaw(s.downsample)), optionalFlag(s.highPassEnabled),
         optionalFlag(s.lowPassEnabled), optionalNumber(s.notchHz), optionalNumber(s.notchQ)},
        ";");
}

// The result itself holds a "|", so a live handoff key has nine parts with a viewer window and
// eight without. Times are rounded to three decimals: windows starting at 12.0001 and 12.0004 s
// give the same text.
std::string analysisWindowText(const ExportWindowContext& context) {
    std::vector<std::int64_t> channels;
    for (const auto& trace : context.traces) channels.push_back(trace.channelIndex);
    return numbers::fixed(context.startTime, 3) + "+" + numbers::fixed(context.duration, 3) + "|" +
           sortedList(channels);
}

WorkspacePageRequest WorkspacePageRequest::module(ResearchAnalysisKind module,
                                                  const AnalysisLaunchContext& context,
                                                  const std::optional<Uuid>& anchorRecordingID) {
    // Only the stored copy loses its callback; the key is built from the caller's context, and
    // openViewerAt takes no part in it.
    AnalysisLaunchContext copied = context;
    copied.openViewerAt = nullptr;
    const std::string key =
        join({"module", std::string(toRaw(module)), context.recording.id.text(),
              numbers::fixed(context.visibleStart, 3), numbers::fixed(context.visibleDuration, 3),
              sortedList(context.initialChannelIndexes), context.initialDataSourceID,
              std::string(caseName(context.origin)),
              context.scopeKind ? std::string(caseName(*context.scopeKind)) : "-",
              filterSettingsKeyText(context.filterSettings)},
             "|");
    // The anchor is left out of the key, so the same module and settings opened from another
    // recording tab yield an equal key.
    return {WorkspacePageKind::analysisModule(module), context.recording.id, anchorRecordingID, key,
            ModulePageInputs{module, std::move(copied)}};
}

WorkspacePageRequest WorkspacePageRequest::researchHandoff(
    const Recording& recording, const std::optional<ExportWindowContext>& viewerContext,
    const std::optional<Uuid>& preferredPreprocessingRunID,
    const std::optional<PreprocessingRun>& frozenPreprocessingRun,
    const std::optional<Uuid>& anchorRecordingID) {
    // A captured run wins over a preferred id. researchHandoffPageStart applies the same
    // precedence, so the key names the run the page starts with.
    std::string run = "-";
    if (frozenPreprocessingRun)
        run = frozenPreprocessingRun->id.text();
    else if (preferredPreprocessingRunID)
        run = preferredPreprocessingRunID->text();
    const std::string key =
        join({"handoff", recording.id.text(), run, viewerContext ? analysisWindowText(*viewerContext) : "-",
              "-", "-", "-", "live"},
             "|");
    // start, end and channelIndexes stay unset, so the page takes its range and channels from the
    // viewer, or from the recording when there is none.
    ResearchHandoffPageInputs inputs;
    inputs.recording = recording;
    inputs.viewerContext = viewerContext;
    inputs.preferredPreprocessingRunID = preferredPreprocessingRunID;
    inputs.frozenPreprocessingRun = frozenPreprocessingRun;
    return {WorkspacePageKind::researchHandoff(), recording.id, anchorRecordingID, key, std::move(inputs)};
}

WorkspacePageRequest WorkspacePageRequest::researchHandoff(
    const Recording& recordingCopy, const FrozenHandoffRange& range, const std::optional<Uuid>& sourceRunID,
    const std::optional<PreprocessingRun>& frozenPreprocessingRun) {
    // The key holds rounded times while the inputs keep the exact ones: a start of 1.23456 s is
    // written as "1.235", and parsing returns that. The slot after the run is a fixed "-", since
    // this overload takes no viewer window, and parseFrozenHandoffKey checks for it.
    const std::string key = join({"handoff", recordingCopy.id.text(), sourceRunID ? sourceRunID->text() : "-",
                                  "-", numbers::fixed(range.start, 3), numbers::fixed(range.end, 3),
                                  sortedList(range.channelIndexes), "frozen"},
                                 "|");
    ResearchHandoffPageInputs inputs;
    inputs.recording = recordingCopy;
    inputs.preferredPreprocessingRunID = sourceRunID;
    inputs.frozenPreprocessingRun = frozenPreprocessingRun;
    inputs.sourceIsFrozen = true;
    inputs.start = range.start;
    inputs.end = range.end;
    std::vector<std::int64_t> channels = range.channelIndexes;
    std::sort(channels.begin(), channels.end());
    inputs.channelIndexes = std::move(channels);
    return {WorkspacePageKind::researchHandoff(), recordingCopy.id, std::nullopt, key, std::move(inputs)};
}

// Splits the key on "|" into views of the caller's text, checks the fixed slots, then converts the
// rest; one slot that fails rejects the whole key. A live key does not pass: it ends in "live",
// and with a viewer window it also has nine parts.
std::optional<FrozenHandoffKey> parseFrozenHandoffKey(std::string_view key) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const auto bar = key.find('|', from);
        parts.push_back(
            key.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    // The size is tested first because the later tests index up to parts[7].
    if (parts.size() != 8 || parts[0] != "handoff" || parts[3] != "-" || parts[7] != "frozen")
        return std::nullopt;
    FrozenHandoffKey out;
    const auto recording = Uuid::parse(parts[1]);
    if (!recording) return std::nullopt;
    out.recordingID = *recording;
    // "-" means no source run. Any other text must parse as an id, so a damaged one is not
    // mistaken for an absent run.
    if (parts[2] != "-") {
        out.sourceRunID = Uuid::parse(parts[2]);
        if (!out.sourceRunID) return std::nullopt;
    }
    const auto start = numbers::parseDouble(parts[4]);
    const auto end = numbers::parseDouble(parts[5]);
    if (!start || !end) return std::nullopt;
    out.range.start = *start;
    out.range.end = *end;
    std::size_t at = 0;
    const std::string_view list = parts[6];
    // Walks the list comma by comma: for "1,4,7" the position goes 0, 2, 4, and the loop leaves
    // after the item with no comma behind it. Empty text skips the loop.
    while (at < list.size()) {
        const auto comma = list.find(',', at);
        const auto item =
            list.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        const auto value = numbers::parseInteger(item);
        if (!value) return std::nullopt;
        out.range.channelIndexes.push_back(*value);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    if (out.range.channelIndexes.empty()) return std::nullopt;
    return out;
}

WorkspacePageRequest WorkspacePageRequest::preprocess(const Recording& recording,
                                                      const std::optional<Uuid>& anchorRecordingID) {
    return {WorkspacePageKind::preprocess(), recording.id, anchorRecordingID,
            "preprocess|" + recording.id.text(), PreprocessPageInputs{recording.id}};
}

WorkspacePageRequest WorkspacePageRequest::batchHandoff() {
    return {WorkspacePageKind::batchHandoff(), std::nullopt, std::nullopt, "batch", BatchHandoffPageInputs{}};
}

// ---- the starting state of pages -------------------------------------------------------------

ResearchHandoffPageStart researchHandoffPageStart(const std::vector<Recording>& library,
                                                  const ResearchHandoffPageInputs& inputs) {
    ResearchHandoffPageStart start;
    // The captured recording is the fallback when the library does not hold its id. A frozen
    // source skips the lookup, so later changes in the library do not reach it.
    start.recording = inputs.recording;
    if (!inputs.sourceIsFrozen) {
        const auto found = std::find_if(library.begin(), library.end(),
                                        [&](const Recording& r) { return r.id == inputs.recording.id; });
        if (found != library.end()) start.recording = *found;
    }
    const auto& recording = start.recording;
    start.preferredPreprocessingRunID = inputs.frozenPreprocessingRun
                                            ? std::optional(inputs.frozenPreprocessingRun->id)
                                            : inputs.preferredPreprocessingRunID;
    start.frozenPreprocessingRun = inputs.frozenPreprocessingRun;
    start.sourceIsFrozen = inputs.sourceIsFrozen;

    const auto& viewer = inputs.viewerContext;
    // The start comes from the viewer, then the inputs, then 0. The end prefers the inputs, then
    // the viewer's duration, then a default length of 1 to 30 s: a 600 s recording gives 0 to 30,
    // while one of 0.4 s gives an end of 1 that customEnd cuts back to 0.4.
    const double s = viewer ? viewer->startTime : inputs.start.value_or(0);
    double e = 0;
    if (inputs.end)
        e = *inputs.end;
    else if (viewer)
        e = s + viewer->duration;
    else
        e = s + std::clamp(recording.durationSeconds, 1.0, 30.0);
    const double length = std::max(e - s, 0.0);

    std::vector<std::int64_t> channels;
    // A viewer without traces falls through to the next source. A given list is used even when
    // empty; the recording's own selection applies only when no list was given.
    if (viewer && !viewer->traces.empty()) {
        for (const auto& trace : viewer->traces) channels.push_back(trace.channelIndex);
    } else if (inputs.channelIndexes) {
        channels = *inputs.channelIndexes;
    } else {
        channels = recording.selectedSignalChannelIndexes();
    }
    const auto analysable = analyzableChannelIndexes(channels, recording);
    start.channelIndexes = {analysable.begin(), analysable.end()};

    start.scopeKind = viewer ? ResearchScopeKind::currentViewerWindow : ResearchScopeKind::customSegment;
    start.customStart = s;
    // A window may reach past the recording: start 12 s and duration 10 s in a 20 s recording end
    // at 20, not 22.
    start.customEnd = std::min(s + length, recording.durationSeconds);
    if (inputs.frozenPreprocessingRun)
        start.dataSourceID = inputs.frozenPreprocessingRun->id.text();
    else if (inputs.preferredPreprocessingRunID)
        start.dataSourceID = inputs.preferredPreprocessingRunID->text();
    return start;
}

// Returns a copy of the first record with the stored id, so the page holds no reference into the
// library.
std::optional<Recording> preprocessPageRecording(const std::vector<Recording>& library,
                                                 const PreprocessPageInputs& inputs) {
    const auto found = std::find_if(library.begin(), library.end(),
                                    [&](const Recording& r) { return r.id == inputs.recordingID; });
    if (found == library.end()) return std::nullopt;
    return *found;
}

}  // namespace nevo::workspace
