/*
 * Builds a Research Handoff folder for one signal window and returns it as an export artifact.
 * generateResearchHandoff refuses unusable input first, then lets several threads write files
 * under one root, each handing back an entry with digest and size. After joining them it reports
 * the earliest failure or merges the entries into one inventory, from which the README, the
 * manifest and finally the checksum index are made in that order. The threads share the function's
 * locals by reference without locks: each result has one writer and is read elsewhere only after
 * the join that ends it.
 */
#include "export/handoff/ResearchHandoff.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>

#include "analysis/AnalysisDataSources.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "analysis/PowerSpectrumRunner.h"
#include "base/Files.h"
#include "base/json/JsonFields.h"
#include "export/EDFDeidentifier.h"
#include "export/handoff/ExportProvenance.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/LongSignalCsv.h"
#include "export/engine/PowerSpectrumExports.h"
#include "export/engine/WaveformExport.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ResearchHandoffErrors.h"
#include "export/handoff/HandoffHistoryTexts.h"
#include "export/handoff/HandoffIntegrity.h"
#include "export/handoff/HandoffReadme.h"
#include "export/handoff/HandoffScripts.h"
#include "export/handoff/HandoffSidecars.h"
#include "export/engine/HandoffSignalContract.h"
#include "model/edf/IdentifyingText.h"
#include "model/preprocessing/PreprocessingRunSource.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

