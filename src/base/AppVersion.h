#pragma once

// The application's version, set once in the build's project() and read by everything that
// names it: the window and Settings titles, the provenance of saved results, the update check and
// the guide's release tags.

#include <string_view>

namespace nevo {

// "1.2.0"
std::string_view appShortVersion();
// The build number the build was given (empty unless it was).
std::string_view appBuildNumber();

}  // namespace nevo
