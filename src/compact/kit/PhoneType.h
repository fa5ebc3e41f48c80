/*
 * Two macro lists are the single source of the fonts. Each is expanded here into an enum and an
 * array of names, and once more in PhoneType.cpp into a table of specs, so an entry has the same
 * position in all three and that position links them. A caller reaches a spec through the
 * enumerator, or turns a name into the enumerator first. The remaining constants and functions
 * work out spacing, tap areas, opacities and progress from their arguments alone, so no call
 * depends on an earlier one.
 */
#pragma once

// The compact layout's type scale and layout numbers: every font is the system font at a fixed
// size (it does not follow the user's text size), with a weight and optionally digits of equal
// width; the chart drawings measure their text with fonts of the same form. One-line texts sit in
// a line box of round(3 x 1.3 x size) / 3 points; a wrapping text gets the line spacing that
// brings each line to its wanted height. Small controls keep a 44 x 44 point tap area without
// changing their place in the layout.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nevo::compact {

// Ordered from light to heavy, but the underlying numbers are only 0 to 4; weightValue gives the
// 400 to 800 scale. A weight added here also needs a case in weightName and in weightValue, or it
// comes out as "regular" and 400. To be usable in the font lists it needs an unqualified alias in
// PhoneType.cpp as well.
enum class PhoneWeight { regular, medium, semibold, bold, heavy };

// One row of a font table. The tables fill it by position from the list arguments as {size,
// weight, digits}, so the order of these fields has to stay in step with the order of the
// arguments in both lists. It must also remain usable in constant expressions, because the tables
// are constexpr.
struct PhoneFontSpec {
    // Both lists use only whole and half sizes, from 9 to 34, which a double holds exactly. That
    // makes the exact comparison below dependable for listed fonts. The default of 0 is not a
    // usable size: phoneLineBox would give it a height of 0.
    double size = 0;  // points
    PhoneWeight weight = PhoneWeight::regular;
    // Digits of equal width keep a changing number from shifting the text around it. Go by this
    // field and not by the font's name: figureCardRegular11 sets it although its name does not end
    // in "Digits" as others do.
    bool monospacedDigits = false;
    // Compares the three fields, so equal specs do not mean the same font entry: rowSubtitle and
    // csvImportSheetRegular13 are both 13 pt regular without equal-width digits. Compare the
    // PhoneFont values to tell entries apart.
    bool operator==(const PhoneFontSpec&) const = default;
};

