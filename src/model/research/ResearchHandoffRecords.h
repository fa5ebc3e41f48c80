/*
 * Holds the data that describes a handoff package and declares its JSON conversions; apart from
 * defaults and comparison there is no behaviour here. The manifest and the checksum index each
 * list files with path, hash and size, and nothing in these types keeps the two lists in step. A
 * file cannot contain its own hash, which dictates the order of work: the content files must be
 * final before the manifest lists them, and the manifest must be final before its own hash can be
 * taken.
 */
#pragma once

// The records of a Research Handoff package: its manifest ("metadata/manifest.json") with the
// inventory of files, its checksum index ("metadata/checksums.json") and the options that say
// which optional contents the package includes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/recording/Recording.h"

namespace nevo {

// Seeds new manifests only; a manifest that is read carries the version stored in it.
inline constexpr std::string_view kResearchHandoffSchemaVersion = "2.0";
inline constexpr std::string_view kResearchHandoffProduct = "EEG Nevoscan";
inline constexpr std::string_view kResearchHandoffChecksumAlgorithm = "SHA-256";
inline constexpr std::string_view kResearchHandoffChecksumNote =
    "metadata/checksums.json excludes its own file hash to avoid a circular checksum.";
// Both paths have the form of ResearchHandoffFile::path: relative to the package folder, with no
// leading slash.
inline constexpr std::string_view kResearchHandoffManifestPath = "metadata/manifest.json";
inline constexpr std::string_view kResearchHandoffChecksumsPath = "metadata/checksums.json";
// The research-and-education-only disclaimer of every package (also its disclaimer file).
extern const std::string_view kResearchHandoffDisclaimer;

// One line of the manifest's inventory: where a file is, what it is for, and the hash and size to
// check it against.
struct ResearchHandoffFile {
    std::string path;  // relative to the package folder, "/"-separated
    std::string role;
    std::string mediaType;
    std::string sha256;  // 64 lower-case hexadecimal characters
    std::int64_t byteCount = 0;
    bool required = true;
    std::string description;

    bool operator==(const ResearchHandoffFile&) const = default;
};

// Describes the exported window, its channels and processing, and the files that came out of it.
// Parallel facts, such as the run's id and name, are independent members, so whoever fills the
// manifest has to keep them consistent.
struct ResearchHandoffManifest {
    // Braces are needed because std::string's constructor from a string_view is explicit; "=
    // kResearchHandoffSchemaVersion" would not compile.
    std::string schemaVersion{kResearchHandoffSchemaVersion};
    Timestamp createdAt;
    std::string product{kResearchHandoffProduct};
    std::string appVersion;
    std::string recordingAnonymizedId;
    std::string recordingDisplayLabel;
    RecordingFormat recordingFormat = RecordingFormat::edf;
    double windowStartSeconds = 0;
    double windowDurationSeconds = 0;
    std::vector<std::string> selectedChannels;  // display labels; may repeat
    std::vector<std::string> channelOrder;      // stable channel identifiers
    // A map sorts its keys and holds each once, so channel order can be taken only from the lists
    // above, and two channels given the same key would share one entry.
    std::map<std::string, double> channelSampleRatesHz;
    double sampleRateHz = 0;
    std::map<std::string, std::int64_t> sampleCountPerChannel;
    std::string signalUnit;
    std::map<std::string, std::string> signalUnitsByChannel;
    AnalysisDataSourceSnapshot dataSource = AnalysisDataSourceSnapshot::raw();
    std::string montageReferenceState;
    std::string filterDownsampleState;
    std::string annotationOverlayState;
    std::vector<std::string> analysisModules;
    std::optional<Uuid> preprocessingRunId;
    std::optional<std::string> preprocessingRunName;
    std::vector<std::string> preprocessingSteps;
    std::vector<std::string> warnings;
    // Each new manifest carries its own full copy of the text, so the package states it without
    // the application.
    std::string nonClinicalDisclaimer{kResearchHandoffDisclaimer};
    std::vector<ResearchHandoffFile> files;  // without the manifest and the checksum index

    bool operator==(const ResearchHandoffManifest&) const = default;
};

// The part of a file's description needed to verify it: path, hash and size, without role or media
// type.
struct ResearchHandoffChecksumEntry {
    std::string path;
    std::string sha256;
    std::int64_t byteCount = 0;

    bool operator==(const ResearchHandoffChecksumEntry&) const = default;
};

struct ResearchHandoffChecksumIndex {
    Timestamp createdAt;
    std::string algorithm{kResearchHandoffChecksumAlgorithm};
    std::string note{kResearchHandoffChecksumNote};
    std::vector<ResearchHandoffChecksumEntry> files;

    bool operator==(const ResearchHandoffChecksumIndex&) const = default;
};

// New options include every optional content except the EDF copy.
struct ResearchHandoffBundleOptions {
    bool includeSignalCSV = true;
    bool includeWaveformPNG = true;
    bool includePSDAnalysis = true;
    bool includePreprocessingReport = true;
    bool includeAnnotationsEvents = true;
    bool includeMNELoader = true;
    bool includeEEGLABLoader = true;
    bool includeRequirements = true;
    // The one switch that starts off, so a caller has to ask for this copy explicitly.
    bool includeAnonymisedEDFCopy = false;
    std::vector<std::string> additionalWarnings;

    bool operator==(const ResearchHandoffBundleOptions&) const = default;
};

void toJson(json::Json& out, const ResearchHandoffFile& value);
void fromJson(const json::Json& in, ResearchHandoffFile& value);
void toJson(json::Json& out, const ResearchHandoffManifest& value);
void fromJson(const json::Json& in, ResearchHandoffManifest& value);
void toJson(json::Json& out, const ResearchHandoffChecksumEntry& value);
void fromJson(const json::Json& in, ResearchHandoffChecksumEntry& value);
void toJson(json::Json& out, const ResearchHandoffChecksumIndex& value);
void fromJson(const json::Json& in, ResearchHandoffChecksumIndex& value);
// Every key required: the initial values apply to new values only.
void toJson(json::Json& out, const ResearchHandoffBundleOptions& value);
void fromJson(const json::Json& in, ResearchHandoffBundleOptions& value);

}  // namespace nevo