namespace {

// The folder of a handoff until it is complete: removed with everything in it unless kept.
class FolderUnlessKept {
public:
    // Takes the path alone and creates nothing; it is made before the subfolders so that a failure
    // while creating those is cleaned up as well.
    explicit FolderUnlessKept(fs::path folder) : folder_(std::move(folder)) {}
    // Runs during unwinding too, where a second exception would end the program, so a failed
    // removal is reported into an ignored error code and what could not be deleted stays behind.
    ~FolderUnlessKept() {
        if (kept_) return;
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // With two guards on one folder, the first to be destroyed would delete what the other had
    // kept.
    FolderUnlessKept(const FolderUnlessKept&) = delete;
    FolderUnlessKept& operator=(const FolderUnlessKept&) = delete;
    // Called once, after the last cancellation check; every exit before that removes the folder.
    void keep() { kept_ = true; }

private:
    fs::path folder_;
    bool kept_ = false;
};

// The fixed part of an inventory entry, which entryOf joins with the digest and size of the real
// file. The views point at string literals, so they stay valid for the whole run; a role built
// from a temporary string would not. The required flag is only copied into the entry: whether a
// file is written is decided in generateResearchHandoff.
struct FileRole {
    std::string_view role;
    std::string_view mediaType;
    bool required;
    std::string_view description;
};

constexpr FileRole kSignalContract{
    "signal-contract", "application/json", true,
    "Versioned stable channel identities, units, original units, requested/actual "
    "sample bounds and event coordinates."};
constexpr FileRole kSignal{
    "selected-window-signal", "text/csv", true,
    "Long-form selected research window signal data: channel,time_seconds,value,unit."};
constexpr FileRole kChannels{
    "channel-sidecar", "text/tab-separated-values", true,
    "Selected channel order, original channel indexes, sample rates, units, and each "
    "channel's status (BIDS: good or bad, with why)."};
constexpr FileRole kEvents{"events-sidecar", "text/tab-separated-values", true,
                           "EDF+ annotations and local notes overlapping the selected research window."};
constexpr FileRole kProvenance{
    "provenance", "application/json", true,
    "Data and processing history, including the selected source and saved preprocessing "
    "details where available."};
constexpr FileRole kParameters{"parameters", "application/json", true,
                               "Machine-readable handoff options, window parameters, and PSD parameters when "
                               "generated."};
constexpr FileRole kWaveform{
    "waveform-figure", "image/png", true,
    "Rendered current-window waveform figure with selected channels and annotations overlay "
    "state."};
// This entry and the two other required spectrum entries, results and plot, appear only when a
// spectrum was included; a handoff without one has no entry for them at all.
constexpr FileRole kPsdResults{
    "psd-results", "text/csv", true,
    "Power spectral density and band-power results for the selected research window."};
constexpr FileRole kAnalysisResults{
    "analysis-results", "application/json", true,
    "PSD analysis results, parameters, warnings, and a data/processing history "
    "summary."};
constexpr FileRole kPsdFigure{"psd-figure", "image/png", true,
                              "PSD plot generated for the selected research window."};
// Not required, because the writer may return no map even when the spectrum itself succeeded.
constexpr FileRole kScalpFigure{
    "scalp-topography-figure", "image/png", false,
    "Scalp Topography: the band power of each channel (delta to gamma) on the head, "
    "filled between the electrodes with spherical splines."};
// Present only when the inputs hold a preprocessing run.
constexpr FileRole kPreprocessingReport{"preprocessing-report", "application/json", false,
                                        "Saved preprocessing-run report and its data/processing history."};
constexpr FileRole kMneLoader{
    "mne-loader-script", "text/x-python", true,
    "Static loader file for opening the Handoff file/settings record and selected-window CSV "
    "in MNE-Python."};
constexpr FileRole kEeglabLoader{
    "eeglab-loader-script", "text/x-matlab", true,
    "Static loader file for opening the Handoff file/settings record and selected-window "
    "CSV in MATLAB / EEGLAB."};
constexpr FileRole kRequirements{"python-requirements", "text/plain", true,
                                 "Python package requirements for the optional external MNE loader script."};
constexpr FileRole kReadme{"readme", "text/markdown", true,
                           "Human-readable Handoff overview, next steps, and safety boundary."};
constexpr FileRole kDisclaimer{"disclaimer", "text/plain", true,
                               "Research/education-only handoff disclaimer."};
constexpr FileRole kWarnings{"warnings", "text/plain", true,
                             "Warnings, preprocessing caveats, and repeated non-clinical safety boundary."};

// Built for each recording because the format word differs; entryOf prefers a given description to
// the role's own, which the caller leaves empty.
std::string edfCopyDescription(const Recording& recording) {
    return std::string("Optional De-identified ") + (isBDF(recording.format) ? "BDF" : "EDF") +
           " Copy of the full recording: EDF+ anonymous patient/recording header fields (X X X X / Startdate "
           "X X X "
           "X), start date and time cleared, and channel labels and annotation text that look identifying "
           "replaced. "
           "Review the annotation list and your own names and notes before sharing.";
}

// Step and warning lines, chips and provenance of a processed source come from its run.
AnalysisDataSourceSnapshot refreshedSource(AnalysisDataSourceSnapshot original, const PreprocessingRun* run) {
    // The refresh comes before the screening, so whatever label and run name it leaves in the
    // source still pass through safeDisplayText.
    AnalysisDataSourceSnapshot source = refreshedDataSource(std::move(original), run);
    // A run's name is the user's own text: screened as every exported user text is.
    source.label = safeDisplayText(source.label, "Saved preprocessing run");
    // A missing run name stays missing; the fallback text replaces only a name that is there.
    if (source.preprocessingRunName)
        source.preprocessingRunName =
            safeDisplayText(*source.preprocessingRunName, "Saved preprocessing run");
    return source;
}

// Picks the source the handoff describes: first the one recorded in a given spectrum, then the
// given run, then raw data. The spectrum goes first because it states what its numbers were
// computed from. This holds even when the options leave the spectrum out, as the options are not
// looked at here.
AnalysisDataSourceSnapshot resolvedSource(const ResearchHandoffInputs& inputs) {
    const PreprocessingRun* run = inputs.preprocessingRun ? &*inputs.preprocessingRun : nullptr;
    if (inputs.powerSpectrum && inputs.powerSpectrum->parameters.dataSource)
        return refreshedSource(*inputs.powerSpectrum->parameters.dataSource, run);
    if (run) {
        // Only the presence of the ASR and ICA results is passed on for the chips, not the results
        // themselves.
        AnalysisDataSourceSnapshot processed = AnalysisDataSourceSnapshot::processed(
            run->id, run->name,
            preprocessingSourceChips(run->filterSettings, run->driftSettings, run->asrResult.has_value(),
                                     run->icaResult.has_value(), run->icaRemoval.has_value()),
            preprocessingStepLabels(run->steps, run->legacyAuditNote()),
            preprocessingSourceWarnings(run->warnings, run->legacyAuditNote(),
                                        run->inputContract.has_value()),
            preprocessingProvenanceSummary(run->provenance));
        return refreshedSource(std::move(processed), run);
    }
    // The run is null on this path, as both earlier branches have been ruled out.
    return refreshedSource(AnalysisDataSourceSnapshot::raw(), run);
}

// Used when the inputs bring no provenance and no spectrum was made. It fills the same record a
// spectrum would, so that readers of provenance.json find one shape in both cases.
AnalysisProvenance fallbackProvenance(const Recording& recording, const ExportWindowContext& window,
                                      const AnalysisDataSourceSnapshot& source, Timestamp createdAt,
                                      const provenance::ProvenanceOptions& options) {
    AnalysisProvenance p;
    p.id = Uuid::random();
    p.appName = provenance::kAppName;
    p.appVersion = provenance::appVersionString(options.shortVersion, options.build);
    p.recordingAnonymizedId = recording.anonymizedRecordingId;
    p.originalHeadersState = provenance::kOriginalHeadersState;
    for (const SignalTrace& t : window.traces) p.selectedChannels.push_back(t.label);
    // The kind stays power spectrum; that nothing was computed is told by the algorithm text and
    // the "Not computed" fields below.
    p.analysisModule = ResearchAnalysisKind::powerSpectrum;
    p.startTime = window.startTime;
    p.duration = window.duration;
    p.sampleRateSummary = traceSampleRateSummaryText(window.traces);
    p.montageReferenceState = montageReferenceStateText(recording, recording.montagePreset);
    p.filterDownsampleState = filterDownsampleStateText(window.filterSettings);
    p.algorithm = "Selected-window handoff";
    p.welchSegmentLength = p.overlap = p.windowTaper = p.fftLength = p.frequencyResolution = "Not computed";
    p.bandDefinitions = provenance::bandDefinitionTexts();
    p.infraslowWarning = provenance::kInfraslowWarning;
    p.dspImplementationVersion = provenance::kDSPImplementationVersion;
    // Hash and timestamp are taken from one fingerprint, so they describe the same validation.
    const provenance::ValidationFingerprint fingerprint =
        provenance::psdReferenceValidationFingerprint(options.appDataFolder);
    p.validationSummaryHash = fingerprint.fingerprint;
    p.validationSummaryTimestamp = fingerprint.timestamp;
    // The source has already been refreshed and its names screened by resolvedSource, so the run
    // fields are copied from it and not from the run.
    p.dataSource = source;
    p.preprocessingRunId = source.preprocessingRunId;
    p.preprocessingRunName = source.preprocessingRunName;
    p.preprocessingSteps = source.preprocessingSteps;
    p.preprocessingWarnings = source.preprocessingWarnings;
    p.disclaimer = kResearchHandoffDisclaimer;
    // Passed in rather than read from the clock, so that this record, the manifest and the
    // checksum index carry the same time.
    p.createdAt = createdAt;
    return p;
}

void createFolder(const fs::path& folder) {
    files::createPrivateFolders(folder);
}

void copyFile(const fs::path& source, const fs::path& destination) {
    std::error_code error;
    // The error-code form is used, so the exception thrown below has a fixed text without the
    // paths that a filesystem exception would show; only the numeric code goes along.
    fs::copy_file(source, destination, fs::copy_options::overwrite_existing, error);
    if (error) throw files::FileError("The file could not be written.", error.value());
    files::makePrivate(destination);  // a copy takes its source's mode
}

}  // namespace

// Starts from default options and copies three fields. Any other requested field falls back to its
// default, so a new option has no effect on the handoff until it is copied here.
ResearchHandoffBundleOptions effectiveHandoffOptions(const ResearchHandoffBundleOptions& requested) {
    ResearchHandoffBundleOptions o;
    o.includePSDAnalysis = requested.includePSDAnalysis;
    o.includeAnonymisedEDFCopy = requested.includeAnonymisedEDFCopy;
    o.additionalWarnings = requested.additionalWarnings;
    return o;
}

// Serves both the fallback provenance and the manifest, so the two state the filter in the same
// words.
std::string filterDownsampleStateText(const FilterSettings& filter) {
    return filter.shortLabel() + ", " + std::string(toRaw(filter.downsample));
}

// Three overlays give "annotation overlays included: 3"; the texts themselves are not listed.
std::string annotationOverlayStateText(const ExportWindowContext& window) {
    if (window.annotationOverlays.empty()) return "annotation overlays off";
    return "annotation overlays included: " + std::to_string(window.annotationOverlays.size());
}

// Each writer makes a complete single-file export and returns its path, and
// generateResearchHandoff moves that file into the folder. The writers are called from different
// threads at the same time, so a replacement must not rely on unguarded shared state. A writer may
// be left empty: without the waveform or scalp writer that one figure is left out, while one
// missing among the other three leaves out the whole spectrum.
HandoffFileWriters defaultHandoffFileWriters() {
    HandoffFileWriters writers;
    writers.waveformPNG = [](const Recording& recording, const ExportWindowContext& window) {
        return exportWaveformPNG(recording, window).url;
    };
    writers.psdCSV = [](const Recording& recording, const PowerSpectrumAnalysis& analysis) {
        return exportPowerSpectrumCSV(recording, analysis).url;
    };
    writers.psdJSON = [](const Recording& recording, const PowerSpectrumAnalysis& analysis,
                         const AnalysisProvenance& provenance) {
        return exportPowerSpectrumJSON(recording, analysis, provenance).url;
    };
    writers.psdPlotPNG = [](const Recording& recording, const PowerSpectrumAnalysis& analysis) {
        return exportPowerSpectrumPlotPNG(recording, analysis).url;
    };
    writers.scalpTopographyPNG = [](const Recording& recording,
                                    const PowerSpectrumAnalysis& analysis) -> std::optional<fs::path> {
        // No map is an ordinary outcome here, passed on as nullopt; only an exception counts as a
        // failure.
        const std::optional<ResearchExportArtifact> made = exportScalpTopographyPNG(recording, analysis);
        if (!made) return std::nullopt;
        return made->url;
    };
    return writers;
}

// Returns the finished folder or throws with the folder removed. The window needs at least one
// trace and all its traces one positive, finite sample rate. The arguments are read from several
// threads until the joins, so the caller must not change them during the call. Work already
// running on another thread is waited for when one side fails, so an error can arrive noticeably
// later than it occurred.
ResearchExportArtifact generateResearchHandoff(const Recording& recording, const ExportWindowContext& window,
                                               const ResearchHandoffInputs& inputs,
                                               const CancellationToken& cancel,
                                               const HandoffFileWriters& writers,
                                               const provenance::ProvenanceOptions& provenanceOptions) {
    // 1-3: refusals before anything exists.
    if (window.traces.empty()) throw ResearchHandoffBundleError::missingSignalWindow();
    // Rates are compared exactly: 256 and 256.001 are two rates and are refused, since the files
    // and the loader know a single sample grid.
    std::set<double> rates;
    bool finiteRates = true;
    for (const SignalTrace& t : window.traces) {
        // A NaN is neither less nor greater than any number, so a set would take it for equal to
        // 256 and hide it. It is therefore kept out of the set and remembered in the flag.
        finiteRates = finiteRates && std::isfinite(t.sampleRate);
        if (std::isfinite(t.sampleRate)) rates.insert(t.sampleRate);
    }
    // The order matters: the first element is read only once the set is known to hold exactly one.
    // Writing the test as not greater than zero refuses both zero and negative rates.
    if (!finiteRates || rates.size() != 1 || !(*rates.begin() > 0)) {
        // Lists every trace with its rate, so the user can see which channels differ.
        std::string listed;
        for (const SignalTrace& t : window.traces) {
            if (!listed.empty()) listed += ", ";
            listed += t.label + "=" + fixedNumber(t.sampleRate, 3) + " Hz";
        }
        throw ResearchHandoffBundleError::incompatibleSampleRates(listed);
    }
    // Built while there is still nothing on disk to clean up. It is written out as
    // signal-contract.json and later gives the manifest its channel order, so both come from the
    // same object.
    const HandoffSignalContract contract = HandoffSignalContract::build(window, cancel);
    // One moment for the manifest, the checksum index and the fallback provenance; parameters.json
    // and the preprocessing report take their own time when they are written.
    const Timestamp createdAt = Timestamp::now();
    const ResearchHandoffBundleOptions options = effectiveHandoffOptions(inputs.options);
    // Points into the inputs and is null without a run; the threads only read through it.
    const PreprocessingRun* run = inputs.preprocessingRun ? &*inputs.preprocessingRun : nullptr;

    // 5-6: the folder, removed on any failure from here on.
    const fs::path root = exportFolderURL(recording, "research-handoff");
    // No thread may still be writing below root when this guard is destroyed, or files could
    // reappear after the removal. Every throw after the threads have started therefore comes after
    // their joins.
    FolderUnlessKept guard(root);
    // The raw folder is missing here because it is made only when a de-identified copy is asked
    // for.
    for (const char* folder : {"metadata", "signals", "analysis", "figures", "scripts"})
        createFolder(root / folder);

    // Touched by the calling thread alone, after the joins. Its order is the one the README shows;
    // the manifest sorts its own copy by path.
    std::vector<ResearchHandoffFile> inventory;
    // Reads the file back from disk, so it must be called when the file is complete and in its
    // final place. It changes nothing shared and returns the entry instead of appending it, which
    // lets several threads use it at once.
    const auto entryOf = [&](const std::string& relative, const FileRole& role,
                             std::string description = {}) {
        ResearchHandoffFile file;
        file.path = relative;
        file.role = role.role;
        file.mediaType = role.mediaType;
        // The loader recomputes this digest and the size below; a file changed after this point
        // would make the whole handoff fail to load.
        file.sha256 = sha256HexOfFile(root / relative, cancel);
        file.byteCount = fileByteCount(root / relative);
        file.required = role.required;
        file.description = description.empty() ? std::string(role.description) : std::move(description);
        return file;
    };
    // Appends to the inventory directly, so it may be used only once the threads have ended.
    const auto addEntry = [&](const std::string& relative, const FileRole& role,
                              std::string description = {}) {
        inventory.push_back(entryOf(relative, role, std::move(description)));
    };
    const auto writeJSON = [&](const std::string& relative, const json::Json& value) {
        json::writeDocument((root / relative).string(), value);
    };

    // 7: the data source.
    const AnalysisDataSourceSnapshot source = resolvedSource(inputs);
    // Can be false although a run was given, when the given spectrum was computed from raw data.
    // The run then does not affect the channel statuses or the README's preprocessing section.
    const bool processed = source.kind == AnalysisDataSourceKind::processed;
    // Without the spectrum's file writers no spectrum is included: the manifest never names an
    // analysis whose files the folder lacks.
    const bool spectrumWritable = writers.psdCSV && writers.psdJSON && writers.psdPlotPNG;

    // 8-24. Four sides work at once, each in its own order: the signal file (the longest step of a
    // long window) on a thread of its own; on another, the spectrum (computed when none is given),
    // the provenance and the warnings, then the spectrum's files, each started on a thread of its
    // own, and the small files that need neither the signal file nor the figures (contract,
    // sidecars, history, parameters, then the loaders, disclaimer and warnings); the figures and
    // results here, the waveform figure first, which needs none of the spectrum and shares itself
    // out over the helper threads. The README, which lists the files, follows once all have ended.
    // Every entry keeps its place in the inventory, and a failure is reported as the steps made one
    // after another would report it: the earliest step's (the spectrum's before any file's).
    ResearchHandoffFile signalFile;
    // An exception leaving a thread's function ends the program, so each side stores its own and
    // the calling thread throws it again after the joins.
    std::exception_ptr signalFailure;
    // This thread alone writes signalFile and signalFailure; they are read after its join.
    std::thread signalWriter([&] {
        try {
            writeLongSignalCSV(window.traces, root / "signals" / "selected-window-long.csv", {}, cancel);
            // Hashed on this thread as well, so the second pass over a long file does not hold up
            // the other sides.
            signalFile = entryOf("signals/selected-window-long.csv", kSignal);
        } catch (...) {
            signalFailure = std::current_exception();
        }
    });

    // 8-9: made on the preparing side; read here only once it has ended without a failure.
    std::optional<PowerSpectrumAnalysis> spectrum;
    // Set before any spectrum or small file is started, since both dereference it. If the
    // preparation fails earlier, neither is started.
    std::optional<AnalysisProvenance> provenanceRecord;
    std::vector<std::string> warnings;
    std::exception_ptr preparingFailure;

    // The small files' steps: those before kSmallFilesBeforeFigures come before the figures in
    // the inventory, the loaders' three come before the README, the last two after it.
    constexpr std::size_t kSmallFilesBeforeFigures = 5;
    // With the bound above this splits the ten steps into indexes 0 to 4, 5 to 7 and 8 to 9. Both
    // the inventory order and the failure order depend on it, so a step added or moved has to move
    // these bounds too.
    constexpr std::size_t kSmallFilesBeforeReadme = 8;
    // Filled by the channels step and used again for the README, so the table and the text give
    // the same status for a channel.
    std::map<std::int64_t, ChannelStatus> statuses;
    std::vector<ResearchHandoffFile> smallFiles;
    std::exception_ptr smallFailure;
    // Has a meaning only while smallFailure is set; zero then stands for the contract step.
    std::size_t smallFailedAt = 0;  // the index of the failed step
    // Each finished step appends exactly one entry, so the entry of step k is found at
    // smallFiles[k]. Later code relies on this, and a step that appended none or two would shift
    // all that follow.
    const auto writeSmallFiles = [&] {
        // The array size must match the number of steps: a missing one would leave an empty
        // function, which throws when it is called.
        const std::array<std::function<void()>, 10> steps{
            [&] {
                writeJSON("metadata/signal-contract.json", json::encode(contract));
                smallFiles.push_back(entryOf("metadata/signal-contract.json", kSignalContract));
            },
            [&] {
                // The run is passed only for a processed source, so marks from a run that was not
                // used do not reach the table.
                statuses = handoffChannelStatuses(recording, window.traces, processed ? run : nullptr);
                writeChannelsTSV(recording, window.traces, statuses, root / "metadata" / "channels.tsv");
                smallFiles.push_back(entryOf("metadata/channels.tsv", kChannels));
            },
            [&] {
                writeEventsTSV(recording, window, root / "metadata" / "events.tsv");
                smallFiles.push_back(entryOf("metadata/events.tsv", kEvents));
            },
            [&] {
                writeJSON("metadata/provenance.json", json::encode(*provenanceRecord));
                smallFiles.push_back(entryOf("metadata/provenance.json", kProvenance));
            },
            [&] {
                ParametersExport parameters;
                parameters.createdAt = Timestamp::now();
                parameters.windowStartSeconds = window.startTime;
                parameters.windowDurationSeconds = window.duration;
                for (const SignalTrace& t : window.traces) parameters.selectedChannels.push_back(t.label);
                parameters.dataSource = source;
                parameters.handoffOptions = options;
                // Left unset when no spectrum was made, so the parameters never describe an
                // analysis the folder does not hold.
                if (spectrum) parameters.powerSpectrumParameters = spectrum->parameters;
                parameters.preprocessingRunId =
                    run ? std::optional<Uuid>(run->id) : source.preprocessingRunId;
                parameters.preprocessingRunName =
                    run ? std::optional<std::string>(source.preprocessingRunName.value_or(run->name))
                        : source.preprocessingRunName;
                parameters.preprocessingSteps = preprocessingSteps(run, source.preprocessingSteps);
                parameters.preprocessingWarnings = preprocessingWarnings(run, source.preprocessingWarnings);
                writeJSON("metadata/parameters.json", json::encode(parameters));
                smallFiles.push_back(entryOf("metadata/parameters.json", kParameters));
            },
            [&] {
                // Run as a program, the script opens the folder above its own, so it has to stay
                // exactly one level below root.
                writeTextFile(root / "scripts" / "load_mne.py", handoff::kMneLoaderScript);
                smallFiles.push_back(entryOf("scripts/load_mne.py", kMneLoader));
            },
            [&] {
                writeTextFile(root / "scripts" / "load_eeglab.m", handoff::kEeglabLoaderScript);
                smallFiles.push_back(entryOf("scripts/load_eeglab.m", kEeglabLoader));
            },
            [&] {
                writeTextFile(root / "scripts" / "requirements.txt", handoff::kPythonRequirementsText);
                smallFiles.push_back(entryOf("scripts/requirements.txt", kRequirements));
            },
            [&] {
                writeTextFile(root / "disclaimer.txt", kResearchHandoffDisclaimer);
                smallFiles.push_back(entryOf("disclaimer.txt", kDisclaimer));
            },
            [&] {
                // The warnings were completed by the preparation before these steps began, and the
                // manifest repeats the same list.
                writeHandoffWarningsFile(warnings, root / "warnings.txt");
                smallFiles.push_back(entryOf("warnings.txt", kWarnings));
            },
        };
        for (std::size_t k = 0; k < steps.size(); ++k) {
            try {
                steps[k]();
            } catch (...) {
                smallFailure = std::current_exception();
                smallFailedAt = k;
                // The later steps are skipped, as the handoff can no longer succeed. If step 6
                // fails, smallFiles holds the six entries 0 to 5 and smallFailedAt is 6.
                return;
            }
        }
    };
    // The spectrum's files (results CSV, results JSON, plot, scalp map), in the order of their
    // entries, each made on a thread of its own, started by the preparing side.
    struct SpectrumFile {
        // Stays empty when the writer is missing, when there was no scalp map to draw, or when the
        // writer failed; only the last sets the failure too.
        std::optional<ResearchHandoffFile> entry;
        std::exception_ptr failure;
    };
    // A fixed array, so the slots never move in memory and each thread can fill its own without a
    // lock. The slot numbers also set the order of the entries in the inventory.
    std::array<SpectrumFile, 4> spectrumFiles;
    // Filled by the preparing thread and joined by the calling one, which may look at it only
    // after the preparing thread has ended.
    std::vector<std::thread> spectrumWriters;
    // Set when a thread could not be started; writers started before it keep running and are still
    // joined.
    std::exception_ptr spectrumStartFailure;
    // The single-file export, written whole and flushed, is moved in: one rename within the
    // temporary folder's file system (its folder flushed), a copy through an atomic writer across
    // file systems; private as every file of the folder.
    const auto movedIn = [&](const fs::path& made, const std::string& relative, const FileRole& role) {
        // The entry comes last because it hashes the file under its new path; the path the writer
        // returned is not used again after the move.
        files::placeFile(made, root / relative);
        files::makePrivate(root / relative);
        return entryOf(relative, role);
    };
    // From here on several threads read the spectrum and the provenance at the same time, so
    // neither may be changed any more.
    const auto startSpectrumFiles = [&] {
        if (!spectrum) return;
        // The slot and the callable are copied into the thread because launch has usually returned
        // before the thread runs. What the callable refers to are locals of the whole function,
        // which live until after the joins.
        const auto launch = [&](std::size_t slot, auto make) {
            spectrumWriters.emplace_back([&spectrumFiles, slot, make] {
                try {
                    spectrumFiles[slot].entry = make();
                } catch (...) {
                    spectrumFiles[slot].failure = std::current_exception();
                }
            });
        };
        // A spectrum exists only if this writer and the next two are set, so of the four only the
        // scalp writer can really be missing here.
        if (writers.psdCSV)
            launch(0, [&] {
                return movedIn(writers.psdCSV(recording, *spectrum), "analysis/psd-results.csv", kPsdResults);
            });
        if (writers.psdJSON)
            launch(1, [&] {
                // Needs the provenance as well as the spectrum, which is why the files are started
                // only after both are ready.
                return movedIn(writers.psdJSON(recording, *spectrum, *provenanceRecord),
                               "analysis/analysis-results.json", kAnalysisResults);
            });
        if (writers.psdPlotPNG)
            launch(2, [&] {
                return movedIn(writers.psdPlotPNG(recording, *spectrum), "figures/psd-plot.png", kPsdFigure);
            });
        // The return type is spelled out because the two returns, nullopt and an entry, have
        // different types.
        if (writers.scalpTopographyPNG)
            launch(3, [&]() -> std::optional<ResearchHandoffFile> {
                const std::optional<fs::path> made = writers.scalpTopographyPNG(recording, *spectrum);
                if (!made) return std::nullopt;
                return movedIn(*made, "figures/scalp-topography.png", kScalpFigure);
            });
    };
    // Declared outside the try block so that it can still be joined at the end.
    std::thread preparer;
    // Starting a thread can throw. The signal thread is running by then, and destroying a thread
    // that was not joined ends the program, so it is joined before the exception goes on.
    try {
        preparer = std::thread([&] {
            try {
                // With the option off, or a spectrum writer missing, even a ready spectrum from
                // the inputs is left out and everything below treats the handoff as one without
                // analysis.
                if (options.includePSDAnalysis && spectrumWritable) {
                    if (inputs.powerSpectrum) {
                        spectrum = inputs.powerSpectrum;
                    } else {
                        // Computed on the same traces and with the same source that the other
                        // files describe, using Welch's method with 50 percent overlap.
                        spectrum = PowerSpectrumRunner::compute(
                            recording, window.traces, recording.montagePreset, window.filterSettings,
                            PowerSpectrumAlgorithm::welch, PowerSpectrumOverlapOption::fifty,
                            PowerSpectrumSegmentStrategy::balanced, source, window.startTime, window.duration,
                            {}, cancel);
                        // A cancel that arrived during the computation ends the preparation here,
                        // before any spectrum file is started.
                        cancel.throwIfCancelled();
                    }
                }
                // A record given by the caller wins, then one made from the spectrum, and the
                // fallback is used only when both are missing.
                provenanceRecord =
                    inputs.provenance ? *inputs.provenance
                    : spectrum ? handoffPowerSpectrumProvenance(recording, *spectrum, provenanceOptions)
                               : fallbackProvenance(recording, window, source, createdAt, provenanceOptions);
                // The fourth argument is true when the caller brought a spectrum or a provenance
                // record, and false when both were made here. A missing spectrum is passed as a
                // null pointer.
                warnings = handoffWarnings(spectrum ? &*spectrum : nullptr, *provenanceRecord, run,
                                           inputs.powerSpectrum.has_value() || inputs.provenance.has_value(),
                                           options);
            } catch (...) {
                preparingFailure = std::current_exception();
                // Spectrum and small files are both skipped, since they need the provenance that
                // may now be missing.
                return;
            }
            // Caught apart from the preparation so that the small files are still written. One of
            // their first five steps may fail as well, and that failure has to be reported before
            // this one.
            try {
                startSpectrumFiles();
            } catch (...) {
                spectrumStartFailure = std::current_exception();
            }
            writeSmallFiles();
        });
    } catch (...) {
        signalWriter.join();
        // Passing the exception on destroys the guard, which removes the folder the signal thread
        // has just finished writing to.
        throw;
    }

    std::exception_ptr laterFailure;
    // The entries made here: the waveform figure's, then those after the spectrum's.
    std::vector<ResearchHandoffFile> figureEntries;
    std::vector<ResearchHandoffFile> laterEntries;
    // Splits the failures of this side in two: one of the waveform figure is reported before those
    // of the spectrum's files, one of the report or the recording copy after them.
    bool pastWaveform = false;  // a failure here from then on comes after the spectrum's files
    // Runs on the calling thread while the others work. Nothing may escape from here, since
    // unwinding past threads that were not joined would end the program.
    try {
        // 16: the waveform figure made by its single-file export, moved in.
        if (writers.waveformPNG)
            figureEntries.push_back(
                movedIn(writers.waveformPNG(recording, window), "figures/waveform.png", kWaveform));
        // Also reached when there is no waveform writer, because the step then counts as done.
        pastWaveform = true;
        // Depends on the run alone, so the report is included even when the described source is
        // raw.
        if (run) {
            writeJSON("analysis/preprocessing-report.json",
                      json::encode(PreprocessingJSONExport::of(recording, *run, Timestamp::now())));
            laterEntries.push_back(entryOf("analysis/preprocessing-report.json", kPreprocessingReport));
        }

        // 19: the optional de-identified copy of the whole recording.
        if (options.includeAnonymisedEDFCopy) {
            // The copy needs a source file, and a request without one is refused rather than
            // dropped. The refusal is stored like any other failure and thrown after the joins.
            if (!inputs.deidentifiedSource) throw ResearchHandoffBundleError::missingAnonymisedEDFSource();
            createFolder(root / "raw");
            const std::string relative =
                std::string("raw/header-anonymised.") + (isBDF(recording.format) ? "bdf" : "edf");
            // The de-identification below works on this copy; the user's source file is only read.
            copyFile(*inputs.deidentifiedSource, root / relative);
            EDFDeidentifier deidentifier;
            // edfCopyDescription tells the reader that annotation text that looks identifying is
            // replaced, so the policy and that text must change together.
            deidentifier.annotationPolicy = EDFDeidentifier::AnnotationTextPolicy::redactFlagged;
            // Must come before the entry is made, as the digest has to cover the file after its
            // headers and texts were changed.
            deidentifier.deidentify(root / relative, std::nullopt, cancel);
            laterEntries.push_back(
                entryOf(relative, {"header-anonymised-edf-copy", "application/octet-stream", false, ""},
                        edfCopyDescription(recording)));
        }
    } catch (...) {
        laterFailure = std::current_exception();
    }
    signalWriter.join();
    // Joined before the spectrum writers because it is the thread that adds them to the vector;
    // going through the vector earlier would race with it.
    preparer.join();
    // Started by the preparing side, which has ended.
    for (std::thread& writer : spectrumWriters) writer.join();
    // Once this has passed, the provenance and the warnings are known to be complete and may be
    // read below.
    if (preparingFailure) std::rethrow_exception(preparingFailure);
    // The failure of the earliest step: the spectrum, the contract, the signal file, the small files
    // before the figures, the waveform figure, the spectrum's files, the steps here after them, the
    // loaders.
    const auto smallFailedBefore = [&](std::size_t step) { return smallFailure && smallFailedAt < step; };
    // If step 6 failed, this test (6 < 1) and the one against 5 are false and the one against 8 is
    // true, so signal, figure and spectrum failures are all reported first. A failed contract,
    // step 0, comes before everything but the preparation.
    if (smallFailedBefore(1)) std::rethrow_exception(smallFailure);
    if (signalFailure) std::rethrow_exception(signalFailure);
    if (smallFailedBefore(kSmallFilesBeforeFigures)) std::rethrow_exception(smallFailure);
    if (laterFailure && !pastWaveform) std::rethrow_exception(laterFailure);
    // A thread that could not be started is reported before a failure of those that were.
    if (spectrumStartFailure) std::rethrow_exception(spectrumStartFailure);
    for (const SpectrumFile& file : spectrumFiles)
        if (file.failure) std::rethrow_exception(file.failure);
    if (laterFailure) std::rethrow_exception(laterFailure);
    // After this line the first eight entries surely exist. A failure of the last two steps is
    // still pending and is held back until the README is written.
    if (smallFailedBefore(kSmallFilesBeforeReadme)) std::rethrow_exception(smallFailure);

    // Moves the entry out of the vector, so each index may be asked for only once.
    const auto smallFile = [&](std::size_t step) { return std::move(smallFiles[step]); };
    // The contract goes before the signal file, and the other four early entries after it.
    inventory.push_back(smallFile(0));
    inventory.push_back(std::move(signalFile));
    for (std::size_t k = 1; k < kSmallFilesBeforeFigures; ++k) inventory.push_back(smallFile(k));
    for (ResearchHandoffFile& file : figureEntries) inventory.push_back(std::move(file));
    // Slots without a file are passed over, so a missing scalp map leaves no gap in the list.
    for (SpectrumFile& file : spectrumFiles)
        if (file.entry) inventory.push_back(std::move(*file.entry));
    for (ResearchHandoffFile& file : laterEntries) inventory.push_back(std::move(file));
    for (std::size_t k = kSmallFilesBeforeFigures; k < kSmallFilesBeforeReadme; ++k)
        inventory.push_back(smallFile(k));

    // 20-24: the README lists the files before it; the disclaimer and the warnings file follow it.
    writeHandoffReadme(recording, window, source, warnings, inventory,
                       readmePreprocessingSection(source, processed ? run : nullptr, window.traces, statuses),
                       root / "README.md");
    // The README lists the entries added before it, so its own entry can follow only once it is
    // written and hashed.
    addEntry("README.md", kReadme);
    // Only a failure of the disclaimer or the warnings can be left here; a failed README has
    // already thrown and so comes first.
    if (smallFailure) std::rethrow_exception(smallFailure);
    for (std::size_t k = kSmallFilesBeforeReadme; k < smallFiles.size(); ++k)
        inventory.push_back(smallFile(k));

    // 25: the manifest.
    ResearchHandoffManifest manifest;
    manifest.createdAt = createdAt;
    // Taken from the provenance record, so a record given by the caller also decides the version
    // named in the manifest.
    manifest.appVersion = provenanceRecord->appVersion;
    manifest.recordingAnonymizedId = recording.anonymizedRecordingId;
    manifest.recordingDisplayLabel = recordingAnalysisLabel(recording);
    manifest.recordingFormat = recording.format;
    manifest.windowStartSeconds = window.startTime;
    manifest.windowDurationSeconds = window.duration;
    for (const SignalTrace& t : window.traces) manifest.selectedChannels.push_back(t.label);
    // The loader demands that this list equals the contract's ids in the same order, so it is
    // taken from the contract and not from the traces.
    for (const HandoffSignalContract::Channel& c : contract.channels) {
        manifest.channelOrder.push_back(c.id);
        manifest.channelSampleRatesHz[c.id] = c.sampleRateHz;
    }
    // All traces share one rate, as was checked at the start, so the first channel speaks for all.
    manifest.sampleRateHz = contract.channels.front().sampleRateHz;
    // Keyed by channel id like the rates and units: the loader looks up each of the three by the
    // id from the contract and refuses a missing key.
    for (const auto& [id, count] : channelSampleCounts(window.traces))
        manifest.sampleCountPerChannel[id] = count;
    manifest.signalUnit = handoffSignalUnit(window.traces);
    for (const auto& [id, unit] : channelUnits(window.traces)) manifest.signalUnitsByChannel[id] = unit;
    manifest.dataSource = source;
    manifest.montageReferenceState = montageReferenceStateText(recording, recording.montagePreset);
    manifest.filterDownsampleState = filterDownsampleStateText(window.filterSettings);
    manifest.annotationOverlayState = annotationOverlayStateText(window);
    if (spectrum) manifest.analysisModules = {"Power Spectral Analysis"};
    manifest.preprocessingRunId = source.preprocessingRunId;
    manifest.preprocessingRunName = source.preprocessingRunName;
    manifest.preprocessingSteps = preprocessingSteps(run, source.preprocessingSteps);
    manifest.warnings = warnings;
    // A copy, because the inventory is needed once more for the checksum index.
    manifest.files = inventory;
    // Sorted by path, so the order does not show which parts were made first; the README keeps the
    // order of the steps.
    std::stable_sort(
        manifest.files.begin(), manifest.files.end(),
        [](const ResearchHandoffFile& a, const ResearchHandoffFile& b) { return a.path < b.path; });
    // The manifest does not list itself, since it cannot contain its own digest; the index below
    // covers it instead.
    writeJSON(std::string(kResearchHandoffManifestPath), json::encode(manifest));

    // 26: the checksum index in path order. Every inventory entry's digest and size were taken
    // from the file on disk once it was in its place and is not written again, so they are reused;
    // only the manifest, written just now, is read back and hashed.
    ResearchHandoffChecksumIndex index;
    index.createdAt = createdAt;
    // One place more than the inventory, for the manifest.
    index.files.reserve(inventory.size() + 1);
    for (const ResearchHandoffFile& file : inventory)
        index.files.push_back({file.path, file.sha256, file.byteCount});
    index.files.push_back(checksumEntry(std::string(kResearchHandoffManifestPath), root, cancel));
    index.files = sortedChecksumEntries(std::move(index.files));
    // Written last because it covers every other file. Nothing in the folder may change after
    // this, and the index has no entry for itself.
    writeJSON(std::string(kResearchHandoffChecksumsPath), json::encode(index));

    // 27-28.
    cancel.throwIfCancelled();
    // A cancel noticed on the line before still removes the whole folder; from here on it stays.
    guard.keep();
    return ResearchExportArtifact::make("Research Handoff", root);
}

}  // namespace nevo::ResearchExportEngine
