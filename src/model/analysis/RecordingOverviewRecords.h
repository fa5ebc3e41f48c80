#pragma once

// A completed Recording Overview: a whole recording (or one range of it) cut into time columns,
// each column's power spectral density averaged from Hann-tapered windows, kept as linear power
// in µV²/Hz for every analysed channel and for summary rows (shafts, hemispheres or the average
// of all channels). A stored value is never changed; a recompute builds a new one.
//
// The grid holds one 32-bit float per row, column and frequency: the value of row r, column c and
// frequency f stands at (r × C + c) × F + f (frequency fastest, summary rows first). A column
// without windows keeps 0 in every cell and is shown as having no data, never as low power.
// A decoded value is not checked against that size: readers use cellIndex()/hasCompleteGrid()
// and never index past the end of the grid.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/PSDUnitMetadata.h"

namespace nevo {

inline constexpr std::string_view kRecordingOverviewAlgorithmVersion = "recording-overview-1";
inline constexpr std::string_view kRecordingOverviewWindowTaper = "Hann";
inline constexpr std::string_view kRecordingOverviewDetrend = "Each window's own mean removed";
inline constexpr std::string_view kRecordingOverviewColourScaleDefinition =
    "dB re 1 µV²/Hz; colour runs from the 5th to the 95th percentile of the values shown";
inline constexpr std::string_view kRecordingOverviewDisclaimer =
    "Power spectral analysis is for research signal inspection only. Results depend on EDF metadata, "
    "selected montage, preprocessing, and window settings. Not for diagnosis or clinical decision support.";
// Linear power below this is raised to it before decibels: 0 reads -180 dB.
inline constexpr double kRecordingOverviewPowerFloor = 1e-18;

// 10 × log10(max(value, 1e-18)); a NaN reads as the floor.
double recordingOverviewDecibels(double linearPower);

enum class RecordingOverviewRowKind { channel, group, average };
NEVO_ENUM_TEXTS(RecordingOverviewRowKind, {RecordingOverviewRowKind::channel, "channel"},
                {RecordingOverviewRowKind::group, "group"}, {RecordingOverviewRowKind::average, "average"});

// The power grid. Two grids are equal when they hold the same 32-bit patterns: a grid holding
// a NaN equals itself, and 0 and -0 differ. JSON: one base64 text of the little-endian bytes.
struct RecordingOverviewFloatGrid {
    std::vector<float> values;

    bool operator==(const RecordingOverviewFloatGrid& other) const;
};

struct RecordingOverviewColumn {
    double startSeconds = 0;
    double endSeconds = 0;
    std::int64_t windowCount = 0;  // 0: no recorded data fell into the column

    bool operator==(const RecordingOverviewColumn&) const = default;
};

struct RecordingOverviewRow {
    std::string id;  // unique within the analysis
    std::string label;
    RecordingOverviewRowKind kind = RecordingOverviewRowKind::channel;
    std::optional<std::int64_t> channelIndex;              // channel rows
    std::optional<std::string> derivedChannelID;           // channel rows of a derived channel
    std::optional<std::vector<std::string>> memberLabels;  // summary rows
    std::optional<std::string> groupID;                    // channel rows inside a group
    std::optional<std::string> originalUnit;
    std::optional<double> unitScaleToMicrovolts;
    std::optional<double> lowerDB;  // this row's own colour scale
    std::optional<double> upperDB;

    bool isSummary() const { return kind != RecordingOverviewRowKind::channel; }

