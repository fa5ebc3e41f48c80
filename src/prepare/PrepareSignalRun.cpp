// The page's saved run: building it from the page state, saving it, its report exports and
// leading it on to analysis and Research Handoff.

#include <algorithm>
#include <array>
#include <charconv>

#include "spectral/AnalysisSummaryTexts.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "model/common/ModelTexts.h"
#include "preprocessing/PreviewChain.h"
#include "signal/InputContract.h"
#include "prepare/PrepareSignalPage.h"
#include "prepare/PreprocessingRunTexts.h"

namespace nevo::prepare {

namespace {

// Goes into the manual step as "interpolation" whenever the interpolation switch is on, even if no
// loaded trace could be rebuilt, so it names the method and not an outcome.
constexpr std::string_view kInterpolationMethod =
    "Spherical spline (Perrin et al. 1989), m = 4, 50 Legendre terms, from the good channels";
constexpr std::string_view kCriteria =
    "BAD_CHANNELS_ICA_VALIDATION.md section 1 (PREP; clean_rawdata; Tenke and Kayser 2001)";
// This text, the q of 30 and the notchVersion that lineNoiseNotchStep writes describe one and the
// same filter, so they have to change together.
constexpr std::string_view kNotchFilter =
    "Second-order IIR notch (scipy.signal.iirnotch), run forward and backward (scipy.signal.filtfilt, odd "
    "padding of the filter's ringing length)";
constexpr std::string_view kRereferenceWarning =
    "Re-reference affects PSD, band power, connectivity, and topography.";
constexpr std::string_view kDisclaimer =
    "EEG Nevoscan is for research, education, and signal inspection only. It is not a clinical diagnostic "
    "tool.";

// Puts the separator between items only: "Fz" and "Cz" with ", " give "Fz, Cz". An empty list
// gives an empty text, so callers can store the result without a check of their own.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += separator;
        out += items[i];
    }
    return out;
}

// "0.5", "1.0": the shortest text that reads back, with ".0" after a whole number.
std::string decimalText(double value) {
    // A dot, an exponent or the "n" of "inf" and "nan" shows that the text must stay as it is. 1
    // becomes "1.0", while 0.5 stays "0.5".
    std::string out = numbers::shortest(value);
    if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
    return out;
}

// printf's "%g": six significant digits, the shorter of the fixed and exponent forms.
std::string generalText(double value) {
    // Six significant digits need far fewer than 64 characters, so the error code is not looked
    // at. to_chars writes no terminating zero, which is why the string is cut at r.ptr. 256 gives
    // "256" and 1000000 gives "1e+06".
    std::array<char, 64> buffer{};
    const auto r =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    return std::string(buffer.data(), r.ptr);
}

std::string trimmedName(const std::string& name) {
    return std::string(text::trimmedWhitespace(name));
}

}  // namespace

// The channels a run reads: the traces' own plus those the ICA was fitted on, since unmixing takes
// the signal of each fitted channel, loaded as a trace or not. The set sorts them and drops
// duplicates: traces 3, 1 with a decomposition over 1, 2 give 1, 2, 3.
std::vector<std::int64_t> inputChannelIndexes(const std::vector<std::int64_t>& traceIndexes,
                                              const std::optional<PreprocessingICARemoval>& icaRemoval) {
    std::set<std::int64_t> all(traceIndexes.begin(), traceIndexes.end());
    if (icaRemoval)
        all.insert(icaRemoval->decomposition.channelIndexes.begin(),
                   icaRemoval->decomposition.channelIndexes.end());
    return {all.begin(), all.end()};
}

// Keeps the order of the suggestions. The decisions must already be filled in, as
// PrepareSignalPage::suggestedBadChannels does; the list is not compared with the page's sets
// here.
std::vector<std::string> suggestionLabels(const std::vector<SuggestedBadChannel>& suggestions,
                                          SuggestedBadChannelDecision decision) {
    std::vector<std::string> out;
    for (const auto& s : suggestions)
        if (s.userDecision == decision) out.push_back(s.channelLabel);
    return out;
}

