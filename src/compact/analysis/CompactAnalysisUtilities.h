#pragma once

// Small rules the compact Analysis tab shares with the other compact pages: the viewer window a
// recording reopens at (and an analysis launched from a compact page starts in), the short date
// of compact lists, the one-line range and channels of a saved run, and the fixed line box of
// the compact rows' single-line texts.

#include <string>

#include "base/Timestamp.h"
#include "kit/PhoneTimeTexts.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::compact {

// A window of a recording, in seconds.
struct ResumeWindow {
    double start = 0;
    double length = 0;
    bool operator==(const ResumeWindow&) const = default;
};

// length = min(max(d, 0.5), max(viewer window or 10, 0.5)) with d the duration (0 when not
// above 0), centred on the last viewed time (half a window without one), starting no earlier
// than 0 and ending no later than the recording (only a recording under 0.5 s runs past it).
ResumeWindow resumeWindow(const Recording& recording);

// The time of day ("09:41") on the reference's own day, else "Mar 4" (en_US_POSIX "MMM d").
std::string phoneShortDateText(Timestamp date, Timestamp reference, const kit::PhoneCalendar& calendar = {});

// "Full recording | Fp1, Fp2" or "00:10 to 00:40 | 12 channels": the run's range ("Full
// recording" when the recording is given, lasts more than 0 s, the run starts within 0.05 s of
// its start and ends within 0.5 s of its end), then one to three labels, or the count.
std::string phoneRunRangeText(const AnalysisRunRecord& run, const Recording* recording = nullptr);

// The height of a single-line text's box: round(size × ratio × 3) / 3 points, halves away from
// zero (16.33 for 12.5-point text at 1.3).
double phoneLineBoxHeight(double size, double ratio = 1.3);

}  // namespace nevo::compact
