#pragma once

// The recording picker of the preprocessing runs page without Qt: its texts, the table's columns
// and rows (one per recording, in library order) and the Prepare Signal page a chosen row opens.
// The list form's texts are the same rows'.

#include <string>
#include <string_view>
#include <vector>

#include "kit/ListTableColumns.h"
#include "model/recording/Recording.h"
#include "workspace/WorkspacePages.h"

namespace nevo::workspacepages {

namespace preprocessing_picker_texts {
inline constexpr std::string_view title = "Choose Recording";
inline constexpr std::string_view intro =
    "Choose an existing local recording. This opens the same Preprocess Signal workflow used from Recording "
    "Detail.";
inline constexpr std::string_view backTitle = "Preprocessing Runs";
inline constexpr std::string_view recordingsHeader = "Recordings";
inline constexpr std::string_view noRecordings = "No imported recordings";
inline constexpr std::string_view noRecordingsSymbol = "doc.badge.plus";
// The entry that leads to the picker from the runs page.
inline constexpr std::string_view chooseRecording = "Choose a Recording to Preprocess";
inline constexpr std::string_view chooseRecordingSymbol = "plus.circle";
inline constexpr std::string_view actionIdentifier = "PreprocessingRunsChooseRecordingButton";
inline constexpr std::string_view emptyActionIdentifier = "EmptyPreprocessingChooseRecordingButton";
}  // namespace preprocessing_picker_texts

// Name (flexible, never hidden), Anonymised ID 118, Duration 86, Channels 86; Channels goes first
// when the table is too narrow, then Duration, then Anonymised ID.
std::vector<kit::KitListColumn> preprocessingPickerColumns();

struct PreprocessingPickerRow {
    Uuid id;
    std::string title;           // the analysis title
    std::string anonymisedLine;  // "Anonymised ID: …", the name cell's detail while columns hide
    std::string anonymisedID;
    std::string duration;  // clock text
    std::string channels;
    std::string identifier;  // "PreprocessingRecording-" + the upper-case id
    bool operator==(const PreprocessingPickerRow&) const = default;
};
std::vector<PreprocessingPickerRow> preprocessingPickerRows(const std::vector<Recording>& recordings);

// A chosen row in a window: the recording's Prepare Signal page tab ("preprocess|<ID>"), so the
// same recording chosen again selects its tab.
workspace::WorkspacePageRequest preprocessingPickerRequest(const Recording& recording);

}  // namespace nevo::workspacepages
