#pragma once

// The page of a time-domain metrics result: titles, the window line, one RMS bar per channel and
// a summary line for each of the first five channels.

#include <string>

#include "figures/Surface.h"
#include "model/analysis/TimeDomainRecords.h"

namespace nevo::ResearchExportEngine {

inline constexpr double kTimeDomainFigureWidth = 1400;
inline constexpr double kTimeDomainFigureHeight = 880;

// "Window: 0.00-10.00 s; channels: Fp1, Fp2; processing: ...; ...".
std::string timeDomainWindowLine(const TimeDomainAnalysis& analysis);
// "Fp1: RMS 12.5; peak-to-peak 80; variance 156.3".
std::string timeDomainSummaryLine(const TimeDomainChannelMetrics& metrics);

void drawTimeDomainFigure(figures::Surface& surface, const TimeDomainAnalysis& analysis,
                          const figures::Rect& canvas, double canvasWidth);

}  // namespace nevo::ResearchExportEngine
