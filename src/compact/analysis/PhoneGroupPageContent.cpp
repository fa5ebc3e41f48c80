/*
 * Forwards the shared texts, ticks and gradient to the shell's functions and repacks the ticks in
 * this namespace's own type.
 */
#include "compact/analysis/PhoneGroupPageContent.h"

#include "compact/analysis/PhoneModuleShell.h"

namespace nevo::compact::content {

std::string decimalText(double value, int digits) {
    return module_shell::decimalText(value, digits);
}

std::string powerUnitText(bool relative) {
    return relative ? "% of the total" : "µV²";
}

std::vector<TimeTick> timeTicks(double a, double b) {
    std::vector<TimeTick> ticks;
    // The temporary vector lives until the loop ends, so its labels can be moved out.
    for (auto& [position, label] : module_shell::timeTicks(a, b))
        ticks.push_back({position, std::move(label)});
    return ticks;
}

std::vector<charts::PhoneGradientStop> heatmapGradient() {
    // Eighths are exact in binary, so the last stop lands on 1.
    return module_shell::heatmapGradientStops(0, 1, 0.125);
}

}  // namespace nevo::compact::content
