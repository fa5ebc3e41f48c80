/*
 * Turns a finished analysis result into a provenance record: who computed it, on which data, with
 * which settings. The public builders share one path: common() fills what does not depend on the
 * kind of analysis, then the builder writes the module, the time window, the channels and the
 * spectral texts over that base. Results with a single window and matching field names go through
 * windowFields(); the regional and overview builders set those fields themselves. No state is kept
 * between calls, but a call with a data folder reads the validation report from disk again, so two
 * records can carry different fingerprints if the file changed.
 */
#include "export/handoff/AnalysisProvenanceBuilders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <set>

#include "analysis/overview/RecordingOverviewPlan.h"
#include "base/AppVersion.h"
#include "base/Files.h"
#include "model/common/ModelTexts.h"

namespace nevo::provenance {

// Each byte is mixed in by xor first and multiplication second; swapping the two gives a different
// hash. The product wraps modulo 2^64, which unsigned arithmetic defines. Empty input skips the
// loop and returns the starting value, "cbf29ce484222325".
std::string fnv1a64Hex(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // Plain char may be signed, and a byte from 0x80 up would then sign-extend and flip the
        // upper 56 bits. The cast keeps the result the same on every platform. For "a", the low
        // byte 0x25 xor 0x61 becomes 0x44 before the multiplication.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Digits are written from the right, lowest four bits first, so a small hash keeps its leading
    // zeros and the text stays 16 long.
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
        hash >>= 4;
    }
    return text;
}

// "2.1" and "7" give "2.1 (7)". Only an absent argument is replaced: one that is present but empty
// is used as it stands, so an empty build yields "2.1 ()".
std::string appVersionString(const std::optional<std::string>& shortVersion,
                             const std::optional<std::string>& build) {
    const std::string_view givenBuild = appBuildNumber();
    return shortVersion.value_or(std::string(appShortVersion())) + " (" +
           build.value_or(givenBuild.empty() ? std::string("1") : std::string(givenBuild)) + ")";
}