    bool operator==(const RecordingOverviewRow&) const = default;
};

struct RecordingOverviewParameters {
    std::string recordingLabel;
    std::vector<std::string> selectedChannelLabels;
    std::vector<std::string> analyzedChannelLabels;
    std::vector<std::string> leftOutChannels;
    double startTime = 0;
    double duration = 0;
    double sampleRate = 0;
    std::string montageReferenceState;
    std::string filterDownsampleState;
    AnalysisDataSourceSnapshot dataSource;
    std::optional<PSDUnitMetadata> psdUnitMetadata;
    double requestedLowFrequencyHz = 0;
    double requestedHighFrequencyHz = 0;
    std::int64_t windowSamples = 0;
    std::int64_t hopSamples = 0;
    std::int64_t fftLength = 0;
    std::string windowTaper{kRecordingOverviewWindowTaper};
    std::string detrend{kRecordingOverviewDetrend};
    double frequencyResolution = 0;
    double columnSeconds = 0;
    std::int64_t windowsPerFullColumn = 0;
    std::int64_t maximumColumns = 0;
    std::int64_t windowCount = 0;
    double recordedSeconds = 0;
    double noDataSeconds = 0;
    std::string grouping;  // "hemisphere", "shaft" or "none"
    std::string summaryRowsDefinition;
    std::string colourScaleDefinition{kRecordingOverviewColourScaleDefinition};
    std::string algorithmVersion{kRecordingOverviewAlgorithmVersion};
    std::int64_t chunkCount = 0;

    bool operator==(const RecordingOverviewParameters&) const = default;
};

// A dB range of the colour scale.
struct RecordingOverviewColourRange {
    double lower = 0;
    double upper = 0;

    bool operator==(const RecordingOverviewColourRange&) const = default;
};

struct RecordingOverviewAnalysis {
    Uuid recordingId;
    std::string anonymizedRecordingId;
    Timestamp computedAt;
    RecordingOverviewParameters parameters;
    std::vector<double> frequencies;  // Hz, ascending
    std::vector<RecordingOverviewColumn> columns;
    std::vector<RecordingOverviewRow> rows;  // summary rows first
    RecordingOverviewFloatGrid power;
    std::optional<double> sharedLowerDB;
    std::optional<double> sharedUpperDB;
    std::vector<RecordingGap> gaps;  // clipped to the range
    std::vector<std::string> warnings;
    std::string disclaimer{kRecordingOverviewDisclaimer};

    std::vector<RecordingOverviewRow> channelRows() const;
    std::vector<RecordingOverviewRow> summaryRows() const;
    // The row must exist; callers check the index first.
    bool isSummaryRow(std::size_t row) const { return rows[row].isSummary(); }
    std::int64_t filledColumnCount() const;
    // The dB range a row's power is mapped onto: the row's own bounds with per-row scaling (the
    // row must exist), else the shared ones. None when a bound is absent or not finite; a range
    // that is not increasing becomes 1 dB wide around its lower bound.
    std::optional<RecordingOverviewColourRange> colourRange(std::size_t row, bool perRow) const;

    // rows × columns × frequencies; none when that product does not fit a size.
    std::optional<std::size_t> expectedGridSize() const;
    // The grid holds exactly one value for every row, column and frequency. A grid that doesn't
    // (one decoded from a damaged document) is treated as absent by every reader.
    bool hasCompleteGrid() const;
    // The position of (row, column, frequency) in the grid; none outside the grid's actual size.
    std::optional<std::size_t> cellIndex(std::size_t row, std::size_t column, std::size_t frequency) const;

    bool operator==(const RecordingOverviewAnalysis&) const = default;
};

// rows × columns × frequencies; none when the product does not fit a size.
std::optional<std::size_t> recordingOverviewGridSize(std::size_t rows, std::size_t columns,
                                                     std::size_t frequencies);

void toJson(json::Json& out, const RecordingOverviewFloatGrid& value);
void fromJson(const json::Json& in, RecordingOverviewFloatGrid& value);
void toJson(json::Json& out, const RecordingOverviewColumn& value);
void fromJson(const json::Json& in, RecordingOverviewColumn& value);
void toJson(json::Json& out, const RecordingOverviewRow& value);
void fromJson(const json::Json& in, RecordingOverviewRow& value);
void toJson(json::Json& out, const RecordingOverviewParameters& value);
void fromJson(const json::Json& in, RecordingOverviewParameters& value);
void toJson(json::Json& out, const RecordingOverviewAnalysis& value);
void fromJson(const json::Json& in, RecordingOverviewAnalysis& value);

}  // namespace nevo