// Records the check together with what the user made of it. The suggestions have to come from the
// same scan and sensitivity as the other two arguments, because the three are written side by side
// and not compared.
PreprocessingStepRecord suggestedBadChannelsStep(const BadChannelScanSummary& scan,
                                                 BadChannelSensitivity sensitivity,
                                                 const std::vector<SuggestedBadChannel>& suggestions) {
    PreprocessingStepRecord step;
    step.id = Uuid::random();
    step.kind = PreprocessingStepKind::suggestedBadChannels;
    std::vector<std::string> groups;
    // The order of this table is the order of the groups in the summary. A decision without
    // channels adds no group, so Fp1 confirmed and T7, T8 ignored read "Fp1 marked bad; T7, T8
    // kept".
    const std::pair<SuggestedBadChannelDecision, std::string_view> order[] = {
        {SuggestedBadChannelDecision::confirmed, " marked bad"},
        {SuggestedBadChannelDecision::ignored, " kept"},
        {SuggestedBadChannelDecision::pending, " not decided"}};
    for (const auto& [decision, words] : order)
        if (const auto labels = suggestionLabels(suggestions, decision); !labels.empty())
            groups.push_back(joined(labels, ", ") + std::string(words));
    // Without groups the text closes with "no channel to review", so a check that suggested
    // nothing still leaves a readable step.
    step.summary = "Bad-channel check, " + std::string(sensitivityTitle(sensitivity)) +
                   ", whole recording (" + windowsText(scan) +
                   (groups.empty() ? "): no channel to review" : "): " + joined(groups, "; "));
    step.parameters = {
        {"detectorVersion", numbers::integer(scan.version)},
        {"sensitivity", std::string(toRaw(sensitivity))},
        {"range",
         numbers::fixed(scan.rangeDuration, 3) + " s from " + numbers::fixed(scan.rangeStart, 3) + " s"},
        {"windows", windowsText(scan)},
        {"sampleRate", generalText(scan.sampleRate) + " Hz"},
        {"channelsChecked", numbers::integer(static_cast<std::int64_t>(scan.channels.size()))},
        {"notChecked", joined(scan.notChecked, "; ")},
        {"criteria", std::string(kCriteria)},
    };
    // Lists each suggested channel whatever was decided about it. The channels that count as bad
    // are the run's badChannels, not these.
    for (const auto& s : suggestions) step.affectedChannels.push_back(s.channelLabel);
    return step;
}

// The caller passes the labels of the loaded traces, so the step names the channels the run shows
// and not the whole recording.
PreprocessingStepRecord lineNoiseNotchStep(double notchHz, const std::vector<std::string>& channels) {
    PreprocessingStepRecord step;
    step.id = Uuid::random();
    step.kind = PreprocessingStepKind::lineNoiseNotch;
    step.summary = notchSummary(notchHz);
    step.parameters = {{"notchHz", hertzText(notchHz)},
                       {"q", numbers::fixed(30, 0)},
                       {"filter", std::string(kNotchFilter)},
                       {"notchVersion", "iirnotch-filtfilt/1"}};
    step.affectedChannels = channels;
    return step;
}

// Copies the facts of the fit out of the decomposition, so the step can be read without it. The
// removed components are kept twice: by name in the parameters for reading, and by index in
// affectedComponents.
PreprocessingStepRecord icaStepRecord(const PreprocessingICARemoval& removal) {
    const ICADecomposition& d = removal.decomposition;
    PreprocessingStepRecord step;
    step.id = Uuid::random();
    step.kind = PreprocessingStepKind::ica;
    step.summary = "ICA: " + removal.summaryText();
    std::vector<std::string> removed;
    for (const auto i : removal.removed) removed.push_back(icaComponentName(i));
    step.parameters = {
        {"icaVersion", "1"},
        {"method", d.method},
        {"components", numbers::integer(static_cast<std::int64_t>(d.unmixing.size()))},
        {"rank", numbers::integer(d.rank)},
        {"fitSamples", numbers::integer(d.fitSamples)},
        {"decimation", numbers::integer(d.decimation)},
        {"fitSeconds", numbers::fixed(d.fitSeconds, 1)},
        {"passes", numbers::integer(d.passes)},
        {"converged", d.converged ? "yes" : "no"},
        {"seed", std::to_string(d.seed)},
        {"removed", joined(removed, ", ")},
    };
    // The channels the fit was made on, which need not be the same as the loaded traces.
    step.affectedChannels = d.channelLabels;
    for (const auto& entry : d.leftOutStretches) {
        PreprocessingWindowRecord w;
        w.id = Uuid::random();
        // The first value of an entry is its start and the last its end, so 12 and 15 give a
        // window at 12 lasting 3. An empty entry becomes a window of zeros, because front() and
        // back() may not be called on it.
        w.startTime = entry.empty() ? 0 : entry.front();
        w.duration = entry.empty() ? 0 : entry.back() - entry.front();
        w.label = "Left out of the ICA fit";
        step.affectedWindows.push_back(w);
    }
    step.affectedComponents = removal.removed;
    return step;
}

