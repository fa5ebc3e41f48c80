#pragma once

// The frame every analysis module page of the wide layout shares, without Qt: the computation
// status and what the title row and the banner make of it, which results section is shown for
// the section the user chose, what the results area holds, the section controls' entries, the
// title row's back and close slots, and the layout maths of the parameter columns, the wrapping
// flow and the first-fitting-alternative rule. The frame keeps only presentation state; the
// module page owns everything about the analysis.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "export/engine/ResearchExportArtifact.h"

namespace nevo::analysispages {

// A frame at least this wide lays out in two columns (700 itself is wide).
inline constexpr double kWideFrameWidth = 700;
inline bool isWideFrame(double width) {
    return width >= kWideFrameWidth;
}

// Where a page's computation stands.
struct AnalysisWorkspaceStatus {
    enum class Case { computing, needsRecompute, upToDate, noResult };

    Case kind = Case::noResult;
    std::string title;               // computing: heads the computing card
    std::string phase;               // computing: under the progress bar; may be empty
    std::optional<double> progress;  // computing: fraction done; absent is indeterminate
    std::string message;             // needsRecompute: the prompt

    static AnalysisWorkspaceStatus computing(std::string title, std::string phase,
                                             std::optional<double> progress = std::nullopt) {
        return {Case::computing, std::move(title), std::move(phase), progress, {}};
    }
    static AnalysisWorkspaceStatus needsRecompute(std::string message) {
        return {Case::needsRecompute, {}, {}, std::nullopt, std::move(message)};
    }
    static AnalysisWorkspaceStatus upToDate() { return {Case::upToDate, {}, {}, std::nullopt, {}}; }
    static AnalysisWorkspaceStatus noResult() { return {Case::noResult, {}, {}, std::nullopt, {}}; }

    bool isComputing() const { return kind == Case::computing; }
    bool operator==(const AnalysisWorkspaceStatus&) const = default;
};
NEVO_ENUM_TEXTS(AnalysisWorkspaceStatus::Case, {AnalysisWorkspaceStatus::Case::computing, "computing"},
                {AnalysisWorkspaceStatus::Case::needsRecompute, "needsRecompute"},
                {AnalysisWorkspaceStatus::Case::upToDate, "upToDate"},
                {AnalysisWorkspaceStatus::Case::noResult, "noResult"});

// ---- status accessory and banner ----

enum class StatusAccessory { none, spinnerAndCancel, recomputeButton, upToDateChip };
enum class StatusBanner { none, progressPanel, recomputePrompt };
StatusAccessory statusAccessory(const AnalysisWorkspaceStatus& status);
StatusBanner statusBanner(const AnalysisWorkspaceStatus& status);

// The bar's fill: the progress held to 0 ... 1; NaN or infinite counts as 0.
double clampedProgress(double progress);
// "42 % done" for 0.425: the held fraction in whole per cent, rounded down.
std::string recomputeProgressText(double progress);

inline constexpr std::string_view kUpToDateChip = "Up to date";
inline constexpr std::string_view kComputingInfoNote =
    "The original recording is unchanged. Canceling keeps previous results unchanged.";
inline constexpr std::string_view kNoResultTitle = "No result yet";
inline constexpr std::string_view kNoResultText = "Figures and tables appear here when the analysis has run.";

// ---- sections ----

enum class AnalysisResultsPage { figures, tables, parameters };
NEVO_ENUM_TEXTS(AnalysisResultsPage, {AnalysisResultsPage::figures, "figures"},
                {AnalysisResultsPage::tables, "tables"}, {AnalysisResultsPage::parameters, "parameters"});
enum class AnalysisNarrowPage { setup, figures, tables };
NEVO_ENUM_TEXTS(AnalysisNarrowPage, {AnalysisNarrowPage::setup, "setup"},
                {AnalysisNarrowPage::figures, "figures"}, {AnalysisNarrowPage::tables, "tables"});

// The page's flags as the frame reads them.
struct AnalysisFrameFlags {
    bool hasResult = false;
    bool hasFigures = true;
    bool hasTables = true;
    bool opensOnSetup = false;
};

// The section the wide layout shows for the stored choice: Figures without figures gives Tables,
// then Tables without a Tables section gives Parameters (each substitution tried once, in order).
AnalysisResultsPage displayedWidePage(AnalysisResultsPage chosen, const AnalysisFrameFlags& flags);
// The narrow layout's: unchosen opens on Setup (opensOnSetup), else Figures, else Tables; Figures
// without figures gives Tables.
AnalysisNarrowPage displayedNarrowPage(const std::optional<AnalysisNarrowPage>& chosen,
                                       const AnalysisFrameFlags& flags);

// One segment of a section control.
struct PageControlEntry {
    int page = 0;  // the AnalysisResultsPage or AnalysisNarrowPage value
    std::string title;
    std::string identifier;
    bool isEnabled = true;
    bool isOn = false;         // the displayed section
    bool showsDivider = true;  // every entry but the last

