#pragma once

// The compact first-run welcome below its view: which of its three body layouts fits the height
// left above its buttons, the buttons of each page, and the page marks' spoken text.

#include <string>
#include <string_view>

namespace nevo::compact {

// The first layout that fits: a 210-point picture with 46 points above it, a 150-point picture
// with 24 above it, or that one inside a scroll view (which always fits).
enum class PhoneWelcomeBody { large, small, scrolling };
struct PhoneWelcomeBodyLayout {
    double pictureHeight = 0;
    double pictureTop = 0;
    bool scrolls = false;
};
PhoneWelcomeBodyLayout phoneWelcomeBodyLayout(PhoneWelcomeBody body);
// `available` is the height the body may take; the two heights are the page column's natural
// height with each picture (its top space included).
PhoneWelcomeBody phoneWelcomeBody(double available, double heightLarge, double heightSmall);
// The picture's mark side: h x 171 / 210.
double phoneWelcomeMarkSide(double pictureHeight);

// The last page ends in "Import Recordings" and a second Skip under it; every other page shows
// "Continue" and Skip at its top-trailing corner.
bool phoneWelcomeIsLastPage(int pageID, int pageCount);
std::string_view phoneWelcomePrimaryTitle(bool isLast);       // "Continue", "Import Recordings"
std::string_view phoneWelcomePrimaryIdentifier(bool isLast);  // "WelcomeContinue", "WelcomeImport"
// "Page N of M" for the page of `pageID` (0-based).
std::string phoneWelcomeMarksLabel(int pageID, int pageCount);

}  // namespace nevo::compact