// X(name, size, weight, monospacedDigits): the fonts of the kit and of every compact screen.
#define NEVO_PHONE_FONTS(X)                                                  \
    X(guideAreaPageRegular14, 14, regular, false)                            \
    X(rowName, 15.5, semibold, false)                                        \
    X(rowTitleAlt, 15, regular, false)                                       \
    X(rowSubtitleAlt, 12.5, regular, false)                                  \
    X(rowLabel, 15.5, medium, false)                                         \
    X(rowSubtitle, 13, regular, false)                                       \
    X(rowValue, 14, regular, false)                                          \
    X(fieldLabel, 13, semibold, false)                                       \
    X(caption, 12.5, regular, false)                                         \
    X(annotationEditorPanelSemibold15, 15, semibold, false)                  \
    X(viewerRowRegular14_5, 14.5, regular, false)                            \
    X(viewerRowRegular13_5Digits, 13.5, regular, true)                       \
    X(viewerGridButtonSemibold13_5, 13.5, semibold, false)                   \
    X(annotationEditorPanelSemibold14_5, 14.5, semibold, false)              \
    X(annotationEditorPanelSemibold15Digits, 15, semibold, true)             \
    X(preprocessHostRegular12_5, 12.5, regular, false)                       \
    X(numberedLabelMedium13, 13, medium, false)                              \
    X(pageHeaderButton, 14.5, bold, false)                                   \
    X(wordSwitchLarge, 29, bold, false)                                      \
    X(wordSwitchSmall, 20, bold, false)                                      \
    X(stepSwitchValue, 18, bold, false)                                      \
    X(pageHeaderTitle, 16.5, semibold, false)                                \
    X(pageHeaderSubtitle, 12, regular, false)                                \
    X(sheetHeaderTitle, 17, semibold, false)                                 \
    X(sheetHeaderSubtitle, 12, medium, false)                                \
    X(sheetHeaderCancel, 16, regular, false)                                 \
    X(sheetHeaderConfirm, 16, semibold, false)                               \
    X(rowAction, 15, semibold, false)                                        \
    X(rowValueAlt, 14.5, regular, false)                                     \
    X(sectionHeaderSemibold14, 14, semibold, false)                          \
    X(sectionLinkSemibold13_5, 13.5, semibold, false)                        \
    X(smallCapsSemibold11, 11, semibold, false)                              \
    X(chipLabelSemibold13_5, 13.5, semibold, false)                          \
    X(segmentedSemibold13, 13, semibold, false)                              \
    X(iconButtonLabelSemibold16, 16, semibold, false)                        \
    X(pillButtonSemibold15, 15, semibold, false)                             \
    X(smallButtonStyleSemibold13, 13, semibold, false)                       \
    X(searchFieldRegular15_5, 15.5, regular, false)                          \
    X(textFieldRegular16, 16, regular, false)                                \
    X(infoMarkRegular14, 14, regular, false)                                 \
    X(emptyStateSemibold17, 17, semibold, false)                             \
    X(homeLibraryRegular13_5, 13.5, regular, false)                          \
    X(csvImportSheetRegular13, 13, regular, false)                           \
    X(warningLineRegular12_5, 12.5, regular, false)                          \
    X(factRowRegular15, 15, regular, false)                                  \
    X(factRowMedium15, 15, medium, false)                                    \
    X(checkRowMedium15, 15, medium, false)                                   \
    X(checkRowRegular13, 13, regular, false)                                 \
    X(numberBoxMedium14_5Digits, 14.5, medium, true)                         \
    X(numberBoxMedium12_5, 12.5, medium, false)                              \
    X(pickLabelMedium14_5, 14.5, medium, false)                              \
    X(infoLineRegular12_5, 12.5, regular, false)                             \
    X(launchTitle, 34, bold, false)                                          \
    X(launchSubtitle, 14, regular, false)                                    \
    X(numberedLabelBold11_5, 11.5, bold, false)                              \
    X(numberedLabelBold18, 18, bold, false)                                  \
    X(includedChipsSemibold12_5, 12.5, semibold, false)                      \
    X(handoffCheckRowRegular14_5, 14.5, regular, false)                      \
    X(handoffCheckRowRegular13, 13, regular, false)                          \
    X(batchJobPageBold16, 16, bold, false)                                   \
    X(batchJobPageRegular14, 14, regular, false)                             \
    X(batchJobPageSemibold12_5, 12.5, semibold, false)                       \
    X(checkLineRegular15, 15, regular, false)                                \
    X(checkLineRegular13, 13, regular, false)                                \
    X(workspaceTileHeavy28, 28, heavy, false)                                \
    X(workspaceTileRegular13, 13, regular, false)                            \
    X(workspaceLineSemibold15_5, 15.5, semibold, false)                      \
    X(workspaceLineSemibold12, 12, semibold, false)                          \
    X(handoffsPageSemibold15_5, 15.5, semibold, false)                       \
    X(handoffsPageSemibold11_5, 11.5, semibold, false)                       \
    X(projectPageRegular14, 14, regular, false)                              \
    X(appearanceGroupSemibold14, 14, semibold, false)                        \
    X(appearanceGroupSemibold14B, 14, semibold, false)                       \
    X(appearanceGroupMedium13, 13, medium, false)                            \
    X(appearanceGroupSemibold13, 13, semibold, false)                        \
    X(appearanceGroupRegular15_5, 15.5, regular, false)                      \
    X(appearanceGroupRegular14, 14, regular, false)                          \
    X(guideAreaPageBold19, 19, bold, false)                                  \
    X(guideAreaPageMedium14, 14, medium, false)                              \
    X(guideRowMedium15_5, 15.5, medium, false)                               \
    X(versionTagBold11, 11, bold, false)                                     \
    X(guideParagraphRegular15, 15, regular, false)                           \
    X(guideArticlePageSemibold11, 11, semibold, false)                       \
    X(guideArticlePageMedium14_5, 14.5, medium, false)                       \
    X(guideHeadingBold17, 17, bold, false)                                   \
    X(guideStepRegular15, 15, regular, false)                                \
    X(guideStepSemibold15, 15, semibold, false)                              \
    X(guideStepBold13, 13, bold, false)                                      \
    X(guideFigureCardSemibold10_5, 10.5, semibold, false)                    \
    X(guideFigureStepRegular14, 14, regular, false)                          \
    X(guideFigureStepSemibold14, 14, semibold, false)                        \
    X(guideFigureStepHeavy12, 12, heavy, false)                              \
    X(guideBoundaryNoteSemibold15, 15, semibold, false)                      \
    X(feedbackPageRegular15_5, 15.5, regular, false)                         \
    X(privacyPageRegular14_5, 14.5, regular, false)                          \
    X(legalTextBold22, 22, bold, false)                                      \
    X(legalTextSemibold16_5, 16.5, semibold, false)                          \
    X(legalTextRegular15, 15, regular, false)                                \
    X(continueCardBold21, 21, bold, false)                                   \
    X(continueCardRegular13_5, 13.5, regular, false)                         \
    X(continueCardSemibold15, 15, semibold, false)                           \
    X(continueCardMedium13_5, 13.5, medium, false)                           \
    X(timelineLineRegular12_5, 12.5, regular, false)                         \
    X(libraryRowSemibold12, 12, semibold, false)                             \
    X(importCardSemibold15, 15, semibold, false)                             \
    X(importCardSemibold14, 14, semibold, false)                             \
    X(recordingPageBold24, 24, bold, false)                                  \
    X(recordingPageRegular13, 13, regular, false)                            \
    X(recordingPageSemibold13, 13, semibold, false)                          \
    X(recordingPageSemibold16_5, 16.5, semibold, false)                      \
    X(recordingPageRegular9_5, 9.5, regular, false)                          \
    X(recordingPageSemibold12, 12, semibold, false)                          \
    X(recordingRedLineBold10_5, 10.5, bold, false)                           \
    X(csvImportSheetSemibold17, 17, semibold, false)                         \
    X(csvImportSheetRegular13B, 13, regular, false)                          \
    X(csvImportSheetSemibold12_5, 12.5, semibold, false)                     \
    X(viewerTopBarSemibold15, 15, semibold, false)                           \
    X(viewerTopBarSemibold15Digits, 15, semibold, true)                      \
    X(viewerTopBarSemibold13_5Digits, 13.5, semibold, true)                  \
    X(viewerAxisRegular12_5Digits, 12.5, regular, true)                      \
    X(waveformTraceRowMedium10_5, 10.5, medium, false)                       \
    X(waveformTraceRowSemibold10_5, 10.5, semibold, false)                   \
    X(viewerRedTagBold10_5Digits, 10.5, bold, true)                          \
    X(annotationOverlayLayerSemibold11, 11, semibold, false)                 \
    X(viewerPanelBold16_5, 16.5, bold, false)                                \
    X(viewerGroupLabelSemibold12, 12, semibold, false)                       \
    X(viewerSegmentedSemibold13Digits, 13, semibold, true)                   \
    X(viewerAnnotationBubbleSemibold13_5Digits, 13.5, semibold, true)        \
    X(viewerAnnotationBubbleRegular12_5Digits, 12.5, regular, true)          \
    X(viewerAnnotationBubbleRegular15, 15, regular, false)                   \
    X(viewerAnnotationBubbleSemibold12_5, 12.5, semibold, false)             \
    X(viewerAnnotationBubbleSemibold14, 14, semibold, false)                 \
    X(waveformReferenceRulerOverlaySemibold11_5Digits, 11.5, semibold, true) \
    X(waveformCaliperOverlayHeavy10_5, 10.5, heavy, false)                   \
    X(waveformCaliperOverlaySemibold13Digits, 13, semibold, true)            \
    X(waveformCaliperOverlayBold13, 13, bold, false)                         \
    X(workspaceElectrodeMapPageSemibold13_5, 13.5, semibold, false)          \
    X(workspaceElectrodeMapPageRegular11Digits, 11, regular, true)           \
    X(workspaceElectrodeMapPageSemibold11, 11, semibold, false)              \
    X(viewerHintSemibold13, 13, semibold, false)                             \
    X(viewerHintSemibold13B, 13, semibold, false)                            \
    X(viewerCleanedBannerSemibold13_5, 13.5, semibold, false)                \
    X(viewerCleanedBannerRegular13_5, 13.5, regular, false)                  \
    X(viewerGoToPanelMedium16Digits, 16, medium, true)                       \
    X(viewerChannelsPanelSemibold13, 13, semibold, false)                    \
    X(viewerChannelsPanelBold11, 11, bold, false)                            \
    X(viewerSearchFieldRegular14, 14, regular, false)                        \
    X(viewerMontagePanelSemibold15, 15, semibold, false)                     \
    X(viewerMontagePanelRegular12_5, 12.5, regular, false)                   \
    X(annotationEditorPanelBold15_5, 15.5, bold, false)                      \
    X(annotationEditorPanelRegular11_5Digits, 11.5, regular, true)           \
    X(annotationEditorPanelRegular15, 15, regular, false)                    \
    X(annotationEditorPanelSemibold12_5, 12.5, semibold, false)              \
    X(annotationEditorPanelSemibold12, 12, semibold, false)                  \
    X(annotationEditorPanelSemibold12B, 12, semibold, false)                 \
    X(viewerAnnotationsPanelRegular11_5, 11.5, regular, false)               \
    X(preprocessHostRegular15, 15, regular, false)                           \
    X(preprocessHostSemibold15, 15, semibold, false)                         \
    X(preprocessHostBold16, 16, bold, false)                                 \
    X(preprocessHostSemibold13, 13, semibold, false)                         \
    X(preprocessHostRegular12_5B, 12.5, regular, false)                      \
    X(preprocessHostSemibold12_5Digits, 12.5, semibold, true)                \
    X(preprocessHostMedium13, 13, medium, false)                             \
    X(preprocessHostBold18, 18, bold, false)                                 \
    X(preprocessHostRegular14, 14, regular, false)                           \
    X(preprocessWindowStripRegular10_5Digits, 10.5, regular, true)           \
    X(channelToggleChipsSemibold13, 13, semibold, false)                     \
    X(preprocessFigureSemibold15, 15, semibold, false)                       \
    X(preprocessFigureRegular11_5, 11.5, regular, false)                     \
    X(preprocessTracesRegular9_5Digits, 9.5, regular, true)                  \
    X(preprocessTracesSemibold9_5, 9.5, semibold, false)                     \
    X(chartLegendRegular11_5, 11.5, regular, false)                          \
    X(badMapLegendRegular11_5, 11.5, regular, false)                         \
    X(badChannelMapMedium9, 9, medium, false)                                \
    X(badChannelMapBold10, 10, bold, false)                                  \
    X(prepareRegular13_5, 13.5, regular, false)                              \
    X(icaTileBold14Digits, 14, bold, true)                                   \
    X(icaTileRegular12Digits, 12, regular, true)                             \
    X(icaLabelSemibold11_5, 11.5, semibold, false)                           \
    X(icaComponentPageBold21Digits, 21, bold, true)                          \
    X(icaComponentPageSemibold15, 15, semibold, false)                       \
    X(icaComponentPageRegular13, 13, regular, false)                         \
    X(icaComponentPageBold13Digits, 13, bold, true)                          \
    X(icaComponentPageRegular12Digits, 12, regular, true)                    \
    X(figureLinkButtonMedium13, 13, medium, false)                           \
    X(analysisRecordingCardBold18, 18, bold, false)                          \
    X(analysisRecordingCardRegular13, 13, regular, false)                    \
    X(timeBoxMedium12_5, 12.5, medium, false)                                \
    X(timeBoxMedium14_5Digits, 14.5, medium, true)                           \
    X(moduleRowMedium15_5, 15.5, medium, false)                              \
    X(moduleRowRegular12_5, 12.5, regular, false)                            \
    X(moduleRowSemibold15_5, 15.5, semibold, false)                          \
    X(rangeTilesSemibold14_5, 14.5, semibold, false)                         \
    X(rangeTilesRegular12, 12, regular, false)                               \
    X(savedWindowRowSemibold15, 15, semibold, false)                         \
    X(scopeCardBold17, 17, bold, false)                                      \
    X(scopeCardRegular13_5, 13.5, regular, false)                            \
    X(scopeCardSemibold14, 14, semibold, false)                              \
    X(scopeCardRegular13, 13, regular, false)                                \
    X(scopeCardSemibold12, 12, semibold, false)                              \
    X(tableCardSemibold15, 15, semibold, false)                              \
    X(tableCardRegular13_5, 13.5, regular, false)                            \
    X(tableCardSemibold13_5, 13.5, semibold, false)                          \
    X(tableCardSemibold10_5, 10.5, semibold, false)                          \
    X(colourBarRegular10, 10, regular, false)                                \
    X(shareBarsSemibold10_5, 10.5, semibold, false)                          \
    X(shareBarsRegular11, 11, regular, false)                                \
    X(spectrumTopographySemibold13, 13, semibold, false)                     \
    X(spectrumTopographyMedium11_5, 11.5, medium, false)                     \
    X(welcomeIntroductionBold25, 25, bold, false)                            \
    X(welcomeIntroductionRegular15, 15, regular, false)                      \
    X(welcomeIntroductionSemibold15, 15, semibold, false)                    \
    X(welcomeIntroductionRegular13, 13, regular, false)                      \
    X(welcomeIntroductionSemibold15B, 15, semibold, false)                   \
    X(welcomeIntroductionSemibold14_5, 14.5, semibold, false)                \
    X(viewerGapBandBold12_5, 12.5, bold, false)

