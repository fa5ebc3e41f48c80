/*
 * Builds the texts of the welcome's pages, tests at launch whether they are due, and steps a card
 * through them by number. The card holds just a page number and a count, so its labels and button
 * fit the list only when it is constructed with the size of what pages() returns. primary() moves
 * the page number and the card's other answers are derived from it. The settings are only read
 * here, so storing that the welcome was seen is up to the caller.
 */
#include "app/WelcomeIntroduction.h"

#include <algorithm>

namespace nevo::app {

namespace WelcomeIntroduction {

std::vector<Page> pages(std::string_view deviceName, bool importHint, bool guideInSidebar) {
    const std::string device(deviceName);
    std::vector<Page> list;
    list.push_back(
        {0,
         "Welcome to EEG Nevoscan",
         "View and analyse EEG recordings privately, on your " + device + ".",
         Picture::mark,
         {{"checkmark.shield", "Stays on this " + device,
           "Names and dates are removed on import. Nothing is uploaded."},
          {"cloud", "Works offline", "No account or network needed to open and review recordings."},
          {"clock.arrow.circlepath", "Results you can repeat",
           "Every saved result keeps its settings, ready to report."}}});
    list.push_back(
        {1,
         "Open EDF, BDF and CSV",
         importHint ? "Choose them with Import, or drop them on the window."
                    : "From Files, iCloud Drive, AirDrop, Mail or Messages.",
         Picture::formats,
         {{"doc", "EDF and BDF", "EDF, EDF+ and EDF+D, BDF and BDF+, and .rec files."},
          {"tablecells", "CSV", "Muse recordings and other CSV exports, saved as EDF+ or BDF+."},
          {"person.2", "Sorted by subject", "Star, pin and group recordings under each subject."}}});
    list.push_back(
        {2,
         "Review, clean and analyse",
         "From the first look at the traces to a figure you can use.",
         Picture::analysis,
         {{"waveform.path.ecg", "Viewer", "Montages, filters, annotations and measurements."},
          {"wand.and.stars", "Preprocess", "Bad channels, ICA and re-reference, step by step."},
          {"chart.xyaxis.line", "Analyse", "Spectra, band power and scalp maps in eight modules."}}});
    Point guide =
        guideInSidebar
            ? Point{"book", "User Guide", "In the sidebar, or Ctrl+?. Ctrl+/ lists every shortcut."}
            : Point{"questionmark.circle", "Help on every page", "The ? at the top opens the User Guide."};
    list.push_back({3,
                    "Start with a recording",
                    "Import your own, or open the sample recording on Home.",
                    Picture::traces,
                    {{"shippingbox", "Hand off", "Signals, figures and loader scripts for MNE or EEGLAB."},
                     std::move(guide)}});
    return list;
}

bool shouldShow(bool libraryHasRecordings, const std::vector<std::string>& arguments,
                const Settings& settings) {
    const auto has = [&](std::string_view a) {
        return std::find(arguments.begin(), arguments.end(), a) != arguments.end();
    };
    if (has("--ui-testing") || has("--review-script")) return false;
    // A key that was never stored counts as false, so fresh settings pass this test and the one
    // below.
    if (settings.boolValue(std::string(welcome_keys::hasSeenWelcome)).value_or(false)) return false;
    // A recording in the library or an accepted boundary is each enough to keep the welcome away,
    // even when hasSeenWelcome was never stored.
    return !libraryHasRecordings &&
           !settings.boolValue(std::string(welcome_keys::hasAcceptedResearchBoundary)).value_or(false);
}

}  // namespace WelcomeIntroduction

int WelcomeCardState::shownPage() const {
    // Must come before the clamp: with no pages the upper bound would be -1, below the lower bound
    // 0, which std::clamp does not allow.
    if (pageCount_ <= 0) return -1;
    return std::clamp(page_, 0, pageCount_ - 1);
}

std::string WelcomeCardState::primaryTitle() const {
    return isLastPage() ? "Import Recordings" : "Continue";
}

// Tests the same isLastPage() as primaryTitle() and primary(), so the identifier, the wording and
// the action change together.
std::string WelcomeCardState::primaryIdentifier() const {
    return isLastPage() ? "WelcomeImport" : "WelcomeContinue";
}

std::string WelcomeCardState::dotsLabel() const {
    // Pages count from 0 and the label from 1: page 2 of four reads "Page 3 of 4", and without
    // pages the -1 gives "Page 0 of 0".
    return "Page " + std::to_string(shownPage() + 1) + " of " + std::to_string(pageCount_);
}

// From page 0 of four, three calls return advanced and bring page_ to 3; the fourth returns import
// and leaves page_ there, so a repeated press asks for the import again.
WelcomeCardState::Action WelcomeCardState::primary() {
    if (isLastPage()) return Action::import;
    ++page_;
    return Action::advanced;
}

std::string appVersionTitle(std::string_view shortVersion, std::string_view build) {
    // A build without a number shows its version alone, not an empty pair of parentheses.
    std::string title = "EEG Nevoscan " + std::string(shortVersion);
    if (!build.empty()) title += " (" + std::string(build) + ")";
    return title;
}

}  // namespace nevo::app
