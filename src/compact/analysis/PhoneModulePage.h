#pragma once

// What one analysis module shows on the compact module page, and how a module supplies it.
//
// A module's compact content is a `PhoneModuleContent` over its page core (the module's
// analysispages page, made through the window's page maker in the compact layout). On every change
// of the core the page's view-model asks it for a `ModulePage` value: the figures (charts::
// PhoneFigure, drawn on screen and into the figure files), the tables, the notices, the data files
// (each names the core's export key), the setting rows of the Parameters page and the texts of the
// computing state. The view-model (compact/ui/analysis/PhoneModulePageModel) and the shell's rules
// (PhoneModuleShell.h) do the rest: the header, the state word, saving, the More menu, the export
// sheet, the figure files and printing are the same for every module.
//
// To add a module: write a class deriving from `PhoneModuleCore<YourPage>` (its page() and, when it
// has settings, setSetting()), in a file of its own in this folder, and return it from
// makeModuleContent (PhoneModuleContents.cpp) for the module. Content that the values cannot say
// (an editor, a map) is a QML file of Nevoscan.Compact named in `extraFigures` / `extraParameters`,
// which the shell loads with the page's view-model as its `shell` property.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysispages/AnalysisCatalogue.h"
#include "analysispages/AnalysisModulePage.h"
#include "compact/analysis/PhoneModuleShell.h"
#include "compact/charts/PhoneFigurePage.h"

namespace nevo::compact {

// A row of the Parameters page's settings card.
struct ModuleSettingRow {
    enum class Kind { menu, segment };
    Kind kind = Kind::menu;
    std::string title;
    std::string identifier;                                    // "ModuleSetting-" + title when empty
    std::vector<std::pair<std::string, std::string>> options;  // (value, title) in menu order
    std::string selection;                                     // the chosen value

    // The title of the first option holding the selection; empty when none does.
    std::string chosenTitle() const;
    std::string shownIdentifier() const { return identifier.empty() ? "ModuleSetting-" + title : identifier; }
    bool operator==(const ModuleSettingRow&) const = default;
};

struct ModulePage {
    // ---- the result ----
    std::vector<charts::PhoneFigure> figures;
    std::vector<charts::PhoneSheetTable> tables;
    std::map<std::string, std::vector<double>> tableWeights;  // by table title
    std::vector<std::string> figureTables;                    // titles the Figures page shows too
    // Changes when a figure draws anew under the same texts (the overview's row pictures arriving,
    // its annotation marks shown or hidden).
    std::string drawingKey;
    // ---- texts ----
    std::vector<std::string> notices;        // the module's, in order (the shell drops success sentences)
    std::vector<std::string> safetyNotices;  // the More menu's (the shell lists each once)
    std::vector<std::string> channelLabels;  // the result's, else the selected ones
    std::string computingTitle;
    std::string computingPhase;
    std::optional<double> computingFraction;
    // ---- view chips (none when empty) ----
    std::vector<std::string> views;
    std::optional<int> viewSelection;
    // ---- exports and pages ----
    std::vector<module_shell::ModuleFile> files;
    bool canSave = true;
    bool hasHistory = false;  // "Data & Processing History" of the live result
    // "Create Research Handoff…": off until the shell pushes a handoff frozen to the result's
    // recipe, range and channels.
    bool hasHandoff = false;
    // ---- replacements of the derived scope texts ----
    std::optional<std::string> rangeText;
    std::optional<std::string> lengthText;
    std::optional<std::string> lineText;
    std::optional<std::vector<module_shell::Stretch>> stretches;
    // ---- the Parameters page ----
    std::vector<ModuleSettingRow> settings;
    bool showsChannelPicker = true;
    // The channels the data source provides; none: every channel may be offered.
    std::optional<std::set<std::int64_t>> availableChannels;
    // QML files of Nevoscan.Compact shown after the figure cards and after the settings; empty: none.
    std::string extraFigures;
    std::string extraParameters;
};

// A module's compact content over its page core.
class PhoneModuleContent {
public:
    virtual ~PhoneModuleContent() = default;

    virtual analysispages::ResearchAnalysisModule module() const = 0;
    virtual analysispages::AnalysisModuleSetup& setup() = 0;
    virtual const analysispages::AnalysisModuleSetup& setup() const = 0;

    // The page for the core's current state; built afresh on every change.
    virtual ModulePage page() const = 0;
    // A setting row's choice (the row's shown identifier and the option's value).
    virtual void setSetting(std::string_view /*identifier*/, std::string_view /*value*/) {}
    virtual void selectView(int /*index*/) {}
    // The channel selection replaced at once (one recompute).
    virtual void setChannels(std::set<std::int64_t> channels) = 0;

