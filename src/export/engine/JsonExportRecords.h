#pragma once

// The records of the JSON files the analysis and handoff exports write: the power spectrum and
// time-domain results with their provenance, and the parameter files of a Research Handoff and of a
// batch package. A writer fills one record and encodes it once with the shared encoder (keys
// sorted, pretty printed); the bytes are the whole file. Every key is always written, except the
// three optional ones of ParametersExport; a non-finite number anywhere makes the encoding fail
// before any file is written. The readers are for tests and tools: nothing in the application
// reads these files back.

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
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/research/BatchHandoffWindowMode.h"
#include "model/research/ResearchHandoffRecords.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view kInfraslowPowerWarning =
    "Infraslow power is valid only with true DC-coupled recordings.";

struct PowerSpectrumExport {
    std::string product{productName};
    std::string exportType = "Power Spectral Analysis JSON";
    Timestamp exportedAt;
    std::string recordingDisplayName;
    std::string anonymizedRecordingId;
    PowerSpectrumAnalysis analysis;
    AnalysisProvenance provenance;
    std::string disclaimer;
    std::string infraslowWarning{kInfraslowPowerWarning};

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

void toJson(json::Json& out, const PowerSpectrumExport& value);
void fromJson(const json::Json& in, PowerSpectrumExport& value);
void toJson(json::Json& out, const TimeDomainExport& value);
void fromJson(const json::Json& in, TimeDomainExport& value);
void toJson(json::Json& out, const ParametersExport& value);
void fromJson(const json::Json& in, ParametersExport& value);
void toJson(json::Json& out, const BatchParametersExport& value);
void fromJson(const json::Json& in, BatchParametersExport& value);

// The file bytes of a record: the shared encoder's pretty form. Throws json::EncodeError (a
// number that is not finite, text that is not UTF-8); nothing is produced then.
template <class Record>
std::string encodeExportRecord(const Record& record) {
    return json::serialize(json::encode(record), json::Style::pretty);
}

}  // namespace nevo::ResearchExportEngine
