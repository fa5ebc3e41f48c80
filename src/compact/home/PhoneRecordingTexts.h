#pragma once

// The short texts of a recording in the compact layout: the facts table (the recording page's
// Info section, the naming sheet's file facts), the montage and filter summaries of the recording
// page's entries, the format, sample-rate and import-date texts, an export's title in the
// activity list, and two number texts. None of them keeps state or fails.

#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "kit/PhoneTimeTexts.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"

namespace nevo::compact {

// A whole value inside the 64-bit range as an integer ("50", "-2"), any other finite value as
// printf's "%g" ("0.5", "1e-07").
std::string plainNumberText(double value);
// The same with one decimal for a value that is not whole ("12.3").
std::string trimmedNumberText(double value);

// "EDF", "BDF", or "EDF+, continuous" / "BDF+, with gaps (3)".
std::string formatContinuityText(const Recording& recording);
// The recording's rates over every channel with a rate above 0: "256 Hz", "250.5 to 256 Hz",
// "Unknown". (The library and the spectral summaries have rate texts of their own.)
std::string phoneSampleRateText(const Recording& recording);
// "9 Sept 2024": en_GB "d MMM yyyy" in the calendar's zone.
std::string importDateText(Timestamp date, const kit::PhoneCalendar& calendar = {});

struct PhoneFact {
    std::string label;
    std::string value;
    bool operator==(const PhoneFact&) const = default;
};
using PhoneFactGroup = std::vector<PhoneFact>;
// Two groups: Subject, Duration, Channels, Sample rate, Format, Gaps; then Annotations, Triggers,
// Patient header, Identifiers, Imported.
std::vector<PhoneFactGroup> factGroups(const Recording& recording,
                                       const std::optional<std::string>& subjectName,
                                       const kit::PhoneCalendar& calendar = {});

// "As recorded", "Against Cz", "Referential", "Average reference", "Double banana", "Bipolar" or
// a named bipolar preset's name.
std::string montageSummary(const Recording& recording);
// "1 to 30 Hz", "From 0.5 Hz", "Up to 70 Hz", "Off", with ", notch 50 Hz" (or "Notch 60 Hz" alone)
// unless both filters are on.
std::string filterSummaryText(const FilterSettings& filter);
// "Segment exported", "Annotated copy exported", "Figure exported" or "Exported".
std::string exportActivityTitle(std::string_view exportType);

// The segments a recording's gaps are counted over: its recorded segments, or one segment over
// its whole length when it lists none.
std::vector<RecordedSegment> recordingSegments(const Recording& recording);

}  // namespace nevo::compact
