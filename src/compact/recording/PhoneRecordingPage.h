#pragma once

// The compact page of one stored recording without its views: the page's state (the place chosen
// on it, the workflow panel's position and live drag, the section shown, and what it pushes and
// presents), the two values derived from it (the current place and how far the panel is pulled
// up), the panel's gestures, the entries of its Tools and Info sections and of its activity, and
// what each action opens. The recording is looked up by id on every call, so edits show at once
// and a recording deleted elsewhere makes the page unavailable.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/home/PhoneActivity.h"
#include "compact/home/PhoneHome.h"
#include "compact/home/PhoneHomeAppModel.h"
#include "compact/home/PhoneRecordingTexts.h"
#include "compact/recording/PhoneRecordingRoutes.h"
#include "exportpanels/StartAnalysisLauncher.h"

namespace nevo::compact {

// How the panel and the preview stand for a pull fraction K, with the safe-area insets and the
// frame's height (points).
struct PhoneRecordingFrame {
    double previewHeight = 0;   // top + 264 − 188·K
    double previewOpacity = 1;  // max(0, 1 − 2K)
    bool previewTakesTouches = true;
    bool previewHiddenFromAccessibility = false;
    double panelTop = 0;      // top + 250 − 200·K
    double panelHeight = 0;   // down to the frame's bottom, under the bottom inset
    double titleOpacity = 0;  // the floating title: max(2K − 1, 0)
    bool titleHiddenFromAccessibility = true;
    bool showsActionBar = true;  // K < 0.5
    double actionBarOpacity = 1;
    bool operator==(const PhoneRecordingFrame&) const = default;
};
PhoneRecordingFrame recordingFrame(double pullFraction, double top, double bottom, double height);

// One entry of the Tools section.
struct PhoneToolsEntry {
    enum class Opens { sheet, push, viewer };
    std::string title;
    std::string icon;
    std::optional<std::string> value;
    std::string identifier;
    Opens opens = Opens::sheet;
    std::optional<PhoneRecordingSheet> sheet;
    std::optional<PhoneRecordingPush> push;
    bool operator==(const PhoneToolsEntry&) const = default;
};

// The entries that need more than the recording: its saved and excluded windows.
struct PhoneRecordingCounts {
    std::int64_t savedWindows = 0;
    std::int64_t excludedWindows = 0;
};
std::vector<PhoneToolsEntry> toolsEntries(const Recording& recording, const PhoneRecordingCounts& counts);

// The header's facts line: the subject, the duration, "19 channels", the format, by " | ".
std::string recordingFactsLine(const Recording& recording, const std::optional<std::string>& subjectName);

// The Recording Overview's context: from 0 over the duration limited to 300 s (10 s for none),
// the default filter, the selected analysable channels, raw data.
AnalysisLaunchContext overviewContext(const Recording& recording);
// What Start Analysis is opened with: the resume window as the compact viewer's window.
exportpanels::LauncherOpener startAnalysisOpener(const Recording& recording);

class PhoneRecordingPage {
public:
    // The prediction time of a flick: a release at velocity v (points per second) is judged by
    // where it would rest, translation + v × τ.
    static constexpr double kFlickSeconds = 0.25;

    PhoneRecordingPage(std::shared_ptr<PhoneHomeAppModel> app, Uuid recordingID,
                       double flickSeconds = kFlickSeconds);

    const Uuid& recordingID() const { return recordingID_; }
    // The recording as the model holds it now; null once it is gone.
    const Recording* recording() const;

    // ---- place and panel ----
    const std::optional<double>& place() const { return place_; }
    void setPlace(std::optional<double> place) { place_ = place; }
    // The chosen place, else the last viewed time within 0 ... duration (0 without a recording).
    double currentPlace() const;
    bool pulledUp() const { return pulledUp_; }
    double drag() const { return drag_; }
    // (1 when raised, else 0) − drag / 200, within 0 ... 1.
    double pullFraction() const;
    int section() const { return section_; }
    void setSection(int section) { section_ = section; }
    // 2 is Info, 1 Tools; any other value shows Activity.
    enum class Section { activity, tools, info };
    Section shownSection() const;