// Numbered from 0 in list order with no gaps, since no enumerator sets its own value:
// guideAreaPageRegular14 is 0, rowName 1, rowTitleAlt 2. These numbers are the indexes into the
// spec and name tables. Inserting or moving an entry renumbers those after it, which is harmless
// after a rebuild but would change the meaning of a number kept outside the program. Each name
// must be a unique identifier, which is why two entries with the same spec, such as
// viewerHintSemibold13 and viewerHintSemibold13B, still need different names.
enum class PhoneFont {
// Only the name is kept and the other three arguments are dropped. The bare weight words in the
// list therefore need no meaning in this header; they are resolved only where specs are built.
#define NEVO_PHONE_FONT_CASE(name, size, weight, digits) name,
    // The helper macro is undefined right after its use, but the list macro has to stay defined,
    // because the names below and the table in PhoneType.cpp expand it again.
    NEVO_PHONE_FONTS(NEVO_PHONE_FONT_CASE)
#undef NEVO_PHONE_FONT_CASE
};

// The # operator turns each entry's identifier into a string, so position 1 holds "rowName",
// matching the enumerator with the value 1. Renaming an entry changes its string too, and a lookup
// with the old name then finds nothing. The views point at string literals, which last for the
// whole program, so they may be kept without copying. The array's length is deduced from the list,
// and nothing has to be counted by hand.
inline constexpr std::array phoneFontNames = {
#define NEVO_PHONE_FONT_NAME(name, size, weight, digits) std::string_view(#name),
    NEVO_PHONE_FONTS(NEVO_PHONE_FONT_NAME)
#undef NEVO_PHONE_FONT_NAME
};
// Taken from the name array, so it follows the list by itself. It is a constant expression because
// PhoneType.cpp uses it as the length of the spec table; a table with more entries than this would
// not compile.
inline constexpr std::size_t phoneFontCount = phoneFontNames.size();

