/*
 * Writes the readable side of a handoff: the README, the warnings file and the texts that go into
 * them. The warnings and the preprocessing section are prepared first and passed into the README
 * builder as finished texts, so the same warnings list can serve both files. The builder places
 * these parts between fixed passages, and its order of appending is what makes the headings fit.
 * The text builders only return strings; two thin functions at the end write them to disk.
 */
#include "export/handoff/HandoffReadme.h"

#include <algorithm>
#include <set>

#include "export/engine/ExportTextTables.h"
#include "export/handoff/HandoffHistoryTexts.h"
#include "analysis/AnalysisDataSources.h"
#include "model/quality/ChannelReviews.h"

namespace nevo::ResearchExportEngine {

namespace {

// The separator goes before each text but the first, so no text gives an empty string and one text
// gives just itself.
std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) out += separator;
        out += texts[i];
    }
    return out;
}

// Stops in the middle of a list item: the recording label must be the very next thing appended.
constexpr std::string_view kReadmeIntroduction =
    "# EEG Nevoscan Research Handoff\n\nEEG Nevoscan is a local-first research EEG workflow: open and "
    "anonymise EDF / "
    "EDF+ and BDF / BDF+ on this computer (continuous or with gaps, EDF+D / BDF+D) or convert a CSV of "
    "EEG "
    "samples to EDF+, inspect and prepare signal windows, run local research analysis, and export a "
    "reproducible "
    "handoff bundle for MNE, EEGLAB, Python, collaborators, and lab records. Every window lies inside one "
    "continuous "
    "segment of the recording; times are seconds from the first sample, with gaps kept as time.\n\n## "
    "Context\n\n"
    "- Recording label: ";

// Begins with the line breaks that close the file list and ends directly below the Warnings
// heading, so it has to stand between those two parts.
constexpr std::string_view kReadmeFixedSections =
    "\n\n## Loader Scripts\n\nscripts/load_mne.py and scripts/load_eeglab.m are static/generated downstream "
    "loader "
    "scripts for opening exported CSV and metadata in external research tools. The app does not execute "
    "these "
    "scripts, does not download executable code, and does not upload recordings or research exports to "
    "developer "
    "servers.\n\n## Optional EDF Copy\n\nThe core Research Handoff uses signals/selected-window-long.csv, "
    "metadata, "
    "provenance, checksums, and loader scripts. De-identified EDF Copy is optional and is not required for "
    "downstream "
    "MNE / EEGLAB / Python loading. If included, it replaces patient/recording header fields with EDF+ "
    "anonymous "
    "values, clears the start date and time, and replaces channel labels and annotation text that look "
    "identifying; "
    "review the annotation list and your own names and notes before sharing.\n\n## Validation\n\nSchema 2.0 "
    "uses "
    "stable channel IDs; labels are display metadata and may repeat. metadata/signal-contract.json records "
    "original "
    "units, voltage scaling, exact sample origin, requested and actual half-open bounds. MNE uses SI volts; "
    "EEGLAB "
    "uses common microvolts. Unknown units, inconsistent geometry, nonfinite values and damaged files are "
    "rejected "
    "before constructing an object. events.tsv includes annotations and local notes intersecting the actual "
    "sample "
    "interval; durations are clipped, tail-boundary point events excluded, and original recording-relative "
    "times "
    "retained.\n\nUse metadata/manifest.json as the canonical machine-readable source for channel order, "
    "sample "
    "rate, units, selected window, data source, montage/reference, filter/downsample, preprocessing context, "
    "warnings, and file inventory. Use metadata/checksums.json to verify SHA-256 checksums. The checksum "
    "file "
    "intentionally excludes its own hash to avoid a circular checksum.\n\n## Warnings\n\n";

}  // namespace

