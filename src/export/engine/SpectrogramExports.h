#pragma once

// The exports of a spectrogram: the long-form CSV (one row per time-frequency cell of every
// analysed channel, streamed in chunks so memory stays bounded whatever the size), the figure,
// and the all-results folder.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "base/Timestamp.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/analysis/SpectrogramRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

// Rows built and written at once, at most.
inline constexpr std::size_t kSpectrogramCSVChunkRows = 4096;

// The comment block and column header of the CSV exported at `exportedAt`, without line ends.
// Throws json::EncodeError when the channel metadata cannot be encoded.
std::vector<std::string> spectrogramCSVHeaderLines(const Recording& recording,
                                                   const SpectrogramAnalysis& analysis, Timestamp exportedAt);

// Streams the whole CSV to `sink`: the header lines, then per channel, time bin and frequency one
// row, in chunks of at most kSpectrogramCSVChunkRows rows, then the warning lines. Cancellation is
// checked before every time bin and every chunk (CancelledError). A channel whose matrix does not
// match its times and frequencies is HandoffContractError "Spectrogram time/frequency matrix
// dimensions disagree for <label>.", found before anything is written.
void writeSpectrogramCSV(const Recording& recording, const SpectrogramAnalysis& analysis,
                         Timestamp exportedAt, const std::function<void(std::string_view)>& sink,
                         const CancellationToken& cancel);

// "Spectrogram CSV": kind "spectrogram", extension "csv". Written through a temporary sibling and
// renamed at the end, so a cancelled or failed export leaves no partial file.
ResearchExportArtifact exportSpectrogramCSV(const Recording& recording, const SpectrogramAnalysis& analysis,
                                            const CancellationToken& cancel = {});

// "Spectrogram PNG": 1400 points wide, n x 294 + 222 tall (n at least 1), kind "spectrogram".
ResearchExportArtifact exportSpectrogramPNG(const Recording& recording, const SpectrogramAnalysis& analysis);

// The lines of parameters.txt.
std::vector<std::string> spectrogramParameterLines(const Recording& recording,
                                                   const SpectrogramAnalysis& analysis);

// "Spectrogram All Results": a new folder of kind "spectrogram-bundle" with spectrogram.csv,
// spectrogram.png, analysis.json, parameters.json, parameters.txt, disclaimer.txt and
// warnings.txt. The first failing step's error is thrown; what was written before it stays.
ResearchExportArtifact exportSpectrogramBundle(const Recording& recording,
                                               const SpectrogramAnalysis& analysis,
                                               const CancellationToken& cancel = {});

}  // namespace nevo::ResearchExportEngine