// A direct table access by the enumerator's number: rowName is 1 and gives 15.5 pt semibold. The
// reference points into a constant table with static storage, so it stays valid and no copy is
// needed. A number cast to PhoneFont must be below phoneFontCount, since the access is unchecked.
const PhoneFontSpec& phoneFont(PhoneFont font);
// Searches the names from the front for an exact match, including upper and lower case: "rowName"
// gives PhoneFont::rowName, while "rowname" and an empty name give no value. The cost grows with
// the length of the list, so code that needs a font repeatedly does better to keep the enumerator
// than the name. Check the result before passing it to phoneFont.
std::optional<PhoneFont> phoneFontNamed(std::string_view name);

// X(name, size, weight, monospacedDigits): the fonts the compact charts and figure cards measure
// and draw their text with.
#define NEVO_PHONE_CHART_FONTS(X)                   \
    X(chartRegular9_5, 9.5, regular, false)         \
    X(chartSemibold9_5, 9.5, semibold, false)       \
    X(chartBold9_5, 9.5, bold, false)               \
    X(chartSemibold10, 10, semibold, false)         \
    X(chartSemibold10B, 10, semibold, false)        \
    X(chartSemibold10_5, 10.5, semibold, false)     \
    X(chartSemibold12, 12, semibold, false)         \
    X(moduleSemibold10_5, 10.5, semibold, false)    \
    X(figureCardBold17, 17, bold, false)            \
    X(figureCardSemibold15, 15, semibold, false)    \
    X(figureCardRegular11_5, 11.5, regular, false)  \
    X(figureCardRegular11_5B, 11.5, regular, false) \
    X(figureCardRegular11_5C, 11.5, regular, false) \
    X(figureCardRegular11, 11, regular, true)       \
    X(figureCardSemibold11, 11, semibold, false)    \
    X(figureCardSemibold9_5, 9.5, semibold, false)

