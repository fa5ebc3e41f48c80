#pragma once

// What the small shared views of the Prepare Signal page show: the progress card that stands in
// for a section while its long work runs, and the heading button's look. The card's texts, its
// indicator and its cancel button all follow from one AnalysisOperationProgress.

#include <optional>
#include <string>
#include <string_view>

#include "model/analysis/AnalysisOperationProgress.h"

namespace nevo::prepare {

namespace progressTexts {
inline constexpr std::string_view stillWorking = "Still working on a large window...";
inline constexpr std::string_view takesLonger =
    "Large EDF windows can take longer. You can cancel without changing the raw recording.";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view cancelSymbol = "xmark.circle";
}  // namespace progressTexts

struct ProgressCardContent {
    std::string title;         // the given title, or "Running " + the kind's title
    std::string detail;        // the phase, then " | " and the percentage when there is one
    std::string elapsed;       // "59 s", "01:00", "01:02:05"; empty when unknown
    bool showsSpinner = true;  // else a bar showing `barFraction`
    double barFraction = 0;    // 0 ... 1
    std::string message;
    std::optional<std::string> reassurance;  // in orange, for long runs
    bool showsCancel = false;                // no button at all when the work cannot be cancelled
    std::string cancelIdentifier;

    bool operator==(const ProgressCardContent&) const = default;
};

ProgressCardContent progressCardContent(const AnalysisOperationProgress& progress,
                                        const std::optional<std::string>& title,
                                        std::string cancelIdentifier);

// Below a minute the whole seconds and " s"; from a minute on the clock text; empty for a
// negative or non-finite time.
std::string progressElapsedText(double seconds);
// From 4 s "Still working on a large window...", from 15 s the longer line; none before.
std::optional<std::string_view> progressReassurance(double seconds);

// A heading button draws at full strength when enabled and at 40 % otherwise, and highlights
// under the pointer only when enabled.
double headingButtonOpacity(bool enabled);

}  // namespace nevo::prepare
