/*
 * Holds the text of the guide's illustrated figures and works out where their numbered badges go.
 * A table built on first use has one entry per figure kind, found by the enum's value, and inside
 * an entry the steps and marks share one index. phoneGuideBadges walks those marks, finds the
 * rectangle reported for each, takes its number from phoneFigureStepNumber, lets phoneGuideBadge
 * place it, and then pulls it inside the picture if a size was given. Badge geometry is in picture
 * units, so a scale such as phoneFigureScale returns is divided out of every size. Apart from the
 * table, nothing is kept between calls.
 */
#include "compact/guide/PhoneGuideFigures.h"

#include <algorithm>
#include <array>

namespace nevo::compact {

namespace {

using guide::figures::UserGuideMarkID;
using P = PhoneGuideMarkPlace;
using K = PhoneGuideFigureKind;

// Follows the enum's declaration order. phoneGuideFigureKinds hands this list out as it stands, so
// a new kind must be added here as well as to the enum and to the table below.
constexpr PhoneGuideFigureKind kKinds[] = {
    K::badChannels,     K::icaSteps,        K::icaDetail,      K::cleanFlow,     K::cleanedSignal,
    K::placeElectrodes, K::electrodeColour, K::annotationMode, K::startAnalysis, K::exportSegment,
    K::handoffRange,    K::handoffSource,   K::batchSetup,     K::batchCheck,    K::windows,
};

// Keeps a step's words beside the mark and place they belong to, so a table row cannot give a step
// without its mark.
struct Step {
    UserGuideMarkID mark;
    PhoneGuideMarkPlace place;
    std::string_view words;
};

// Splits the combined step literals into the two parallel lists of PhoneGuideFigureInfo. Caption
// and words stay views of the caller's text, which must therefore outlive the result; the string
// literals in buildTable do, as they last for the whole program.
PhoneGuideFigureInfo info(double width, std::string_view caption, std::initializer_list<Step> steps) {
    PhoneGuideFigureInfo out;
    out.designWidth = width;
    out.caption = caption;
    for (const Step& step : steps) {
        // Both lists grow in the same pass, which keeps steps[i] and marks[i] about the same step.
        // phoneGuideBadges numbers its badges by that index.
        out.steps.push_back(step.words);
        out.marks.push_back({step.mark, step.place});
    }
    return out;
}

// Builds the entries in one go for phoneGuideFigure. A mark may serve in several figures, with a
// different place and different words in each, because marks are looked up only within one figure.
std::array<PhoneGuideFigureInfo, 15> buildTable() {
    using M = UserGuideMarkID;
    // Rows carry no kind, so their order must match the enum: the first is badChannels, the last
    // windows. Swapping two rows would still compile but show each figure with the other's text
    // and marks. With too few rows the array's tail would be default entries without steps, so the
    // array size has to change together with the enum.
    return {{
        info(402, "Picture of the Bad Channels step of Preprocess, with sample data.",
             {{M::suggest, P::above,
               "Tap **Again** to run the seven checks on the whole recording once more, at the sensitivity "
               "the "
               "line names."},
              {M::suggestions, P::left,
               "The head shows the suggested channels in orange and the ones you marked in red."},
              {M::decide, P::above, "For each suggestion, tap **Mark Bad**, or **Keep** to leave it in."},
              {M::markChannel, P::left, "A marked channel says **Marked bad**; **Undo** takes it back."}}),
        info(402, "Picture of the ICA step of Preprocess and its components, with sample data.",
             {{M::findStretches, P::left,
               "**Find Again** looks for bad stretches, such as big movements, and leaves them out of the "
               "fit."},
              {M::runICA, P::above, "**Run Again** fits ICA on the rest. It takes about a minute."},
              {M::viewSwitch, P::left,
               "**Grid** shows the scalp maps two to a row; **List** shows one a row, with its label and its "
               "share of the signal."},
              {M::tick, P::left, "Ticked components are removed. Untick any you want to keep."}}),
        info(402, "Picture of a component up close, with sample data.",
             {{M::map, P::corner, "The component's scalp map: where it is strongest."},
              {M::remove, P::left, "**Remove** takes it out of the cleaned signal."},
              {M::reasons, P::above, "**Why it is suggested**: each check, its value and its limit."},
              {M::timeCourse, P::corner, "**Time course** and **Spectrum** show its own signal."}}),
        info(402, "Picture of a saved preprocessing run and what can be done with it, with sample data.",
             {{M::useRun, P::corner,
               "**Saved**: the run's name and what it removed. The recording itself does not change."},
              {M::exportRun, P::inside, "**Export Cleaned Signal** writes it as EDF+ or BDF+."},
              {M::handoffOpen, P::inside, "**Add to Research Handoff** packs it for MNE or EEGLAB."},
              {M::cleanedTab, P::corner, "**Open Cleaned Signal** shows it in the Viewer."},
              {M::analysisSource, P::corner,
               "**Use in Analysis** opens Start Analysis with this run as the data source."}}),
        info(472, "Picture of the cleaned signal in the Viewer, with sample data.",
             {{M::cleanedTab, P::inside, "The recording's name says **cleaned**."},
              {M::shownHere, P::left, "The bar says what was removed."},
              {M::showOriginal, P::corner,
               "**Show Original** draws the signal before ICA in grey under each row, so what ICA took out "
               "stands out."}}),
        info(440, "Picture of Place Electrodes, with sample data.",
             {{M::placeAs, P::corner, "**Standard 10-20** places the channels from their names."},
              {M::layoutList, P::corner, "Or choose a cap, or a position file you imported."},
              {M::importFile, P::corner, "**Import Position File…** reads .sfp, .elc or .ced positions."},
              {M::adjust, P::corner,
               "For an imported file, **Swap** and **Turn** fix one with left and right swapped or turned a "
               "quarter. Then tap **Place Electrodes**."}}),
        info(472, "Picture of the Electrodes panel coloured by alpha power, with sample data.",
             {{M::inspectorElectrodes, P::left, "Tap **Electrodes** at the window's trailing edge."},
              {M::colourMenu, P::corner,
               "**Colour** chooses the measure: a band's power, amplitude, line noise or the bad-channel "
               "score."},
              {M::colourHead, P::left,
               "The head is coloured for the window on screen and follows the paging."},
              {M::colourKey, P::corner, "The key gives the range of the colours."},
              {M::placeButton, P::inside, "**Place Electrodes…** sets where the electrodes sit."}}),
        info(472, "Picture of Annotate mode in the Viewer, with sample data.",
             {{M::annotateButton, P::left,
               "Tap **Annotate** at the window's trailing edge. A notice says the mode is on."},
              {M::annotateStretch, P::left,
               "Tap the traces where the annotation goes; drag sideways for one that lasts."},
              {M::annotateBubble, P::corner, "Type a few words, choose the type, then tap **Add**."},
              {M::annotateNotice, P::above, "**List** shows every annotation; **Done** ends the mode."}}),
        info(402, "Picture of the Start Analysis panel, with sample data.",
             {{M::analysisModule, P::inside, "**Module**: what to work out."},
              {M::analysisRange, P::corner,
               "**Range**: the window on screen, a custom segment, a saved window or the whole recording."},
              {M::analysisSource, P::corner,
               "**Data source**: the original recording or a saved preprocessing run."},
              {M::analyzeButton, P::corner,
               "**Analyze** starts it; the line above it says what will be worked out."}}),
        info(402, "Picture of Export Segment, with sample data.",
             {{M::segmentFromFiles, P::inside,
               "On the recording page, tap **Export**, then **Export Segment**."},
              {M::segmentRange, P::corner, "**Time range**: drag on the strip, or type the start and end."},
              {M::segmentFromViewer, P::corner,
               "**Channels**: all of them, the rows in the Viewer, or a choice."},
              {M::handoffSummary, P::corner, "**Format**: EDF+ or BDF+, at the recording's own rate."}}),
        info(402, "Picture of the range section of Research Handoff, with sample data.",
             {{M::handoffRange, P::number,
               "**Range**: a custom segment, a saved window or the full recording. Drag the box on the strip "
               "to "
               "move it, or type the **Start** and **End** to change its length."}}),
        info(
            402, "Picture of the data, contents and checks of Research Handoff, with sample data.",
            {{M::handoffSource, P::number, "**Data source** and channels: the original or a cleaned run."},
             {M::handoffSummary, P::number,
              "**Standard contents** are always in: the signal, channels.tsv, events.tsv, the MNE and EEGLAB "
              "loaders."},
             {M::handoffAddOns, P::number, "**Extras**: the analysis results, a de-identified EDF+ copy."},
             {M::handoffChecks, P::number, "**Checks** run before anything is written."}}),
        info(402, "Picture of the first step of a Batch Handoff job, with sample data.",
             {{M::batchExport, P::outside, "Six steps; the bar shows where you are."},
              {M::batchRecordings, P::corner,
               "**Project** puts one study's recordings first; it does not untick the others."},
              {M::batchWindows, P::corner, "Tick the recordings to include; **All** ticks a whole group."},
              {M::batchSegments, P::corner,
               "**Continue** goes on to the windows, the data and the contents."}}),
        info(402, "Picture of the last step of a Batch Handoff job, with sample data.",
             {{M::batchCheck, P::corner, "**This job**: what will be made, from what."},
              {M::batchResult, P::corner,
               "**Checks**: ready, with a warning, or blocked; a warning says why."},
              {M::batchGenerate, P::corner,
               "**Generate** makes one Research Handoff per recording; it keeps going when you leave."}}),
        info(402, "Picture of the saved windows in Workspace, with sample data.",
             {{M::excludedWindows, P::outside,
               "**Saved** and **Excluded**: the windows you keep and the ones you leave out."},
              {M::unavailableWindow, P::outside, "Show one recording's windows."},
              {M::savedWindowRow, P::corner,
               "Tap a window to open it in the Viewer; touch and hold for Analyze, Export Segment, Edit, "
               "Rename or Delete."},
              {M::saveWindowForm, P::inside, "Windows are grouped by recording."}}),
    }};
}

}  // namespace

// The span points at a constant with static storage, so a caller may keep it.
std::span<const PhoneGuideFigureKind> phoneGuideFigureKinds() {
    return kKinds;
}

// Converts through the text form, since the two enums need not share numeric values. A shared kind
// whose text matches no compact kind, such as the drawing, gives an empty result.
std::optional<PhoneGuideFigureKind> phoneFigureKind(guide::FigureKind shared) {
    PhoneGuideFigureKind kind{};
    if (fromRaw(guide::toRaw(shared), kind)) return kind;
    return std::nullopt;
}

// The reverse trip also goes by text, and the result of fromRaw is not checked. The conversion
// therefore rests on each compact kind having the same text as a shared kind; renaming one side
// alone would break it.
guide::FigureKind sharedFigureKind(PhoneGuideFigureKind kind) {
    guide::FigureKind shared{};
    guide::fromRaw(toRaw(kind), shared);  // every compact kind has a shared one of its name
    return shared;
}

// The returned reference stays valid because the table is a function-local static, built once on
// the first call even when several threads arrive together.
const PhoneGuideFigureInfo& phoneGuideFigure(PhoneGuideFigureKind kind) {
    static const std::array<PhoneGuideFigureInfo, 15> table = buildTable();
    // The enum value is the index, without a bounds check, so the kind must be one of the declared
    // enumerators.
    return table[static_cast<std::size_t>(kind)];
}

// The index is not checked against the number of steps. For handoffSource, indexes 0 to 3 give 2
// to 5; for any other kind, index 0 gives 1.
int phoneFigureStepNumber(PhoneGuideFigureKind kind, int index) {
    return index + (kind == PhoneGuideFigureKind::handoffSource ? 2 : 1);
}

// Both sizes must be positive for the division to mean anything; before layout has given a width,
// the answer is 1. For a design width of 402, 201 available gives 0.5, while 800 gives 1 because a
// picture is not enlarged.
double phoneFigureScale(double available, double designWidth) {
    if (available <= 0 || designWidth <= 0) return 1;
    return std::min(available / designWidth, 1.0);
}

// Computes one badge and its highlight from the element's rectangle alone. It knows nothing of the
// picture's edges, so the centre may fall outside the picture; phoneGuideBadges corrects that when
// it has the size.
PhoneGuideBadge phoneGuideBadge(int number, const PhoneGuideRect& element, PhoneGuideMarkPlace place,
                                bool isLit, double scale) {
    // Factor from screen points to picture units. At scale 0.5 it is 2, so the diameter is 40
    // units and draws as 20 points. The floor of 0.1 avoids dividing by zero and caps the factor
    // at 10; below that scale badges do shrink on screen.
    const double s = 1 / std::max(scale, 0.1);
    const double r = 10 * s;
    const double minX = element.x, minY = element.y;
    const double maxX = element.x + element.width;
    const double midX = element.x + element.width / 2;
    // Vertical centre for the left, inside and outside places: the middle of the element's first
    // 30 screen points, or of the whole element if it is shorter. At scale 1 an element 100 high
    // gives minY + 15 and one 20 high gives minY + 10, so on a tall element the badge stays near
    // the top.
    const double m = minY + std::min(30 * s, element.height) / 2;
    PhoneGuideBadge badge;
    badge.number = number;
    badge.isLit = isLit;
    badge.diameter = 20 * s;
    badge.ring = 1.5 * s;
    badge.fontSize = 12 * s;
    badge.highlightRadius = 8 * s;
    badge.highlightLine = 2.5 * s;
    // The frame stands 3 screen points clear of the element on each side, hence 6 more in width
    // and height.
    badge.highlight = {element.x - 3 * s, element.y - 3 * s, element.width + 6 * s, element.height + 6 * s};
    switch (place) {
        case P::corner:
            // The centre sits on the element's top left corner, so three quarters of the badge
            // hang outside the element.
            badge.centre = {minX, minY};
            break;
        case P::above:
            // Radius plus gap: the badge's lower edge ends 3 screen points above the element. The
            // side places below work the same way, with gaps of 4 outside the element and 6 inside
            // its right edge.
            badge.centre = {midX, minY - r - 3 * s};
            break;
        case P::left:
            badge.centre = {minX - r - 4 * s, m};
            break;
        case P::inside:
            badge.centre = {maxX - r - 6 * s, m};
            break;
        case P::outside:
            badge.centre = {maxX + r + 4 * s, m};
            break;
        case P::number:
            // The badge fills the element's top left corner exactly, its edges touching the
            // element's top and left sides.
            badge.centre = {minX + r, minY + r};
            break;
    }
    return badge;
}

// Returns badges in step order, whatever the order of the reported marks. The result can be
// shorter than the step list, so a badge's place in it must not be taken for its step position.
std::vector<PhoneGuideBadge> phoneGuideBadges(PhoneGuideFigureKind kind,
                                              const std::vector<PhoneGuideReportedMark>& reported,
                                              std::optional<int> lit, double scale,
                                              std::optional<PhoneGuidePoint> pictureSize) {
    const PhoneGuideFigureInfo& figure = phoneGuideFigure(kind);
    std::vector<PhoneGuideBadge> badges;
    for (std::size_t i = 0; i < figure.marks.size(); ++i) {
        // If a mark was reported more than once, the first report wins.
        const auto found =
            std::find_if(reported.begin(), reported.end(),
                         [&](const PhoneGuideReportedMark& r) { return r.mark == figure.marks[i].mark; });
        if (found == reported.end()) continue;
        // The lit position counts from 1 within the figure and is not the number shown. In
        // handoffSource, lit 1 lights the badge numbered 2. An empty lit equals no position, so
        // nothing is lit.
        const int position = static_cast<int>(i) + 1;
        PhoneGuideBadge badge = phoneGuideBadge(phoneFigureStepNumber(kind, static_cast<int>(i)), found->rect,
                                                figure.marks[i].place, lit == position, scale);
        // Each axis is clamped separately, in the same picture units as the badge. At scale 1 a
        // corner badge on an element at 0, 0 moves to 10, 10. The size tests are needed because
        // std::clamp requires its lower bound not to exceed its upper one, which would fail in a
        // picture narrower or lower than the badge.
        if (pictureSize) {
            const double r = badge.diameter / 2;
            if (pictureSize->x >= badge.diameter)
                badge.centre.x = std::clamp(badge.centre.x, r, pictureSize->x - r);
            if (pictureSize->y >= badge.diameter)
                badge.centre.y = std::clamp(badge.centre.y, r, pictureSize->y - r);
        }
        badges.push_back(badge);
    }
    return badges;
}

}  // namespace nevo::compact
