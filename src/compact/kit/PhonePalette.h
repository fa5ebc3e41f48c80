/*
 * Holds the compact palette in one macro and expands it with different X arguments, so that the
 * enumerators, their name strings and the value table in PhonePalette.cpp share one order and
 * length. An enumerator's number is therefore the index into both arrays, which lets phoneColor
 * and phoneColorName work without a search and phoneColorNamed turn a position back into a colour.
 * A caller picks a PhoneColor, fetches its pair and hands that to resolved with the current
 * appearance. A new colour needs one new line in the macro; the enum, names and count follow.
 */
#pragma once

// The compact layout's colours: one table of named colours, each built once as two values (the
// dark appearance's and the light one's), and two colour lists. A colour is one of:
//   two(light, lightAlpha, dark, darkAlpha)  a two-tone colour;
//   over(darkAlpha, lightAlpha)              white in the dark appearance, #111827 in the light;
//   fixed(rgb[, opacity])                    the same sRGB colour in both;
//   white(opacity) / black(opacity)          the system white or black;
//   same(name)                               the very colour of another name.
// Views name these colours and resolve them where they draw (the light value for an
// unspecified appearance), never by reading the appearance themselves.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "kit/KitPalette.h"

namespace nevo::compact {

using kit::KitAppearance;
using kit::KitColorPair;
using kit::KitRgb;

// X(name, value): every colour of the compact palette in table order.
#define NEVO_PHONE_PALETTE(X)                                                  \
    /* grounds, strokes, the grey text ladder, accents and signal colours */   \
    X(pageGround, two(0xF5F6F8, 1, 0x0C0C0D, 1))                               \
    X(cardGround, two(0xFFFFFF, 1, 0x2C2C2E, 1))                               \
    X(sheetGround, two(0xF5F6F8, 1, 0x1C1C1E, 1))                              \
    X(controlGround, two(0xFFFFFF, 1, 0x2C2C2E, 1))                            \
    X(controlGroundOnCard, two(0xFFFFFF, 1, 0x3A3A3C, 1))                      \
    X(chipSelectedText, two(0xFFFFFF, 1, 0x1C1C1E, 1))                         \
    X(hairline, over(0.16, 0.09))                                              \
    X(controlStroke, over(0.13, 0.1))                                          \
    X(primaryText, two(0x16181D, 1, 0xF2F3F5, 1))                              \
    X(bodyText, two(0x3A3F4B, 1, 0xCFD2D9, 1))                                 \
    X(secondaryText, two(0x5B616D, 1, 0xB4B9C1, 1))                            \
    X(subtitleText, two(0x6B717D, 1, 0xA8ACB5, 1))                             \
    X(captionText, two(0x7A808C, 1, 0x9CA1AA, 1))                              \
    X(detailText, two(0x858B96, 1, 0x9499A3, 1))                               \
    X(tertiaryText, two(0x8B919C, 1, 0x8E949F, 1))                             \
    X(mutedText, two(0x9AA0AB, 1, 0x818896, 1))                                \
    X(faintText, two(0xA0A5B0, 1, 0x7C8392, 1))                                \
    X(promptText, two(0xB0B5BE, 1, 0x707888, 1))                               \
    X(chevron, two(0xC0C4CC, 1, 0x646C7C, 1))                                  \
    X(readingText, two(0x2A2E37, 1, 0xDEE0E5, 1))                              \
    X(accentBlue, two(0x007AFF, 1, 0x0A84FF, 1))                               \
    X(accentGold, two(0xA17812, 1, 0xE8C261, 1))                               \
    X(positiveGreen, two(0x1F9D57, 1, 0x30D158, 1))                            \
    X(warningAmber, two(0xC87A12, 1, 0xFFB340, 1))                             \
    X(destructiveRed, two(0xFF3B30, 1, 0xFF453A, 1))                           \
    X(cautionOrange, two(0xE0851A, 1, 0xFFB340, 1))                            \
    X(systemBlue, fixed(0x007AFF, 1))                                          \
    X(white, white(1))                                                         \
    X(viewerControlGround, two(0xF2F3F6, 1, 0x3A3A3C, 1))                      \
    X(viewerSelectedGround, two(0xEEF3FF, 1, 0x1C2A44, 1))                     \
    X(viewerPanelGround, two(0xFFFFFF, 1, 0x1C1C1E, 1))                        \
    X(viewerBannerGround, two(0xFFFFFF, 1, 0x2C2C2E, 1))                       \
    X(viewerText, two(0x2A2E37, 1, 0xE5E5EA, 1))                               \
    X(viewerRed, two(0xFF3B30, 1, 0xFF453A, 1))                                \
    X(viewerSecondaryText, two(0x8B919C, 1, 0x8E94A0, 1))                      \
    X(viewerBannerShadow, two(0x111827, 0.14, 0x000000, 0.45))                 \
    X(badChannelRed, two(0xFF3B30, 1, 0xFF453A, 1))                            \
    /* the kit's own views */                                                  \
    X(popoverGround, two(0xFFFFFF, 1, 0x323236, 1))                            \
    X(segmentTrack, two(0xECEEF2, 1, 0x3A3A3C, 1))                             \
    X(segmentTrackCard, two(0xF0F1F4, 1, 0x3A3A3C, 1))                         \
    X(segmentThumb, two(0xFFFFFF, 1, 0x636366, 1))                             \
    X(numberBoxGround, two(0xF1F3F6, 1, 0x3A3A3C, 1))                          \
    X(chipSelectedGround, two(0x16181D, 1, 0xE5E5EA, 1))                       \
    X(emptyStateBadgeGround, two(0xECEFF4, 1, 0x3A3A3C, 1))                    \
    X(searchFieldStroke, over(0.104, 0.08))                                    \
    X(buttonStroke, over(0.156, 0.12))                                         \
    X(smallButtonStroke, over(0.16, 0.14))                                     \
    X(wordSwitchOffText, two(0xC2C6CE, 1, 0x636B7B, 1))                        \
    X(infoMarkIcon, two(0xA5ABB6, 1, 0x767F90, 1))                             \
    X(chipIcon, two(0x8A909B, 1, 0x8F959F, 1))                                 \
    X(emptyStateIcon, two(0x8A93A3, 1, 0x8A93A3, 1))                           \
    X(roundButtonInk, two(0x1C1D21, 1, 0xEEEFF1, 1))                           \
    X(toggleRowTint, two(0x34C759, 1, 0x30D158, 1))                            \
    X(pinnedHeaderRule, over(0.14, 0.08))                                      \
    X(stepSwitchMutedText, two(0xC2C6CE, 1, 0x5A5E66, 1))                      \
    X(stepSwitchTrack, two(0xE3E6EB, 1, 0x3A3A3C, 1))                          \
    X(stepSwitchText, two(0x8B919C, 1, 0x8E94A0, 1))                           \
    X(rowValueText, two(0x6B717D, 1, 0x9DA3AE, 1))                             \
    X(progressTrack, two(0xE7EAF0, 1, 0x3A3A3C, 1))                            \
    X(warningLineText, two(0xA3600C, 1, 0xFFB340, 1))                          \
    X(checkboxStroke, two(0xC9CDD5, 1, 0x5A5F69, 1))                           \
    X(switchTint, two(0x34C759, 1, 0x30D158, 1))                               \
    X(launchGradientTop, fixed(0x15244A, 1))                                   \
    X(launchGradientMiddle, fixed(0x0A1020, 1))                                \
    X(launchGradientBottom, fixed(0x05070D, 1))                                \
    X(launchGridLine, fixed(0x5982FF, 0.085))                                  \
    X(launchSubtitle, white(0.62))                                             \
    X(launchTitle, white(1))                                                   \
    /* the private colours of the other compact screens */                     \
    X(batchJobPageTone, two(0xD63027, 1, 0xFF6961, 1))                         \
    X(batchJobPageSeriesTone, two(0x2F6BFF, 1, 0x6C9BFF, 1))                   \
    X(activityTone, two(0x8A4FD6, 1, 0xC9A2FF, 1))                             \
    X(activityTone2, two(0x2F6BFF, 1, 0x6C9BFF, 1))                            \
    X(activityTone3, two(0xA3A8B2, 1, 0x7A8190, 1))                            \
    X(activityTone4, two(0x1AA0B8, 1, 0x5AD6E8, 1))                            \
    X(activityTone5, two(0x5B6B8A, 1, 0x9AA8C6, 1))                            \
    X(libraryRowTone, two(0xF6BE2C, 1, 0xF6CB5A, 1))                           \
    X(libraryRowTone2, two(0xE3A50C, 1, 0xF6C95A, 1))                          \
    X(numberedLabelTone, same(primaryText))                                    \
    X(numberedLabelText, same(sheetGround))                                    \
    X(numberedLabelTone2, two(0xE3F4EA, 1, 0x1E3A2A, 1))                       \
    X(frostedGround, two(0xF5F6F8, 0.72, 0x1C1C1E, 0.72))                      \
    X(includedChipsText, two(0x3A3F4B, 1, 0xD4D7DD, 1))                        \
    X(includedChipsFill, two(0xEEF1F6, 1, 0x3A3A3C, 1))                        \
    X(stepDashesFill, two(0xE1E4EA, 1, 0x3A3A3C, 1))                           \
    X(checkLineFill, two(0xC7CBD3, 1, 0x5A5A60, 1))                            \
    X(workspaceTileText, two(0x6B717D, 1, 0xA1A6B0, 1))                        \
    X(workspaceLineText, two(0x858B96, 1, 0x8E94A0, 1))                        \
    X(workspaceLineText2, two(0x9AA0AB, 1, 0x818896, 1))                       \
    X(appearanceGroupFill, over(0.18, 0.16))                                   \
    X(appearanceGroupTone, two(0x111827, 0.22, 0x000000, 0.5))                 \
    X(guideFigureCardFill, two(0xEEF1F6, 1, 0x3A3A3C, 1))                      \
    X(versionTagFill, fixed(0xEEF1F6, 1))                                      \
    X(versionTagTone, fixed(0x3A3A3C, 1))                                      \
    X(versionTagText, fixed(0x5B616D, 1))                                      \
    X(versionTagTone2, fixed(0xB4B9C1, 1))                                     \
    X(guideStepTone, two(0x16181D, 1, 0xF2F3F5, 1))                            \
    X(guideStepText, two(0xFFFFFF, 1, 0x16181D, 1))                            \
    X(guideFigureMarkTone, two(0xE8890C, 1, 0xFFB340, 1))                      \
    X(guideBoundaryNoteTone, two(0xA85A00, 1, 0xFFB340, 1))                    \
    X(guideBoundaryNoteFill, two(0xE8890C, 0.1, 0xFFB340, 0.14))               \
    X(timelineLineTone, two(0xE7E9EE, 1, 0x3A3A3C, 1))                         \
    X(timelineLineTone2, two(0xFFFFFF, 1, 0x3A3A3C, 1))                        \
    X(continueCardTone, white(1))                                              \
    X(continueCardTone2, black(0.2))                                           \
    X(continueCardTone3, black(0.25))                                          \
    X(recordingPageText, fixed(0xD6DEF5, 0.7))                                 \
    X(recordingPageText2, fixed(0xFFD08A, 1))                                  \
    X(recordingPageTone, fixed(0x0B1430, 1))                                   \
    X(recordingPageText3, fixed(0xC8D4F5, 0.55))                               \
    X(recordingPageFill2, two(0xCFD3DA, 1, 0x48484A, 1))                       \
    X(recordingPageText4, two(0x2A2E37, 1, 0xE6E8EC, 1))                       \
    X(recordingRedLineTone, fixed(0xFF5A4F, 1))                                \
    X(recordingPageFill, black(0.22))                                          \
    X(csvImportSheetFill, two(0xEEF1F6, 1, 0x3A3A3C, 1))                       \
    X(waveformTraceRowTone, two(0xFFFFFF, 1, 0x0C0C0D, 1))                     \
    X(waveformTraceRowTone2, two(0x6B717D, 1, 0x9AA0AB, 1))                    \
    X(waveformTraceRowTone3, two(0x0A5CD6, 1, 0xA8C8FF, 1))                    \
    X(waveformTraceRowStroke, two(0xF0F2F6, 1, 0x1C1C1E, 1))                   \
    X(waveformTraceRowTone4, two(0xE3E7EE, 1, 0x2C2C2E, 1))                    \
    X(waveformTraceRowFill, two(0x007AFF, 0.07, 0x0A84FF, 0.16))               \
    X(viewerTopBarTone, same(chipSelectedGround))                              \
    X(viewerTopBarTone2, two(0x1C1D21, 1, 0xF2F3F5, 1))                        \
    X(viewerTopBarText, two(0x3A3F4B, 1, 0xC9CDD5, 1))                         \
    X(viewerTopBarTone3, two(0x9AA0AB, 1, 0x7C8290, 1))                        \
    X(viewerDisplayCardTone, two(0xFFFFFF, 1, 0x323236, 1))                    \
    X(viewerGridButtonFill, two(0xF4F5F8, 1, 0x3A3A3C, 1))                     \
    X(viewerSegmentedTone, two(0xEEF0F4, 1, 0x3A3A3C, 1))                      \
    X(viewerSegmentedText, two(0x5B616D, 1, 0xAEB3BD, 1))                      \
    X(viewerSegmentedFill, two(0x111827, 0.14, 0x000000, 0.49))                \
    X(viewerAxisFill, two(0xE9ECF1, 1, 0x3A3A3C, 1))                           \
    X(viewerAxisTone, two(0xB9C9EC, 1, 0x3E5A8C, 1))                           \
    X(viewerAxisText, two(0x7A808C, 1, 0x8E94A0, 1))                           \
    X(viewerAxisTone2, two(0xD5D9E0, 1, 0x2C2C2E, 1))                          \
    X(viewerAxisTone3, two(0xFFFFFF, 1, 0xE5E5EA, 1))                          \
    X(waveformCaliperOverlayTone, two(0x16233F, 1, 0x2C3A5C, 1))               \
    X(waveformCaliperOverlayTone2, two(0x007AFF, 1, 0x0A84FF, 1))              \
    X(waveformCaliperOverlayTone3, white(0.16))                                \
    X(waveformCaliperOverlayFill, two(0x111827, 0.22, 0x000000, 0.5))          \
    X(viewerChannelsPanelTone, two(0xB9BEC8, 1, 0x5A5E66, 1))                  \
    X(waveformReferenceRulerOverlayFill, two(0xE0851A, 1, 0xFFA24D, 1))        \
    X(waveformReferenceRulerOverlayFill2, two(0xFFFFFF, 0.85, 0x0C0C0D, 0.85)) \
    X(workspaceElectrodeMapPageTone, two(0x7A808C, 1, 0x8E94A0, 1))            \
    X(viewerRailTone, two(0x2A2E37, 1, 0xE5E5EA, 1))                           \
    X(viewerSelectionBarTone, two(0x5B616D, 1, 0xAEB3BD, 1))                   \
    X(viewerSelectionBarFill, two(0x111827, 0.18, 0x000000, 0.5))              \
    X(viewerFloatGroundFill, two(0x111827, 0.2, 0x000000, 0.5))                \
    X(viewerSearchFieldTone, two(0xA0A5B0, 1, 0x7C8290, 1))                    \
    X(viewerMontagePanelTone, two(0xC9CDD5, 1, 0x5A5E66, 1))                   \
    X(annotationEditorPanelText, two(0xC2C6CE, 1, 0x5A5D63, 1))                \
    X(annotationEditorPanelTone, two(0xFFFFFF, 1, 0x2C2C2E, 1))                \
    X(annotationHandleFill, two(0xFFFFFF, 1, 0x2C2C2E, 1))                     \
    X(annotationHandleFill2, black(0.18))                                      \
    X(prepareTone, two(0xF5F6F8, 0.72, 0x2C2C2E, 0.72))                        \
    X(prepareText, two(0xA8ADB6, 1, 0x7C8392, 1))                              \
    X(prepareFill, two(0xD9DDE4, 1, 0x48484A, 1))                              \
    X(prepareTone2, two(0xFFFFFF, 1, 0x323236, 1))                             \
    X(prepareFill2, two(0x111827, 0.22, 0x000000, 0.6))                        \
    X(preprocessWindowStripFill, two(0x000000, 0.25, 0x000000, 0.4))           \
    X(preprocessChannelChipsTone, two(0xFDECEB, 1, 0xFF453A, 0.2))             \
    X(preprocessTracesTone, two(0xF3F4F7, 1, 0x34353A, 1))                     \
    X(preprocessTracesStroke, two(0xE8EBF0, 1, 0x3E4046, 1))                   \
    X(preprocessTracesText, two(0x9AA0AB, 1, 0x7C828E, 1))                     \
    X(preprocessTracesText2, two(0x5B616D, 1, 0xB4B9C3, 1))                    \
    X(preprocessTracesTone2, two(0xC3C8D1, 1, 0x5A5E66, 1))                    \
    X(preprocessTracesStroke2, two(0x2F6BFF, 1, 0x6C9BFF, 1))                  \
    X(chartLegendText, two(0x4A505C, 1, 0xB4B9C1, 1))                          \
    X(badMapLegendText, two(0x4A505C, 1, 0xB4B9C3, 1))                         \
    X(badMapLegendTone, two(0xFFFFFF, 1, 0x2C2C2E, 1))                         \
    X(badChannelMapFill, two(0xFAFBFC, 1, 0x2A2B2E, 1))                        \
    X(badChannelMapStroke, two(0xC9CED7, 1, 0x55585F, 1))                      \
    X(badChannelMapFill2, two(0xB6BDC8, 1, 0x6B7079, 1))                       \
    X(badChannelMapTone, two(0xD3D7DE, 1, 0x45484E, 1))                        \
    X(badChannelMapTone2, two(0x8B919C, 1, 0x8E949F, 1))                       \
    X(badChannelMapTone3, two(0xC3C7CF, 1, 0x5A5E66, 1))                       \
    X(badChannelMapTone4, two(0xD63027, 1, 0xFF6961, 1))                       \
    X(badChannelMapStroke2, two(0xE0851A, 1, 0xF0A040, 1))                     \
    X(badChannelMapTone5, two(0xB8650F, 1, 0xE89A3C, 1))                       \
    X(preprocessHostText, two(0x5B616D, 1, 0xB4B9C1, 1))                       \
    X(preprocessHostText2, two(0xA0A5B0, 1, 0x7C8392, 1))                      \
    X(preprocessHostTone, two(0xE3F4EA, 1, 0x30D158, 0.2))                     \
    X(stretchBarFill, two(0xECEEF2, 1, 0x3A3A3C, 1))                           \
    X(icaTileFill, two(0x111827, 0.05, 0x000000, 0))                           \
    X(icaTileFill2, two(0xE5484D, 0.55, 0xFF6961, 0.7))                        \
    X(icaTickFill, two(0xE5484D, 1, 0xFF6961, 1))                              \
    X(icaTickFill2, two(0xC9CDD5, 1, 0x636366, 1))                             \
    X(icaComponentPageText, two(0x3A3F4B, 1, 0xCFD2D9, 1))                     \
    X(radioTone, two(0xC9CDD5, 1, 0x5A6170, 1))                                \
    X(tableCardTone, over(0.12, 0.07))                                         \
    X(spectrumTopographyTone, two(0x6E56CF, 1, 0xAD9DFF, 1))                   \
    X(spectrumTopographyTone2, two(0x14A3B8, 1, 0x5AD6E8, 1))                  \
    X(spectrumTopographyTone3, two(0x2F6BFF, 1, 0x6C9BFF, 1))                  \
    X(spectrumTopographyTone4, two(0xF08A24, 1, 0xFFA24D, 1))                  \
    X(spectrumTopographyTone5, two(0xE5484D, 1, 0xFF6961, 1))                  \
    X(spectrumTopographyTone6, two(0x9AA0AB, 1, 0x818896, 1))                  \
    X(figureTone, two(0xA9B6CF, 1, 0x5E6B85, 1))                               \
    X(moduleTone, two(0x8A4FD6, 1, 0xC9A2FF, 1))                               \
    X(moduleTone2, two(0xFF3B30, 1, 0xFF453A, 1))                              \
    X(firstSeriesSoft, two(0x2F6BFF, 0.35, 0x6C9BFF, 0.35))                    \
    X(chartStroke, two(0xEEF0F4, 1, 0x343438, 1))                              \
    X(chartStroke2, two(0xD6DAE2, 1, 0x4A4A50, 1))                             \
    X(chartTone, two(0x9AA0AB, 1, 0x818896, 1))                                \
    X(chartFill, two(0xFBFCFD, 1, 0x2F2F32, 1))                                \
    X(chartTone2, two(0xF4F6FA, 1, 0x343438, 1))                               \
    X(chartStroke3, two(0x16181D, 1, 0xE5E5EA, 1))                             \
    X(chartTone3, two(0xFFFFFF, 1, 0x1C1C1E, 1))                               \
    X(chartFill2, black(0.45))                                                 \
    X(chartFill3, over(0.04, 0.025))                                           \
    X(chartStroke4, two(0x16181D, 1, 0xF2F3F5, 1))                             \
    X(chartStroke5, two(0x8F97A5, 1, 0x8E95A3, 1))                             \
    X(chartFill4, two(0x141820, 0.55, 0xFFFFFF, 0.6))                          \
    X(chartTone4, two(0x16181D, 1, 0x16181D, 1))                               \
    X(chartFill5, two(0xF4F6FA, 1, 0x2C2C2E, 1))                               \
    X(shareBarsText, two(0x5B616D, 1, 0xB4B9C1, 1))                            \
    X(figureSheetViewTone, white(1))                                           \
    X(welcomeIntroductionTone, two(0xD3D7DE, 1, 0x5A5F69, 1))                  \
    X(viewerGapBandFill, two(0xF3F4F7, 1, 0x31343C, 1))                        \
    X(viewerGapBandStroke, two(0xDCDFE6, 1, 0x515767, 1))                      \
    X(viewerGapBandFill2, two(0xFFFFFF, 1, 0x2C2C2E, 1))                       \
    X(viewerGapBandText, two(0x5B616D, 1, 0xB4B9C1, 1))                        \
    X(viewerGapBandFill3, same(buttonStroke))

// Every colour of the palette by its name.
enum class PhoneColor {
// This expansion keeps the name and drops the value, so text such as two(0xF5F6F8, 1, 0x0C0C0D, 1)
// is not compiled here. That is why two, over, fixed, white, black and same need no declaration in
// this header: they have to exist only where the values are expanded, in PhonePalette.cpp. The
// commas inside a value do not split it into further macro arguments because the parentheses
// enclose them; a value with a bare comma outside parentheses would hand X too many arguments and
// fail to compile.
#define NEVO_PHONE_COLOR_CASE(name, value) name,
    // Enumerators number themselves from 0 in table order: pageGround is 0, cardGround 1 and
    // hairline 6. A line inserted in the middle moves the number of each later colour, so anything
    // that keeps a colour beyond one build should keep its name and not its number. Two entries
    // with the same name do not compile, which keeps the names unique for phoneColorNamed. Because
    // the enum is scoped, the entry PhoneColor::white does not clash with the function white that
    // builds its value in PhonePalette.cpp.
    NEVO_PHONE_PALETTE(NEVO_PHONE_COLOR_CASE)
#undef NEVO_PHONE_COLOR_CASE
};

// The # operator turns each name into a string literal spelled exactly like the enumerator, so
// index 0 holds "pageGround", and renaming an entry also changes the text that phoneColorNamed
// accepts. The element type and the length of the array are both deduced from the list; the
// std::string_view around each literal makes the elements views and not bare character pointers.
// The views point at literals, which last as long as the program, and inline lets the files that
// include this header share one array.
inline constexpr std::array phoneColorNames = {
#define NEVO_PHONE_COLOR_NAME(name, value) std::string_view(#name),
    NEVO_PHONE_PALETTE(NEVO_PHONE_COLOR_NAME)
#undef NEVO_PHONE_COLOR_NAME
};
// Taken from the name list and not written by hand, so it follows the table when an entry is added
// or removed. It has to be a constant expression because PhonePalette.cpp uses it as the length of
// both the entry array and the finished value array. To walk the whole palette, run an index from
// 0 to phoneColorCount - 1 and cast it to PhoneColor. Casting phoneColorCount itself gives a
// number one past the last entry, and neither phoneColor nor phoneColorName checks the range
// before indexing.
inline constexpr std::size_t phoneColorCount = phoneColorNames.size();

// The two values of a colour (built once, shared by every reader).
const KitColorPair& phoneColor(PhoneColor name);
// Reads phoneColorNames at the enumerator's number, so the argument must be one of the listed
// colours. Passing the result to phoneColorNamed gives the same colour back, because both use one
// array whose names are unique. A shared value does not mean a shared name: numberedLabelTone
// takes its pair from primaryText, yet its name here is still "numberedLabelTone". The result
// points at a string literal, so a caller may keep the view without copying the text.
std::string_view phoneColorName(PhoneColor name);
// None for a name the palette does not hold.
std::optional<PhoneColor> phoneColorNamed(std::string_view name);

// Chart series take their colours from this list in order (blue first, brown last).
const std::array<KitColorPair, 8>& phoneSeriesColors();
// The preview traces of the compact recording page.
const std::array<KitColorPair, 3>& phoneRecordingTraceColors();

// The card shadow: two shadows, each {colour, blur radius, offset y} (x offset 0), innermost first.
struct PhoneShadowLayer {
    // Carries the colours of both appearances, so one list of layers serves light and dark and the
    // choice can wait until the shadow is drawn. The opacity is part of the colour, as the struct
    // has no field of its own for it: the first layer of phoneCardShadow is #111827 at 0.04 in the
    // light appearance and black at 0.25 in the dark one. Code that draws a layer must therefore
    // keep the alpha of the resolved colour, or the shadow turns solid.
    KitColorPair color;
    // phoneCardShadow fills the struct by position, with the radius before the offset: {colours,
    // 1, 1} for the first layer and {colours, 10, 6} for the second. Both numbers are doubles, so
    // swapping these two fields, or the two numbers, still compiles; the second layer would then
    // be a blur of 6 shifted by 10. The first layer would not show the mistake, since its two
    // numbers are equal. A layer given only a colour gets 0 here and so has no blur.
    double radius = 0;
    // Works together with the radius to decide how far a layer shows beyond the card. Taking the
    // blur as reaching one radius past the edge, the second layer extends 10 + 6 = 16 on the side
    // it is shifted towards and 10 - 6 = 4 on the opposite side, and the first layer 2 and 0.
    // Raising the offset above the radius would hide the layer on that opposite side. Left and
    // right stay equal because there is no horizontal offset.
    double offsetY = 0;
};
// The layers form one shadow, so a view has to draw both. Where they overlap at full strength,
// ordinary alpha blending gives 1 - 0.96 x 0.955 = 0.0832 in the light appearance and 1 - 0.75 x
// 0.75 = 0.4375 in the dark one; a single layer gives at most 0.045 or 0.25. The number of layers
// is part of the return type, so a third one means changing it here and in PhonePalette.cpp. The
// reference is to a static array and stays valid for the whole program.
const std::array<PhoneShadowLayer, 2>& phoneCardShadow();

// The colour as it resolves for an appearance; absent (unspecified) resolves as light.
inline const KitRgb& resolved(const KitColorPair& pair, std::optional<KitAppearance> appearance) {
    // The result is a reference, so it should be used only while the pair lives. Pairs from
    // phoneColor, phoneSeriesColors and phoneRecordingTraceColors are static and last as long as
    // the program. A pair returned by value, such as the one from annotationTint, is a temporary
    // that ends with the full expression, so store the pair first or copy the KitRgb. For
    // hairline, an absent appearance gives #111827 at 0.09, the same as KitAppearance::light,
    // while the dark appearance gives white at 0.16.
    return pair.resolve(appearance.value_or(KitAppearance::light));
}

}  // namespace nevo::compact
