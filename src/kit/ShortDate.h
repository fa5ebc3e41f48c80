#pragma once

// The short date text of the workspace's list pages (creation and update dates).

#include <string>

#include "base/Timestamp.h"

namespace nevo::kit {

// In the calendar year of `now`: the day with the abbreviated month, ", ", then the hour (with
// the locale's am/pm marker where it uses one) and the minute ("Mar 5, 2:07 PM" in US English);
// in any other year the day, abbreviated month and year ("Mar 5, 2024"). `locale` is an ICU
// locale id ("en_US") and `timeZone` an Olson id ("Europe/Berlin"); both empty mean the user's.
std::string workspaceShortDate(Timestamp date, Timestamp now, const std::string& locale = {},
                               const std::string& timeZone = {});

}  // namespace nevo::kit
