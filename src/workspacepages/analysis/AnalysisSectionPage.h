#pragma once

// The Analysis section of the wide workspace without Qt: what the detail column shows, the page
// over both columns and the panel in the sheet, the column widths from the page's width, the
// module column's catalogue and row width rule, the recording a new analysis starts on and the
// recordings in pick order, the guided setup's rows and the requests that open a module or a
// Research Handoff.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysispages/AnalysisCatalogue.h"
#include "base/Uuid.h"
#include "exportpanels/StartAnalysisLauncher.h"
#include "model/recording/Recording.h"
#include "workspace/WorkspacePages.h"
#include "workspacepages/analysis/AnalysisRunTexts.h"

namespace nevo::workspacepages {

// What the detail column shows: a module's guided setup or a saved run's column.
struct AnalysisPageDetail {
    std::optional<ResearchAnalysisModule> module;  // set unless a run is shown
    std::optional<Uuid> run;

    static AnalysisPageDetail ofModule(ResearchAnalysisModule m) { return {m, std::nullopt}; }
    static AnalysisPageDetail ofRun(const Uuid& id) { return {std::nullopt, id}; }
    bool operator==(const AnalysisPageDetail&) const = default;
};

// A page over both columns: a saved run's full page or the history.
struct AnalysisSectionPage {
    std::optional<Uuid> run;  // absent: the history
    static AnalysisSectionPage history() { return {}; }
    static AnalysisSectionPage ofRun(const Uuid& id) { return {id}; }
    bool operator==(const AnalysisSectionPage&) const = default;
};

// The sheet: the guided Start Analysis panel of a module, or the handoff recording picker.
struct AnalysisSectionPanel {
    std::optional<ResearchAnalysisModule> guided;  // absent: the handoff picker
    // "guided-Power Spectral Analysis", or "handoff".
    std::string id() const;
    bool operator==(const AnalysisSectionPanel&) const = default;
};

struct AnalysisSectionState {
    AnalysisPageDetail detail = AnalysisPageDetail::ofModule(ResearchAnalysisModule::powerSpectrum);
    std::optional<AnalysisSectionPage> page;
    std::optional<AnalysisSectionPanel> panel;
    double width = 0;
    bool showsAllRecordings = false;

    bool operator==(const AnalysisSectionState&) const = default;
};

// 372 before measuring, else 0.46 W kept within 300...372.
double detailColumnWidth(double width);
// Absent before measuring, else what the detail column and the divider leave.
std::optional<double> moduleColumnWidth(double width);
// The header's "8 modules" shows from a module column of 560.
bool showsModuleCount(std::optional<double> moduleWidth);
std::string moduleCountText();

// ---- module column ----

struct ModuleRowText {
    ResearchAnalysisModule module = ResearchAnalysisModule::powerSpectrum;
    std::string title;
    std::string question;     // the row's short question
    std::string summary;      // wide rows only
    std::string systemImage;  // the row's symbol
    std::string spokenValue;  // the catalogue's research question
    std::string identifier;   // "AnalysisModule-" + title
    bool operator==(const ModuleRowText&) const = default;
};
struct CategorySectionText {
    AnalysisHubCategory category = AnalysisHubCategory::frequencyContent;
    std::string title;  // the spoken title
    std::string detail;
    std::string identifier;  // "AnalysisCategory-" + the category's title
    std::vector<ModuleRowText> modules;
    bool operator==(const CategorySectionText&) const = default;
};
// The four categories with their modules, in order.
std::vector<CategorySectionText> moduleCatalogue();
ModuleRowText moduleRowText(ResearchAnalysisModule module);
// Four columns (with the summary) while the title column would be at least 252 wide.
bool moduleRowIsWide(std::optional<double> moduleWidth);
std::vector<GridColumn> moduleRowColumns(bool wide);

// ---- the recording a new analysis starts on ----

// The workspace's chosen recording when it is still in the library, else the newest import.
std::optional<Recording> selectedRecording(const std::vector<Recording>& recordings,
                                           const std::optional<Uuid>& selectedRecordingID);
// The chosen recording first, then every other newest import first.
std::vector<Recording> recordingsInPickOrder(const std::vector<Recording>& recordings,
                                             const std::optional<Uuid>& selectedRecordingID);

// Opens the module's page tab on the recording's default launch context.
workspace::WorkspacePageRequest modulePageRequest(ResearchAnalysisModule module, const Recording& recording);
// What the guided panel hands the launcher: the recording with the panel's module; the rest
// comes from the launcher's memory of the recording.
exportpanels::LauncherOpener guidedLauncherOpener(const Recording& recording, ResearchAnalysisModule module);

// ---- the guided setup column ----

struct GuidedRecordingRow {
    Uuid id;
    std::string title;
    std::string value;        // "01:30 | 8 ch" (+ " ✓" for the chosen one)
    std::string spokenValue;  // "01:30, 8 channels" (+ ", the recording a new analysis starts on")
    std::string identifier;   // "AnalysisRecording-" + title
    std::string help;         // "Open <module> on <title>"
    bool isChosen = false;
    bool isLast = false;
    bool operator==(const GuidedRecordingRow&) const = default;
};
struct GuidedRecordingList {
    std::vector<GuidedRecordingRow> rows;
    std::int64_t hiddenCount = 0;  // > 0: the "N more recordings" row follows
    std::string moreTitle;
    std::string info;  // the group's info text
    bool operator==(const GuidedRecordingList&) const = default;
};
GuidedRecordingList guidedRecordingList(ResearchAnalysisModule module,
                                        const std::vector<Recording>& recordings,
                                        const std::optional<Uuid>& selectedRecordingID,
                                        bool showsAllRecordings);

// The Range, Channels and Data source values; none without a chosen recording.
struct GuidedSetupValues {
    std::optional<std::string> range;     // "Full recording" / "First 5 min"
    std::optional<std::string> channels;  // "19 selected"
    std::optional<std::string> dataSource;
    bool operator==(const GuidedSetupValues&) const = default;
};
GuidedSetupValues guidedSetupValues(const std::optional<Recording>& chosen);

struct GuidedHeading {
    std::string title;
    std::vector<ChipText> chips;              // empty without a catalogue entry
    std::optional<std::string> sentence;      // the research question sentence
    std::optional<std::string> analyseTitle;  // "Analyse Sleep A" when a recording is chosen
    std::string analyseSymbol;
    bool operator==(const GuidedHeading&) const = default;
};
GuidedHeading guidedHeading(ResearchAnalysisModule module, const std::optional<Recording>& chosen);

}  // namespace nevo::workspacepages
