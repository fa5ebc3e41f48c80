/*
 * Derives what an article page shows from one guide entry, and decides how the kind switch reacts
 * to scrolling. The functions keep no state: they compute from their arguments and from the
 * catalog, and the map of lit steps belongs to the caller. The block list is the centre,
 * flattening the sections into one ordered sequence in which each block carries its section index,
 * so that a tapped figure step can be traced back to its entry in that map.
 */
#include "compact/guide/PhoneGuideArticle.h"

#include <cmath>
#include <set>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Text.h"
#include "compact/guide/PhoneGuideCatalog.h"
#include "guide/GuideRichText.h"
#include "kit/ReleaseTag.h"
#include "guide/GuideContent.h"

namespace nevo::compact {

using guide::Entry;

int phoneGuideReadingMinutes(const Entry& entry) {
    const icu::UnicodeString text = text::unicode(PhoneGuideCatalog::searchText(entry));
    std::size_t words = 0;
    bool inWord = false;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        const bool space = u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
        if (!space && !inWord) ++words;
        inWord = !space;
        // Steps over a whole code point, two units for a surrogate pair, so the index does not
        // stop inside a character.
        i += U16_LENGTH(c);
    }
    // Adding 199 rounds the division up: 200 words give 399 / 200 = 1, and 201 give 400 / 200 = 2.
    // An empty text gives 0, which max lifts to 1.
    return std::max(1, static_cast<int>((words + 199) / 200));
}

std::string phoneGuideArticleSubtitle(const Entry& entry) {
    const std::string minutes = std::to_string(phoneGuideReadingMinutes(entry)) + " min";
    const std::optional<PhoneGuidePlace> place = PhoneGuideCatalog::place(entry.key());
    if (!place) return minutes;
    // The index is not range-checked, so the place must refer to this same list of areas.
    return guide::guideShownTitle(PhoneGuideCatalog::areas()[place->area].name) + " | " + minutes;
}

bool phoneGuideShowsSummary(const Entry& entry) {
    return entry.sections.size() <= 1 && !entry.summary.empty();
}
bool phoneGuideShowsContents(const Entry& entry) {
    return entry.sections.size() >= 2;
}

bool phoneGuideIsStepSection(std::string_view title) {
    return title == "How to use it" || title == "Actions" || title == "Steps" || title == "How to do it" ||
           title == "The steps";
}

namespace {

PhoneGuideBlock block(PhoneGuideBlock::Kind kind, int section, std::string text = {}) {
    PhoneGuideBlock out;
    out.kind = kind;
    out.section = section;
    out.text = std::move(text);
    return out;
}

}  // namespace

std::vector<PhoneGuideBlock> phoneGuideArticleBlocks(const Entry& entry) {
    using Kind = PhoneGuideBlock::Kind;
    std::vector<PhoneGuideBlock> blocks;
    if (phoneGuideShowsSummary(entry))
        blocks.push_back(block(Kind::summary, -1, guide::shownKeyText(entry.summary)));
    for (std::size_t i = 0; i < entry.sections.size(); ++i) {
        const guide::Section& section = entry.sections[i];
        const int s = static_cast<int>(i);
        PhoneGuideBlock heading = block(Kind::heading, s, guide::guideShownTitle(section.title));
        heading.addedIn = section.newIn;
        blocks.push_back(std::move(heading));
        const std::optional<PhoneGuideFigureKind> kind =
            section.figure ? phoneFigureKind(*section.figure) : std::nullopt;
        // A figure section is finished in this branch: card, figure steps, then its points as
        // paragraphs. The continue skips the boundary and step checks below, so its points are not
        // numbered even under a title such as "Steps".
        if (kind) {
            PhoneGuideBlock card = block(Kind::figure, s);
            card.figure = kind;
            blocks.push_back(std::move(card));
            const PhoneGuideFigureInfo& figure = phoneGuideFigure(*kind);
            for (std::size_t j = 0; j < figure.steps.size(); ++j) {
                PhoneGuideBlock step = block(Kind::figureStep, s, guide::shownKeyText(figure.steps[j]));
                step.figure = kind;
                step.number = phoneFigureStepNumber(*kind, static_cast<int>(j));
                // Counts from 1, like the values phoneGuideToggleStep() stores, so the two can be
                // compared directly.
                step.stepPosition = static_cast<int>(j) + 1;
                blocks.push_back(std::move(step));
            }
            for (const std::string& point : section.points)
                blocks.push_back(block(Kind::paragraph, s, guide::shownKeyText(point)));
            continue;
        }
        const bool steps = phoneGuideIsStepSection(section.title);
        for (std::size_t n = 0; n < section.points.size(); ++n) {
            const std::string& point = section.points[n];
            if (guide::isResearchBoundaryText(point)) {
                blocks.push_back(block(Kind::boundary, s, point));
            } else if (steps) {
                PhoneGuideBlock step = block(Kind::step, s, guide::shownKeyText(point));
                // The number is the point's position in the section, with boundary notes counted.
                step.number = static_cast<int>(n) + 1;
                blocks.push_back(std::move(step));
            } else {
                blocks.push_back(block(Kind::paragraph, s, guide::shownKeyText(point)));
            }
        }
    }
    return blocks;
}