// A type of its own, because both enums start at 0: chartRegular9_5 and guideAreaPageRegular14
// have the same number and differ only in the table they index. As scoped enums do not convert to
// each other, handing a chart font to phoneFont fails to compile instead of picking an unrelated
// spec. The list order carries the same weight as for PhoneFont.
enum class PhoneChartFont {
// Entries with equal specs, such as figureCardRegular11_5 and its B and C forms, become separate
// enumerators, so one can be changed without touching the others.
#define NEVO_PHONE_CHART_FONT_CASE(name, size, weight, digits) name,
    NEVO_PHONE_CHART_FONTS(NEVO_PHONE_CHART_FONT_CASE)
#undef NEVO_PHONE_CHART_FONT_CASE
};

// Its length also sets the length of the chart spec table in PhoneType.cpp, so there is no
// separate count constant for this list. Both tables come from the same macro and cannot differ in
// length or order.
inline constexpr std::array phoneChartFontNames = {
#define NEVO_PHONE_CHART_FONT_NAME(name, size, weight, digits) std::string_view(#name),
    NEVO_PHONE_CHART_FONTS(NEVO_PHONE_CHART_FONT_NAME)
#undef NEVO_PHONE_CHART_FONT_NAME
};

// Works like phoneFont but on the chart table: figureCardRegular11 gives 11 pt regular with digits
// of equal width. Here too the value must be a listed enumerator, and the reference stays valid
// for the whole program.
const PhoneFontSpec& phoneChartFont(PhoneChartFont font);
// Searches only the chart names. No name stands in both lists, so a name from the kit's list, such
// as "rowName", gives no value here, and a caller that may hold either kind has to ask both
// lookups.
std::optional<PhoneChartFont> phoneChartFontNamed(std::string_view name);

