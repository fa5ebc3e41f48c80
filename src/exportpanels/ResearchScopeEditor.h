#pragma once

// The research range editor without its views: the caller's range choice (kind, custom bounds,
// saved window, channels), what the editor shows for it in the list look and the panel look
// (offered kinds and their tiles, the range strip, the facts, the saved-window picker, the
// full-recording estimate, the offered channels and the non-voltage note) and the two list flags
// of the list look. The editor never resolves, clamps or validates the range: a kind change
// leaves the other choices alone, and turning a choice into an error is the caller's work.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "exportpanels/ExportFlowKit.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchScope.h"

namespace nevo::exportpanels {

// The range a research task works on, as the panels keep it.
struct ResearchRangeChoice {
    ResearchScopeKind kind = ResearchScopeKind::customSegment;
    double customStart = 0;  // s from the recording start
    double customEnd = 0;    // s
    std::optional<Uuid> savedWindowID;
    std::set<std::int64_t> channelIndexes;  // EDFChannel::index values

    bool operator==(const ResearchRangeChoice&) const = default;
};

// The selection a panel's range choice hands the resolver: a saved window's own channels for a
// saved-window range (none when it is not found), else the chosen channels in ascending order.
ResearchScopeSelection scopeSelection(const ResearchRangeChoice& choice, const Uuid& recordingID,
                                      const std::vector<SavedResearchWindow>& savedWindows,
                                      ResearchScopeEntryContext entryContext);

enum class ResearchScopeWorkspacePart { range, channels };

struct ResearchScopeEditorSetup {
    std::string rangeTitle;  // "Data Range", "Analysis Range"
    bool showsChannelSelection = false;
    std::optional<std::set<std::int64_t>> availableChannelIndexes = std::nullopt;  // only these are offered
    std::optional<ResearchScopeWorkspacePart> workspacePart = std::nullopt;        // panel look
};

namespace texts {
inline constexpr std::string_view chooseSavedWindow = "Choose a Saved Window";
inline constexpr std::string_view noSavedWindows =
    "No Saved Windows exist for this recording. Save one in Viewer or use the first-level Workspace > Saved "
    "Windows row.";
inline constexpr std::string_view customSegmentDetail = "start and end";
inline constexpr std::string_view noneSaved = "none saved";
}  // namespace texts

namespace ids {
inline constexpr std::string_view sectionHeader = "ResearchScopeSectionHeader";
inline constexpr std::string_view customStart = "ResearchScopeCustomStart";
inline constexpr std::string_view customEnd = "ResearchScopeCustomEnd";
inline constexpr std::string_view savedWindowPicker = "ResearchScopeSavedWindowPicker";
inline constexpr std::string_view fullRecordingEstimate = "ResearchScopeFullRecordingEstimate";
inline constexpr std::string_view channelsDisclosure = "ResearchScopeChannelsDisclosure";
inline constexpr std::string_view channelPrefix = "ResearchScopeChannel-";
inline constexpr std::string_view nonVoltageNote = "AnalysisNonVoltageChannelsNote";
}  // namespace ids

// The kinds offered, in order: the current viewer window only with a viewer window.
std::vector<ResearchScopeKind> offeredScopeKinds(bool hasViewerContext);

// The first saved window with the chosen id; none without an id or a match.
const SavedResearchWindow* chosenSavedWindow(const std::vector<SavedResearchWindow>& savedWindows,
                                             const std::optional<Uuid>& savedWindowID);
// "Baseline | 30 s".
std::string savedWindowRowText(const SavedResearchWindow& window);
// The chosen window's row text, or "Choose a Saved Window".
std::string savedWindowSummary(const SavedResearchWindow* chosen);
// "ResearchScopeSavedWindow-" and the upper-case id.
std::string savedWindowIdentifier(const Uuid& id);

// The stretch of a kind with the channel count its facts show; none when the kind's range does
// not exist (no viewer window, no chosen saved window).
struct ScopeKindRange {
    double start = 0;
    double end = 0;
    std::int64_t channelCount = 0;
    bool operator==(const ScopeKindRange&) const = default;
};
std::optional<ScopeKindRange> scopeKindRange(ResearchScopeKind kind, const Recording& recording,
                                             const ExportWindowContext* viewerContext,
                                             const SavedResearchWindow* chosen,
                                             const ResearchRangeChoice& choice);

// The range strip's range: the kind's range when it exists, both ends are finite and end > start.
std::optional<std::pair<double, double>> stripRange(const std::optional<ScopeKindRange>& range);

struct ScopeFact {
    std::string label;
    std::string value;
    bool operator==(const ScopeFact&) const = default;
};
// The displayed name, or the anonymised id when the name is only white space.
std::string recordingFactValue(const Recording& recording);
// "Recording", "Start / End" ("%.2f / %.2f s", point decimals), "Duration", "Channels", in the
// list look's order.
std::vector<ScopeFact> scopeFacts(const Recording& recording, const ScopeKindRange& range);

// The full-recording estimate: ceil(rate x duration) per chosen index summed in 64 bits (an index
// of no channel, or a negative or not-a-number rate, adds 0), and 52 bytes per sample.
std::int64_t estimatedFullRecordingSamples(const Recording& recording,
                                           const std::set<std::int64_t>& channelIndexes);
// "Estimated 38,592 samples | about 2 MB. This long task is not truncated." in the locale.
std::string fullRecordingEstimateText(std::int64_t samples, std::string_view locale = {});

// The channels offered for choosing: not annotations, calibrated, not trigger or status, a voltage
// unit, and inside `available` when given; in stored order.
std::vector<EDFChannel> offeredScopeChannels(const Recording& recording,
                                             const std::optional<std::set<std::int64_t>>& available);

// The second line of a kind tile: "01:05 to 1:02:05", "start and end", "3 saved", "30:00".
std::string scopeKindDetail(ResearchScopeKind kind, const Recording& recording,
                            const ExportWindowContext* viewerContext,
                            const std::vector<SavedResearchWindow>& savedWindows);

// A custom bound as its field shows it: two decimals in the locale.
std::string customBoundText(double seconds, std::string_view locale = {});

// The custom bounds' fields fit on one line of a card `cardWidth` wide ("Start", field, "End",
// field), else they are two rows.
inline constexpr double kCustomFieldWidth = 84;
bool customFieldsFitOneLine(double cardWidth, const TextMeasurer& measure);

// ---- what the editor shows ----

struct KindTile {
    ResearchScopeKind kind = ResearchScopeKind::customSegment;
    std::string title;   // the tile title
    std::string detail;  // the second line
    bool isSelected = false;
    std::string identifier;
    bool operator==(const KindTile&) const = default;
};

struct SavedWindowItem {
    Uuid id;
    std::string text;
    bool isChosen = false;
    std::string identifier;
    bool operator==(const SavedWindowItem&) const = default;
};

// The card under the strip in the panel look.
enum class ScopeKindCard {
    none,            // current viewer window without a viewer window
    facts,           // viewer window: its four facts
    customSegment,   // the two fields, then "Duration" and "Recording"
    noSavedWindows,  // the caution note
    savedWindow,     // the picker row, then the chosen window's four facts
    fullRecording,   // "Duration" and "Recording", then the estimate note
};

struct ResearchScopeEditorView {
    std::string rangeTitle;
    ResearchScopeKind kind = ResearchScopeKind::customSegment;
    std::vector<ResearchScopeKind> offeredKinds;
    std::vector<KindTile> tiles;  // panel look
    std::string kindGridValue;    // "<title> selected"
    std::optional<ScopeKindRange> range;
    std::optional<std::pair<double, double>> stripRange;
    bool stripIsDraggable = false;  // custom segment only
    ScopeKindCard card = ScopeKindCard::none;
    std::vector<ScopeFact> listFacts;   // list look: four facts whenever the range exists
    std::vector<ScopeFact> panelFacts;  // panel look: four, or "Duration" and "Recording"
    std::string customStartText;
    std::string customEndText;
    std::vector<SavedWindowItem> savedWindows;
    std::string savedWindowSummary;
    bool savedWindowRowIsLast = false;  // no window chosen
    std::optional<std::int64_t> estimatedSamples;
    std::optional<std::string> estimateText;  // full recording only
    bool showsChannelPart = false;
    std::vector<EDFChannel> offeredChannels;
    std::string channelsDisclosureTitle;  // "Channels (2)"
    std::optional<std::string> nonVoltageNote;
    // The panel look's content by `workspacePart`: the range part and the channel part.
    bool panelShowsRangePart = true;
    bool panelShowsChannelPart = false;
};

ResearchScopeEditorView researchScopeEditorView(const Recording& recording,
                                                const ExportWindowContext* viewerContext,
                                                const std::vector<SavedResearchWindow>& savedWindows,
                                                const ResearchRangeChoice& choice,
                                                const ResearchScopeEditorSetup& setup,
                                                std::string_view locale = {});

// ---- the list look's two lists ----

struct ResearchScopeListState {
    bool isScopeModeExpanded = false;
    bool isSavedWindowExpanded = false;
    bool operator==(const ResearchScopeListState&) const = default;
};

// "Expanded, Full Recording selected" / "Collapsed, Full Recording selected".
std::string rangeTypeAccessibilityValue(const ResearchScopeListState& state, ResearchScopeKind kind);
// "Expanded, " / "Collapsed, " and the saved-window summary.
std::string savedWindowPickerAccessibilityValue(const ResearchScopeListState& state,
                                                std::string_view summary);
std::string_view disclosureSymbol(bool expanded);  // "chevron.up" / "chevron.down"

// Choosing in an open list writes the choice and closes that list; nothing else changes.
void chooseScopeKind(ResearchScopeListState& state, ResearchRangeChoice& choice, ResearchScopeKind kind);
void chooseSavedWindow(ResearchScopeListState& state, ResearchRangeChoice& choice, const Uuid& id);

}  // namespace nevo::exportpanels