    bool operator==(const PageControlEntry&) const = default;
};
// Figures, Tables (only with a Tables section) and Parameters.
std::vector<PageControlEntry> wideSectionEntries(const AnalysisFrameFlags& flags, AnalysisResultsPage shown);
// Setup, Figures and Tables.
std::vector<PageControlEntry> narrowSectionEntries(const AnalysisFrameFlags& flags, AnalysisNarrowPage shown);

// What a results area or a narrow section holds, top to bottom.
enum class FrameBlock { setup, computingCard, noResultCard, figures, tables, parameters };
NEVO_ENUM_TEXTS(FrameBlock, {FrameBlock::setup, "setup"}, {FrameBlock::computingCard, "computingCard"},
                {FrameBlock::noResultCard, "noResultCard"}, {FrameBlock::figures, "figures"},
                {FrameBlock::tables, "tables"}, {FrameBlock::parameters, "parameters"});
// While computing only the computing card; otherwise the no-result card without a result, then the
// section (Parameters shows the tables first when there is no Tables section).
std::vector<FrameBlock> resultsArea(AnalysisResultsPage section, const AnalysisWorkspaceStatus& status,
                                    const AnalysisFrameFlags& flags);
// The narrow section's blocks (the notices follow in either layout): Setup the setup; Figures the
// figures' results area; Tables the tables' results area and, unless computing, the parameters.
std::vector<FrameBlock> narrowSection(AnalysisNarrowPage section, const AnalysisWorkspaceStatus& status,
                                      const AnalysisFrameFlags& flags);

// ---- the title row ----

enum class NavigationPlace { root, pushed, standalone };
// The reader's report wins; without one the row takes `standalone` after this wait.
inline constexpr double kPlaceFallbackSeconds = 0.7;

struct TitleRowSlots {
    enum class Back { none, dismiss, column };
    Back back = Back::none;
    std::string backTitle;  // "Back", or the column's title
    bool hasClose = false;
    bool closesTab = false;  // false: the close dismisses the presentation

    bool operator==(const TitleRowSlots&) const = default;
};
// Presented and pushed: Back; presented at a root or alone: a close that dismisses; in a tab (not
// presented): the column's back when it gives one and a close of the tab when the tab gives one.
TitleRowSlots titleRowSlots(bool isPresented, const std::optional<NavigationPlace>& place,
                            const std::optional<std::string>& columnBackTitle, bool hasTabClose);

// ---- layout maths ----

// The index of the first alternative whose ideal width fits, or the last when none does.
std::size_t firstFitting(const std::vector<double>& idealWidths, double offeredWidth);

struct FrameRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const FrameRect&) const = default;
};

// The parameter rows in one column, or in two when 2m + s fits and there are at least four rows
// (the first column then takes the extra row of an odd count).
struct ParameterColumnsPlan {
    std::vector<FrameRect> frames;
    double height = 0;
};
inline constexpr double kParameterColumnMinimumWidth = 280;
inline constexpr double kParameterColumnSpacing = 20;
ParameterColumnsPlan parameterColumnsPlan(std::size_t count, double width,
                                          const std::function<double(std::size_t, double)>& heightAt,
                                          double minimumColumnWidth = kParameterColumnMinimumWidth,
                                          double columnSpacing = kParameterColumnSpacing,
                                          double rowSpacing = 0);
// The width the columns report for a proposal: the proposal raised to 1, or the minimum column
// width without a finite one.
double parameterColumnsWidth(const std::optional<double>& proposedWidth,
                             double minimumColumnWidth = kParameterColumnMinimumWidth);

// The wrapping flow of small controls: left to right, a new line `spacing` below when the next
// item would pass the width (an item first on its line never wraps; one wider than the width is
// measured again at that width and capped there).
struct FlowItemSize {
    double width = 0;
    double height = 0;
};
using FlowMeasure = std::function<FlowItemSize(std::optional<double> proposedWidth)>;
struct AnalysisFlowArrangement {
    std::vector<FrameRect> frames;
    double widest = 0;
    double height = 0;
};
AnalysisFlowArrangement arrangeAnalysisFlow(const std::vector<FlowMeasure>& items, double maximumWidth,
                                            double spacing);
// The size reported for a proposal: the proposed width (not the widest line) by the total height;
// without a finite proposal the widest line.
FlowItemSize analysisFlowSize(const std::vector<FlowMeasure>& items, std::optional<double> proposedWidth,
                              double spacing);

// ---- disclosure, status line ----

// The user's choice once made, else the starting state.
inline bool disclosureIsOpen(const std::optional<bool>& isExpanded, bool startsExpanded) {
    return isExpanded.value_or(startsExpanded);
}

struct StatusLineContent {
    std::vector<std::string> messages;  // the non-empty ones, in order
    std::optional<ResearchExportArtifact> artifact;
    std::string fileName;    // the artifact's last path component when shown
    bool isVisible = false;  // a message or an artifact
};
StatusLineContent statusLineContent(const std::vector<std::string>& messages,
                                    const std::optional<ResearchExportArtifact>& artifact,
                                    bool showsFileName);
// "Share " followed by the artifact's title.
std::string shareLabel(const ResearchExportArtifact& artifact);

// The notices a safety notice list shows before its reveal control.
inline constexpr std::size_t kShownSafetyNotices = 3;

// One notice under a page's results: its text, the identifier of its row, and for a notice that
// merges several channels the text naming every channel (else the text itself).
struct PageNotice {
    std::string text;
    std::string identifier;
    std::string fullText;

    bool operator==(const PageNotice&) const = default;
};
// The page's sentences as the frame lists them: those that differ only by their channel merged
// into one notice naming the first three channels and how many more, repeats dropped, in the
// order first seen; each keeps the identifier of its first sentence.
std::vector<PageNotice> groupedPageNotices(const std::vector<PageNotice>& sentences);
// "1 more notice", "N more notices"; empty for none.
std::string moreNoticesText(std::size_t hidden);

}  // namespace nevo::analysispages