// The view refers to a string literal and may be kept. Each text equals the word used for that
// weight in the font lists. A value outside the enum also gives "regular", so the result is never
// empty.
std::string_view weightName(PhoneWeight weight);  // "regular", "medium", ...
// The weight on the 1...1000 scale (400, 500, 600, 700, 800).
int weightValue(PhoneWeight weight);

// ---- layout numbers ----

// Applied negated so that a control keeps a touch area larger than the space it takes.
inline constexpr double phoneHitOutset = 12.5;
// About 13.17 points. The operands are written as doubles because a division of the integers 79
// and 6 would drop the fraction and give 13.
inline constexpr double phoneCaptionPickOutset = 79.0 / 6.0;
// The distance from one stripe of the viewer's hatched gap band to the next: 8 x sqrt(2).
inline constexpr double phoneGapBandStripeStep = 11.313708498984761;

// The fixed height of a one-line text of `size` points: round(3 x factor x size) / 3, halves
// rounded away from zero (13 pt: 17; 12 pt: 47/3).
double phoneLineBox(double size, double factor = 1.3);

// A wrapping text whose lines should be `wanted` points apart, where the font reports
// `measured` as its line height: the extra line spacing (never negative) and half of it as
// padding above and below.
struct PhoneWrappedLines {
    // Added between neighbouring lines only, so a text of one line gets nothing from it and relies
    // on the padding alone to reach its wanted height.
    double lineSpacing = 0;
    // Meant for the top and again for the bottom, so that n lines take n times the wanted height.
    // With 17 measured and 20 wanted, three lines take 51 for the text, 6 for the two gaps and 3
    // for the padding, 60 in all.
    double padding = 0;
};
// The wanted height comes first, and the order matters: (20, 17) gives a spacing of 3 and a
// padding of 1.5, while (17, 20) gives 0 for both. A font already taller than wanted therefore
// keeps its own line height and is not squeezed. If the difference is not finite, both values are
// 0 as well.
PhoneWrappedLines phoneWrappedLines(double wanted, double measured);

