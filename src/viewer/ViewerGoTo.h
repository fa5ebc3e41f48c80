#pragma once

// Times typed into the viewer's go-to panel, the hundredths text it shows, and the search for
// the neighbouring annotation onset.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/recording/Annotations.h"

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

    static constexpr std::size_t maximumMatches = 60;

    // The annotations listed for `text`: those with an onset at or before `limit`, in the given
    // order, narrowed to those whose text contains the trimmed text ignoring case unless it is
    // empty or a time within the limit; at most 60.
    static std::vector<ReviewAnnotation> matches(const std::vector<ReviewAnnotation>& annotations,
                                                 std::string_view text, double limit);
    // Where Go or Return jumps: the time when it is one within the limit, else the first match's
    // onset when the text is not blank; none leaves the panel open.
    static std::optional<double> submit(const std::vector<ReviewAnnotation>& annotations,
                                        std::string_view text, double limit);
    // Whether Go is enabled: a time within the limit, or at least one match.
    static bool canSubmit(const std::vector<ReviewAnnotation>& annotations, std::string_view text,
                          double limit);

    struct Message {
        std::string text;
        bool isError = false;

        bool operator==(const Message&) const = default;
    };
    // "Jumps to 01:30.00." for a time within the limit; "That is past the end of what can be
    // shown (01:00)." beyond it; none when the text is not a time.
    static std::optional<Message> message(std::string_view text, double limit);
    // The list's empty state.
    static std::string emptyText(const std::vector<ReviewAnnotation>& annotations);
};

enum class AnnotationSearchDirection { backward, forward };

// Forward, the smallest onset after reference + tolerance; backward, the largest before
// reference - tolerance. `onsets` are sorted ascending.
std::optional<double> nearestAnnotationOnset(const std::vector<double>& onsets,
                                             AnnotationSearchDirection direction, double reference,
                                             double tolerance);

}  // namespace nevo
