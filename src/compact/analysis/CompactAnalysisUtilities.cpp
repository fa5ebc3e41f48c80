/*
 * Works out where a recording's viewer window reopens and builds the short texts and row heights
 * of compact lists, as free functions that keep no state between calls.
 */
#include "compact/analysis/CompactAnalysisUtilities.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo::compact {

ResumeWindow resumeWindow(const Recording& recording) {
    const double d = recording.durationSeconds > 0 ? recording.durationSeconds : 0;
    // A 600 s recording without a stored window gets 10 s and a 4 s one gets 4 s; a stored 0 is
    // raised to 0.5.
    const double length =
        std::min(std::max(d, 0.5), std::max(recording.viewerWindowSeconds.value_or(10), 0.5));
    const double centre = recording.lastViewedSeconds.value_or(length / 2);
    // With d 600, length 10 and centre 598, centring gives 593 and the min pulls the start back to
    // 590, so the window ends with the recording.
    const double start = std::min(std::max(d - length, 0.0), std::max(centre - length / 2, 0.0));
    return {start, length};
}

std::string phoneShortDateText(Timestamp date, Timestamp reference, const kit::PhoneCalendar& calendar) {
    if (kit::phoneSameDay(date, reference, calendar)) return kit::phoneTimeOfDayText(date, calendar);
    return kit::phoneFormattedDate(date, "MMM d", "en_US_POSIX", calendar);
}

std::string phoneRunRangeText(const AnalysisRunRecord& run, const Recording* recording) {
    const double start = run.provenance.startTime;
    const double span = run.provenance.duration;
    std::string range;
    if (recording != nullptr && recording->durationSeconds > 0 && start <= 0.05 &&
        std::abs(start + span - recording->durationSeconds) <= 0.5)
        range = "Full recording";
    else
        range = kit::phoneClockText(start) + " to " + kit::phoneClockText(start + span);
    const auto& labels = run.provenance.selectedChannels;
    std::string channels;
    // An empty list must miss this branch: it takes the count below and reads "0 channels" instead
    // of ending in a bare separator.
    if (!labels.empty() && labels.size() <= 3) {
        for (std::size_t i = 0; i < labels.size(); ++i) channels += (i == 0 ? "" : ", ") + labels[i];
    } else {
        channels = numbers::integer(static_cast<std::int64_t>(labels.size())) + " channels";
    }
    return range + " | " + channels;
}

double phoneLineBoxHeight(double size, double ratio) {
    return std::round(size * ratio * 3) / 3;
}

}  // namespace nevo::compact
