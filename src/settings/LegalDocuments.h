// The two built-in legal documents (privacy policy and terms of use), the links of the maker that
// this build is configured with, the bodies written over those links, and the line classifier
// both readers draw a body with. The links are the build's settings NEVOSCAN_MAKER_WEBSITE and
// NEVOSCAN_SUPPORT_ADDRESS (cmake/Core.cmake); either may be unset, and then no body names it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo::legal {

enum class AppLegalDocument { privacyPolicy, termsOfUse };

inline constexpr std::array<AppLegalDocument, 2> allLegalDocuments{AppLegalDocument::privacyPolicy,
                                                                   AppLegalDocument::termsOfUse};

// The title, which is also the document's identity ("LegalDocument-" + title and the like).
std::string_view title(AppLegalDocument document);
// The symbol of the wide hub's row.
std::string_view systemImage(AppLegalDocument document);
std::string_view openInBrowserTitle(AppLegalDocument document);
// The document whose title is `text`, if any.
std::optional<AppLegalDocument> documentTitled(std::string_view text);

// The maker's website host ("example.org", no scheme, no path) and support e-mail address. Either
// may be empty: a build without them leaves out every line and control that would name them.
struct LegalLinks {
    std::string websiteHost;
    std::string supportAddress;

    bool hasWebsite() const { return !websiteHost.empty(); }
    bool hasSupport() const { return !supportAddress.empty(); }
    bool operator==(const LegalLinks&) const = default;
};

// The links this build was configured with (fixed for the life of the process).
const LegalLinks& buildLegalLinks();

// "https://HOST/privacy", "https://HOST/terms", "https://HOST/support"; none without a website.
std::optional<std::string> privacyPageURL(const LegalLinks& links);
std::optional<std::string> termsPageURL(const LegalLinks& links);
std::optional<std::string> supportPageURL(const LegalLinks& links);
// "mailto:" + the support address; none without one.
std::optional<std::string> contactMailURL(const LegalLinks& links);
// The document's web page.
std::optional<std::string> webURL(AppLegalDocument document, const LegalLinks& links);

// The document's body: lines separated by line feeds, "# " title, "## " sections, "- " bullets,
// paragraphs, blank lines between blocks.
std::string bodyText(AppLegalDocument document, const LegalLinks& links);

enum class LegalLineKind { blank, title, section, bullet, paragraph };

struct LegalLine {
    LegalLineKind kind = LegalLineKind::blank;
    std::string text;  // what the row shows (the prefix removed; empty for a blank row)
    bool operator==(const LegalLine&) const = default;
};

// Splits `text` at every newline character (LF, VT, FF, CR, NEL, U+2028, U+2029; each one a
// separator, so CR LF makes an empty line between) and classifies each line: blank when it is
// empty after trimming white space, else by its very first characters "# ", "## ", "- ", else a
// paragraph shown unchanged. A text of n separators gives n + 1 lines; the position is the row.
std::vector<LegalLine> legalLines(std::string_view text);

// The compact layout's rows: the terms first, each with its own symbol.
struct PhoneLegalRow {
    AppLegalDocument document;
    std::string_view systemImage;
};
inline constexpr std::array<PhoneLegalRow, 2> phoneLegalRows{
    PhoneLegalRow{AppLegalDocument::termsOfUse, "doc.text"},
    PhoneLegalRow{AppLegalDocument::privacyPolicy, "checkmark.shield"}};

// The compact body's text rows: font size and the line height each line of the row takes.
struct PhoneLegalTextStyle {
    double fontSize;
    double targetLineHeight;
};
inline constexpr PhoneLegalTextStyle phoneLegalTitleStyle{22, 28.6};
inline constexpr PhoneLegalTextStyle phoneLegalSectionStyle{16.5, 21.45};
inline constexpr PhoneLegalTextStyle phoneLegalBodyStyle{15, 21.75};  // bullets and paragraphs
inline constexpr double phoneLegalBulletDotHeight = 65.0 / 3.0;
inline constexpr double phoneLegalRowSpacing = 10;
inline constexpr double phoneLegalBlankHeight = 4;
inline constexpr double phoneLegalSectionPadding = 8;  // more space above a section row

// The style of a compact row of that kind (none for a blank row).
std::optional<PhoneLegalTextStyle> phoneLegalStyle(LegalLineKind kind);

// The extra space a compact text row adds so that each line takes `targetHeight` points, given the
// line height the platform measures for the regular font: never negative.
double phoneLegalLineExtra(double targetHeight, double measuredLineHeight);

}  // namespace nevo::legal