    // The head's drag (downwards positive): follows the finger; at the end the panel rests where
    // the flick would have come to rest.
    void panelDragChanged(double translation);
    void panelDragEnded(double translation, double velocity);
    void togglePanel() { pulledUp_ = !pulledUp_; }
    void setPulledUp(bool up) { pulledUp_ = up; }
    // The panel's scroll area: scrolling the low panel by more than 48 points raises it; a pan
    // down of more than 36 points that began at the top lowers the raised panel; a pan up of more
    // than 48 points raises the low one.
    void scrollOffsetChanged(double offset);
    void scrollPanBegan(double startOffset);
    void scrollPanChanged(double translation);
    void scrollPanEnded();
    bool panBeganAtTop() const { return panBeganAtTop_; }

    // ---- what the page pushes and presents ----
    const std::optional<PhoneRecordingPush>& push() const { return push_; }
    void setPush(std::optional<PhoneRecordingPush> push) { push_ = std::move(push); }
    const std::optional<PhoneRecordingSheet>& sheet() const { return sheet_; }
    void showSheet(PhoneRecordingSheet sheet) { sheet_ = sheet; }
    void closeSheet() { sheet_.reset(); }
    bool showsStart() const { return showsStart_; }
    void setShowsStart(bool on) { showsStart_ = on; }
    bool showsExport() const { return showsExport_; }
    void setShowsExport(bool on) { showsExport_ = on; }
    const std::optional<PhoneViewerRequest>& viewer() const { return viewer_; }
    // The viewer closed: the page follows the recording's stored position again.
    void viewerClosed();

    // The action bar.
    void startAnalysis() { showsStart_ = true; }
    void openPreprocess() { push_ = PhoneRecordingPush{PhoneRecordingPush::Preprocess{}}; }
    // The Recording Overview's page, over `overviewContext` of the recording (nothing when it is gone).
    void openOverview();
    void showExportChooser() { showsExport_ = true; }
    // The viewer five seconds before the current place, never below 0.
    void openViewer();
    // A Tools entry.
    void openTools(const PhoneToolsEntry& entry);
    // A line of the activity timeline.
    void openActivity(const PhoneActivityEntry& entry);
    // Start Analysis launched a module: the sheet closes and the module page is pushed.
    void launchAnalysis(analysispages::ResearchAnalysisModule module, AnalysisLaunchContext context);

    // The export chooser: a choice is kept and acted on once the chooser has gone.
    void chooseExport(PhoneExportChoice choice) { exportChoice_ = choice; }
    void exportChooserClosed();
    const std::optional<PhoneExportChoice>& exportChoice() const { return exportChoice_; }
    // The segment sheet's range: the preview window the page shows.
    double segmentStart(double tracesStart) const;
    double segmentEnd(double tracesStart) const;

    // ---- the header's menu ----
    void setStarred(bool starred);
    void setPinned(bool pinned);
    void markReviewed();
    const std::optional<PhoneNameRequest>& prompt() const { return prompt_; }
    void requestRename();
    void savePrompt(const std::string& text);
    void closePrompt() { prompt_.reset(); }
    const std::optional<PhoneMoveRequest>& moving() const { return moving_; }
    void requestMove();
    void moveFinished() { moving_.reset(); }
    const std::optional<PhoneDeleteRequest>& deleting() const { return deleting_; }
    void requestDelete();
    void closeDelete() { deleting_.reset(); }
    // Deletes the page's own recording: true when it went (the page then leaves); a failure's
    // sentence goes to the alert and the page stays.
    bool confirmDelete();

    // ---- sections ----
    std::vector<PhoneToolsEntry> toolsEntries() const;
    std::vector<PhoneFactGroup> infoGroups(const kit::PhoneCalendar& calendar = {}) const;
    std::vector<PhoneActivityDay> activityDays(Timestamp now, const kit::PhoneCalendar& calendar = {}) const;
    std::optional<std::string> subjectName() const;

private:
    std::shared_ptr<PhoneHomeAppModel> app_;
    Uuid recordingID_;
    double flickSeconds_;
    int section_ = 0;
    bool pulledUp_ = false;
    double drag_ = 0;
    bool panBeganAtTop_ = false;
    std::optional<double> place_;
    bool showsExport_ = false;
    std::optional<PhoneExportChoice> exportChoice_;
    std::optional<PhoneViewerRequest> viewer_;
    std::optional<PhoneRecordingSheet> sheet_;
    std::optional<PhoneRecordingPush> push_;
    bool showsStart_ = false;
    std::optional<PhoneNameRequest> prompt_;
    std::optional<PhoneDeleteRequest> deleting_;
    std::optional<PhoneMoveRequest> moving_;
};

}  // namespace nevo::compact
