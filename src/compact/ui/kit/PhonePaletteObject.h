/*
 * Puts the palette table in reach of QML bindings: the single-colour getters are stamped out from
 * the NEVO_PHONE_PALETTE list, and the hand-written Q_PROPERTY lines give them their QML names. A
 * read goes from the getter to color(), which picks the pair from the table, and on to resolve(),
 * which takes the side that dark_ selects. No resolved colour is stored, so dark_ is the one value
 * an appearance change has to update before colorsChanged() sends the bindings back to read again.
 * dark_ itself comes from forced_ when that is set and from the workspace palette otherwise.
 */
#pragma once

// The compact palette for QML (singleton `PhonePalette` of Nevoscan.Compact): every colour of the
// table as a property resolved for the appearance in effect (the application's, as the workspace
// palette follows it), the two colour lists, and any colour resolved for either appearance. An
// appearance change notifies every colour at once; nothing is rebuilt.

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <optional>

#include "compact/kit/PhonePalette.h"

// Only pointers to the two engine types appear in this header, so these declarations are enough;
// the .cpp includes the engine header for its setObjectOwnership() call.
class QJSEngine;
class QQmlEngine;

// A colour's name has to agree in three places: the NEVO_PHONE_PALETTE entry, the PhoneColor
// enumerator its getter refers to, and a Q_PROPERTY line here. A Q_PROPERTY without an entry does
// not build, because the code moc generates calls a getter that is not there. An entry without a
// Q_PROPERTY does build, but QML does not see it as a property and reads undefined. All properties
// share one notify signal, so a binding on a single colour is evaluated again at each flip, even
// when the two sides of that colour are equal.
class PhonePaletteObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhonePalette)
    QML_SINGLETON
    // True while the dark values are in effect.
    Q_PROPERTY(bool isDark READ isDark NOTIFY colorsChanged)
    // The chart series colours in order, and the recording page's preview trace colours.
    Q_PROPERTY(QVariantList seriesColors READ seriesColors NOTIFY colorsChanged)
    Q_PROPERTY(QVariantList recordingTraceColors READ recordingTraceColors NOTIFY colorsChanged)
    Q_PROPERTY(QColor pageGround READ pageGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor cardGround READ cardGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor sheetGround READ sheetGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor controlGround READ controlGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor controlGroundOnCard READ controlGroundOnCard NOTIFY colorsChanged)
    Q_PROPERTY(QColor chipSelectedText READ chipSelectedText NOTIFY colorsChanged)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY colorsChanged)
    Q_PROPERTY(QColor controlStroke READ controlStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryText READ primaryText NOTIFY colorsChanged)
    Q_PROPERTY(QColor bodyText READ bodyText NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY colorsChanged)
    Q_PROPERTY(QColor subtitleText READ subtitleText NOTIFY colorsChanged)
    Q_PROPERTY(QColor captionText READ captionText NOTIFY colorsChanged)
    Q_PROPERTY(QColor detailText READ detailText NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY colorsChanged)
    Q_PROPERTY(QColor mutedText READ mutedText NOTIFY colorsChanged)
    Q_PROPERTY(QColor faintText READ faintText NOTIFY colorsChanged)
    Q_PROPERTY(QColor promptText READ promptText NOTIFY colorsChanged)
    Q_PROPERTY(QColor chevron READ chevron NOTIFY colorsChanged)
    Q_PROPERTY(QColor readingText READ readingText NOTIFY colorsChanged)
    Q_PROPERTY(QColor accentBlue READ accentBlue NOTIFY colorsChanged)
    Q_PROPERTY(QColor accentGold READ accentGold NOTIFY colorsChanged)
    Q_PROPERTY(QColor positiveGreen READ positiveGreen NOTIFY colorsChanged)
    Q_PROPERTY(QColor warningAmber READ warningAmber NOTIFY colorsChanged)
    Q_PROPERTY(QColor destructiveRed READ destructiveRed NOTIFY colorsChanged)
    Q_PROPERTY(QColor cautionOrange READ cautionOrange NOTIFY colorsChanged)
    Q_PROPERTY(QColor systemBlue READ systemBlue NOTIFY colorsChanged)
    Q_PROPERTY(QColor white READ white NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerControlGround READ viewerControlGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerSelectedGround READ viewerSelectedGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerPanelGround READ viewerPanelGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerBannerGround READ viewerBannerGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerText READ viewerText NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerRed READ viewerRed NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerSecondaryText READ viewerSecondaryText NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerBannerShadow READ viewerBannerShadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelRed READ badChannelRed NOTIFY colorsChanged)
    Q_PROPERTY(QColor popoverGround READ popoverGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor segmentTrack READ segmentTrack NOTIFY colorsChanged)
    Q_PROPERTY(QColor segmentTrackCard READ segmentTrackCard NOTIFY colorsChanged)
    Q_PROPERTY(QColor segmentThumb READ segmentThumb NOTIFY colorsChanged)
    Q_PROPERTY(QColor numberBoxGround READ numberBoxGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor chipSelectedGround READ chipSelectedGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor emptyStateBadgeGround READ emptyStateBadgeGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor searchFieldStroke READ searchFieldStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor buttonStroke READ buttonStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor smallButtonStroke READ smallButtonStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor wordSwitchOffText READ wordSwitchOffText NOTIFY colorsChanged)
    Q_PROPERTY(QColor infoMarkIcon READ infoMarkIcon NOTIFY colorsChanged)
    Q_PROPERTY(QColor chipIcon READ chipIcon NOTIFY colorsChanged)
    Q_PROPERTY(QColor emptyStateIcon READ emptyStateIcon NOTIFY colorsChanged)
    Q_PROPERTY(QColor roundButtonInk READ roundButtonInk NOTIFY colorsChanged)
    Q_PROPERTY(QColor toggleRowTint READ toggleRowTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor pinnedHeaderRule READ pinnedHeaderRule NOTIFY colorsChanged)
    Q_PROPERTY(QColor stepSwitchMutedText READ stepSwitchMutedText NOTIFY colorsChanged)
    Q_PROPERTY(QColor stepSwitchTrack READ stepSwitchTrack NOTIFY colorsChanged)
    Q_PROPERTY(QColor stepSwitchText READ stepSwitchText NOTIFY colorsChanged)
    Q_PROPERTY(QColor rowValueText READ rowValueText NOTIFY colorsChanged)
    Q_PROPERTY(QColor progressTrack READ progressTrack NOTIFY colorsChanged)
    Q_PROPERTY(QColor warningLineText READ warningLineText NOTIFY colorsChanged)
    Q_PROPERTY(QColor checkboxStroke READ checkboxStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor switchTint READ switchTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor launchGradientTop READ launchGradientTop NOTIFY colorsChanged)
    Q_PROPERTY(QColor launchGradientMiddle READ launchGradientMiddle NOTIFY colorsChanged)
    Q_PROPERTY(QColor launchGradientBottom READ launchGradientBottom NOTIFY colorsChanged)
    Q_PROPERTY(QColor launchGridLine READ launchGridLine NOTIFY colorsChanged)
    Q_PROPERTY(QColor launchSubtitle READ launchSubtitle NOTIFY colorsChanged)
    Q_PROPERTY(QColor launchTitle READ launchTitle NOTIFY colorsChanged)
    Q_PROPERTY(QColor batchJobPageTone READ batchJobPageTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor batchJobPageSeriesTone READ batchJobPageSeriesTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor activityTone READ activityTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor activityTone2 READ activityTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor activityTone3 READ activityTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor activityTone4 READ activityTone4 NOTIFY colorsChanged)
    Q_PROPERTY(QColor activityTone5 READ activityTone5 NOTIFY colorsChanged)
    Q_PROPERTY(QColor libraryRowTone READ libraryRowTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor libraryRowTone2 READ libraryRowTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor numberedLabelTone READ numberedLabelTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor numberedLabelText READ numberedLabelText NOTIFY colorsChanged)
    Q_PROPERTY(QColor numberedLabelTone2 READ numberedLabelTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor frostedGround READ frostedGround NOTIFY colorsChanged)
    Q_PROPERTY(QColor includedChipsText READ includedChipsText NOTIFY colorsChanged)
    Q_PROPERTY(QColor includedChipsFill READ includedChipsFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor stepDashesFill READ stepDashesFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor checkLineFill READ checkLineFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor workspaceTileText READ workspaceTileText NOTIFY colorsChanged)
    Q_PROPERTY(QColor workspaceLineText READ workspaceLineText NOTIFY colorsChanged)
    Q_PROPERTY(QColor workspaceLineText2 READ workspaceLineText2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor appearanceGroupFill READ appearanceGroupFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor appearanceGroupTone READ appearanceGroupTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor guideFigureCardFill READ guideFigureCardFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor versionTagFill READ versionTagFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor versionTagTone READ versionTagTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor versionTagText READ versionTagText NOTIFY colorsChanged)
    Q_PROPERTY(QColor versionTagTone2 READ versionTagTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor guideStepTone READ guideStepTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor guideStepText READ guideStepText NOTIFY colorsChanged)
    Q_PROPERTY(QColor guideFigureMarkTone READ guideFigureMarkTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor guideBoundaryNoteTone READ guideBoundaryNoteTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor guideBoundaryNoteFill READ guideBoundaryNoteFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor timelineLineTone READ timelineLineTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor timelineLineTone2 READ timelineLineTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor continueCardTone READ continueCardTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor continueCardTone2 READ continueCardTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor continueCardTone3 READ continueCardTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor recordingPageText READ recordingPageText NOTIFY colorsChanged)
    Q_PROPERTY(QColor recordingPageText2 READ recordingPageText2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor recordingPageTone READ recordingPageTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor recordingPageText3 READ recordingPageText3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor recordingPageFill2 READ recordingPageFill2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor recordingPageText4 READ recordingPageText4 NOTIFY colorsChanged)
    Q_PROPERTY(QColor recordingRedLineTone READ recordingRedLineTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor recordingPageFill READ recordingPageFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor csvImportSheetFill READ csvImportSheetFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformTraceRowTone READ waveformTraceRowTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformTraceRowTone2 READ waveformTraceRowTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformTraceRowTone3 READ waveformTraceRowTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformTraceRowStroke READ waveformTraceRowStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformTraceRowTone4 READ waveformTraceRowTone4 NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformTraceRowFill READ waveformTraceRowFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerTopBarTone READ viewerTopBarTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerTopBarTone2 READ viewerTopBarTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerTopBarText READ viewerTopBarText NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerTopBarTone3 READ viewerTopBarTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerDisplayCardTone READ viewerDisplayCardTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerGridButtonFill READ viewerGridButtonFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerSegmentedTone READ viewerSegmentedTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerSegmentedText READ viewerSegmentedText NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerSegmentedFill READ viewerSegmentedFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerAxisFill READ viewerAxisFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerAxisTone READ viewerAxisTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerAxisText READ viewerAxisText NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerAxisTone2 READ viewerAxisTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerAxisTone3 READ viewerAxisTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformCaliperOverlayTone READ waveformCaliperOverlayTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformCaliperOverlayTone2 READ waveformCaliperOverlayTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformCaliperOverlayTone3 READ waveformCaliperOverlayTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformCaliperOverlayFill READ waveformCaliperOverlayFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerChannelsPanelTone READ viewerChannelsPanelTone NOTIFY colorsChanged)
    Q_PROPERTY(
        QColor waveformReferenceRulerOverlayFill READ waveformReferenceRulerOverlayFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor waveformReferenceRulerOverlayFill2 READ waveformReferenceRulerOverlayFill2 NOTIFY
                   colorsChanged)
    Q_PROPERTY(QColor workspaceElectrodeMapPageTone READ workspaceElectrodeMapPageTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerRailTone READ viewerRailTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerSelectionBarTone READ viewerSelectionBarTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerSelectionBarFill READ viewerSelectionBarFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerFloatGroundFill READ viewerFloatGroundFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerSearchFieldTone READ viewerSearchFieldTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerMontagePanelTone READ viewerMontagePanelTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor annotationEditorPanelText READ annotationEditorPanelText NOTIFY colorsChanged)
    Q_PROPERTY(QColor annotationEditorPanelTone READ annotationEditorPanelTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor annotationHandleFill READ annotationHandleFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor annotationHandleFill2 READ annotationHandleFill2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor prepareTone READ prepareTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor prepareText READ prepareText NOTIFY colorsChanged)
    Q_PROPERTY(QColor prepareFill READ prepareFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor prepareTone2 READ prepareTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor prepareFill2 READ prepareFill2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessWindowStripFill READ preprocessWindowStripFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessChannelChipsTone READ preprocessChannelChipsTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessTracesTone READ preprocessTracesTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessTracesStroke READ preprocessTracesStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessTracesText READ preprocessTracesText NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessTracesText2 READ preprocessTracesText2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessTracesTone2 READ preprocessTracesTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessTracesStroke2 READ preprocessTracesStroke2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartLegendText READ chartLegendText NOTIFY colorsChanged)
    Q_PROPERTY(QColor badMapLegendText READ badMapLegendText NOTIFY colorsChanged)
    Q_PROPERTY(QColor badMapLegendTone READ badMapLegendTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapFill READ badChannelMapFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapStroke READ badChannelMapStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapFill2 READ badChannelMapFill2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapTone READ badChannelMapTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapTone2 READ badChannelMapTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapTone3 READ badChannelMapTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapTone4 READ badChannelMapTone4 NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapStroke2 READ badChannelMapStroke2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor badChannelMapTone5 READ badChannelMapTone5 NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessHostText READ preprocessHostText NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessHostText2 READ preprocessHostText2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor preprocessHostTone READ preprocessHostTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor stretchBarFill READ stretchBarFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor icaTileFill READ icaTileFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor icaTileFill2 READ icaTileFill2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor icaTickFill READ icaTickFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor icaTickFill2 READ icaTickFill2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor icaComponentPageText READ icaComponentPageText NOTIFY colorsChanged)
    Q_PROPERTY(QColor radioTone READ radioTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor tableCardTone READ tableCardTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor spectrumTopographyTone READ spectrumTopographyTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor spectrumTopographyTone2 READ spectrumTopographyTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor spectrumTopographyTone3 READ spectrumTopographyTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor spectrumTopographyTone4 READ spectrumTopographyTone4 NOTIFY colorsChanged)
    Q_PROPERTY(QColor spectrumTopographyTone5 READ spectrumTopographyTone5 NOTIFY colorsChanged)
    Q_PROPERTY(QColor spectrumTopographyTone6 READ spectrumTopographyTone6 NOTIFY colorsChanged)
    Q_PROPERTY(QColor figureTone READ figureTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor moduleTone READ moduleTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor moduleTone2 READ moduleTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor firstSeriesSoft READ firstSeriesSoft NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartStroke READ chartStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartStroke2 READ chartStroke2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartTone READ chartTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartFill READ chartFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartTone2 READ chartTone2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartStroke3 READ chartStroke3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartTone3 READ chartTone3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartFill2 READ chartFill2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartFill3 READ chartFill3 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartStroke4 READ chartStroke4 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartStroke5 READ chartStroke5 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartFill4 READ chartFill4 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartTone4 READ chartTone4 NOTIFY colorsChanged)
    Q_PROPERTY(QColor chartFill5 READ chartFill5 NOTIFY colorsChanged)
    Q_PROPERTY(QColor shareBarsText READ shareBarsText NOTIFY colorsChanged)
    Q_PROPERTY(QColor figureSheetViewTone READ figureSheetViewTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor welcomeIntroductionTone READ welcomeIntroductionTone NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerGapBandFill READ viewerGapBandFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerGapBandStroke READ viewerGapBandStroke NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerGapBandFill2 READ viewerGapBandFill2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerGapBandText READ viewerGapBandText NOTIFY colorsChanged)
    Q_PROPERTY(QColor viewerGapBandFill3 READ viewerGapBandFill3 NOTIFY colorsChanged)

