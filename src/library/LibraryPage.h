#pragma once

// The library page's rules without Qt: how the page divides its width, which columns the table
// shows, which rows it lists and which recording stays selected, the sort header's clicks, the
// row texts and tags, the drop rules of recording drags, and the recording column's texts and
// facts. The QML page and its controllers only bind to these.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/LibraryOrder.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::library {

// ---- drags of recordings ------------------------------------------------------------------

// The type a recording dragged inside the window carries; the window's file drop area refuses
// any drag offering it (or a dragged tab), so a recording is never imported as a file.
inline constexpr std::string_view kRecordingReferenceType = "com.brisden.duvevozezur.recording-reference";
inline constexpr std::string_view kRecordingReferenceMimeType =
    "application/x-com.brisden.duvevozezur.recording-reference";
inline constexpr std::string_view kWorkspaceTabMimeType =
    "application/x-com.brisden.duvevozezur.workspace-tab";

// The payload: the recording's UUID in upper-case hyphenated text.
std::string recordingReferencePayload(const Uuid& recording);
// The recording a drop acts on: the payload's UUID when the payload is one (it names the
// recording actually dropped), otherwise the id stored when the drag started; none when neither
// gives an id. The caller clears the stored id after every drag end.
std::optional<Uuid> droppedRecording(std::optional<std::string_view> payload,
                                     std::optional<Uuid> dragStartedWith);
// True when a drag with these MIME formats may be taken as a file import.
bool dropIsFileImport(const std::vector<std::string>& formats);

// The group a drop moves a recording into: a subject, or none (the "No Subject" group).
struct LibraryDropTarget {
    std::optional<Uuid> patient;
    bool operator==(const LibraryDropTarget&) const = default;
};
struct LibraryDropHover {
    LibraryDropTarget target;
    std::string rowID;
    bool operator==(const LibraryDropHover&) const = default;
};
// A row's drop target: a subject header its subject, the no-subject header none, a recording
// row the group it is listed in.
LibraryDropTarget dropTarget(const store::LibraryRow& row);
// The hover after a row reports that a drag entered (targeted) or left it: entering takes the
// hover; leaving clears it only when this row still holds it.
std::optional<LibraryDropHover> hoverAfter(const std::optional<LibraryDropHover>& hover,
                                           const LibraryDropTarget& target, std::string_view rowID,
                                           bool targeted);

// ---- page frame and density ---------------------------------------------------------------

// The recording column's width beside the list for a page `pageWidth` wide.
double libraryColumnWidth(double pageWidth);

enum class RecordingTableDensity { full, medium, compact };
NEVO_ENUM_TEXTS(RecordingTableDensity, {RecordingTableDensity::full, "full"},
                {RecordingTableDensity::medium, "medium"}, {RecordingTableDensity::compact, "compact"});
// The columns the table has room for: the page width, less the column's when one is shown.
RecordingTableDensity tableDensity(double pageWidth, bool hasSelection);

// ---- sorting ------------------------------------------------------------------------------

// The sort after a press on a column title: the current column flips its direction; another
// column starts ascending for names and descending (largest first) for the others.
LibrarySort sortAfterPressing(const LibrarySort& current, LibrarySort::Column pressed);

struct LibrarySortMenuEntry {
    LibrarySort sort;
    std::string_view menuTitle;
    std::string_view shortTitle;
};
// The toolbar menu's eight sorts in menu order.
const std::array<LibrarySortMenuEntry, 8>& librarySortMenu();
std::string_view librarySortShortTitle(const LibrarySort& sort);

// ---- rows and selection -------------------------------------------------------------------

// A search is active when the text is not blank.
bool isSearching(std::string_view searchText);
// The recordings in the list's order for the sort.
std::vector<Recording> sortedForLibrary(const std::vector<Recording>& recordings, const LibrarySort& sort);
// The list's rows: sorted, searched, starred-filtered and grouped under their subjects.
std::vector<store::LibraryRow> visibleLibraryRows(const std::vector<Recording>& recordings,
                                                  const std::vector<store::LibraryPatient>& patients,
                                                  const LibrarySort& sort, std::string_view searchText,
                                                  bool starredOnly);
// The selection to keep: the selected recording while it exists; otherwise the first listed
// recording, else the first of all in list order; none for an empty library.
std::optional<Uuid> keptSelection(const std::optional<Uuid>& selected,
                                  const std::vector<Recording>& recordings,
                                  const std::vector<store::LibraryRow>& rows, const LibrarySort& sort);

// ---- texts --------------------------------------------------------------------------------

// "1 recording", "N recordings" (also for 0).
std::string recordingCountText(std::int64_t count);
// The subject header's count; the stored fold decides, not whether the header is shown open.
std::string patientHeaderCountText(std::int64_t count, bool isCollapsed);
std::string noPatientHeaderCountText(std::int64_t count);
std::string patientHeaderAccessibilityValue(std::int64_t count, bool isShownOpen);
// The subject deletion alert's message for the number of its recordings.
std::string patientDeleteMessage(std::int64_t recordingCount);
// The message above the rows when no recording is listed; empty when none applies.
std::string emptyResultMessage(std::string_view searchText, bool starredOnly);
// The import status row's label.
std::string importStatusLabel(std::int64_t batchTotal, std::int64_t batchPosition, std::string_view phase);
// The line under a recording's name.
std::string recordingDetailText(const Recording& recording);
struct WorkflowTag {
    std::string text;
    std::string tone;  // "green", "neutral", "blue", "orange"
    bool operator==(const WorkflowTag&) const = default;
};
std::vector<WorkflowTag> workflowTags(bool reviewed, bool preprocessed, std::int64_t analysisCount,
                                      bool hasExports, RecordingTableDensity density);
std::string recordingAccessibilityValue(const Recording& recording, bool isOpen);
// "Delete \"<name>\"" (the confirmations' destructive buttons).
std::string quotedDeleteTitle(std::string_view name);

// ---- recording column ---------------------------------------------------------------------

struct ColumnFact {
    std::string label;
    std::string value;
    bool operator==(const ColumnFact&) const = default;
};
// Signal channels: neither annotation signals nor of unusable calibration.
std::vector<EDFChannel> signalChannels(const Recording& recording);
// "256 Hz", "250.50 Hz", "Mixed rates"; none without signal channels.
std::optional<std::string> sampleRateText(const Recording& recording);
// "Reviewed", "Not reviewed", or none while opened and not reviewed (Mark Reviewed shows).
std::optional<std::string> reviewStatusText(const Recording& recording);
bool showsMarkReviewed(const Recording& recording);
std::vector<std::string> recordingChips(const Recording& recording);
std::vector<ColumnFact> fileFacts(const Recording& recording);
std::vector<ColumnFact> metadataFacts(const Recording& recording);
// The channels sheet's height for the number of signal channels.
double channelsSheetHeight(std::int64_t signalChannelCount);
// The launch context of the column's Recording Overview row: the first 300 s of the recording
// (10 s when it has no length), the default filter, its analysable selected channels, raw data.
AnalysisLaunchContext recordingOverviewContext(const Recording& recording);
// The home section a Workspace Links row opens: "Analysis" for the analysis history, "Workspace"
// for the preprocessing runs, the handoffs and the projects; none for another name.
std::optional<std::string> workspaceLinkSection(std::string_view link);
// The column's delete alert title: Delete "<name>"?
std::string columnDeleteTitle(std::string_view name);

}  // namespace nevo::library
