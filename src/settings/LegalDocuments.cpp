// Document lookups, the link addresses and the line classifier of the legal documents.
#include "settings/LegalDocuments.h"

#include <cstdint>

namespace nevo::legal {

std::string_view title(AppLegalDocument document) {
    return document == AppLegalDocument::privacyPolicy ? "Privacy Policy" : "Terms of Use";
}

std::string_view systemImage(AppLegalDocument document) {
    return document == AppLegalDocument::privacyPolicy ? "hand.raised" : "doc.text";
}

std::string_view openInBrowserTitle(AppLegalDocument document) {
    return document == AppLegalDocument::privacyPolicy ? "Open Privacy Policy in Browser"
                                                       : "Open Terms in Browser";
}

// Undoes title() by comparing whole strings byte for byte, so "privacy policy" in lower case finds
// nothing. The titles must stay different, or the first document in the array would answer for
// both.
std::optional<AppLegalDocument> documentTitled(std::string_view text) {
    for (AppLegalDocument document : allLegalDocuments)
        if (title(document) == text) return document;
    return std::nullopt;
}

namespace {

std::optional<std::string> page(const LegalLinks& links, std::string_view path) {
    if (!links.hasWebsite()) return std::nullopt;
    return "https://" + links.websiteHost + std::string(path);
}

// The code point starting at `at` and its length in bytes; a malformed byte stands for itself.
std::pair<std::uint32_t, std::size_t> codePointAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 0x6, so two bytes.
    // Continuation bytes and bytes from 0xF8 up match no pattern and count as one.
    std::size_t length = first < 0x80           ? 1
                         : (first >> 5) == 0x6  ? 2
                         : (first >> 4) == 0xE  ? 3
                         : (first >> 3) == 0x1E ? 4
                                                : 1;
    // This has to come before the loop below, which would otherwise read past the end of a
    // sequence that is cut off.
    if (at + length > text.size()) return {first, 1};
    if (length == 1) return {first, 1};
    // The mask keeps the payload bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2 80 A8
    // starts as 2, becomes 0x80 and ends as 0x2028.
    std::uint32_t value = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {first, 1};
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    return {value, length};
}

bool isNewline(std::uint32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isWhiteSpace(std::uint32_t c) {
    return c == 0x09 || c == 0x20 || isNewline(c) || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// An empty line is blank because the loop never runs.
bool isBlank(std::string_view line) {
    for (std::size_t at = 0; at < line.size();) {
        const auto [c, length] = codePointAt(line, at);
        if (!isWhiteSpace(c)) return false;
        at += length;
    }
    return true;
}

// The blank test comes first, so a line of spaces is not taken for a paragraph. The prefixes are
// tried without trimming: " - x" and "#x" stay paragraphs, and a bare "- " is a bullet with empty
// text.
LegalLine classify(std::string_view line) {
    if (isBlank(line)) return {LegalLineKind::blank, {}};
    if (line.starts_with("# ")) return {LegalLineKind::title, std::string(line.substr(2))};
    if (line.starts_with("## ")) return {LegalLineKind::section, std::string(line.substr(3))};
    if (line.starts_with("- ")) return {LegalLineKind::bullet, std::string(line.substr(2))};
    return {LegalLineKind::paragraph, std::string(line)};
}

}  // namespace

std::optional<std::string> privacyPageURL(const LegalLinks& links) {
    return page(links, "/privacy");
}
std::optional<std::string> termsPageURL(const LegalLinks& links) {
    return page(links, "/terms");
}
std::optional<std::string> supportPageURL(const LegalLinks& links) {
    return page(links, "/support");
}

std::optional<std::string> contactMailURL(const LegalLinks& links) {
    if (!links.hasSupport()) return std::nullopt;
    return "mailto:" + links.supportAddress;
}

std::optional<std::string> webURL(AppLegalDocument document, const LegalLinks& links) {
    return document == AppLegalDocument::privacyPolicy ? privacyPageURL(links) : termsPageURL(links);
}

std::vector<LegalLine> legalLines(std::string_view text) {
    std::vector<LegalLine> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = codePointAt(text, at);
        if (isNewline(c)) {
            lines.push_back(classify(text.substr(start, at - start)));
            // For "a\r\nb" start goes from 0 to 2 to 3, which gives "a", a blank line and "b".
            start = at + length;
        }
        at += length;
    }
    // What follows the last separator is a line even when it is empty, so an empty text gives one
    // blank row.
    lines.push_back(classify(text.substr(start)));
    return lines;
}

std::optional<PhoneLegalTextStyle> phoneLegalStyle(LegalLineKind kind) {
    switch (kind) {
        case LegalLineKind::blank:
            return std::nullopt;
        case LegalLineKind::title:
            return phoneLegalTitleStyle;
        case LegalLineKind::section:
            return phoneLegalSectionStyle;
        case LegalLineKind::bullet:
        case LegalLineKind::paragraph:
            break;
    }
    return phoneLegalBodyStyle;
}

// With a target of 28.6, a measured height of 26 gives 2.6, while 30 gives 0 rather than -1.4.
double phoneLegalLineExtra(double targetHeight, double measuredLineHeight) {
    const double extra = targetHeight - measuredLineHeight;
    return extra > 0 ? extra : 0.0;
}

}  // namespace nevo::legal