// The padding that widens the tap area of a control of the visible size to 44 x 44 points on each
// side (never negative; a size that is not a number counts as no padding). The control keeps its
// visible size in the layout: the padding is taken back.
struct PhoneHitPadding {
    // Goes on the left and on the right, so the tap area grows by twice this value.
    double horizontal = 0;
    // Goes above and below in the same way, and is worked out without regard to the width.
    double vertical = 0;
    // An exact comparison of both values, with no tolerance for rounding.
    bool operator==(const PhoneHitPadding&) const = default;
};
// Each axis gets half of what it lacks to 44 points. A control of 30 x 20 gets 7 horizontally and
// 12 vertically; one of 60 x 20 gets 0 and 12, because a side that is already long enough is left
// alone. A size of 0 gives 22.
PhoneHitPadding phoneHitPadding(double width, double height);

// The opacity of a control while pressed and while disabled. A row button shows a highlight
// instead, and the pressed style has no disabled look of its own.
enum class PhonePressLook { button, smallButton, pressed, round, firm };
// The look decides which flags count. For button and smallButton `enabled` comes first: disabled
// gives phoneDisabledOpacity, and otherwise a press gives 0.8 or 0.7. The other looks ignore
// `enabled`: pressed and firm fall to 0.75 and round to 0.7 while held down, and at rest they stay
// at 1 even when disabled. A caller that wants those three dimmed when disabled has to apply that
// itself. A value outside the enum gives 1, fully opaque.
double phonePressedOpacity(PhonePressLook look, bool enabled, bool pressed);
// Lower than every pressed opacity, the lowest of which is 0.7, so a disabled button cannot be
// mistaken for one held down. Within phonePressedOpacity only the button and smallButton looks use
// it.
inline constexpr double phoneDisabledOpacity = 0.4;

// ---- progress ----

// A fraction held to 0...1; a negative or non-numeric one is 0.
double phoneProgressFraction(double fraction);
// What the progress bar reads: "N percent" (N the held fraction times 100, rounded half away from
// zero), or "In progress" without a fraction.
std::string phoneProgressValueText(std::optional<double> fraction);

}  // namespace nevo::compact
