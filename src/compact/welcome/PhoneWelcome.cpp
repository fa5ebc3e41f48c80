/*
 * Chooses the welcome body's layout from measured heights and supplies the texts that depend on
 * the page. The caller measures the page column with each picture size, phoneWelcomeBody picks a
 * layout from those heights, and phoneWelcomeBodyLayout turns the pick into sizes. These functions
 * keep no state.
 */
#include "compact/welcome/PhoneWelcome.h"

#include <cmath>

namespace nevo::compact {

PhoneWelcomeBodyLayout phoneWelcomeBodyLayout(PhoneWelcomeBody body) {
    switch (body) {
        case PhoneWelcomeBody::large:
            return {210, 46, false};
        case PhoneWelcomeBody::small:
            // Small shares the final return, which also covers a value outside the enum.
            break;
        case PhoneWelcomeBody::scrolling:
            return {150, 24, true};
    }
    return {150, 24, false};
}

PhoneWelcomeBody phoneWelcomeBody(double available, double heightLarge, double heightSmall) {
    // An unusable height falls back to scrolling, since NaN or infinity cannot prove a fit.
    if (!std::isfinite(available)) return PhoneWelcomeBody::scrolling;
    if (std::isfinite(heightLarge) && heightLarge <= available) return PhoneWelcomeBody::large;
    if (std::isfinite(heightSmall) && heightSmall <= available) return PhoneWelcomeBody::small;
    return PhoneWelcomeBody::scrolling;
}

double phoneWelcomeMarkSide(double pictureHeight) {
    // A 210 picture gives 171, and a 150 picture about 122.14.
    return pictureHeight * 171 / 210;
}

bool phoneWelcomeIsLastPage(int pageID, int pageCount) {
    return pageID + 1 == pageCount;
}

std::string_view phoneWelcomePrimaryTitle(bool isLast) {
    return isLast ? "Import Recordings" : "Continue";
}

std::string_view phoneWelcomePrimaryIdentifier(bool isLast) {
    return isLast ? "WelcomeImport" : "WelcomeContinue";
}

std::string phoneWelcomeMarksLabel(int pageID, int pageCount) {
    return "Page " + std::to_string(pageID + 1) + " of " + std::to_string(pageCount);
}

}  // namespace nevo::compact
