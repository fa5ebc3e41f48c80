/*
 * Builds the Prepare Signal page's actions as plain items and carries out the one that is chosen.
 * The builders read the page and fill in titles, identifiers and enabled flags; menus and sections
 * hold further items as children. The bar and the More actions menu draw on the same helpers for
 * reports, presets and the runs list, so those entries match in both. `perform` then maps an
 * item's action to a call on the page. Items are snapshots, so they must be built again after the
 * page changes.
 */
#include "prepare/PreparePageActions.h"

namespace nevo::prepare {

namespace {

// The views are copied into owned strings, so an item may outlive its sources; the save title, for
// one, arrives as a temporary. The accessibility label starts as the title, and a caller may
// replace it afterwards.
PrepareActionItem item(PrepareAction action, std::string_view title, std::string_view systemImage,
                       std::string_view identifier, bool enabled = true) {
    PrepareActionItem out;
    out.action = action;
    out.title = std::string(title);
    out.systemImage = std::string(systemImage);
    out.identifier = std::string(identifier);
    out.accessibilityLabel = std::string(title);
    out.enabled = enabled;
    return out;
}

// All report items share the exportReport action, so `report` is what tells them apart; `perform`
// does nothing for such an item without it.
PrepareActionItem reportItem(PreprocessingReportFormat format, std::string_view systemImage,
                             std::string_view identifier) {
    auto out =
        item(PrepareAction::exportReport, preprocessingReportFormatTitle(format), systemImage, identifier);
    out.report = format;
    return out;
}

PrepareActionItem viewRunsItem() {
    return item(PrepareAction::viewPreprocessingRuns, actionTexts::viewRuns, "clock.arrow.circlepath",
                "ViewPreprocessingRunsButton");
}

// A section has no title or identifier of its own. It borrows the moreMenu action because
// `perform` ignores that one, so only its children do anything.
PrepareActionItem section(std::vector<PrepareActionItem> children) {
    PrepareActionItem out;
    out.action = PrepareAction::moreMenu;
    out.children = std::move(children);
    return out;
}

}  // namespace

// Depends on icaRemoval() at the moment of the call, so the title goes stale if the components to
// remove change before the bar is rebuilt.
std::string saveButtonTitle(const PrepareSignalPage& page) {
    return std::string(page.icaRemoval() ? actionTexts::applyICAAndSave : actionTexts::saveRun);
}

// Raw traces in the page's state are the sign that a window is loaded.
bool runActionsEnabled(const PrepareSignalPage& page) {
    return !page.state().rawTraces.empty();
}

std::vector<PrepareActionItem> reportExportItems() {
    using F = PreprocessingReportFormat;
    return {reportItem(F::csv, "tablecells", "ExportPreprocessingCSVButton"),
            reportItem(F::json, "curlybraces", "ExportPreprocessingJSONButton"),
            reportItem(F::png, "photo", "ExportPreprocessingPNGButton"),
            reportItem(F::bundle, "shippingbox", "ExportPreprocessingBundleButton")};
}

std::vector<PrepareActionItem> presetControls(const PrepareSignalPage& page) {
    const auto presets = page.availablePresets();
    auto apply = item(PrepareAction::presetsMenu, actionTexts::applyPreset, "slider.horizontal.3",
                      "ApplyPreprocessingPresetMenu", !presets.empty());
    // Each entry carries the preset's id, not its settings; `perform` looks the preset up again
    // when the entry is chosen.
    for (const auto& preset : presets) {
        PrepareActionItem entry;
        entry.action = PrepareAction::applyPreset;
        entry.title = preset.name;
        entry.detail = PreprocessingPresetSettings::fromParameters(preset.settings).summaryLines();
        entry.accessibilityLabel = preset.name;
        entry.preset = preset.id;
        apply.children.push_back(std::move(entry));
    }
    // Saving the current settings as a preset stays enabled even when the menu before it has
    // nothing to offer.
    return {std::move(apply), item(PrepareAction::askPresetName, actionTexts::savePresetAs,
                                   "square.and.arrow.down", "SavePreprocessingSettingsAsPreset")};
}

std::vector<PrepareActionItem> actionBarControls(const PrepareSignalPage& page) {
    // Read once, so the two run actions in the bar always agree. Save is not tied to it and keeps
    // the default enabled state.
    const bool loaded = runActionsEnabled(page);
    auto presets = item(PrepareAction::presetsMenu, actionTexts::presets, "", "PreprocessPresetsMenu");
    presets.children = presetControls(page);
    auto reports =
        item(PrepareAction::exportMenu, actionTexts::exportReport, "", "ExportPreprocessingReportMenu");
    reports.children = reportExportItems();
    auto more = item(PrepareAction::moreMenu, actionTexts::more, "", "PreprocessSignalMoreMenu");
    // The visible title is the short "More", so the label that `item` copied from it is replaced
    // by the fuller wording.
    more.accessibilityLabel = std::string(actionTexts::moreActions);
    more.children = moreActionsSections(page);
    return {viewRunsItem(),
            std::move(presets),
            std::move(reports),
            item(PrepareAction::addToHandoff, actionTexts::addToHandoff, "",
                 "AddPreprocessingRunToHandoffBundleButton", loaded),
            item(PrepareAction::useInAnalysis, actionTexts::useInAnalysis, "",
                 "UsePreprocessingRunInAnalysisButton", loaded),
            item(PrepareAction::save, saveButtonTitle(page), "", "SavePreprocessingRunButton"),
            std::move(more)};
}

// The run actions reuse the bar's identifiers but add images, which the bar leaves empty. Save has
// no entry here, so a narrow layout must offer it by other means.
std::vector<PrepareActionItem> moreActionsSections(const PrepareSignalPage& page) {
    const bool loaded = runActionsEnabled(page);
    return {section({item(PrepareAction::useInAnalysis, actionTexts::useInAnalysis, "chart.xyaxis.line",
                          "UsePreprocessingRunInAnalysisButton", loaded),
                     item(PrepareAction::addToHandoff, actionTexts::addToHandoff, "shippingbox.fill",
                          "AddPreprocessingRunToHandoffBundleButton", loaded)}),
            section(reportExportItems()), section(presetControls(page)), section({viewRunsItem()})};
}

void perform(PrepareSignalPage& page, const PrepareActionItem& item) {
    // Trusts the flag set when the item was built; the page is not asked again whether the action
    // is possible.
    if (!item.enabled) return;
    switch (item.action) {
        case PrepareAction::viewPreprocessingRuns:
            page.state().showsPreprocessingRuns = true;
            break;
        case PrepareAction::addToHandoff:
            page.saveForResearchHandoff();
            break;
        case PrepareAction::useInAnalysis:
            page.saveAndUseInAnalysis();
            break;
        // The result of saveRun is dropped on purpose, so a caller of `perform` learns nothing of
        // the outcome from here.
        case PrepareAction::save:
            (void)page.saveRun();
            break;
        case PrepareAction::exportReport:
            if (item.report) page.exportPreprocessingReport(*item.report);
            break;
        case PrepareAction::applyPreset:
            // The preset is searched for by id in the current list, so one that has gone since the
            // item was built is passed over without effect. The inner break ends only the loop,
            // after the first match.
            if (item.preset)
                for (const auto& preset : page.availablePresets())
                    if (preset.id == *item.preset) {
                        page.applyPreset(preset);
                        break;
                    }
            break;
        case PrepareAction::askPresetName:
            page.askPresetName();
            break;
        // Menus only hold children. Naming them instead of using a default lets a compiler warn
        // when a new action is not handled.
        case PrepareAction::presetsMenu:
        case PrepareAction::exportMenu:
        case PrepareAction::moreMenu:
            break;
    }
}

}  // namespace nevo::prepare