public:
    // Not default-constructible: QML takes the shared instance through create().
    explicit PhonePaletteObject(QObject* parent);
    // The one instance the QML singleton and the application share.
    static PhonePaletteObject* instance();
    // The factory the QML engine calls for the singleton. It hands out the same object as
    // instance() and marks it as owned by C++: an engine otherwise takes ownership of what a
    // singleton factory returns, and would delete the shared object at its own shutdown while C++
    // code may still hold the pointer. Both arguments are ignored, so a second engine gets the
    // same object too.
    static PhonePaletteObject* create(QQmlEngine*, QJSEngine*);

    // Returns the stored flag and does not ask the workspace palette again, so it agrees with the
    // side the colour getters use at the same moment. Under a forced appearance it reports the
    // forced value: with a light workspace and setForcedDark(true) it returns true.
    bool isDark() const { return dark_; }
    // Tests and the shot tool may force an appearance; absent follows the workspace palette.
    void setForcedDark(std::optional<bool> dark);
    // Builds a new list on each call, one QColor for each pair in table order, resolved for dark_.
    // Nothing is kept between calls, so a C++ loop should fetch the list once and index the copy:
    // calling this again for each index of an 8-entry list would resolve 64 pairs instead of 8.
    QVariantList seriesColors() const;
    // Works as seriesColors() does, but from a table of its own. Both lists hold plain values, so
    // a copy kept outside a binding still shows the old appearance after a switch and has to be
    // fetched again on colorsChanged().
    QVariantList recordingTraceColors() const;

    // A colour of the table by name, resolved for one appearance (invalid for an unknown name).
    Q_INVOKABLE QColor colorFor(const QString& name, bool dark) const;
    // The colour `colour` with its alpha replaced by `opacity` (held to 0...1).
    Q_INVOKABLE QColor withAlpha(const QColor& colour, qreal opacity) const;

    // The common path of the generated getters: looks up the pair for the enumerator and resolves
    // it for dark_. It is not invokable from QML, which uses the properties or colorFor() instead.
    // C++ callers get a plain value, so whoever keeps the colour must listen to colorsChanged()
    // and ask again. For an appearance other than the one in effect, use resolve() or colorFor().
    QColor color(nevo::compact::PhoneColor name) const;
    // Static, because the result depends on the pair and the flag and not on the object; that lets
    // colorFor() answer for the dark side while the light one is in effect. The bool becomes a
    // KitAppearance, the pair gives its side for that, and KitPaletteObject::toQColor() converts
    // the side to Qt's type. A caller that wants the appearance in effect has to pass dark_
    // itself, as color() and the two list methods do.
    static QColor resolve(const nevo::kit::KitColorPair& pair, bool dark);

