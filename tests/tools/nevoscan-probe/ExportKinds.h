#pragma once

// The table behind `nevoscan-probe export KIND FILE START DURATION OUT`: one row per export kind,
// keyed by the kind's raw value (the kind word of its file name, e.g. "metadata"). A row lives in
// the file of the exports it drives and registers itself:
//
//     static const probe::ExportKindRow metadataRow("metadata", writeMetadata);
//
// The command imports FILE as the app does (a de-identified stored copy in a private Documents
// folder), hands the row an ExportInput and copies every artifact the writer returns into the new
// folder OUT under its own name.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"
#include "model/trace/SignalTrace.h"

namespace probe {

struct ExportInput {
    std::filesystem::path documentsRoot;  // the private Documents folder of this run
    std::filesystem::path storedFile;     // the recording's stored, de-identified copy
    nevo::EDFHeader header;               // the stored copy's header
    nevo::Recording recording;            // as the import prepared it
    double start = 0;                     // START, seconds
    double duration = 0;                  // DURATION, seconds
    nevo::CancellationToken cancel;       // never cancelled

    // Every signal channel over [start, start + duration), Raw, as the sample reader gives them
    // (read on first use).
    const std::vector<nevo::SignalTrace>& traces() const;
    // The window as the viewer would hand it over: those traces, the recording's annotations in
    // the window as overlays, default gain, scale, filter and polarity.
    nevo::ExportWindowContext windowContext() const;

private:
    mutable std::optional<std::vector<nevo::SignalTrace>> traces_;
};

using ExportWriter = std::vector<nevo::ResearchExportArtifact> (*)(const ExportInput& input);

struct ExportKind {
    std::string kind;
    ExportWriter write;
};

std::vector<ExportKind>& exportKinds();

struct ExportKindRow {
    ExportKindRow(std::string kind, ExportWriter write) { exportKinds().push_back({std::move(kind), write}); }
};

}  // namespace probe
