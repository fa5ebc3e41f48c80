#pragma once

// The compact Workspace tab's record pages without Qt: the bad-channel decisions with the list of
// those taken off it (kept in the settings), the saved and excluded windows (rows, search,
// recording chips and sections), the saved window editor's checks, the preset and project lines,
// the Research Handoffs' lines and chips, where a stored handoff may be read (only below
// "ResearchExports"), and the confirmations' titles. Pure functions of their inputs, except the
// hide list, which reads and writes the settings it is given.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Settings.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "kit/PhoneHandoffContents.h"
#include "kit/PhoneTimeTexts.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/ChannelGroups.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchProject.h"
#include "model/research/ResearchScope.h"

namespace nevo::compact {

// "Delete “name”?" (typographic quotes), the title of every record's delete confirmation.
std::string phoneDeleteTitle(std::string_view name);

// ---- bad-channel decisions ---------------------------------------------------------------------

inline constexpr std::string_view kHiddenDecisionsKey = "phoneHiddenBadChannelDecisions";

// The ids taken off the decisions list: the JSON array of strings kept under the key (absent,
// unreadable or not an array of strings: none).
std::set<std::string> phoneHiddenDecisionIds(const Settings& settings);
// Adds the id and writes the list back sorted, each id once.
void phoneHideDecision(Settings& settings, std::string_view decisionID);

struct PhoneDecision {
    std::string id;  // the run's UUID, "-", the channel index
    Uuid recordingID;
    std::string recordingName;  // the library's name, else the run's anonymised id
    std::string channel;
    std::string line;  // "Suggested, Standard | marked bad", "By hand | marked bad", "… | kept"
    Timestamp date;
    bool operator==(const PhoneDecision&) const = default;
};
// Every run's suggestions (marked bad only with a confirmed mark of the channel), then its
// confirmed marks that no suggestion names; hidden ids dropped; newest first, stable.
std::vector<PhoneDecision> phoneDecisions(const std::vector<Recording>& recordings,
                                          const std::vector<PreprocessingRun>& runs,
                                          const std::set<std::string>& hidden);
struct PhoneDecisionSection {
    std::string recordingName;
    std::vector<PhoneDecision> rows;
    bool operator==(const PhoneDecisionSection&) const = default;
};
// Grouped by name (exact), the sections in code-point order of the names after NFC.
std::vector<PhoneDecisionSection> phoneDecisionSections(const std::vector<PhoneDecision>& rows);

// Ascending code-point order of the NFC forms ("Beta" < "Zeta" < "alpha").
bool phoneNameBefore(std::string_view a, std::string_view b);

// ---- saved and excluded windows ----------------------------------------------------------------

struct PhoneWindowItem {
    Uuid id;
    Uuid recordingID;
    std::string title;
    double start = 0;
    double duration = 0;
    std::optional<std::size_t> channels;  // a saved window's channel count
    bool operator==(const PhoneWindowItem&) const = default;
};
std::vector<PhoneWindowItem> phoneWindowItems(const std::vector<SavedResearchWindow>& windows);
std::vector<PhoneWindowItem> phoneWindowItems(const std::vector<ExcludedAnalysisWindow>& windows);
// "00:10 to 00:40 | 30 s | 8 channels" (an excluded window ends after the duration).
std::string phoneWindowLine(const PhoneWindowItem& item);
// The library's name of the recording, else "Recording".
std::string phoneRecordingName(const std::vector<Recording>& recordings, const Uuid& id);
// The name without one trailing " Session".
std::string phoneWithoutSession(std::string name);

struct PhoneWindowChip {
    std::optional<Uuid> recording;  // none: "All"
    std::string title;
    std::size_t count = 0;
    bool operator==(const PhoneWindowChip&) const = default;
};
struct PhoneWindowSection {
    Uuid recording;
    std::string title;                   // the full name
    std::vector<PhoneWindowItem> items;  // by start, stable
    bool operator==(const PhoneWindowSection&) const = default;
};
struct PhoneWindowList {
    std::vector<PhoneWindowChip> chips;        // of the search result: "All", then each recording
    std::vector<PhoneWindowSection> sections;  // the recording filter applied after the search
    bool matchedNothing = true;                // the search left no window
    bool operator==(const PhoneWindowList&) const = default;
};
PhoneWindowList phoneWindowList(const std::vector<PhoneWindowItem>& items,
                                const std::vector<Recording>& recordings, std::string_view query,
                                const std::optional<Uuid>& recordingFilter);

struct PhoneEmptyText {
    std::string icon, title, line;
    bool operator==(const PhoneEmptyText&) const = default;
};
// The query as typed decides "No Matching Windows"; else the list's own empty state.
PhoneEmptyText phoneWindowsEmptyText(std::string_view query, bool excluded);

// ---- the saved window editor -------------------------------------------------------------------

namespace window_editor_texts {
inline constexpr std::string_view endAfterStart = "The end must be after the start.";
inline constexpr std::string_view chooseChannel = "Choose at least one channel.";
inline constexpr std::string_view saveFailed = "The window could not be saved.";
inline constexpr std::string_view timeMessage = "Minutes and seconds (12:30.0), or seconds.";
inline constexpr std::string_view identifyingName =
    "This name looks like it could identify someone: it would be saved as \u201cSaved Window\u201d.";
}  // namespace window_editor_texts
// The first problem of the working copy: start below 0 or end not after it, an end more than
// 0.05 s past the recording ("The recording ends at 05:00."), no channel; none when it may be saved.
std::optional<std::string> phoneWindowProblem(double start, double end, double recordingDuration,
                                              std::size_t channelCount);
// A typed time ("90", "1:30.5") clamped to [0, duration]; none for text that reads as no time.
std::optional<double> phoneTypedWindowTime(std::string_view text, double recordingDuration);
// The warning under the name when the store would keep "Saved Window" instead of it.
std::optional<std::string> phoneWindowNameWarning(std::string_view name);
// The edited copy: the trimmed name (blank keeps the label), start, end - start, the channels
// ascending, updated now.
SavedResearchWindow phoneEditedWindow(SavedResearchWindow window, std::string_view name, double start,
                                      double end, const std::set<std::int64_t>& channels, Timestamp now);

// ---- presets -----------------------------------------------------------------------------------

// "Welch PSD | 50% overlap | 5 minutes".
std::string phoneParameterPresetLine(const AnalysisParameterPreset& preset);
// "A 0 | B 2": each group's name and channel count; empty without groups.
std::string phoneRegionPresetLine(const RegionPreset& preset);
// The new preset of the groups editor: the recording's default groups named "Channel Groups".
RegionPreset phoneNewChannelGroups(const Recording& recording, Timestamp now);

// ---- projects ----------------------------------------------------------------------------------

inline constexpr std::size_t kProjectRunLimit = 5;
// "1 recording | 2 analyses", of the stored id lists.
std::string phoneProjectCountsText(const ResearchProject& project);
// "5:00 | 19 channels".
std::string phoneProjectRecordingLine(const Recording& recording);

// ---- Research Handoffs -------------------------------------------------------------------------

inline constexpr std::string_view kHandoffType = "Research Handoff";
// The records of type "Research Handoff" (exactly), of the recording when one is given, newest
// first, stable.
std::vector<LocalExportRecord> phoneHandoffs(const std::vector<LocalExportRecord>& records,
                                             const std::optional<Uuid>& recordingID = std::nullopt);
// The highlighted record when listed, else the first; none for an empty list.
const LocalExportRecord* phoneLatestHandoff(const std::vector<LocalExportRecord>& listed,
                                            const std::optional<Uuid>& highlighted);
// Where a stored handoff lies: only a relative path that stays inside "<documents>/ResearchExports"
// (an absolute path is refused, whatever the record's schema); none otherwise.
std::optional<std::filesystem::path> phoneConfinedHandoffPath(const LocalExportRecord& record,
                                                              const std::filesystem::path& documents);
// "Recording | 7 files | 12 KB | today" (detailed) or "7 files | today": the recording's name
// without " Session" (detailed, when the library has it), the file count, the bytes (detailed),
// the first word of the handoff's day text.
std::string phoneHandoffLine(const LocalExportRecord& record, const std::vector<kit::PhoneHandoffFile>& files,
                             const std::vector<Recording>& recordings, bool detailed, Timestamp now,
                             const std::string& timeZone = {});
// Up to four labels, then "+N" for the rest.
std::vector<std::string> phoneHandoffChips(const std::vector<std::string>& labels);
// "1 file", "0 files"; with the check's word when decided ("2 files | Verified").
std::string phoneProjectHandoffLine(std::size_t fileCount, std::optional<bool> verified);

}  // namespace nevo::compact
