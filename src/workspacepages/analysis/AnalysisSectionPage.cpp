/*
 * Derives the texts, column widths and requests of the section from plain inputs: the page width,
 * a module, the recordings and the id of the chosen one. Widths flow from the page through
 * detailColumnWidth to moduleColumnWidth, and that result decides whether the module count shows
 * and whether rows get a summary column. selectedRecording settles which recording a new analysis
 * starts on, and the pick order and the guided list both build on it. Nothing here keeps state
 * between calls, so a changed input takes effect only when the caller asks again.
 */
#include "workspacepages/analysis/AnalysisSectionPage.h"

#include <algorithm>

#include "analysispages/AnalysisLaunch.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "library/LibraryOrder.h"
#include "model/common/ModelTexts.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::workspacepages {

using analysispages::AnalysisHubItem;

std::string AnalysisSectionPanel::id() const {
    return guided ? "guided-" + std::string(analysispages::moduleTitle(*guided)) : std::string("handoff");
}

// A width of 0 or less counts as unmeasured. The 0.46 share holds only between about 652 and 809:
// a page of 700 gives 322, one of 600 is raised to 300 and one of 1000 is cut to 372.
double detailColumnWidth(double width) {
    if (width <= 0) return 372;
    return std::min(std::max(0.46 * width, 300.0), 372.0);
}

// A page of 1000 leaves 1000 - 372 - 1 = 627. Below 301 the detail column's minimum would make the
// rest negative, so it stops at 0. That 0 is a measured width, unlike nullopt, and the two rules
// that take this result treat them differently.
std::optional<double> moduleColumnWidth(double width) {
    if (width <= 0) return std::nullopt;
    return std::max(width - detailColumnWidth(width) - 1, 0.0);
}

// An unmeasured column counts as roomy, as in moduleRowIsWide. With the detail column at 372, the
// limit of 560 is reached at a page width of 933.
bool showsModuleCount(std::optional<double> moduleWidth) {
    return !moduleWidth || *moduleWidth >= 560;
}

std::string moduleCountText() {
    return numbers::integer(static_cast<std::int64_t>(analysispages::kAllResearchAnalysisModules.size())) +
           " modules";
}

namespace {

// Views of string literals, which live as long as the program, so a returned source never dangles;
// moduleRowText copies them into strings the row owns.
struct ModuleRowSource {
    std::string_view question, summary, image, spoken;
};

ModuleRowSource rowSource(ResearchAnalysisModule module) {
    using M = ResearchAnalysisModule;
    switch (module) {
        case M::powerSpectrum:
            return {"Which frequencies and rhythms contribute power?",
                    "PSD curve, band power, peak frequency, ratios", "chart.xyaxis.line",
                    "Which frequencies and rhythms contribute power in the selected range?"};
        case M::spectrogram:
            return {"How is frequency power distributed across time?", "STFT time \u00D7 frequency heatmap",
                    "rectangle.split.3x3", "How is frequency power distributed across time?"};
        case M::recordingOverview:
            return {"Where in a long recording does the power change?",
                    "Whole-recording time \u00D7 frequency array", "square.grid.2x2",
                    "Where in a long recording does the power change, and where should I look?"};
        case M::timeDomain:
            return {"What are the amplitude and variability of the signal?",
                    "RMS, peak-to-peak, variance, zero crossings", "waveform.path.ecg",
                    "What are the amplitude and variability characteristics of the signal?"};
        case M::timeFrequency:
            return {"How does band power change through successive windows?",
                    "Sliding-window band-power matrix", "square.grid.3x3",
                    "How does band power change through successive windows?"};
        case M::bandPowerTimeline:
            return {"How do frequency bands trend over the whole range?", "Band-power time course and tables",
                    "chart.line.uptrend.xyaxis",
                    "How do selected frequency bands trend over the complete analysis range?"};
        case M::regionalBandPower:
            return {"How do selected windows or channel groups differ?",
                    "Difference, ratio, group \u00D7 band matrix", "chart.bar",
                    "How do selected windows or channel groups differ?"};
        case M::aperiodicSpectralSlope:
            return {"What aperiodic slope best describes the range?",
                    "Slope, offset, residual peaks, fit quality", "line.diagonal",
                    "What local aperiodic spectral slope best describes the selected range?"};
    }
    // Reached only by a value no case handles. With no default in the switch, a compiler that
    // checks enum switches can point out a module added without texts; until then its row would
    // have empty ones.
    return {};
}

std::string_view categoryDetail(AnalysisHubCategory category) {
    switch (category) {
        case AnalysisHubCategory::frequencyContent:
            return "Inspect frequency power, rhythms and time-frequency distribution";
        case AnalysisHubCategory::signalChangeOverTime:
            return "Measure amplitude and follow spectral change across the range";
        case AnalysisHubCategory::compareWindowsOrGroups:
            return "Compare windows or channel groups with one consistent module";
        case AnalysisHubCategory::exploratorySpectralModel:
            return "Estimate local aperiodic slope, offset, residual peaks and fit quality";
    }
    return {};
}

}  // namespace

