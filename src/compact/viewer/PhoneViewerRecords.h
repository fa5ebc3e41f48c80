#pragma once

// The compact viewer's panels that make or show records, without their drawing:
// - Export This View: one export at a time (the working word and the rows' titles), and what its
//   end does: a file made while the panel is still open is shared, one made after the panel
//   closed is deleted and never offered over another screen, a failure is one message unless the
//   panel closed;
// - the Save Window / Exclude card: whether it can store, its one-second steps, its texts, and the
//   record it stores;
// - Details: the recording's de-identified facts in three groups.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "exportpanels/ExportChoices.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/recording/Recording.h"
#include "model/research/ResearchScope.h"

namespace nevo::compact {

// ---- Export This View ------------------------------------------------------------------------

// "picture", "figure" or "csv".
std::string_view phoneExportWorkingWord(exportpanels::ViewerQuickExport kind);
inline constexpr std::string_view phoneExportFailed =
    "The file could not be made. Try again, or a shorter window.";

struct PhoneExportRowTitles {
    std::string picture;  // "Waveform Picture" / "Making the Picture…"
    std::string figure;   // "Figure" / "Making the Figure…"
    std::string csv;      // "This Window as CSV" / "Making the CSV…"
    bool operator==(const PhoneExportRowTitles&) const = default;
};

// One export at a time: a start while one runs, or with no traces in the window, is ignored.
class PhoneExportFlight {
public:
    // True when the export starts (the caller then runs it).
    bool start(exportpanels::ViewerQuickExport kind, bool hasTraces);
    bool isRunning() const { return running_.has_value(); }
    const std::optional<exportpanels::ViewerQuickExport>& running() const { return running_; }
    std::optional<std::string> workingWord() const;
    PhoneExportRowTitles rowTitles() const;
    // The panel closed while it runs: its end shares nothing and shows nothing.
    void panelClosed() { closed_ = true; }
    bool isPanelClosed() const { return closed_; }
    void panelOpened() { closed_ = false; }

    // What to do with the end of the running export (the flight is idle again afterwards).
    enum class Ending { share, removeFile, showFailure, nothing };
    Ending finish(bool madeFile);

private:
    std::optional<exportpanels::ViewerQuickExport> running_;
    bool closed_ = false;
};

// ---- Save Window / Exclude -------------------------------------------------------------------

enum class PhoneWindowMode { save, exclude };

struct PhoneWindowCardTexts {
    std::string title;        // "Save Window" / "Exclude"
    std::string identifier;   // "SaveWindowPanel" / "ExcludePanel"
    std::string nameLabel;    // "Name" / "Reason"
    std::string namePrompt;   // "Window name" / "For example, Movement"
    std::string nameKey;      // "SaveWindowName" / "ExcludeReason"
    std::string detailLabel;  // "Rows" / "Length"
    std::string actionTitle;  // "Save" / "Exclude"
    std::string successLine;  // where the record is found
    std::string failureLine;  // when the model says nothing
    bool operator==(const PhoneWindowCardTexts&) const = default;
};
const PhoneWindowCardTexts& phoneWindowCardTexts(PhoneWindowMode mode);

struct PhoneWindowCard {
    PhoneWindowMode mode = PhoneWindowMode::save;
    double duration = 0;  // the recording's
    std::vector<std::int64_t> channelIndexes;
    double start = 0;
    double end = 0;

    // end > start ≥ 0, end ≤ the duration, and channels unless excluding.
    bool canSave() const;
    // One second earlier or later, clamped at once: the start within 0 … end, the end within
    // start … duration.
    void stepStart(int direction);
    void stepEnd(int direction);
    // "12.0 s": max(0, end − start) with one decimal.
    std::string lengthText() const;
    // "8 rows, as on screen | 12.0 s" (save) or the length alone (exclude).
    std::string detailText() const;
    // "00:12.0 to 00:24.0".
    std::string rangeText() const;
};

// The record a store action writes: the typed name trimmed (or the mode's blank-name fallback),
// a saved window's label cleaned and its channels sorted; an exclusion's note exactly as typed.
SavedResearchWindow phoneSavedWindow(const PhoneWindowCard& card, const Uuid& recordingID,
                                     std::string_view name, Uuid id, Timestamp now);
ExcludedAnalysisWindow phoneExcludedWindow(const PhoneWindowCard& card, const Uuid& recordingID,
                                           std::string_view name, std::string_view note, Uuid id,
                                           Timestamp now);

// ---- Details ---------------------------------------------------------------------------------

struct PhoneDetailRow {
    std::string label;
    std::string value;
    bool operator==(const PhoneDetailRow&) const = default;
};
// "Anonymised ID" alone, then the recording's two groups of facts (Subject, Duration, Channels,
// Sample rate, Format, Gaps; Annotations, Triggers, Patient header, Identifiers, Imported); the
// import date in the time zone `timeZone` (an Olson id; empty for the user's).
std::vector<std::vector<PhoneDetailRow>> phoneViewerDetails(const Recording& recording,
                                                            const std::optional<std::string>& subjectName,
                                                            const std::string& timeZone = {});

}  // namespace nevo::compact