std::vector<Entry> phoneGuideRelatedEntries(const Entry& entry) {
    // Starting with the entry's own id makes a reference to itself fail the insert below, just as
    // a repeat does.
    std::set<std::string> seen{entry.id()};
    std::vector<Entry> out;
    for (const guide::Reference& reference : entry.related) {
        std::optional<Entry> found = PhoneGuideCatalog::entry(reference.key());
        if (!found) continue;
        if (!seen.insert(found->id()).second) continue;
        out.push_back(std::move(*found));
    }
    return out;
}

void phoneGuideToggleStep(PhoneGuideLitSteps& lit, int section, int stepIndex) {
    const auto found = lit.find(section);
    // Index 2 is stored as 3; tapping it again finds 3 and erases the section, while index 0 would
    // overwrite it with 1.
    if (found != lit.end() && found->second == stepIndex + 1)
        lit.erase(found);
    else
        lit[section] = stepIndex + 1;
}

std::vector<PhoneTextRun> phoneStrongRuns(std::string_view words) {
    const std::vector<PhoneTextRun> plain{{std::string(words), false}};
    if (words.find("**") == std::string_view::npos) return plain;
    std::vector<PhoneTextRun> runs;
    bool strong = false;
    std::size_t from = 0;
    while (true) {
        const std::size_t mark = words.find("**", from);
        const std::string_view piece =
            words.substr(from, mark == std::string_view::npos ? std::string_view::npos : mark - from);
        if (!piece.empty()) {
            // Joins neighbours of equal strength: "**a****b**" has an empty plain piece in the
            // middle, which is skipped, so the result is one strong run "ab".
            if (!runs.empty() && runs.back().strong == strong)
                runs.back().text += piece;
            else
                runs.push_back({std::string(piece), strong});
        } else if (strong && mark != std::string_view::npos) {
            return plain;  // "****": an empty strong run is no emphasis
        }
        if (mark == std::string_view::npos) break;
        strong = !strong;
        from = mark + 2;
    }
    if (strong) return plain;  // a mark without its pair
    return runs;
}

std::optional<std::string> phoneGuideShownVersion(const std::optional<std::string>& addedIn,
                                                  const std::string& currentVersion) {
    if (!addedIn) return std::nullopt;
    const std::string current = kit::normalizedReleaseVersion(currentVersion);
    if (current.empty()) return std::nullopt;
    const std::string version = kit::normalizedReleaseVersion(*addedIn);
    if (version.empty()) return std::nullopt;
    if (kit::compareReleaseVersions(version, current) <= 0) return *addedIn;
    return std::nullopt;
}

std::optional<guide::Mode> phoneGuideFollow(const PhoneGuideFollowInput& input) {
    if (input.jumping || input.kinds.empty()) return std::nullopt;
    guide::Mode target = input.kinds.front();
    // At the end of the content the last kind wins, since a short one may never reach the follow
    // line. With a viewport of 800, a content bottom of 806 still counts as the end and 807 does
    // not.
    if (input.viewportHeight > 0 && input.contentBottom <= input.viewportHeight + 6 &&
        input.segmentTop <= 0) {
        target = input.kinds.back();
    } else {
        // No early exit: the last kind in display order at or above the line wins. With tops of
        // -400 and 54 the second is chosen, with -400 and 55 the first. Kinds without a known top
        // are passed over.
        for (guide::Mode kind : input.kinds) {
            const auto top = input.kindTops.find(kind);
            if (top != input.kindTops.end() && top->second <= phoneGuideFollowLine) target = kind;
        }
    }
    if (target == input.shown) return std::nullopt;
    return target;
}

bool phoneGuideSwitchPinned(std::size_t kindCount, double segmentTop) {
    return kindCount >= 2 && segmentTop <= 0;
}

}  // namespace nevo::compact
