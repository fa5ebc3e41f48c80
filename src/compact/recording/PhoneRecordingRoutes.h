#pragma once

// What the compact recording page pushes and presents: the pushed pages (a module page by its
// route, Prepare Signal, the Recording Overview, Recording Files, saved and excluded windows, a
// saved run, the preprocessing runs or handoffs with one highlighted), its sheets, and the
// export chooser's three choices.

#include <optional>
#include <string>
#include <variant>

#include "base/EnumTable.h"
#include "base/Uuid.h"
#include "compact/analysis/PhoneAnalysisRoute.h"

namespace nevo::compact {

struct PhoneRecordingPush {
    struct Module {
        PhoneAnalysisRoute route;
        bool operator==(const Module&) const = default;
    };
    struct Preprocess {
        bool operator==(const Preprocess&) const = default;
    };
    // The Recording Overview is a module page too: its route is made when it is opened.
    struct Overview {
        PhoneAnalysisRoute route;
        bool operator==(const Overview&) const = default;
    };
    struct Files {
        bool operator==(const Files&) const = default;
    };
    struct SavedWindows {
        bool operator==(const SavedWindows&) const = default;
    };
    struct ExcludedWindows {
        bool operator==(const ExcludedWindows&) const = default;
    };
    struct AnalysisRun {
        Uuid id;
        bool operator==(const AnalysisRun&) const = default;
    };
    struct PreprocessingRuns {
        std::optional<Uuid> highlighted;
        bool operator==(const PreprocessingRuns&) const = default;
    };
    struct Handoffs {
        std::optional<Uuid> highlighted;
        bool operator==(const Handoffs&) const = default;
    };
    using Value = std::variant<Module, Preprocess, Overview, Files, SavedWindows, ExcludedWindows,
                               AnalysisRun, PreprocessingRuns, Handoffs>;
    Value value;

    // Same case, equal payloads; two module routes are equal when their ids are.
    bool operator==(const PhoneRecordingPush&) const = default;
    // "module", "preprocess", "overview", "files", "savedWindows", "excludedWindows",
    // "analysisRun", "preprocessingRuns" or "handoffs".
    std::string kind() const;
};

enum class PhoneRecordingSheet { channels, montage, montagePairs, filter, electrodeMap, handoff, segment };
NEVO_ENUM_TEXTS(PhoneRecordingSheet, {PhoneRecordingSheet::channels, "channels"},
                {PhoneRecordingSheet::montage, "montage"},
                {PhoneRecordingSheet::montagePairs, "montagePairs"}, {PhoneRecordingSheet::filter, "filter"},
                {PhoneRecordingSheet::electrodeMap, "electrodeMap"},
                {PhoneRecordingSheet::handoff, "handoff"}, {PhoneRecordingSheet::segment, "segment"});

enum class PhoneExportChoice { files, segment, handoff };
NEVO_ENUM_TEXTS(PhoneExportChoice, {PhoneExportChoice::files, "files"},
                {PhoneExportChoice::segment, "segment"}, {PhoneExportChoice::handoff, "handoff"});

}  // namespace nevo::compact

template <>
struct std::hash<nevo::compact::PhoneRecordingPush> {
    std::size_t operator()(const nevo::compact::PhoneRecordingPush& push) const noexcept;
};
