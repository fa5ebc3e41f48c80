#pragma once

// Printing the window on screen: the waveform figure of the window becomes one PDF page, written
// under a folder of the private temporary root, which the desktop's PDF viewer opens and prints
// through its own print dialog.

#include <filesystem>
#include <string>
#include <string_view>

#include "figures/WaveformFigure.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"

namespace nevo {

// "EEG Nevoscan | <name>" with the name trimmed of white space and line breaks at both ends;
// "EEG Nevoscan" when nothing is left.
std::string printJobName(std::string_view displayName);

// The figure of the current view: titled with the recording's analysis label and the window's
// range ("QVR-1 | 00:10–00:20"), with the brand line.
figures::WaveformFigureExporter currentViewFigure(const Recording& recording,
                                                  const ExportWindowContext& context);

// The file name the print job is written under: the job name with each character a file name
// cannot hold (path separators, control characters) replaced by "-", at most 120 bytes of it
// (never cutting a character), then ".pdf".
std::string printFileName(std::string_view jobName);

// Renders the current view and writes it atomically as `folder`/printFileName(job name); returns
// the file. Throws what the figure and the file layer throw.
std::filesystem::path writeCurrentViewPrint(const Recording& recording, const ExportWindowContext& context,
                                            const std::filesystem::path& folder);

}  // namespace nevo
