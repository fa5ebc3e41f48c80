/*
 * Hands the core's layout and text rules to QML, turning result structs into maps with string keys
 * and loose QML arguments into the types the rules take. The methods depend on their arguments
 * alone, so separate instances give the same answers.
 */
#include "workspace/ui/WorkspaceShellRulesObject.h"

#include <QKeySequence>
#include <algorithm>
#include <cmath>
#include <optional>

#include "workspace/WorkspaceSearchField.h"
#include "workspace/WorkspaceShellRules.h"
#include "kit/ui/ShortcutText.h"

namespace ws = nevo::workspace;

WorkspaceShellRulesObject::WorkspaceShellRulesObject(QObject* parent) : QObject(parent) {}

// Creates one shared object for C++ callers on the first call. It has no parent and stays alive
// until the process ends; the singleton registered for QML makes its own instances.
WorkspaceShellRulesObject* WorkspaceShellRulesObject::instance() {
    static auto* rules = new WorkspaceShellRulesObject();
    return rules;
}

QVariantMap WorkspaceShellRulesObject::shellBarMetrics(double topInset) const {
    const auto metrics = ws::shellBarMetrics(topInset);
    return {{QStringLiteral("barHeight"), metrics.barHeight},
            {QStringLiteral("showsWindowButtons"), metrics.showsWindowButtons},
            {QStringLiteral("contentTopPadding"), metrics.contentTopPadding}};
}

double WorkspaceShellRulesObject::tabHeight(double barHeight) const {
    return ws::tabBarMetrics(barHeight).tabHeight;
}

bool WorkspaceShellRulesObject::unpinnedTabsFit(int tabCount, double availableWidth) const {
    // Negative counts are raised to 0 before the cast; -1 would otherwise become the largest
    // size_t value.
    return ws::unpinnedTabsFit(static_cast<std::size_t>(std::max(tabCount, 0)), availableWidth);
}

bool WorkspaceShellRulesObject::pageGoesToSection(const QString& placement, bool showsSectionPages) const {
    // Only the exact text "section" means a section; anything else, the empty string included,
    // counts as a panel.
    const auto placed =
        placement == QLatin1String("section") ? ws::PagePlacementCase::section : ws::PagePlacementCase::panel;
    return ws::pageHostSlot(placed, showsSectionPages) == ws::PageHostSlot::section;
}

QVariantMap WorkspaceShellRulesObject::searchFieldLook(const QString& text, bool isFocused,
                                                       const QVariant& controlHeight) const {
    std::optional<double> height;
    bool isNumber = false;
    const double given = controlHeight.toDouble(&isNumber);
    // Only a finite number above zero is used as the height: 36 is passed on, while undefined,
    // null, "abc", NaN, 0 and -4 leave it unset and the rule gets no height.
    if (controlHeight.isValid() && !controlHeight.isNull() && isNumber && std::isfinite(given) && given > 0)
        height = given;
    const auto look = ws::searchFieldLook(text.toStdString(), isFocused, height);
    return {{QStringLiteral("showsPrompt"), look.showsPrompt},
            {QStringLiteral("showsClearButton"), look.showsClearButton},
            {QStringLiteral("height"), look.height},
            {QStringLiteral("edgeWidth"), look.edgeWidth},
            {QStringLiteral("edgeUsesAccent"), look.edgeUsesAccent}};
}

QString WorkspaceShellRulesObject::nativeText(const QString& portable) const {
    return nativeShortcutText(portable);
}

#include "moc_WorkspaceShellRulesObject.cpp"
