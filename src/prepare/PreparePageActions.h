#pragma once

// The page-wide actions of the Prepare Signal page: the controls of the action bar at its foot,
// the report items, the "More actions" menu that stands in for the bar when it is narrow, and
// what each item does on the page. The bar keeps no state: every item runs an action of the
// page or sets one of its fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

namespace actionTexts {
inline constexpr std::string_view viewRuns = "View Preprocessing Runs";
inline constexpr std::string_view presets = "Presets";
inline constexpr std::string_view exportReport = "Export Report";
inline constexpr std::string_view addToHandoff = "Add to Research Handoff";
inline constexpr std::string_view useInAnalysis = "Use in Analysis";
inline constexpr std::string_view saveRun = "Save Preprocessing Run";
inline constexpr std::string_view applyICAAndSave = "Apply ICA and Save";
inline constexpr std::string_view more = "More";
inline constexpr std::string_view moreActions = "More actions";
inline constexpr std::string_view applyPreset = "Apply Preset";
inline constexpr std::string_view savePresetAs = "Save Settings as Preset\xE2\x80\xA6";
}  // namespace actionTexts

enum class PrepareAction {
    viewPreprocessingRuns,
    addToHandoff,
    useInAnalysis,
    save,
    exportReport,  // with `report`
    applyPreset,   // with `preset`
    askPresetName,
    presetsMenu,  // a menu: opens `children`
    exportMenu,
    moreMenu,
};

struct PrepareActionItem {
    PrepareAction action = PrepareAction::save;
    std::string title;
    std::string detail;  // a preset's summary, shown as its second line
    std::string systemImage;
    std::string identifier;
    std::string accessibilityLabel;
    bool enabled = true;
    std::optional<PreprocessingReportFormat> report;
    std::optional<Uuid> preset;
    std::vector<PrepareActionItem> children;  // a menu's items or a section's

    bool operator==(const PrepareActionItem&) const = default;
};

// The Save button's title: "Apply ICA and Save" while a save would remove components.
std::string saveButtonTitle(const PrepareSignalPage& page);
// "Add to Research Handoff" and "Use in Analysis" need a loaded window.
bool runActionsEnabled(const PrepareSignalPage& page);

// The four report items, in their order; never disabled.
std::vector<PrepareActionItem> reportExportItems();
// The preset controls: the "Apply Preset" menu (disabled while no preset is offered) with one
// item per offered preset, then "Save Settings as Preset…".
std::vector<PrepareActionItem> presetControls(const PrepareSignalPage& page);
// The bar's controls in order: View Preprocessing Runs, Presets, Export Report, Add to Research
// Handoff, Use in Analysis, Save, More actions (which arrangement shows which is the layout's).
std::vector<PrepareActionItem> actionBarControls(const PrepareSignalPage& page);
// The sections of the More actions menu: the two run actions, the reports, the presets, the runs
// list. Each section is an item whose children are its entries.
std::vector<PrepareActionItem> moreActionsSections(const PrepareSignalPage& page);

// Runs what an item stands for; a disabled item or a menu does nothing.
void perform(PrepareSignalPage& page, const PrepareActionItem& item);

}  // namespace nevo::prepare
