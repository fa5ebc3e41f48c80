#pragma once

// What the source files of the Prepare Signal page share: how a task's end is told and cleared.

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/BackgroundTask.h"
#include "model/analysis/AnalysisOperationProgress.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare::detail {

// The channels a load or a page start takes when none of the chosen ones is a signal channel.
inline constexpr std::size_t kFallbackChannels = 12;

// What a task that gave nothing usable says: a result that arrived after a stop, or a stop, says
// `stopText`; a failure its own description.
std::string endText(bool hasResult, const std::exception_ptr& error, std::string_view stopText);

inline bool sameTask(const TaskHandle& a, const TaskHandle& b) {
    return a && a == b;
}

// The result into `field`, or the end's text into `message`.
template <class Result>
void complete(TaskOutcome<Result>& outcome, std::optional<Result>& field, std::optional<std::string>& message,
              std::string_view stopText) {
    if (outcome.result && !outcome.cancelled)
        field = std::move(*outcome.result);
    else
        message = endText(outcome.result.has_value(), outcome.error, stopText);
}

// Clears the progress record and the handle, while they are still the ended task's.
inline void cleanUp(std::optional<AnalysisOperationProgress>& progress, TaskHandle& handle,
                    const TaskHandle& task) {
    if (!sameTask(handle, task)) return;
    progress.reset();
    handle.reset();
}

}  // namespace nevo::prepare::detail
