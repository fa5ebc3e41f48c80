#pragma once

// The two signal CSV exports, both in the long form (one row per sample):
// - "Signal CSV": the recording's selected channels over a range, read afresh from the stored file
//   in their recorded units (no montage, no display filter), read piece by piece so a whole
//   recording never sits in memory;
// - "Displayed Window CSV": the window's traces exactly as the viewer shows them, with comment lines
//   that describe the display state, the calibration and the time origin of every row.
// Neither leaves a partial file behind on a failure or a cancellation.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view amplitudeUnitPolicyLine =
    "# amplitude_unit_policy,Values retain each row's unit; blank or unsupported dimensions are uncalibrated "
    "and "
    "have no voltage conversion";

// The comment lines of the selected-channels file (preamble included), and of the displayed window.
std::vector<std::string> selectedChannelsCSVComments(const Recording& recording, double start,
                                                     double duration);
std::vector<std::string> displayedWindowCSVComments(const Recording& recording,
                                                    const ExportWindowContext& context);

// The channels the selected-channels file holds: the recording's usable selected signal channels,
// in selection order, each once.
std::vector<std::int64_t> selectedChannelsForCSV(const Recording& recording);

// "selected-channels" / "csv" / "Signal CSV". Throws the reader's errors (before any file exists),
// the file layer's, and CancelledError.
ResearchExportArtifact exportSelectedChannelsCSV(const Recording& recording,
                                                 const std::filesystem::path& storedFile,
                                                 const EDFHeader& header, double start, double duration,
                                                 const CancellationToken& cancel = {});
// The same file written to `target`, each channel read in pieces of about `samplesPerRead` samples.
void writeSelectedChannelsCSV(const Recording& recording, const std::filesystem::path& storedFile,
                              const EDFHeader& header, double start, double duration,
                              const std::filesystem::path& target, double samplesPerRead,
                              const CancellationToken& cancel = {});
// "displayed-window" / "csv" / "Displayed Window CSV".
ResearchExportArtifact exportDisplayedWindowCSV(const Recording& recording,
                                                const ExportWindowContext& context,
                                                const CancellationToken& cancel = {});

// The (start, duration) reads that cover [start, start + duration) of one recorded stretch in
// pieces of about `samplesPerPiece` samples at `rate`: each piece ends exactly where the next one
// begins (as the sample reader computes start + duration), so their samples tile the range.
std::vector<std::pair<double, double>> readPieces(double start, double end, double rate,
                                                  double samplesPerPiece);

}  // namespace nevo::ResearchExportEngine