ValidationFingerprint psdReferenceValidationFingerprint(
    const std::optional<std::filesystem::path>& appDataFolder) {
    // A missing report is an ordinary case: the early exits return both fields absent, and the
    // provenance is still built without them.
    if (!appDataFolder) return {};
    const std::optional<std::filesystem::path> file =
        files::resolveConfined(*appDataFolder, kValidationReportPath);
    if (!file) return {};
    // lstat does not follow a link in the last path component, so a link shows up as a link and
    // fails the regular-file test. The size test here avoids opening an oversized file at all.
    struct stat info {};
    if (::lstat(file->c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kValidationReportMaxBytes)
        return {};
    try {
        const files::ReadOnlyFile input(*file);
        const std::int64_t size = input.size();
        // The size is asked again of the opened file, because it may have changed since lstat.
        // This value sets how much is read, and it must not be negative before the cast to an
        // unsigned type.
        if (size < 0 || size > kValidationReportMaxBytes) return {};
        const std::string bytes = input.readAt(0, static_cast<std::size_t>(size));
        ValidationFingerprint result;
        result.fingerprint = fnv1a64Hex(bytes);
        result.timestamp = Timestamp::fromUnixSeconds(static_cast<std::int64_t>(info.st_mtim.tv_sec));
        return result;
    } catch (const files::FileError&) {
        return {};
    }
}

std::vector<std::string> bandDefinitionTexts() {
    return {"Infraslow: 0.016-0.1 Hz", "Delta: 0.5-4 Hz", "Theta: 4-8 Hz",
            "Alpha: 8-13 Hz",          "Beta: 13-30 Hz",  "Gamma: 30-80 Hz"};
}

namespace {

// Fills the part of the record that is the same for the different analyses. Builders must call it
// first and then assign their own fields, since it returns a fresh record. A null preset leaves
// the preset id and name unset.
AnalysisProvenance common(const Recording& recording, const AnalysisParameterPreset* preset,
                          const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                          const std::optional<AnalysisDataSourceSnapshot>& source,
                          const std::string& disclaimer, Timestamp computedAt,
                          const ProvenanceOptions& options) {
    AnalysisProvenance p;
    // The id is new on each call, so building twice from one result gives two records that differ
    // in id though createdAt is the same.
    p.id = Uuid::random();
    p.appName = kAppName;
    p.appVersion = appVersionString(options.shortVersion, options.build);
    p.recordingAnonymizedId = recording.anonymizedRecordingId;
    p.originalHeadersState = kOriginalHeadersState;
    p.bandDefinitions = bandDefinitionTexts();
    p.infraslowWarning = kInfraslowWarning;
    p.excludedWindows = excludedWindows;
    if (preset) {
        p.parameterPresetId = preset->id;
        p.parameterPresetName = preset->name;
    }
    p.dspImplementationVersion = kDSPImplementationVersion;
    const ValidationFingerprint fingerprint = psdReferenceValidationFingerprint(options.appDataFolder);
    p.validationSummaryHash = fingerprint.fingerprint;
    p.validationSummaryTimestamp = fingerprint.timestamp;
    // A result without a recorded source is described as raw data. The preprocessing fields below
    // are copied from this same snapshot, so they agree with dataSource.
    const AnalysisDataSourceSnapshot data = source ? *source : AnalysisDataSourceSnapshot::raw();
    p.dataSource = data;
    p.preprocessingRunId = data.preprocessingRunId;
    p.preprocessingRunName = data.preprocessingRunName;
    p.preprocessingSteps = data.preprocessingSteps;
    p.preprocessingWarnings = data.preprocessingWarnings;
    p.disclaimer = disclaimer;
    // The time of the analysis, not the time this record was built.
    p.createdAt = computedAt;
    return p;
}

// A template so that different parameter structs can be passed: a type fits if it has these six
// members under the same names, and otherwise the call does not compile.
template <class Parameters>
void windowFields(AnalysisProvenance& p, const Parameters& params) {
    p.selectedChannels = params.selectedChannelLabels;
    p.startTime = params.startTime;
    p.duration = params.duration;
    p.sampleRateSummary = params.sampleRateSummary;
    p.montageReferenceState = params.montageReferenceState;
    p.filterDownsampleState = params.filterDownsampleState;
}

}  // namespace

AnalysisProvenance forPowerSpectrum(const Recording& recording, const PowerSpectrumAnalysis& analysis,
                                    const AnalysisParameterPreset* preset,
                                    const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                    const ProvenanceOptions& options) {
    const PowerSpectrumAnalysisParameters& params = analysis.parameters;
    AnalysisProvenance p = common(recording, preset, excludedWindows, params.dataSource, analysis.disclaimer,
                                  analysis.computedAt, options);
    p.analysisModule = ResearchAnalysisKind::powerSpectrum;
    windowFields(p, params);
    // Any algorithm value other than welch is reported as "FFT", so a new enumerator needs its own
    // case here.
    p.algorithm = params.algorithm == PowerSpectrumAlgorithm::welch ? "Welch PSD" : "FFT";
    p.welchSegmentLength = params.welchSegmentLengthSummary;
    p.overlap = params.overlapSummary;
    p.windowTaper = params.windowTaperSummary;
    p.fftLength = params.fftLengthSummary;
    p.frequencyResolution = params.frequencyResolutionSummary;
    return p;
}

AnalysisProvenance forTimeDomain(const Recording& recording, const TimeDomainAnalysis& analysis,
                                 const AnalysisParameterPreset* preset,
                                 const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                 const ProvenanceOptions& options) {
    AnalysisProvenance p = common(recording, preset, excludedWindows, analysis.parameters.dataSource,
                                  analysis.disclaimer, analysis.computedAt, options);
    p.analysisModule = ResearchAnalysisKind::timeDomain;
    windowFields(p, analysis.parameters);
    p.algorithm = "Time-domain signal metrics";
    // A time-domain result has no spectral settings; the chained assignment gives the five fields
    // the same explicit text instead of leaving them at their defaults.
    p.welchSegmentLength = p.overlap = p.windowTaper = p.fftLength = p.frequencyResolution = "Not applicable";
    return p;
}

// The caller passes the module, because the result itself is not consulted for which kind of
// analysis it is recorded under.
AnalysisProvenance forBandPowerTimeline(const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                                        ResearchAnalysisKind module, const AnalysisParameterPreset* preset,
                                        const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                        const ProvenanceOptions& options) {
    const BandPowerTimelineParameters& params = analysis.parameters;
    AnalysisProvenance p = common(recording, preset, excludedWindows, params.dataSource, analysis.disclaimer,
                                  analysis.computedAt, options);
    p.analysisModule = module;
    windowFields(p, params);
    p.algorithm = "Sliding-window Welch PSD band power";
    p.welchSegmentLength = params.segmentLengthSummary;
    p.overlap = params.overlapSummary;
    // The taper is a fixed text here, not read from the parameters, and the FFT length below
    // repeats the segment length's text. A change to either in the timeline computation must be
    // carried over by hand.
    p.windowTaper = "Hann";
    p.fftLength = params.segmentLengthSummary;
    p.frequencyResolution = params.frequencyResolutionSummary;
    return p;
}

AnalysisProvenance forRegionalBandPower(const Recording& recording, const RegionalBandPowerAnalysis& analysis,
                                        const AnalysisParameterPreset* preset,
                                        const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                        const ProvenanceOptions& options) {
    const RegionalBandPowerParameters& params = analysis.parameters;
    AnalysisProvenance p = common(recording, preset, excludedWindows, params.dataSource, analysis.disclaimer,
                                  analysis.computedAt, options);
    p.analysisModule = ResearchAnalysisKind::regionalBandPower;
    // Channels come from the computed values, not from the parameters. The set keeps a label once
    // even if it has several values, and puts the labels in byte order, so "Fp1" comes before "O1"
    // whatever the order of the results.
    std::set<std::string> labels;
    for (const RegionalBandPowerChannelValue& v : analysis.channelValues) labels.insert(v.channelLabel);
    p.selectedChannels.assign(labels.begin(), labels.end());
    // Several windows are reduced to the one span that encloses them. Windows at 10 s for 5 s and
    // at 30 s for 10 s give start 10 and duration 30, with the gap from 15 to 30 s included.
    // Without windows, start and duration keep the record's defaults.
    if (!params.windows.empty()) {
        double start = params.windows.front().startTime;
        double end = params.windows.front().startTime + params.windows.front().duration;
        for (const auto& w : params.windows) {
            start = std::min(start, w.startTime);
            end = std::max(end, w.startTime + w.duration);
        }
        p.startTime = start;
        // Keeps a negative window length out of the record: one window at 10 s lasting -2 s gives
        // an end of 8 and a duration of 0.
        p.duration = std::max(0.0, end - start);
    }
    p.sampleRateSummary = params.sampleRateSummary;
    p.montageReferenceState = params.montageReferenceState;
    p.filterDownsampleState = params.filterDownsampleState;
    p.algorithm = params.algorithm;
    p.welchSegmentLength = "Auto from selected window";
    p.overlap = params.overlapSummary;
    p.windowTaper = params.windowTaperSummary;
    p.fftLength = params.fftLengthSummary;
    p.frequencyResolution = params.frequencyResolutionSummary;
    return p;
}

AnalysisProvenance forAperiodicSlope(const Recording& recording,
                                     const AperiodicSpectralSlopeAnalysis& analysis,
                                     const AnalysisParameterPreset* preset,
                                     const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                     const ProvenanceOptions& options) {
    const AperiodicAnalysisParameters& params = analysis.parameters;
    AnalysisProvenance p = common(recording, preset, excludedWindows, params.dataSource, analysis.disclaimer,
                                  analysis.computedAt, options);
    p.analysisModule = ResearchAnalysisKind::aperiodicSpectralSlope;
    windowFields(p, params);
    p.algorithm = params.algorithm;
    // Fixed text, as in the regional builder; the lengths that were used appear in the summaries
    // that follow.
    p.welchSegmentLength = "Auto from selected window";
    p.overlap = params.overlapSummary;
    p.windowTaper = params.windowTaperSummary;
    p.fftLength = params.fftLengthSummary;
    p.frequencyResolution = params.frequencyResolutionSummary;
    return p;
}

AnalysisProvenance forSpectrogram(const Recording& recording, const SpectrogramAnalysis& analysis,
                                  const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                  const ProvenanceOptions& options) {
    const SpectrogramParameters& params = analysis.parameters;
    AnalysisProvenance p = common(recording, nullptr, excludedWindows, params.dataSource, analysis.disclaimer,
                                  analysis.computedAt, options);
    p.analysisModule = ResearchAnalysisKind::spectrogram;
    windowFields(p, params);
    // Must come after windowFields(), which has just stored the selected channels; the record is
    // to name those that were analysed.
    p.selectedChannels = params.analyzedChannelLabels;
    p.algorithm = "STFT one-sided PSD density; " + std::string(kSpectrogramIntegrityVersion);
    p.welchSegmentLength = params.segmentLengthSummary;
    // Both values are kept because the hop is counted in whole samples and may not match the
    // requested overlap exactly.
    p.overlap = "Requested " + params.requestedOverlap + "; actual hop " + params.actualHopSamplesSummary;
    p.windowTaper = params.windowTaper;
    // Channels can have different FFT lengths. The ordered set drops repeats and sorts by number,
    // so 512, 256, 512 becomes "256, 512"; channels without a length are skipped.
    std::set<std::int64_t> lengths;
    for (const SpectrogramChannelResult& result : analysis.channelResults)
        if (result.fftLength) lengths.insert(*result.fftLength);
    // The loop takes an empty text to mean that no separator is needed yet, so any earlier content
    // has to go first.
    p.fftLength.clear();
    for (const std::int64_t length : lengths)
        p.fftLength += (p.fftLength.empty() ? "" : ", ") + std::to_string(length);
    p.frequencyResolution = params.frequencyResolutionSummary;
    return p;
}

AnalysisProvenance forRecordingOverview(const Recording& recording, const RecordingOverviewAnalysis& analysis,
                                        const std::vector<ExcludedAnalysisWindow>& excludedWindows,
                                        const ProvenanceOptions& options) {
    const RecordingOverviewParameters& params = analysis.parameters;
    AnalysisProvenance p = common(recording, nullptr, excludedWindows, params.dataSource, analysis.disclaimer,
                                  analysis.computedAt, options);
    const double fs = params.sampleRate;
    // Converts a sample count to seconds: 1024 samples at 256 Hz are 4 s. A rate that is zero,
    // negative or not a number gives 0 instead of a division that yields infinity or NaN.
    const auto seconds = [&](std::int64_t samples) {
        return compactDecimalText(fs > 0 ? static_cast<double>(samples) / fs : 0.0);
    };
    std::string detrend = params.detrend;
    // Lower-cases a copy so the word reads well inside the sentence below. Only ASCII A to Z
    // change, independent of the locale, and the bytes of multi-byte UTF-8 characters stay as they
    // are.
    std::transform(detrend.begin(), detrend.end(), detrend.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    p.analysisModule = ResearchAnalysisKind::recordingOverview;
    p.selectedChannels = params.analyzedChannelLabels;
    p.startTime = params.startTime;
    p.duration = params.duration;
    p.sampleRateSummary = compactDecimalText(fs) + " Hz";
    p.montageReferenceState = params.montageReferenceState;
    p.filterDownsampleState = params.filterDownsampleState;
    // The escapes spell the micro sign and the superscript two in UTF-8. A hex escape runs on over
    // any hex digits after it; here "V" and "/" end it, so a letter from A to F must not be placed
    // directly behind one.
    p.algorithm = "Compressed spectral array: Hann-window periodograms (" + detrend + ") averaged into " +
                  std::to_string(analysis.columns.size()) + " time columns of " +
                  compactDecimalText(params.columnSeconds) +
                  " s; one-sided PSD density in \xC2\xB5V\xC2\xB2/Hz shown in dB; " + params.algorithmVersion;
    p.welchSegmentLength =
        std::to_string(params.windowSamples) + " samples (" + seconds(params.windowSamples) + " s)";
    // The "50%" is fixed text while the hop comes from the parameters, so the two agree only while
    // the hop is half the window, such as 512 of 1024 samples.
    p.overlap = "50% (hop " + std::to_string(params.hopSamples) + " samples, " + seconds(params.hopSamples) +
                " s); windows never cross a gap";
    p.windowTaper = params.windowTaper;
    p.fftLength = std::to_string(params.fftLength) + " samples";
    // front() and back() on an empty vector are undefined, hence the test; without frequencies the
    // range reads as zero to zero. Taking the ends as low and high relies on ascending order.
    const double low = analysis.frequencies.empty() ? 0.0 : analysis.frequencies.front();
    const double high = analysis.frequencies.empty() ? 0.0 : analysis.frequencies.back();
    p.frequencyResolution = compactDecimalText(params.frequencyResolution) + " Hz; " +
                            compactDecimalText(low) + " to " + compactDecimalText(high) + " Hz";
    return p;
}

}  // namespace nevo::provenance