// Meant for a list macro that invokes it with a name and a value for each colour. Only the name is
// used, once as the method's name and once as the PhoneColor enumerator. The value has to stay in
// the parameter list because the entries pass two arguments, though the getter looks its colour up
// in the table at run time. The entry for pageGround thus becomes a const method pageGround() that
// returns color(nevo::compact::PhoneColor::pageGround). The backslashes join the lines, so a line
// comment placed inside would swallow the rest of the macro.
#define NEVO_PHONE_COLOR_GETTER(name, value)           \
    QColor name() const {                              \
        return color(nevo::compact::PhoneColor::name); \
    }
    // Expands to one public inline getter for each palette entry, so a search for the definition
    // of pageGround() finds nothing in this class; the palette list is the place to look. The
    // names land in the scope of the class: an entry called isDark, seriesColors or
    // recordingTraceColors would not compile, since a method of that name without parameters is
    // already declared. The #undef that follows keeps the helper macro out of the files that
    // include this header.
    NEVO_PHONE_PALETTE(NEVO_PHONE_COLOR_GETTER)
#undef NEVO_PHONE_COLOR_GETTER

signals:
    // Sent by follow() and setForcedDark(), in both cases after dark_ has its new value. That
    // order matters: with a direct connection the bindings read the getters again during the
    // emission, so a signal sent before the assignment would leave them with the old colours. It
    // stands for a flip between light and dark and nothing else; a workspace colour change that
    // leaves isDark() as it was sends no signal from here.
    void colorsChanged();

private:
    // Receives both signals of the workspace palette. It works out the wanted flag, from forced_
    // if that is set and from the workspace otherwise, and compares it with dark_ before it stores
    // and emits. If one switch raises both signals, the first call turns dark_ from false to true
    // and emits, and the second finds true on both sides and returns. While an appearance is
    // forced, workspace changes yield the forced value each time and end at the same comparison.
    void follow();

    // The appearance in effect, stored so that a change can be told from a repeat. The false given
    // here lasts until the constructor body copies the workspace's value; that copy needs no
    // signal, as nothing can be connected to the object yet. Code that writes it later has to emit
    // colorsChanged() when the value differs, because the getters read it directly and a QML
    // binding keeps its last result until it is notified.
    bool dark_ = false;
    // Has three states: empty follows the workspace, true forces dark and false forces light. A
    // false inside is a forced value too, so test whether the optional is set, not the bool alone.
    // Clearing takes effect at once, because setForcedDark() then asks the workspace: with light
    // forced and a workspace that has turned dark meanwhile, dark_ goes from false to true and one
    // colorsChanged() is sent. Forcing the appearance already in effect sends nothing, but holds
    // it against later workspace changes.
    std::optional<bool> forced_;
};