// ---- the run ----------------------------------------------------------------------------------

PreprocessingRun PrepareSignalPage::makePreprocessingRun() const {
    // Builds a run from the page state without saving it or changing the page. saveRun stores the
    // result and exportPreprocessingReport writes it to a report. Each call draws new ids, so two
    // calls on an unchanged page still give two different runs. First come the lists that several
    // parts share, then the steps, and last the run's fields, which are filled from both.
    const auto& s = state_;
    // Read once, so the marks, the creation time, the update time and a default name all carry the
    // same moment.
    const Timestamp at = now();
    // The run describes the window its traces came from, not the one the controls ask for now.
    const auto [windowStart, windowDuration] =
        s.loadedWindow.value_or(std::make_pair(s.windowStart, s.windowDuration));
    // Looks up labels in the whole recording, not just the loaded traces, so a bad channel outside
    // the loaded ones keeps its name.
    std::map<std::int64_t, std::string> labels;
    for (const auto& c : s.recording.channels) labels.emplace(c.index, c.label);

    std::vector<BadChannelMark> marks;
    for (const auto index : s.confirmedBadChannelIndexes) {
        const auto label = labels.find(index);
        // A confirmed index the recording has no channel for is dropped, so the run can hold fewer
        // marks than the page's set.
        if (label == labels.end()) continue;
        BadChannelMark m;
        m.id = Uuid::random();
        m.channelIndex = index;
        m.channelLabel = label->second;
        if (const auto note = s.badChannelNotes.find(index); note != s.badChannelNotes.end())
            m.note = note->second;
        m.markedAt = at;
        m.confirmedByUser = true;
        marks.push_back(m);
    }
    // Both lists follow the order of the marks, so entry i of one belongs to entry i of the other.
    // The reference settings, the steps, the provenance and the input contract reuse them.
    std::vector<std::string> markLabels;
    std::vector<std::int64_t> markIndexes;
    for (const auto& m : marks) {
        markLabels.push_back(m.channelLabel);
        markIndexes.push_back(m.channelIndex);
    }

    const auto suggestions = s.badChannelScan ? suggestedBadChannels() : std::vector<SuggestedBadChannel>{};
    // With interpolation off the plan stays empty, which leaves rebuiltLabels empty too. The
    // provenance further down can therefore test that list alone.
    const ChannelRebuildPlan plan = s.interpolatesBadChannels ? channelRebuildPlan() : ChannelRebuildPlan{};
    std::vector<std::string> rebuiltLabels, traceLabels;
    std::vector<std::int64_t> traceIndexes;
    // Only loaded traces can count as rebuilt: if the plan names channels 4 and 9 and just 4 is
    // loaded, rebuiltLabels holds the label of 4.
    for (const auto& t : s.rawTraces) {
        traceLabels.push_back(t.label);
        traceIndexes.push_back(t.channelIndex);
        if (std::find(plan.rebuildable.begin(), plan.rebuildable.end(), t.channelIndex) !=
            plan.rebuildable.end())
            rebuiltLabels.push_back(t.label);
    }
    const DriftDetrendSettings drift = detrendSettings();
    const auto removal = icaRemoval();

    PreprocessingReferenceSettings reference;
    reference.method = s.referenceMethod;
    // All chosen reference channels go in by index, but the labels below come from the loaded
    // traces only. The label list can therefore be shorter than the index list.
    reference.referenceChannelIndexes.assign(s.referenceChannelIndexes.begin(),
                                             s.referenceChannelIndexes.end());
    for (const auto& t : s.rawTraces)
        if (s.referenceChannelIndexes.contains(t.channelIndex))
            reference.referenceChannelLabels.push_back(t.label);
    reference.excludedChannelLabels = markLabels;
    reference.excludedChannelIndexes = markIndexes;
    reference.inputState = "Raw or previous preview";
    reference.outputState = std::string(referenceMethodTitle(s.referenceMethod));

    // The steps are added in a fixed order: manual review, bad-channel check, detrend or
    // high-pass, notch, re-reference, ICA. The warnings are gathered in the same order.
    std::vector<PreprocessingStepRecord> steps;
    {
        // Added even when nothing is marked, so that a run tells a review without findings by its
        // summary and a confirmedCount of 0.
        PreprocessingStepRecord manual;
        manual.id = Uuid::random();
        manual.kind = PreprocessingStepKind::manualBadChannels;
        manual.summary = marks.empty() ? "Manual channel review: no channels marked"
                                       : "Manual channel review: " + joined(markLabels, ", ");
        if (s.interpolatesBadChannels && !rebuiltLabels.empty())
            manual.summary += " (interpolated: " + joined(rebuiltLabels, ", ") + ")";
        manual.parameters["confirmedCount"] = numbers::integer(static_cast<std::int64_t>(marks.size()));
        if (s.interpolatesBadChannels) {
            manual.parameters["interpolation"] = std::string(kInterpolationMethod);
            manual.parameters["interpolatedChannels"] = joined(rebuiltLabels, "; ");
            // The refusal comes before the notes. The parameter is missing altogether when the
            // plan has neither, so its presence says that something was held back.
            if (plan.refusal || !plan.notes.empty()) {
                std::vector<std::string> parts;
                if (plan.refusal) parts.push_back(*plan.refusal);
                parts.insert(parts.end(), plan.notes.begin(), plan.notes.end());
                manual.parameters["notInterpolated"] = joined(parts, "; ");
            }
        }
        manual.affectedChannels = markLabels;
        steps.push_back(manual);
    }
    // A check that ran but suggested nothing still gets its step. Only a page without a scan
    // result has none.
    if (s.badChannelScan)
        steps.push_back(suggestedBadChannelsStep(*s.badChannelScan, s.badChannelSensitivity, suggestions));
    if (s.detrendMethod != DetrendMethod::none || s.highPassEnabled) {
        PreprocessingStepRecord step;
        step.id = Uuid::random();
        // Detrending and high-pass share one step, and detrending decides the kind if both are on.
        // The cutoff is still recorded: no detrending with 0.5 Hz gives highPassPreview and "0.5",
        // while detrending alone gives detrend and "off".
        step.kind = s.detrendMethod != DetrendMethod::none ? PreprocessingStepKind::detrend
                                                           : PreprocessingStepKind::highPassPreview;
        step.summary = "Basic filter preview";
        step.parameters = {{"method", std::string(detrendMethodName(s.detrendMethod))},
                           {"highPassHz", s.highPassEnabled ? decimalText(s.highPassCutoff) : "off"}};
        step.affectedChannels = traceLabels;
        PreprocessingWindowRecord w;
        w.id = Uuid::random();
        // The window the traces were loaded from, so the step matches the samples even if the
        // controls have moved on since.
        w.startTime = windowStart;
        w.duration = windowDuration;
        w.label = "Preview window";
        step.affectedWindows.push_back(w);
        step.warnings.push_back(std::string(previewTexts::infraslow));
        steps.push_back(step);
    }
    if (s.notchHz) steps.push_back(lineNoiseNotchStep(*s.notchHz, traceLabels));
    if (s.referenceMethod != PreprocessingReferenceMethod::keepCurrent) {
        PreprocessingStepRecord step;
        step.id = Uuid::random();
        step.kind = PreprocessingStepKind::rereference;
        step.summary = std::string(referenceMethodTitle(s.referenceMethod));
        step.parameters = {{"referenceChannels", joined(reference.referenceChannelLabels, "; ")}};
        step.affectedChannels = traceLabels;
        step.warnings.push_back(std::string(kRereferenceWarning));
        steps.push_back(step);
    }
    if (removal) steps.push_back(icaStepRecord(*removal));

    // The steps' warnings come first and the preview's after them. Both can carry the same text,
    // so duplicates are taken out before the list goes to the run and its provenance.
    std::vector<std::string> warnings;
    for (const auto& step : steps)
        warnings.insert(warnings.end(), step.warnings.begin(), step.warnings.end());
    if (s.preview) warnings.insert(warnings.end(), s.preview->warnings.begin(), s.preview->warnings.end());
    warnings = uniquedStrings(warnings);

    PreprocessingRun run;
    run.id = Uuid::random();
    run.recordingId = s.recording.id;
    run.recordingAnonymizedId = s.recording.anonymizedRecordingId;
    // Trimming comes before the test, so a name of nothing but spaces also gets the default name.
    run.name = trimmedName(s.phoneRunName);
    if (run.name.empty()) run.name = defaultRunName(removal.has_value(), at);
    run.createdAt = at;
    run.updatedAt = at;
    run.sourceData = AnalysisDataSourceSnapshot::raw();
    run.steps = steps;
    run.badChannels = marks;
    run.suggestedBadChannels = suggestions;
    // The notch counts as well, because it travels in the drift settings: a run with only a notch
    // still needs them. With nothing in force the field stays unset.
    const bool driftInForce =
        s.detrendMethod != DetrendMethod::none || drift.highPassCutoffHz || drift.notchHz;
    if (driftInForce) run.driftSettings = drift;
    if (s.referenceMethod != PreprocessingReferenceMethod::keepCurrent) run.referenceSettings = reference;
    // Starts from the defaults, and only the high-pass changes them. Detrending and the notch are
    // told by the drift settings.
    run.filterSettings = FilterSettings{};
    if (s.highPassEnabled) {
        run.filterSettings.kind = PreviewFilterKind::highPass;
        run.filterSettings.highPassHz = s.highPassCutoff;
    }
    run.scalpLayout = s.scalpLayout;

    const auto after = afterTracesForDisplay();
    // Describes the traces shown after processing, by labels and counts; no samples are copied in
    // here.
    PreprocessingSampleCache cache;
    cache.startTime = windowStart;
    cache.duration = windowDuration;
    for (const auto& t : after) cache.channelLabels.push_back(t.label);
    std::vector<std::string> rates;
    // One entry for each raw trace, with equal rates repeated: two traces at 256 give "256.0 Hz;
    // 256.0 Hz".
    for (const auto& t : s.rawTraces) rates.push_back(numbers::fixed(t.sampleRate, 1) + " Hz");
    cache.sampleRateSummary = joined(rates, "; ");
    cache.cachedTraceCount = static_cast<std::int64_t>(after.size());
    // Taken from the first trace alone and written as the count per trace. The test keeps front()
    // off an empty list.
    cache.sampleCountPerTrace = after.empty() ? 0 : static_cast<std::int64_t>(after.front().samples.size());
    run.optionalCache = cache;
    run.warnings = warnings;

    // A reference into the run, so the lines below fill the run itself. The run's id and name must
    // be set before this point, because they are copied here.
    PreprocessingRunProvenance& p = run.provenance;
    p.recordingAnonymizedId = s.recording.anonymizedRecordingId;
    p.rawRecordingId = s.recording.id;
    p.preprocessingRunId = run.id;
    p.preprocessingRunName = run.name;
    p.badChannels = markLabels;
    p.filterSettings = filterDescription(
        s.highPassEnabled ? std::optional<double>(s.highPassCutoff) : std::nullopt, s.notchHz);
    p.detrendSettings = std::string(detrendMethodName(s.detrendMethod));
    p.referenceState = std::string(referenceMethodTitle(s.referenceMethod));
    p.appVersion = "1.0";
    p.dspImplementationVersion = std::string(kPreprocessingDSPImplementationVersion);
    p.warnings = warnings;
    p.nonClinicalDisclaimer = std::string(kDisclaimer);
    // Filled whenever a scan exists, even with an empty list, so a check without suggestions can
    // be told from no check at all.
    if (s.badChannelScan) {
        std::vector<std::string> lines;
        for (const auto& suggestion : suggestions) lines.push_back(suggestionReviewText(suggestion));
        p.badChannelSuggestions = lines;
    }
    if (!rebuiltLabels.empty()) p.interpolatedChannels = rebuiltLabels;
    if (removal) p.icaRemoval = removal->summaryText();

    // Needs run.referenceSettings as decided above, so it has to stay after that assignment. The
    // input indexes include the ICA's channels, and the plan's rebuildable channels go in whole,
    // not only those that are loaded.
    run.inputContract = fixedReferenceInputContract(inputChannelIndexes(traceIndexes, removal), markIndexes,
                                                    run.referenceSettings, s.recording, plan.rebuildable);
    run.icaRemoval = removal;
    return run;
}