// Collects every warning that applies and removes repeats at the end. Order matters, because a
// repeated text stays where it first appeared: the caller's own warnings lead, followed by the
// disclaimer, the spectrum, preprocessing and then the remarks on what the handoff leaves out.
std::vector<std::string> handoffWarnings(const PowerSpectrumAnalysis* spectrum,
                                         const AnalysisProvenance& provenance, const PreprocessingRun* run,
                                         bool analysisGiven, const ResearchHandoffBundleOptions& options) {
    std::vector<std::string> list = options.additionalWarnings;
    list.emplace_back(kResearchHandoffDisclaimer);
    if (spectrum) list.insert(list.end(), spectrum->warnings.begin(), spectrum->warnings.end());
    // With a run its own warnings are used; the lines in the provenance matter only without one,
    // and a missing list counts as empty.
    const std::vector<std::string> preprocessing =
        preprocessingWarnings(run, provenance.preprocessingWarnings.value_or(std::vector<std::string>{}));
    list.insert(list.end(), preprocessing.begin(), preprocessing.end());
    // The run's audit note is also an input to the warnings gathered above; should the same text
    // come back from there, the final removal of repeats leaves one.
    if (run)
        if (const std::optional<std::string> note = run->legacyAuditNote()) list.push_back(*note);
    if (!spectrum) list.emplace_back("PSD result files were not included in this Research Handoff.");
    // A provenance without a data source counts as not processed, so without a run it is described
    // as a raw handoff.
    const bool processedSource =
        provenance.dataSource && provenance.dataSource->kind == AnalysisDataSourceKind::processed;
    if (!run && !processedSource) {
        list.emplace_back("Raw source handoff.");
        list.emplace_back("No preprocessing run included.");
    }
    if (!analysisGiven)
        list.emplace_back(
            "No saved analysis run included unless selected or computed. Downstream users must validate "
            "analysis "
            "choices.");
    // The counterpart of the raw case above: the source says processed but no run came with it, so
    // the reader is told that the details are lacking. With a run, neither of the two messages
    // appears.
    if (!run && processedSource)
        list.emplace_back(
            "This Handoff records a Saved Preprocessing Run, but the complete run details were not "
            "attached.");
    if (!options.includeAnonymisedEDFCopy)
        list.emplace_back(
            "The core Research Handoff uses signals/selected-window-long.csv, metadata, Data & Processing "
            "History, "
            "file integrity checks, and loader files. De-identified EDF Copy is optional and is not required "
            "for MNE "
            "/ EEGLAB / Python loading.");
    return uniqueLines(list);
}

// Gives the whole section including its heading, or an empty text when there is nothing to report;
// the README then leaves the section out. Statuses and traces are used only without a run. With
// one, the bad channels come from the run's own marks.
std::string readmePreprocessingSection(const AnalysisDataSourceSnapshot& source, const PreprocessingRun* run,
                                       const std::vector<SignalTrace>& traces,
                                       const std::map<std::int64_t, ChannelStatus>& statuses) {
    std::vector<std::string> lines;
    if (!run) {
        std::vector<std::string> bad;
        for (const SignalTrace& t : traces) {
            // A derived trace also has a channel index, and looking it up could report the status
            // of a recorded channel under the derived trace's label.
            if (t.derivedChannelID) continue;
            const auto s = statuses.find(t.channelIndex);
            // Channels without an entry are good, and suggested but undecided ones have an entry
            // with status "good", so only marked channels are named.
            if (s != statuses.end() && s->second.status == "bad") bad.push_back(t.label);
        }
        if (!bad.empty())
            lines.push_back(
                "- Channels marked bad in EEG Nevoscan: " + joined(bad, ", ") +
                ". They are in the data, marked bad in the status column of metadata/channels.tsv with "
                "why: load_mne.py puts them in raw.info[\"bads\"], load_eeglab.m in "
                "EEG.etc.duvevozezur.bad_channels.");
    } else {
        std::set<std::int64_t> rebuiltSet;
        if (run->inputContract && run->inputContract->interpolatedChannelIndexes)
            rebuiltSet.insert(run->inputContract->interpolatedChannelIndexes->begin(),
                              run->inputContract->interpolatedChannelIndexes->end());
        std::vector<std::string> confirmed, leftOut, rebuilt;
        // The lists overlap on purpose. If A is confirmed, B is confirmed and rebuilt, and C is
        // neither, then confirmed holds A and B, leftOut holds A, and rebuilt holds B.
        for (const BadChannelMark& mark : run->badChannels) {
            const bool isRebuilt = rebuiltSet.contains(mark.channelIndex);
            if (mark.confirmedByUser) confirmed.push_back(mark.channelLabel);
            if (mark.confirmedByUser && !isRebuilt) leftOut.push_back(mark.channelLabel);
            if (isRebuilt) rebuilt.push_back(mark.channelLabel);
        }
        // Confirmed marks decide whether the line appears at all; rebuilt channels are mentioned
        // only as part of it.
        if (!confirmed.empty()) {
            std::string line = "- Bad channels of the saved run: " + joined(confirmed, ", ") + ".";
            if (!leftOut.empty()) line += " Left out of the data: " + joined(leftOut, ", ") + ".";
            if (!rebuilt.empty())
                line += " Rebuilt from the good channels around them (spherical splines): " +
                        joined(rebuilt, ", ") + "; their status in metadata/channels.tsv says so.";
            lines.push_back(line);
        }
        // Independent of the bad-channel line, so a run with removed components but no confirmed
        // marks still gets a section. The texts name keys, functions and fields that readers will
        // look up, so they have to change together with the report and the loader scripts.
        if (run->icaRemoval) {
            lines.push_back(
                "- ICA: " + run->icaRemoval->summaryText() +
                " The components were taken out of the good channels in their average reference; the "
                "data hold the result.");
            lines.emplace_back(
                "- The unmixing and mixing matrices (microvolts, average reference), each component's label "
                "and "
                "share, and the components removed are in analysis/preprocessing-report.json under "
                "run.icaRemoval.");
            lines.emplace_back(
                "- MNE-Python: load_preprocessing(root) in scripts/load_mne.py returns them as NumPy arrays. "
                "EEGLAB: "
                "scripts/load_eeglab.m puts the components kept in EEG.icaweights, EEG.icawinv and "
                "EEG.icachansind "
                "(the removed ones are already out of the data, as after pop_subcomp) and the rest in "
                "EEG.etc.duvevozezur.");
        }
    }
    // The data source line is added only here, after the test, so it cannot bring about a section
    // on its own.
    if (lines.empty()) return {};
    return "## Preprocessing\n\n- Data source: " + source.label + "\n" + joined(lines, "\n");
}