ModuleRowText moduleRowText(ResearchAnalysisModule module) {
    const auto source = rowSource(module);
    ModuleRowText row;
    row.module = module;
    row.title = std::string(analysispages::moduleTitle(module));
    row.question = std::string(source.question);
    row.summary = std::string(source.summary);
    row.systemImage = std::string(source.image);
    row.spokenValue = std::string(source.spoken);
    row.identifier = "AnalysisModule-" + row.title;
    return row;
}

std::vector<CategorySectionText> moduleCatalogue() {
    std::vector<CategorySectionText> out;
    for (const auto category : analysispages::kAllAnalysisHubCategories) {
        CategorySectionText section;
        section.category = category;
        section.title = std::string(analysispages::spokenTitle(category));
        section.detail = std::string(categoryDetail(category));
        // Built from the category's raw value, not from the spoken title above, so rewording the
        // title leaves the identifier as it is.
        section.identifier = "AnalysisCategory-" + std::string(enums::toRaw(category));
        for (const auto& item : AnalysisHubItem::items(category))
            section.modules.push_back(moduleRowText(item.module));
        out.push_back(std::move(section));
    }
    return out;
}

// Works out the title column's width: 28 and 56 are the fixed columns of moduleRowColumns, and
// 1.25 / 2.3 is the title's share of the weights 1.25 + 1.05. A change there must be repeated
// here. A module column of 627 gives 481 * 1.25 / 2.3, about 261, so the row is wide; the switch
// comes at about 610.
bool moduleRowIsWide(std::optional<double> moduleWidth) {
    return !moduleWidth || (*moduleWidth - 32 - 28 - 56 - 30) * 1.25 / 2.3 >= 252;
}

std::vector<GridColumn> moduleRowColumns(bool wide) {
    if (wide)
        return {GridColumn::fixed(28), GridColumn::parts(1.25), GridColumn::parts(1.05),
                GridColumn::fixed(56)};
    // The only parts column takes all the space the fixed ones and the gaps leave, whatever its
    // weight.
    return {GridColumn::fixed(28), GridColumn::parts(1), GridColumn::fixed(56)};
}

namespace {
std::vector<Recording> newestFirst(const std::vector<Recording>& recordings) {
    std::vector<Recording> sorted = recordings;
    library::sortRecordings(sorted, library::RecordingSortOrder::importedNewestFirst);
    return sorted;
}
}  // namespace

// An id that matches no recording falls through to the newest import, just like a missing id, so a
// stale choice never leaves the section without a recording. The result is absent only for an
// empty library.
std::optional<Recording> selectedRecording(const std::vector<Recording>& recordings,
                                           const std::optional<Uuid>& selectedRecordingID) {
    if (selectedRecordingID)
        for (const auto& r : recordings)
            if (r.id == *selectedRecordingID) return r;
    auto sorted = newestFirst(recordings);
    if (sorted.empty()) return std::nullopt;
    return sorted.front();
}

std::vector<Recording> recordingsInPickOrder(const std::vector<Recording>& recordings,
                                             const std::optional<Uuid>& selectedRecordingID) {
    auto sorted = newestFirst(recordings);
    const auto chosen = selectedRecording(recordings, selectedRecordingID);
    if (!chosen) return sorted;
    std::vector<Recording> out{*chosen};
    // The chosen recording was copied into the list first, so it is skipped here by id and does
    // not appear twice. The others can be moved because sorted is a local copy.
    for (auto& r : sorted)
        if (r.id != chosen->id) out.push_back(std::move(r));
    return out;
}

workspace::WorkspacePageRequest modulePageRequest(ResearchAnalysisModule module, const Recording& recording) {
    return workspace::WorkspacePageRequest::module(analysispages::researchAnalysisKind(module),
                                                   analysispages::analysisTabDefault(recording));
}

