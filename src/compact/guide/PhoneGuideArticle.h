#pragma once

// What an article page of the narrow guide derives from its entry: the subtitle and reading time,
// whether the summary or the contents box leads, the blocks of every section (headings,
// paragraphs, numbered steps, research-boundary notes, figure cards and figure steps), the
// related entries, which figure step is lit; the strong runs of a step's words, the release tag a
// heading shows, and the rule by which an area page's kind switch follows the scroll.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compact/guide/PhoneGuideFigures.h"
#include "guide/GuideTypes.h"

namespace nevo::compact {

// max(1, ⌈words of the search text ÷ 200⌉), words being the runs between whitespace.
int phoneGuideReadingMinutes(const guide::Entry& entry);
// "Preprocess | 3 min", or "2 min" for an entry no area lists.
std::string phoneGuideArticleSubtitle(const guide::Entry& entry);

// The summary leads an entry of at most one section; the contents box one of two or more.
bool phoneGuideShowsSummary(const guide::Entry& entry);
bool phoneGuideShowsContents(const guide::Entry& entry);
// "How to use it", "Actions", "Steps", "How to do it" and "The steps".
bool phoneGuideIsStepSection(std::string_view title);

struct PhoneGuideBlock {
    enum class Kind { summary, heading, paragraph, step, boundary, figure, figureStep };
    Kind kind = Kind::paragraph;
    int section = -1;                            // position in the entry's sections; -1 for the summary
    std::string text;                            // heading title, words
    std::optional<std::string> addedIn;          // heading
    int number = 0;                              // step and figure step
    int stepPosition = 0;                        // figure step: position from 1 in the kind's list
    std::optional<PhoneGuideFigureKind> figure;  // figure and figure step
};
std::vector<PhoneGuideBlock> phoneGuideArticleBlocks(const guide::Entry& entry);

// The related references that resolve, in order, without repeats and without the entry itself.
std::vector<guide::Entry> phoneGuideRelatedEntries(const guide::Entry& entry);

// Lit figure steps per section: a step's second tap puts it out; another step moves the light.
using PhoneGuideLitSteps = std::map<int, int>;  // section -> step position from 1
void phoneGuideToggleStep(PhoneGuideLitSteps& lit, int section, int stepIndex);

// The runs of a step's words: strong between double asterisks. Words without "**", or whose
// marks do not pair up, are one plain run as typed.
struct PhoneTextRun {
    std::string text;
    bool strong = false;
    bool operator==(const PhoneTextRun&) const = default;
};
std::vector<PhoneTextRun> phoneStrongRuns(std::string_view words);

// The release tag a heading shows: addedIn itself when it is set, the running version is known
// and addedIn (as major.minor) is not newer than it; none otherwise.
std::optional<std::string> phoneGuideShownVersion(const std::optional<std::string>& addedIn,
                                                  const std::string& currentVersion);

// The kind an area page's switch shows after a scroll, or none to leave it.
struct PhoneGuideFollowInput {
    std::vector<guide::Mode> kinds;  // in display order
    std::map<guide::Mode, double> kindTops;
    double segmentTop = 1;
    double contentBottom = 1e300;
    double viewportHeight = 0;
    bool jumping = false;
    guide::Mode shown = guide::Mode::guide;
};
std::optional<guide::Mode> phoneGuideFollow(const PhoneGuideFollowInput& input);
// The switch is pinned over the scroll area once its own block has scrolled away.
bool phoneGuideSwitchPinned(std::size_t kindCount, double segmentTop);
inline constexpr double phoneGuideJumpLockSeconds = 0.5;
inline constexpr double phoneGuideFollowLine = 54;

}  // namespace nevo::compact