// ---- saving and hand-over ---------------------------------------------------------------------

std::optional<PreprocessingRun> PrepareSignalPage::savedRun() const {
    // Only the id is kept on the page and the run is looked up each time. If the model no longer
    // has it, the answer is the same as if nothing had been saved.
    if (!state_.lastSavedRunID) return std::nullopt;
    if (const PreprocessingRun* run = context_.model->preprocessingRun(*state_.lastSavedRunID)) return *run;
    return std::nullopt;
}

std::size_t PrepareSignalPage::preprocessingRunCount() const {
    return context_.model->preprocessingRunCount(state_.recording.id);
}

std::optional<PreprocessingRun> PrepareSignalPage::saveRun() {
    // Comes first, so a refused cutoff neither builds a run nor reaches the model. Callers take an
    // empty result as "stop here".
    if (refusesHighPassCutoff()) return std::nullopt;
    // Without a loaded window there is nothing a run could be made of.
    if (state_.rawTraces.empty()) {
        state_.status = std::string(texts::runNotSaved);
        changed();
        return std::nullopt;
    }
    const auto run = makePreprocessingRun();
    // A decomposition with chosen removals that no longer fits the page is left out of the run;
    // the page says so instead of reporting a plain save.
    const bool icaLeftOut = state_.icaDecomposition && !state_.icaRemoved.empty() && !run.icaRemoval;
    if (!context_.model->savePreprocessingRun(run)) {
        state_.status = std::string(texts::runNotSaved);
        changed();
        return std::nullopt;
    }
    // The ICA warning has to stay the last part of this text, because icaNote recognises it by the
    // ending.
    state_.status = "Saved preprocessing run " + run.name + "." +
                    (icaLeftOut ? std::string(texts::icaOutOfDateNotSaved) : std::string());
    // Set only once the model has taken the run, so a failed save leaves the previously saved run
    // as the current one.
    state_.lastSavedRunID = run.id;
    changed();
    return run;
}

