/*
 * Turns a tab into the texts and symbol its cell shows. Home needs no lookup; every other kind
 * must first be found in the model, and without its record there is no face at all. Recording
 * names then come from the library by id, where a miss only puts a fallback word in the text.
 * Nothing is cached, so a face reflects the model and library at the time of the call.
 */
#include "workspace/WorkspaceTabFaces.h"

#include <algorithm>

#include "base/Numbers.h"

namespace nevo::workspace {

std::optional<std::string> libraryRecordingName(const std::vector<Recording>& recordings, const Uuid& id) {
    const auto found =
        std::find_if(recordings.begin(), recordings.end(), [&](const Recording& r) { return r.id == id; });
    if (found == recordings.end()) return std::nullopt;
    return found->displayName;
}

std::string tabRecordingName(const std::vector<Recording>& recordings, const Uuid& id) {
    return libraryRecordingName(recordings, id).value_or("Recording");
}

std::optional<WorkspaceTabFace> workspaceTabFace(const WorkspaceModel& model, const WorkspaceTab& tab,
                                                 const std::vector<Recording>& recordings) {
    WorkspaceTabFace face;
    face.canClose = !tab.isHome();
    switch (tab.kind) {
        case WorkspaceTab::Case::home:
            face.title = "Home";
            face.systemImage = "house";
            face.isHome = true;
            face.identifier = "WorkspaceTab-Home";
            return face;
        case WorkspaceTab::Case::recording:
            if (!model.tabExists(tab)) return std::nullopt;
            face.title = tabRecordingName(recordings, tab.id);
            face.systemImage = "waveform.path.ecg";
            // The identifier is built from the displayed name, so it changes when the recording is
            // renamed.
            face.identifier = "WorkspaceTab-" + face.title;
            return face;
        case WorkspaceTab::Case::selection: {
            const auto& tabs = model.selectionTabs();
            // For this kind tab.id names the tab's own record, not a recording, so the recording's
            // name has to be looked up through recordingID below.
            const auto it =
                std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t.id == tab.id; });
            if (it == tabs.end()) return std::nullopt;
            face.title = tabRecordingName(recordings, it->recordingID);
            // A cleaned title takes precedence over the channel count. Without one, 1 trace reads
            // "| 1 channel" and 3 read "| 3 channels".
            if (it->cleanedTitle) {
                face.suffix = "| " + *it->cleanedTitle;
            } else {
                const auto count = it->traceIDs.size();
                face.suffix = "| " + numbers::integer(static_cast<std::int64_t>(count)) +
                              (count == 1 ? " channel" : " channels");
            }
            // The symbol follows the run id while the suffix follows the title; these are separate
            // optional fields, so a record with only one of them set gets a mixed face.
            face.systemImage = it->cleanedRunID ? "wand.and.stars" : "rectangle.stack";
            face.isTemporary = true;
            // Both branches above set the suffix, which is what makes this dereference valid.
            face.hoverText = face.title + " " + *face.suffix + " (temporary tab)";
            // The number is the position among the selection tabs, counted from 0, so it belongs
            // to the place in that list and not to the record.
            face.identifier = "WorkspaceTab-Selection-" + numbers::integer(it - tabs.begin());
            return face;
        }
        case WorkspaceTab::Case::compare: {
            const auto& tabs = model.compareTabs();
            const auto it =
                std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t.id == tab.id; });
            if (it == tabs.end()) return std::nullopt;
            const auto left = tabRecordingName(recordings, it->leftRecordingID);
            const auto right = tabRecordingName(recordings, it->rightRecordingID);
            // The names are split between title and suffix so that only the right one is marked as
            // able to shrink; the hover text carries both in full.
            face.title = left;
            face.suffix = "| " + right;
            face.suffixCanShrink = true;
            face.systemImage = "rectangle.split.2x1";
            face.hoverText = left + " | " + right + " (comparison)";
            face.identifier = "WorkspaceTab-Compare-" + numbers::integer(it - tabs.begin());
            return face;
        }
        case WorkspaceTab::Case::page: {
            const auto* page = model.pageTab(tab.id);
            if (!page) return std::nullopt;
            face.title = std::string(page->kind.shortTitle());
            std::string hover(page->kind.title());
            // A page need not belong to a recording; then both texts stay the bare page titles.
            // The tab uses the short title and the hover text the longer form.
            if (page->recordingID) {
                const auto name = tabRecordingName(recordings, *page->recordingID);
                face.title += " | " + name;
                hover += " | " + name;
            }
            face.hoverText = hover;
            face.systemImage = std::string(page->kind.systemImage());
            face.isWide = true;
            face.identifier = "WorkspaceTab-Page-" + std::string(page->kind.identifierKey());
            return face;
        }
    }
    // Each case above returns, so this is reached only by a kind outside the enum's named values.
    return std::nullopt;
}

}  // namespace nevo::workspace