    // ---- the core's cycle, as the shell reads it ----
    virtual bool isComputing() const = 0;
    virtual bool isDirty() const = 0;
    virtual std::optional<Timestamp> resultTime() const = 0;
    // The latest offered export; none before the first.
    virtual std::optional<ResearchExportArtifact> exportArtifact() const = 0;
    virtual std::optional<std::string> actionStatus() const = 0;
    // The run the core was opened with.
    virtual std::optional<AnalysisRunRecord> savedRun() const = 0;
    // Saves the shown result before returning: the stored run, or none.
    std::optional<AnalysisRunRecord> save() { return setup().saveCompletedRunNow(); }
};

// The cycle read from a page core of type Page (an AnalysisModulePage).
template <class Page>
class PhoneModuleCore : public PhoneModuleContent {
public:
    PhoneModuleCore(analysispages::ResearchAnalysisModule module, std::shared_ptr<Page> page,
                    std::optional<AnalysisRunRecord> savedRun)
        : module_(module), page_(std::move(page)), savedRun_(std::move(savedRun)) {}

    analysispages::ResearchAnalysisModule module() const override { return module_; }
    analysispages::AnalysisModuleSetup& setup() override { return *page_; }
    const analysispages::AnalysisModuleSetup& setup() const override { return *page_; }
    bool isComputing() const override { return page_->cycle().isComputing; }
    bool isDirty() const override { return page_->cycle().isAnalysisDirty; }
    std::optional<Timestamp> resultTime() const override {
        if (!page_->analysis()) return std::nullopt;
        return page_->analysis()->computedAt;
    }
    std::optional<ResearchExportArtifact> exportArtifact() const override {
        return page_->cycle().exportArtifact;
    }
    std::optional<std::string> actionStatus() const override { return page_->cycle().actionStatus; }
    std::optional<AnalysisRunRecord> savedRun() const override { return savedRun_; }
    void setChannels(std::set<std::int64_t> channels) override {
        page_->setSelectedChannels(std::move(channels));
    }

    const Page& core() const { return *page_; }
    Page& core() { return *page_; }

protected:
    // The labels of the result's channels, else of the selected ones.
    std::vector<std::string> channelLabelsOf(const std::vector<std::string>& resultLabels) const {
        if (page_->analysis()) return resultLabels;
        return module_shell::channelLabels(page_->selectedChannelIndexes(), page_->recording());
    }
    // The notices every module page shows: the data-source sentence while a stale result is
    // not being recomputed, the range's message, then the action status.
    std::vector<std::string> standardNotices(std::string_view dataSourceChanged) const {
        std::vector<std::string> out;
        const auto& cycle = page_->cycle();
        if (cycle.isAnalysisDirty && !cycle.isComputing) out.emplace_back(dataSourceChanged);
        if (const auto message = page_->analysisRange().message) out.push_back(*message);
        if (cycle.actionStatus) out.push_back(*cycle.actionStatus);
        return out;
    }
    // The result's warnings, then the inline ones.
    template <class Result>
    std::vector<std::string> safetyNoticesOf(const std::optional<Result>& result) const {
        std::vector<std::string> out;
        if (result) out = result->warnings;
        const auto& inline_ = page_->cycle().inlineWarnings;
        out.insert(out.end(), inline_.begin(), inline_.end());
        return out;
    }
    std::optional<std::set<std::int64_t>> availableChannels() const { return page_->availableChannels(); }

    analysispages::ResearchAnalysisModule module_;
    std::shared_ptr<Page> page_;
    std::optional<AnalysisRunRecord> savedRun_;
};

// The page of figures and tables the figure files and the print are made from: the module title,
// the scope line with the recording's analysis label, the figures and the tables.
charts::PhoneFigurePageContent filePageOf(const PhoneModuleContent& content, const ModulePage& page,
                                          const std::vector<PreprocessingRun>& runs);

// The compact content of a module over the core the page maker made for it; null for a module
// without a compact content here (or a core of another type).
std::unique_ptr<PhoneModuleContent> makeModuleContent(
    analysispages::ResearchAnalysisModule module, std::shared_ptr<analysispages::AnalysisModuleSetup> core,
    std::optional<AnalysisRunRecord> savedRun);

// The three modules of this folder (the registry calls them; tests and tools may too).
std::unique_ptr<PhoneModuleContent> makeTimeDomainContent(
    std::shared_ptr<analysispages::AnalysisModuleSetup> core, std::optional<AnalysisRunRecord> savedRun);
std::unique_ptr<PhoneModuleContent> makeSpectrogramContent(
    std::shared_ptr<analysispages::AnalysisModuleSetup> core, std::optional<AnalysisRunRecord> savedRun);
std::unique_ptr<PhoneModuleContent> makeAperiodicContent(
    std::shared_ptr<analysispages::AnalysisModuleSetup> core, std::optional<AnalysisRunRecord> savedRun);
// The channel-group comparison, the band power timeline (either of its two modules) and the
// Recording Overview (PhoneGroupModuleContents.cpp).
std::unique_ptr<PhoneModuleContent> makeChannelGroupContent(
    std::shared_ptr<analysispages::AnalysisModuleSetup> core, std::optional<AnalysisRunRecord> savedRun);
std::unique_ptr<PhoneModuleContent> makeTimelineContent(
    analysispages::ResearchAnalysisModule module, std::shared_ptr<analysispages::AnalysisModuleSetup> core,
    std::optional<AnalysisRunRecord> savedRun);
std::unique_ptr<PhoneModuleContent> makeOverviewContent(
    std::shared_ptr<analysispages::AnalysisModuleSetup> core, std::optional<AnalysisRunRecord> savedRun);

}  // namespace nevo::compact