namespace {
// Lets a caller of saveRun carry the ICA warning over into its own status text. It must be read
// before that text replaces the one saveRun left, and it gives an empty string when there was no
// warning.
std::string icaNote(const std::optional<PrepareSignalStatus>& status) {
    // The warning of an out-of-date ICA result stays with the texts of the save-and-go actions.
    if (status && status->text.ends_with(texts::icaOutOfDateNotSaved))
        return std::string(texts::icaOutOfDateNotSaved);
    return {};
}
}  // namespace

// Takes the id as given and does not look the run up. The builder is opened through the state
// flag, which the page acts on after changed().
void PrepareSignalPage::addRunToHandoff(const Uuid& runID) {
    state_.handoffPreprocessingRunID = runID;
    state_.status = std::string(texts::handoffPreselects);
    state_.showHandoffBuilder = true;
    changed();
}

// The cases have no default, so a compiler can warn when a new format lacks a title. The last
// return serves only values outside the enumeration.
std::string_view preprocessingReportFormatTitle(PreprocessingReportFormat format) {
    switch (format) {
        case PreprocessingReportFormat::csv:
            return "Export CSV report";
        case PreprocessingReportFormat::json:
            return "Export JSON report";
        case PreprocessingReportFormat::png:
            return "Export PNG report";
        case PreprocessingReportFormat::bundle:
            return "Export Complete Preprocessing Report";
    }
    return {};
}

