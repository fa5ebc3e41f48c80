#pragma once

// A result's safety notices as the pages show them briefly: merged and de-duplicated, the first
// three always shown, the rest behind "1 more notice" or "N more notices".

#include <optional>
#include <string>
#include <vector>

#include "import/SafetyNoticeList.h"

namespace nevo::workspacepages {

struct SafetyNoticeFold {
    std::vector<SafetyNoticeList::Notice> shown;
    std::vector<SafetyNoticeList::Notice> hidden;
    std::string moreText;  // empty when nothing is hidden
    bool operator==(const SafetyNoticeFold&) const = default;
};
SafetyNoticeFold foldSafetyNotices(const std::vector<std::string>& sentences);
// The key a row's identifier is asked with: the first source, else the shown text.
std::string safetyNoticeKey(const SafetyNoticeList::Notice& notice);

}  // namespace nevo::workspacepages
