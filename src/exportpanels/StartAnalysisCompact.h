#pragma once

// The compact Start Analysis panel without its views: the module menu's order and symbols, the
// four range tiles, the typed bounds and their clamps, the custom strip's move, the saved-window
// rows, the source's short name, the not-in-source line, the bottom bar's note and Analyze, and
// the typed time field's rule (`PhoneTimeBox`): the owner's value is the only truth, a typed text
// reaches it only on submit or focus loss, and is never overwritten while focused.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exportpanels/StartAnalysisLauncher.h"

namespace nevo::exportpanels {

namespace texts {
inline constexpr std::string_view originalSourceName = "Original";
inline constexpr std::string_view chooseARange = "Choose a range";
inline constexpr std::string_view openItInTheViewer = "Open it in the Viewer";
inline constexpr std::string_view compactNoneSaved = "None saved";
inline constexpr std::string_view notInCleanedSignal = "Not in this cleaned signal: ";
}  // namespace texts

// The module menu: by analysis category, catalogue order within one.
struct CompactModuleItem {
    ResearchAnalysisModule module = ResearchAnalysisModule::powerSpectrum;
    std::string_view symbol;
    bool operator==(const CompactModuleItem&) const = default;
};
const std::vector<CompactModuleItem>& compactModuleOrder();

struct PhoneRangeTile {
    ResearchScopeKind kind = ResearchScopeKind::customSegment;
    std::string title;
    std::string line;
    bool isEnabled = true;
    std::string identifier;
    bool operator==(const PhoneRangeTile&) const = default;
};
// Current Window, Custom Segment, Saved Window, Full Recording.
std::vector<PhoneRangeTile> phoneRangeTiles(const Recording& recording,
                                            const std::optional<std::pair<double, double>>& viewerWindow,
                                            std::size_t savedWindowCount);

// A typed start: min(max(x, 0), max(end - 0.1, 0)).
void commitCustomStart(ResearchRangeChoice& range, double typed);
// A typed end: max(min(x, L), min(start + 0.1, L)), L the recording length (negative as 0).
void commitCustomEnd(ResearchRangeChoice& range, double typed, double recordingLength);
// The strip's body moved: the segment keeps its length from the new start.
void moveCustomSegment(ResearchRangeChoice& range, double start);

// "00:00 to 00:30 | 30 s | 2 channels".
std::string phoneSavedWindowLine(const SavedResearchWindow& window);
// "From the window: 3" (0 when no window is chosen or it has gone).
std::string phoneSavedWindowChannelsNote(const StartAnalysisState& state,
                                         const std::vector<SavedResearchWindow>& savedWindows);

// The chosen processed choice's label; "Original" for raw or when no choice matches.
std::string phoneSourceShortName(std::string_view dataSourceID, const Recording& recording,
                                 const std::vector<PreprocessingRun>& runs);
// "Not in this cleaned signal: Fp1, Fp2."; none when the source leaves nothing out.
std::optional<std::string> notInSourceLine(const Recording& recording, std::string_view dataSourceID,
                                           const std::vector<PreprocessingRun>& runs);
// "00:10 to 00:40 | 30 s | 2 channels | Original", or the resolver's sentence ("Choose a range"
// without one).
std::string phoneScopeSummary(const StartAnalysisState& state, const LauncherOpener& opener,
                              const std::vector<SavedResearchWindow>& savedWindows,
                              const std::vector<PreprocessingRun>& runs);
// A launch context, and channels chosen unless the range is a saved window.
bool phoneAnalyzeEnabled(const StartAnalysisState& state, const LauncherOpener& opener,
                         const std::vector<SavedResearchWindow>& savedWindows,
                         const std::vector<PreprocessingRun>& runs);

// The typed time field. `seconds` is the owner's; `text` what the field shows and is edited.
class PhoneTimeBox {
public:
    explicit PhoneTimeBox(double seconds);

    const std::string& text() const { return text_; }
    bool isTyping() const { return typing_; }
    double seconds() const { return seconds_; }

    // The user's edit while focused.
    void type(std::string text) { text_ = std::move(text); }
    // The owner's value changed; shown unless the user is typing.
    void ownerChanged(double seconds);
    // Focus gained or lost; losing it commits.
    void setTyping(bool typing, const std::function<void(double)>& commit);
    // Submit, and focus loss: a readable text is handed to `commit`, then the text shows the
    // value the field held before the commit (the owner's new value arrives as a change).
    void commitTypedText(const std::function<void(double)>& commit);

private:
    double seconds_ = 0;
    std::string text_;
    bool typing_ = false;
};

}  // namespace nevo::exportpanels
