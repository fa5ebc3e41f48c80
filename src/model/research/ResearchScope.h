#pragma once

// Which stretch of one recording, and which of its channels, a research workflow uses. The
// user's choice (a `ResearchScopeSelection`) is checked against the recording and resolved to
// exact seconds, a sample estimate and the channels really used; a range that does not fit is
// refused with a message, never shortened or shifted. Saved windows are named time windows of
// a recording kept in the workspace; their labels are cleaned of identifying text.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/EnumTable.h"
#include "base/Errors.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

struct Recording;

enum class ResearchScopeKind {
    currentViewerWindow,  // "Current Viewer Window"
    customSegment,        // "Custom Segment"
    savedWindow,          // "Saved Window"
    fullRecording,        // "Full Recording"
};
NEVO_ENUM_TEXTS(ResearchScopeKind, {ResearchScopeKind::currentViewerWindow, "Current Viewer Window"},
                {ResearchScopeKind::customSegment, "Custom Segment"},
                {ResearchScopeKind::savedWindow, "Saved Window"},
                {ResearchScopeKind::fullRecording, "Full Recording"});
inline constexpr auto kAllResearchScopeKinds = enums::allCases<ResearchScopeKind>();

// Where the scope was chosen; carried along, it does not change the resolution.
enum class ResearchScopeEntryContext { viewer, analysis, handoff, batch };
NEVO_ENUM_TEXTS(ResearchScopeEntryContext, {ResearchScopeEntryContext::viewer, "viewer"},
                {ResearchScopeEntryContext::analysis, "analysis"},
                {ResearchScopeEntryContext::handoff, "handoff"}, {ResearchScopeEntryContext::batch, "batch"});
inline constexpr auto kAllResearchScopeEntryContexts = enums::allCases<ResearchScopeEntryContext>();

// A named window of one recording kept for later work.
struct SavedResearchWindow {
    Uuid id;
    Uuid recordingId;
    std::string label;                         // stored cleaned by sanitizedWindowLabel
    double start = 0;                          // seconds from the recording start
    double duration = 0;                       // seconds
    std::vector<std::int64_t> channelIndexes;  // EDFChannel::index values
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const SavedResearchWindow&) const = default;
};

class ResearchScopeResolutionError : public UserFacingError {
public:
    enum class Code {
        recordingMismatch,
        currentViewerUnavailable,
        missingSavedWindow,
        invalidBounds,
        outsideRecording,
        missingChannels,
    };
    explicit ResearchScopeResolutionError(Code code);
    Code code() const { return code_; }
    static std::string_view message(Code code);

private:
    Code code_;
};

struct ResolvedResearchScope {
    Uuid recordingId;
    ResearchScopeKind kind = ResearchScopeKind::customSegment;
    std::optional<Uuid> savedWindowId;  // present only for a saved window
    double startSeconds = 0;
    double endSeconds = 0;
    double durationSeconds = 0;                // end - start
    std::int64_t sampleStart = 0;              // first sample at the highest rate among the used channels
    std::int64_t estimatedSampleCount = 0;     // over all used channels
    std::vector<std::int64_t> channelIndexes;  // the usable chosen channels, in selection order
    std::int64_t estimatedCSVByteCount = 0;    // 52 bytes per sample
    std::vector<std::string> warnings;

    bool operator==(const ResolvedResearchScope&) const = default;
};

struct ResearchScopeSelection {
    Uuid recordingId;
    ResearchScopeKind kind = ResearchScopeKind::customSegment;
    std::optional<double> startSeconds;        // custom segment
    std::optional<double> endSeconds;          // custom segment
    std::optional<Uuid> savedWindowId;         // saved window
    std::vector<std::int64_t> channelIndexes;  // EDFChannel::index values, in the user's order
    ResearchScopeEntryContext entryContext = ResearchScopeEntryContext::analysis;

    bool operator==(const ResearchScopeSelection&) const = default;

    // Checks the selection against the recording and resolves it. `viewerWindow` is the
    // viewer's visible (start, end) in seconds, passed only when the workflow was opened from
    // the viewer. Throws ResearchScopeResolutionError; the first failing check decides.
    ResolvedResearchScope resolve(const Recording& recording,
                                  const std::vector<SavedResearchWindow>& savedWindows,
                                  const std::optional<std::pair<double, double>>& viewerWindow) const;
};

// The one warning of a full recording or a range of 20 minutes or more.
inline constexpr std::string_view kLongResearchScopeWarning =
    "A longer segment or full recording can create large CSV files and take substantial time. "
    "The selected range will not be truncated.";

// The label to store for a saved window: tabs and line breaks made spaces, trimmed, at most
// 120 user-perceived characters; an empty or identifying label becomes "Saved Window".
std::string sanitizedWindowLabel(std::string_view label);

void toJson(json::Json& out, const ResearchScopeSelection& value);
void fromJson(const json::Json& in, ResearchScopeSelection& value);
void toJson(json::Json& out, const ResolvedResearchScope& value);
void fromJson(const json::Json& in, ResolvedResearchScope& value);
void toJson(json::Json& out, const SavedResearchWindow& value);
void fromJson(const json::Json& in, SavedResearchWindow& value);

}  // namespace nevo
