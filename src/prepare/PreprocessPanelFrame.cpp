/*
 * Decides which way back and which close control the frame offers, and settles the page's place in
 * its navigation stack. A presented page follows its place; otherwise the column and tab decide.
 * The tracker supplies that place from a report or, after a timed wait, by assuming standalone.
 */
#include "prepare/PreprocessPanelFrame.h"

namespace nevo::prepare {

std::string panelFrameSubtitle(const Recording& recording) {
    const std::string& name =
        recording.displayName.empty() ? recording.anonymizedRecordingId : recording.displayName;
    return name + " | the original recording is unchanged";
}

PanelFrameControls panelFrameControls(const PanelFrameSurroundings& s) {
    PanelFrameControls out;
    if (s.isPresented) {
        // Until the place is known neither control is offered, so a wrong one never shows briefly.
        if (!s.place) return out;
        if (*s.place == PanelPlace::pushed) {
            out.back = PanelBackKind::dismiss;
            out.backTitle = std::string(frameTexts::back);
        } else {
            out.close = PanelCloseKind::dismiss;
        }
        return out;
    }
    if (s.columnBackTitle) {
        out.back = PanelBackKind::columnBack;
        out.backTitle = *s.columnBackTitle;
    }
    if (s.hasTabClose) {
        out.close = PanelCloseKind::closeTab;
        out.closesTab = true;
    }
    return out;
}

PanelPlaceTracker::PanelPlaceTracker(Clock clock) : clock_(std::move(clock)) {}

void PanelPlaceTracker::appeared() {
    appearedAt_ = clock_();
}

void PanelPlaceTracker::report(PanelPlace place) {
    place_ = place;
    reported_ = true;
    // A report ends the wait, so a later update() cannot replace it with standalone.
    appearedAt_.reset();
}

void PanelPlaceTracker::waitEnded() {
    if (!appearedAt_) return;
    appearedAt_.reset();
    // A place reported before the frame reappeared is kept too, since only disappeared() clears
    // the flag.
    if (!reported_) place_ = PanelPlace::standalone;
}

bool PanelPlaceTracker::update() {
    if (!appearedAt_ || clock_() - *appearedAt_ < kWait) return false;
    const auto before = place_;
    waitEnded();
    return place_ != before;
}

void PanelPlaceTracker::disappeared() {
    appearedAt_.reset();
    place_.reset();
    reported_ = false;
}

}  // namespace nevo::prepare
