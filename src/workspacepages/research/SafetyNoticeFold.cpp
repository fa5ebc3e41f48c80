/*
 * Splits the merged notices into a visible part and a hidden rest, and words the label for that
 * rest.
 */
#include "workspacepages/research/SafetyNoticeFold.h"

#include "base/Numbers.h"

namespace nevo::workspacepages {

// Order is kept across the split: five merged notices give three shown, two hidden and "2 more
// notices".
SafetyNoticeFold foldSafetyNotices(const std::vector<std::string>& sentences) {
    SafetyNoticeFold fold;
    auto notices = SafetyNoticeList::notices(sentences);
    for (std::size_t i = 0; i < notices.size(); ++i)
        (i < 3 ? fold.shown : fold.hidden).push_back(std::move(notices[i]));
    // With nothing hidden neither branch runs and moreText stays empty.
    if (fold.hidden.size() == 1)
        fold.moreText = "1 more notice";
    else if (fold.hidden.size() > 1)
        fold.moreText = numbers::integer(static_cast<std::int64_t>(fold.hidden.size())) + " more notices";
    return fold;
}

std::string safetyNoticeKey(const SafetyNoticeList::Notice& notice) {
    return notice.sources.empty() ? notice.text : notice.sources.front();
}

}  // namespace nevo::workspacepages