void PrepareSignalPage::exportPreprocessingReport(PreprocessingReportFormat format) {
    namespace engine = ResearchExportEngine;
    // Reports describe the page as it stands now, not the last saved run, and the run built here
    // is not stored in the model. If building or exporting throws, the description becomes the
    // status and the earlier artifact stays, since it is assigned only after an export returns.
    try {
        const PreprocessingRun run = makePreprocessingRun();
        const Recording& recording = state_.recording;
        switch (format) {
            case PreprocessingReportFormat::csv:
                state_.exportArtifact = engine::exportPreprocessingReportCSV(recording, run);
                break;
            case PreprocessingReportFormat::json:
                state_.exportArtifact = engine::exportPreprocessingReportJSON(recording, run);
                break;
            case PreprocessingReportFormat::png:
                state_.exportArtifact = engine::exportPreprocessingReportPNG(recording, run);
                break;
            case PreprocessingReportFormat::bundle:
                state_.exportArtifact = engine::exportPreprocessingReportBundle(recording, run);
                break;
        }
        state_.status = std::string(texts::generatedReport);
    } catch (const std::exception& e) {
        state_.status = e.what();
    }
    changed();
}

void PrepareSignalPage::saveAndUseInAnalysis() {
    const auto run = saveRun();
    if (!run) return;
    // Taken before the status is overwritten below, or the ICA warning would be lost.
    const std::string note = icaNote(state_.status);
    // With workspace panels the saved run is set as the data source directly. Otherwise its id is
    // not handed over, and the text asks the user to choose the run.
    if (context_.usesWorkspacePanels) {
        state_.analysisPreprocessingRunID = run->id;
        state_.status =
            "Saved preprocessing run " + run->name + ". Start Analysis uses it as the data source." + note;
    } else {
        state_.status = "Saved preprocessing run. Choose it under Data Source in Analysis." + note;
    }
    state_.showAnalysisAfterSave = true;
    changed();
}

