#pragma once

// The records of the JSON files the exports write: one record per analysis kind, the preprocessing report, the parameter files of a Research Handoff and of a
// batch package, and the project record. A writer fills one record and encodes it once with the
// shared encoder (keys sorted, pretty printed); the bytes are the whole file. The readers exist for
// tests and tools; nothing in the application reads these files back. Every key is
// always written, except the three optional ones of ParametersExport; a non-finite number
// anywhere makes the encoding fail before any file is written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/Json.h"
#include "export/engine/ResearchExportEngine.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/AnalysisRunRecord.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/research/BatchHandoffWindowMode.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchHandoffRecords.h"
#include "model/research/ResearchProject.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view kInfraslowWarning = "Infraslow power is valid only with true DC-coupled recordings.";

struct PowerSpectrumExport {
    std::string product{productName};
    std::string exportType = "Power Spectral Analysis JSON";
    Timestamp exportedAt;
    std::string recordingDisplayName;
    std::string anonymizedRecordingId;
    PowerSpectrumAnalysis analysis;
    AnalysisProvenance provenance;
    std::string disclaimer;
    std::string infraslowWarning{kInfraslowWarning};

    static PowerSpectrumExport of(const Recording& recording, const PowerSpectrumAnalysis& analysis,
                                  const AnalysisProvenance& provenance, Timestamp at);
    bool operator==(const PowerSpectrumExport&) const = default;
};

struct TimeDomainExport {
    std::string product{productName};
    std::string exportType = "Time-Domain Signal Metrics JSON";
    Timestamp exportedAt;
    std::string recordingDisplayName;
    std::string anonymizedRecordingId;
    TimeDomainAnalysis analysis;
    AnalysisProvenance provenance;
    std::string disclaimer;

    static TimeDomainExport of(const Recording& recording, const TimeDomainAnalysis& analysis,
                               const AnalysisProvenance& provenance, Timestamp at);
    bool operator==(const TimeDomainExport&) const = default;
};

struct TimelineExport {
    std::string product{productName};
    std::string exportType;  // the module's title and " JSON"
    Timestamp exportedAt;
    std::string recordingDisplayName;
    std::string anonymizedRecordingId;
    BandPowerTimelineAnalysis analysis;
    AnalysisProvenance provenance;
    std::string disclaimer;
    std::string infraslowWarning{kInfraslowWarning};
    ResearchAnalysisKind module = ResearchAnalysisKind::bandPowerTimeline;

    // `module` is Time-Frequency Analysis or Band Power Timeline.
    static TimelineExport of(const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                             const AnalysisProvenance& provenance, ResearchAnalysisKind module, Timestamp at);
};

struct RegionalBandPowerJSONExport {
    std::string product{productName};
    std::string exportType = "Channel Group Band Power Comparison JSON";
    Timestamp exportedAt;
    std::string recordingDisplayName;
    std::string anonymizedRecordingId;
    RegionalBandPowerAnalysis analysis;
    AnalysisProvenance provenance;
    std::string disclaimer;
    std::string infraslowWarning{kInfraslowWarning};

    static RegionalBandPowerJSONExport of(const Recording& recording, const RegionalBandPowerAnalysis& analysis,
                                          const AnalysisProvenance& provenance, Timestamp at);
};

struct AperiodicSpectralSlopeJSONExport {
    std::string product{productName};
    std::string exportType = "Aperiodic / Spectral Slope Analysis JSON";
    Timestamp exportedAt;
    std::string recordingDisplayName;
    std::string anonymizedRecordingId;
    AperiodicSpectralSlopeAnalysis analysis;
    AnalysisProvenance provenance;
    std::string disclaimer;

    static AperiodicSpectralSlopeJSONExport of(const Recording& recording,
                                               const AperiodicSpectralSlopeAnalysis& analysis,
                                               const AnalysisProvenance& provenance, Timestamp at);
};

struct PreprocessingJSONExport {
    std::string product{productName};
    std::string exportType = "Preprocessing Report JSON";
    Timestamp exportedAt;
    std::string recordingDisplayName;
    PreprocessingRun run;
    std::string disclaimer;  // the run's provenance non-clinical disclaimer

    static PreprocessingJSONExport of(const Recording& recording, const PreprocessingRun& run, Timestamp at);
};

struct ParametersExport {
    std::string exportType = "Research Handoff";
    Timestamp createdAt;
    double windowStartSeconds = 0;
    double windowDurationSeconds = 0;
    std::vector<std::string> selectedChannels;
    AnalysisDataSourceSnapshot dataSource;
    ResearchHandoffBundleOptions handoffOptions;
    std::optional<PowerSpectrumAnalysisParameters> powerSpectrumParameters;
    std::optional<Uuid> preprocessingRunId;
    std::optional<std::string> preprocessingRunName;
    std::vector<std::string> preprocessingSteps;
    std::vector<std::string> preprocessingWarnings;
};

// The six sentences every batch parameter file and batch manifest carries, in order.
const std::vector<std::string>& batchComparabilityWarnings();

struct BatchParametersExport {
    std::string exportType = "Research Handoff Package";
    BatchHandoffWindowMode windowMode = BatchHandoffWindowMode::fixed;
    double defaultWindowStartSeconds = 0;
    double defaultWindowDurationSeconds = 0;
    BatchHandoffSourceMode sourceMode = BatchHandoffSourceMode::raw;
    BatchHandoffChannelMode channelMode = BatchHandoffChannelMode::commonChannels;
    bool includePSD = false;
    std::int64_t estimatedChildBundleCount = 0;
    std::vector<std::string> comparabilityWarnings = batchComparabilityWarnings();
};

struct ProjectManifest {
    ResearchProject project;
    std::vector<std::string> recordingAnonymizedIds;
    std::vector<AnalysisRunRecord> analysisRuns;
    std::vector<LocalExportRecord> exports;
    std::string disclaimer{researchDisclaimer};
};

void toJson(json::Json& out, const PowerSpectrumExport& value);
void fromJson(const json::Json& in, PowerSpectrumExport& value);
void toJson(json::Json& out, const TimeDomainExport& value);
void fromJson(const json::Json& in, TimeDomainExport& value);
void toJson(json::Json& out, const TimelineExport& value);
void fromJson(const json::Json& in, TimelineExport& value);
void toJson(json::Json& out, const RegionalBandPowerJSONExport& value);
void fromJson(const json::Json& in, RegionalBandPowerJSONExport& value);
void toJson(json::Json& out, const AperiodicSpectralSlopeJSONExport& value);
void fromJson(const json::Json& in, AperiodicSpectralSlopeJSONExport& value);
void toJson(json::Json& out, const PreprocessingJSONExport& value);
void fromJson(const json::Json& in, PreprocessingJSONExport& value);
void toJson(json::Json& out, const ParametersExport& value);
void fromJson(const json::Json& in, ParametersExport& value);
void toJson(json::Json& out, const BatchParametersExport& value);
void fromJson(const json::Json& in, BatchParametersExport& value);
void toJson(json::Json& out, const ProjectManifest& value);
void fromJson(const json::Json& in, ProjectManifest& value);

// The file bytes of a record: the shared encoder's pretty form. Throws json::EncodeError (a
// number that is not finite, text that is not UTF-8); nothing is produced then.
template <class Record>
std::string encodeExportRecord(const Record& record) {
    return json::serialize(json::encode(record), json::Style::pretty);
}

}  // namespace nevo::ResearchExportEngine
