#pragma once

// The compact layout hands finished files to the window's share sheet. The sheet is shown from
// the window's presenter once no other presentation is opening or closing there: while one is,
// the chain waits a quarter of a second and tries again, a bounded number of tries. Whatever
// happens, the completion is called exactly once: with the action the user chose when the sheet
// closes, or marked not completed when there is no window or the tries ran out, so a caller that
// removes its shared copies on completion always removes them.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/DesktopOpenTexts.h"

namespace nevo::compact {

inline constexpr int phoneShareTries = 12;
// "Show in Folder" of the share sheet on a desktop that opens no folder.
inline constexpr std::string_view phoneFolderNotShown = nevo::kit::folderNotShown;
inline constexpr std::chrono::milliseconds phoneShareWait{250};

enum class PhoneSharePresenter { none, ready, inTransition };

// How the share sheet ended: the action used ("saveCopy", "showInFolder"; none for Done or a
// dismissal) and whether one was completed.
struct PhoneShareOutcome {
    std::optional<std::string> activity;
    bool completed = false;
    bool operator==(const PhoneShareOutcome&) const = default;
};

struct PhoneShareChain {
    // Asked at each try: is there a window to present from, and is it free?
    std::function<PhoneSharePresenter()> presenter;
    // Runs the next try after the wait (the window's timer; a fake one in tests).
    std::function<void(std::chrono::milliseconds, std::function<void()>)> wait;
    // Shows the sheet; it calls its argument once when the sheet closes.
    std::function<void(std::function<void(PhoneShareOutcome)>)> present;
};

// Tries up to `tries` times (at least once), waiting between tries while the presenter is in
// transition; `completion` may be empty.
void phonePresentShareSheet(int tries, PhoneShareChain chain,
                            std::function<void(PhoneShareOutcome)> completion);

}  // namespace nevo::compact
