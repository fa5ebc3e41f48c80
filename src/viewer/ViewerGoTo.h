#pragma once

// Times typed into the viewer's go-to panel, the hundredths text it shows, and the search for
// the neighbouring annotation onset.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo {

// "01:30.50" below an hour, "1:02:05.99" from an hour on; negative values count as 0 and the
// hundredths are cut, never carried into the seconds.
std::string preciseTimeText(double seconds);

struct ViewerGoToView {
    // Seconds from "90", "1:30", "1:30,5" (a decimal comma is accepted) or "1:02:03.5": one to
    // three pieces split at ":", each a whole decimal number, none negative or infinite, every
    // piece after the first below 60 and every piece before the last whole. Anything else
    // ("1:60", "1.5:00", "1:2:3:4", "-5", "") is not a time.
    static std::optional<double> parseTime(std::string_view text);
};

enum class AnnotationSearchDirection { backward, forward };

// Forward, the smallest onset after reference + tolerance; backward, the largest before
// reference - tolerance. `onsets` are sorted ascending.
std::optional<double> nearestAnnotationOnset(const std::vector<double>& onsets,
                                             AnnotationSearchDirection direction, double reference,
                                             double tolerance);

}  // namespace nevo