void PrepareSignalPage::saveForResearchHandoff() {
    const auto run = saveRun();
    if (!run) return;
    const std::string note = icaNote(state_.status);
    // Set on both paths, so the choice is in the state whether the hand-off opens as a page of its
    // own or as the builder here.
    state_.handoffPreprocessingRunID = run->id;
    state_.status = "Saved preprocessing run. Research Handoff will preselect this exact saved run." + note;
    // Both are needed: the panels and a callback to open a page with. If either is missing, the
    // builder on this page is shown instead.
    if (context_.usesWorkspacePanels && context_.openPage) {
        auto request =
            workspace::WorkspacePageRequest::researchHandoff(state_.recording, std::nullopt, run->id);
        request.anchorRecordingID.reset();
        context_.openPage(request);
    } else {
        state_.showHandoffBuilder = true;
    }
    changed();
}

// Does nothing without a callback or a saved run. The run is fetched from the model at this
// moment, so the tab gets it as it is stored now.
void PrepareSignalPage::openSavedRunInTab() {
    if (!context_.openCleaned) return;
    if (const auto run = savedRun()) context_.openCleaned(state_.recording.id, *run);
}

void PrepareSignalPage::exportSavedRun() {
    if (const auto run = savedRun()) exportCleanedRun(*run);
}

// Only notes the run to export in the state. Passing no run clears an earlier choice.
void PrepareSignalPage::exportCleanedRun(std::optional<PreprocessingRun> run) {
    state_.cleanedExportRun = std::move(run);
    changed();
}

// Leads to analysis without saving again, so changes made on the page since the last save are not
// part of what is analysed. The status text is left as it was.
void PrepareSignalPage::useSavedRunInAnalysis() {
    const auto run = savedRun();
    if (!run) return;
    state_.analysisPreprocessingRunID = run->id;
    state_.showAnalysisAfterSave = true;
    changed();
}

// Gives the chosen run's id as text, or "raw" when no run has been chosen.
std::string PrepareSignalPage::analysisLauncherDataSourceID() const {
    return state_.analysisPreprocessingRunID ? state_.analysisPreprocessingRunID->text() : "raw";
}

// An empty list can mean a run without an input contract as well as a contract without output
// channels.
std::vector<std::int64_t> PrepareSignalPage::segmentExportChannels(const PreprocessingRun& run) {
    return run.inputContract ? run.inputContract->outputChannelIndexes : std::vector<std::int64_t>{};
}

void PrepareSignalPage::openAnalysisRoute(ResearchAnalysisKind module) {
    state_.phoneStartRun.reset();
    // The new id makes each request distinct, so asking for the same module twice gives two
    // different requests.
    state_.phoneAnalysisRoute = AnalysisRouteRequest{Uuid::random(), module};
    changed();
}

}  // namespace nevo::prepare