exportpanels::LauncherOpener guidedLauncherOpener(const Recording& recording, ResearchAnalysisModule module) {
    exportpanels::LauncherOpener opener;
    opener.recording = recording;
    opener.hasPanelClose = true;
    opener.initialModule = module;
    return opener;
}

GuidedRecordingList guidedRecordingList(ResearchAnalysisModule module,
                                        const std::vector<Recording>& recordings,
                                        const std::optional<Uuid>& selectedRecordingID,
                                        bool showsAllRecordings) {
    GuidedRecordingList list;
    list.info = "The module opens as a panel with its range, channel and data source controls.";
    // Looks at the whole library, not just the rows shown, so the hint can appear while the
    // unnamed recording is still hidden. A name of only whitespace counts as unnamed.
    const bool anyUnnamed = std::any_of(recordings.begin(), recordings.end(), [](const Recording& r) {
        return text::trimmedWhitespace(r.displayName).empty();
    });
    if (anyUnnamed) list.info += " Display names are shown when available; otherwise the anonymised ID.";

    const auto ordered = recordingsInPickOrder(recordings, selectedRecordingID);
    const auto chosen = selectedRecording(recordings, selectedRecordingID);
    const std::size_t n = ordered.size();
    // Four recordings are all shown, while five show 3 and hide 2. The collapsed list therefore
    // hides at least two, and the plural in moreTitle always fits.
    const std::size_t shown = (showsAllRecordings || n < 5) ? n : 3;
    list.hiddenCount = static_cast<std::int64_t>(n - shown);
    const std::string moduleName(analysispages::moduleTitle(module));
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& r = ordered[i];
        GuidedRecordingRow row;
        row.id = r.id;
        row.title = analysispages::analysisTitle(r);
        // Set before value and spokenValue, which both read it. The pick order puts this recording
        // first, so the mark stays visible when the list is collapsed.
        row.isChosen = chosen && chosen->id == r.id;
        const std::string clock = clockText(r.durationSeconds);
        row.value =
            clock + " | " + numbers::integer(r.channelCount) + " ch" + (row.isChosen ? " \u2713" : "");
        row.spokenValue = clock + ", " + numbers::integer(r.channelCount) + " channels" +
                          (row.isChosen ? ", the recording a new analysis starts on" : "");
        row.identifier = "AnalysisRecording-" + row.title;
        row.help = "Open " + moduleName + " on " + row.title;
        // With hidden recordings the "more recordings" row comes after these, so then no recording
        // row is the last.
        row.isLast = i + 1 == shown && list.hiddenCount == 0;
        list.rows.push_back(std::move(row));
    }
    if (list.hiddenCount > 0) list.moreTitle = numbers::integer(list.hiddenCount) + " more recordings";
    return list;
}

// Reads the same default context that modulePageRequest passes on, so the range and channel count
// describe what the module's page opens with.
GuidedSetupValues guidedSetupValues(const std::optional<Recording>& chosen) {
    GuidedSetupValues values;
    if (!chosen) return values;
    const auto context = analysispages::analysisTabDefault(*chosen);
    // The half second of tolerance lets a view of 300 s on a recording of 300.4 s read as the full
    // recording instead of its first 5 minutes.
    values.range = context.visibleDuration >= chosen->durationSeconds - 0.5
                       ? std::string("Full recording")
                       : "First " + formatGapDuration(context.visibleDuration);
    values.channels =
        numbers::integer(static_cast<std::int64_t>(context.initialChannelIndexes.size())) + " selected";
    values.dataSource = "Raw";
    return values;
}

GuidedHeading guidedHeading(ResearchAnalysisModule module, const std::optional<Recording>& chosen) {
    GuidedHeading heading;
    heading.title = std::string(analysispages::moduleTitle(module));
    // Without a catalogue entry the chips stay empty and the sentence absent, but the title and
    // symbol are still filled because they don't come from the item.
    if (const auto item = AnalysisHubItem::item(module)) {
        heading.chips = guidedChips(module, item->category);
        heading.sentence = guidedSentence(item->researchQuestion, item->resultSummary);
    }
    if (chosen) heading.analyseTitle = "Analyse " + analysispages::analysisTitle(*chosen);
    heading.analyseSymbol = moduleRowText(module).systemImage;
    return heading;
}

}  // namespace nevo::workspacepages
