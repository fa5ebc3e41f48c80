/*
 * Hands out the build's two version macros as string views.
 */
#include "base/AppVersion.h"

namespace nevo {

std::string_view appShortVersion() {
    return NEVOSCAN_SHORT_VERSION;
}

std::string_view appBuildNumber() {
    return NEVOSCAN_BUILD_NUMBER;
}

}  // namespace nevo