// Builds the document strictly from top to bottom: introduction, context, optional preprocessing,
// file list, fixed sections, warnings, and finally the disclaimer. Moving an append would place
// text under the wrong heading.
std::string handoffReadmeText(const Recording& recording, const ExportWindowContext& window,
                              const AnalysisDataSourceSnapshot& source,
                              const std::vector<std::string>& warnings,
                              const std::vector<ResearchHandoffFile>& files,
                              const std::string& preprocessingSection) {
    std::vector<std::string> labels;
    for (const SignalTrace& t : window.traces) labels.push_back(t.label);
    std::string text(kReadmeIntroduction);
    text += recordingAnalysisLabel(recording);
    text += "\n- Anonymised recording ID: " + recording.anonymizedRecordingId;
    // The end is start plus duration, not a stored value: a window from 12.5 s lasting 4 s ends at
    // 16.5 s.
    text += "\n- Window: " + fixedNumber(window.startTime, 6) + " s to " +
            fixedNumber(window.startTime + window.duration, 6) +
            " s\n- Duration: " + fixedNumber(window.duration, 6) + " s\n- Data source: " + source.label +
            "\n- Channels: " + joined(labels, ", ") + "\n";
    // The section arrives without surrounding line breaks; the one added in front makes the blank
    // line before its heading.
    if (!preprocessingSection.empty()) text += "\n" + preprocessingSection + "\n";
    // Five fixed paths are put in first, so the list names them even if the given files do not.
    // The set drops a path named twice and sorts by bytes, which puts "README.md" ahead of
    // lower-case names such as "analysis/...".
    std::set<std::string> paths = {std::string(kResearchHandoffManifestPath),
                                   std::string(kResearchHandoffChecksumsPath), "README.md", "disclaimer.txt",
                                   "warnings.txt"};
    for (const ResearchHandoffFile& f : files) paths.insert(f.path);
    text += "\n## Files\n\n";
    bool firstPath = true;
    for (const std::string& p : paths) {
        if (!firstPath) text += "\n";
        text += "- " + p;
        firstPath = false;
    }
    text += kReadmeFixedSections;
    // The heading has already been written by the fixed sections, so an empty list needs a
    // sentence to keep it from standing alone.
    if (warnings.empty()) {
        text += "No additional warnings were recorded.";
    } else {
        for (std::size_t i = 0; i < warnings.size(); ++i) text += (i ? "\n- " : "- ") + warnings[i];
    }
    text += "\n\n## Safety Boundary\n\n";
    // Added regardless of the warnings list, so the README closes with the disclaimer even when a
    // caller passes no warnings.
    text += kResearchHandoffDisclaimer;
    return text;
}

std::string handoffWarningsText(const std::vector<std::string>& warnings) {
    // The title ends its own line and each item starts with another break, which leaves a blank
    // line before the first item but would leave one between items if they ended with a break too.
    std::string text = "Research Handoff warnings\n";
    for (const std::string& w : warnings) text += "\n- " + w;
    return text;
}

void writeHandoffReadme(const Recording& recording, const ExportWindowContext& window,
                        const AnalysisDataSourceSnapshot& source, const std::vector<std::string>& warnings,
                        const std::vector<ResearchHandoffFile>& files,
                        const std::string& preprocessingSection, const std::filesystem::path& target) {
    writeTextFile(target,
                  handoffReadmeText(recording, window, source, warnings, files, preprocessingSection));
}

void writeHandoffWarningsFile(const std::vector<std::string>& warnings, const std::filesystem::path& target) {
    writeTextFile(target, handoffWarningsText(warnings));
}

// Units are compared as exact texts: two traces in "uV" give "uV", while "uV" and "mV" give
// "mixed", and so would two spellings of the same unit. "unknown" stands only for an empty trace
// list.
std::string handoffSignalUnit(const std::vector<SignalTrace>& traces) {
    std::set<std::string> units;
    for (const SignalTrace& t : traces) units.insert(t.unit);
    if (units.empty()) return "unknown";
    return units.size() == 1 ? *units.begin() : "mixed";
}

}  // namespace nevo::ResearchExportEngine
