// The legal line classifier, the document lookups and the bodies with and without the build's links.

#include <gtest/gtest.h>

#include <string>

#include "settings/LegalDocuments.h"

namespace nevo::legal {
namespace {

using K = LegalLineKind;

TEST(LegalLines, ClassifiesEachLineByItsFirstCharacters) {
    struct Case {
        const char* text;
        std::vector<LegalLine> lines;
    };
    const Case cases[] = {
        {"", {{K::blank, ""}}},
        {"Body\n", {{K::paragraph, "Body"}, {K::blank, ""}}},
        {"One\n\nTwo", {{K::paragraph, "One"}, {K::blank, ""}, {K::paragraph, "Two"}}},
        {"One\r\nTwo", {{K::paragraph, "One"}, {K::blank, ""}, {K::paragraph, "Two"}}},
        {"One\rTwo", {{K::paragraph, "One"}, {K::paragraph, "Two"}}},
        {"A\u2028B\u2029C\xC2\x85"
         "D\x0B"
         "E\x0C"
         "F",
         {{K::paragraph, "A"},
          {K::paragraph, "B"},
          {K::paragraph, "C"},
          {K::paragraph, "D"},
          {K::paragraph, "E"},
          {K::paragraph, "F"}}},
        {" \t ", {{K::blank, ""}}},
        {"\xC2\xA0\xE3\x80\x80", {{K::blank, ""}}},  // no-break and ideographic spaces
        {"# Title", {{K::title, "Title"}}},
        {"#  Two blanks", {{K::title, " Two blanks"}}},
        {"# ", {{K::title, ""}}},
        {"## Section", {{K::section, "Section"}}},
        {"- Item", {{K::bullet, "Item"}}},
        {"- ", {{K::bullet, ""}}},
        {"  - Indented", {{K::paragraph, "  - Indented"}}},
        {" ## Heading", {{K::paragraph, " ## Heading"}}},
        {"#Word", {{K::paragraph, "#Word"}}},
        {"#", {{K::paragraph, "#"}}},
        {"### Deep", {{K::paragraph, "### Deep"}}},
        {"-item", {{K::paragraph, "-item"}}},
        {"*emphasis* [link](x)", {{K::paragraph, "*emphasis* [link](x)"}}},
        {"1. First", {{K::paragraph, "1. First"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(legalLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(LegalDocuments, LookupsAndLinks) {
    EXPECT_EQ(allLegalDocuments[0], AppLegalDocument::privacyPolicy);
    EXPECT_EQ(title(AppLegalDocument::privacyPolicy), "Privacy Policy");
    EXPECT_EQ(title(AppLegalDocument::termsOfUse), "Terms of Use");
    EXPECT_EQ(systemImage(AppLegalDocument::privacyPolicy), "hand.raised");
    EXPECT_EQ(systemImage(AppLegalDocument::termsOfUse), "doc.text");
    EXPECT_EQ(openInBrowserTitle(AppLegalDocument::privacyPolicy), "Open Privacy Policy in Browser");
    EXPECT_EQ(openInBrowserTitle(AppLegalDocument::termsOfUse), "Open Terms in Browser");
    EXPECT_EQ(documentTitled("Terms of Use"), AppLegalDocument::termsOfUse);
    EXPECT_EQ(documentTitled("Terms"), std::nullopt);

    const LegalLinks set{"nevoscan.test", "help@nevoscan.test"};
    EXPECT_EQ(webURL(AppLegalDocument::privacyPolicy, set), "https://nevoscan.test/privacy");
    EXPECT_EQ(webURL(AppLegalDocument::termsOfUse, set), "https://nevoscan.test/terms");
    EXPECT_EQ(supportPageURL(set), "https://nevoscan.test/support");
    EXPECT_EQ(contactMailURL(set), "mailto:help@nevoscan.test");
    const LegalLinks unset;
    for (AppLegalDocument d : allLegalDocuments) EXPECT_EQ(webURL(d, unset), std::nullopt);
    EXPECT_EQ(contactMailURL(unset), std::nullopt);
    EXPECT_EQ(contactMailURL(LegalLinks{"nevoscan.test", ""}), std::nullopt);

    EXPECT_EQ(phoneLegalRows[0].document, AppLegalDocument::termsOfUse);
    EXPECT_EQ(phoneLegalRows[1].systemImage, "checkmark.shield");
    EXPECT_DOUBLE_EQ(phoneLegalLineExtra(21.75, 17.9), 3.85);
    EXPECT_EQ(phoneLegalLineExtra(21.45, 24.0), 0.0);
}

std::vector<std::string> sections(const std::string& body) {
    std::vector<std::string> out;
    for (const LegalLine& line : legalLines(body))
        if (line.kind == K::section) out.push_back(line.text);
    return out;
}

TEST(LegalBodies, FollowTheStructureWithAndWithoutLinks) {
    struct Case {
        AppLegalDocument document;
        LegalLinks links;
        const char* opening;  // the first lines, joined by line feeds
        std::vector<std::string> sections;
        const char* linksSection;  // the lines after "## Links", or empty
    };
    const std::vector<std::string> privacy{"Local-first processing and storage", "Support and feedback",
                                           "Tracking, advertising, and data sale", "Deleting data",
                                           "Children"};
    const std::vector<std::string> terms{
        "Intended use",        "User responsibility for recordings", "Research and educational outputs",
        "Local-first storage", "This desktop application",           "Notices"};
    const auto with = [](std::vector<std::string> s) {
        s.push_back("Links");
        return s;
    };
    const LegalLinks set{"nevoscan.test", "help@nevoscan.test"};
    const Case cases[] = {
        {AppLegalDocument::privacyPolicy, set,
         "# Privacy Policy for EEG Nevoscan\n\nEffective Date: 2026.11.24\n\nContact: "
         "help@nevoscan.test\n\nEEG",
         with(privacy),
         "\nPrivacy Policy: https://nevoscan.test/privacy\nTerms of Use: https://nevoscan.test/terms\n"
         "Support: https://nevoscan.test/support\n"},
        {AppLegalDocument::termsOfUse, set,
         "# Terms of Use for EEG Nevoscan\n\nEffective Date: 2026.12.04\n\nContact: "
         "help@nevoscan.test\n\nThese",
         with(terms),
         "\nTerms of Use: https://nevoscan.test/terms\nPrivacy Policy: https://nevoscan.test/privacy\n"
         "Support: https://nevoscan.test/support\n"},
        {AppLegalDocument::privacyPolicy,
         {},
         "# Privacy Policy for EEG Nevoscan\n\nEffective Date: 2026.11.24\n\nEEG",
         privacy,
         ""},
        {AppLegalDocument::termsOfUse,
         {},
         "# Terms of Use for EEG Nevoscan\n\nEffective Date: 2026.12.04\n\nThese",
         terms,
         ""},
        {AppLegalDocument::termsOfUse, LegalLinks{"", "help@nevoscan.test"},
         "# Terms of Use for EEG Nevoscan\n\nEffective Date: 2026.12.04\n\nContact: "
         "help@nevoscan.test\n\nThese",
         terms, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(title(c.document)) + " website '" + c.links.websiteHost + "'");
        const std::string body = bodyText(c.document, c.links);
        EXPECT_TRUE(body.starts_with(c.opening)) << body.substr(0, 160);
        EXPECT_EQ(sections(body), c.sections);
        const auto at = body.find("## Links\n");
        if (*c.linksSection) {
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(body.substr(at + 9), c.linksSection);
        }
        // Nothing names a link the build does not have, and no inline markup is used.
        if (!c.links.hasWebsite()) {
            EXPECT_EQ(body.find("https://"), std::string::npos);
        }
        if (!c.links.hasSupport()) {
            EXPECT_EQ(body.find('@'), std::string::npos);
        }
        EXPECT_EQ(body.find("Mac"), std::string::npos);
        EXPECT_EQ(body.find("App Store"), std::string::npos);
        EXPECT_EQ(body.find('*'), std::string::npos);
        EXPECT_EQ(body.find("\n\n\n"), std::string::npos);
        // One title row.
        int titles = 0;
        for (const LegalLine& line : legalLines(body)) titles += line.kind == K::title;
        EXPECT_EQ(titles, 1);
    }
}

TEST(LegalBodies, TermsNameTheNoticesOfWhatTheBuildShips) {
    const std::string body = bodyText(AppLegalDocument::termsOfUse, {});
    for (const char* name :
         {"MNE-Python", "FieldTrip", "BSD 3-Clause", "\n1. Redistributions", "\n2. Redistributions",
          "\n3. Neither", "Qt 6", "OpenSSL", "FFTW 3", "Cairo", "ICU", "nlohmann/json", "Eigen"})
        EXPECT_NE(body.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace nevo::legal
