/*
 * Translates the compact kit's plain C++ measures into types that QML can read. Records become
 * maps with string keys, vectors become lists, and names given as strings are matched to enum
 * values or font entries, with a fallback where nothing matches. Fonts are all built by
 * systemFont, so size conversion and family are decided in one place. Apart from the symbol
 * source, the object keeps no state, and results are worked out anew on each call.
 */
#include "compact/ui/kit/PhoneMetricsObject.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlEngine>

#include "compact/kit/PhoneControls.h"
#include "compact/kit/PhoneDrawings.h"
#include "compact/kit/PhoneLaunch.h"
#include "compact/kit/PhoneSheets.h"
#include "compact/kit/PhoneType.h"
#include "compact/ui/kit/PhonePaletteObject.h"
#include "kit/PlatformWording.h"
#include "kit/ui/KitMetrics.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/KitSymbols.h"
#include "kit/ui/QtConversions.h"

namespace compact = nevo::compact;

namespace {

// Compares the name with the kit's own weight names; an unknown or empty one is regular. The
// Latin-1 view is built from a bare pointer, so the text behind weightName has to end in a zero.
compact::PhoneWeight weightNamed(const QString& name) {
    for (const auto w :
         {compact::PhoneWeight::regular, compact::PhoneWeight::medium, compact::PhoneWeight::semibold,
          compact::PhoneWeight::bold, compact::PhoneWeight::heavy})
        if (name == QLatin1String(compact::weightName(w).data())) return w;
    return compact::PhoneWeight::regular;
}

// Keeps the order of the values; an empty vector gives an empty list.
QVariantList numbers(const std::vector<double>& values) {
    QVariantList list;
    for (const double v : values) list.append(v);
    return list;
}

}  // namespace

// The symbol source is a QObject child of this object and is deleted with it.
PhoneMetricsObject::PhoneMetricsObject(QObject* parent) : QObject(parent), symbols_(new KitSymbols(this)) {}

PhoneMetricsObject::~PhoneMetricsObject() = default;

// The factory the QML engine calls for the singleton. The object is returned without a parent, and
// the engine takes ownership of it.
PhoneMetricsObject* PhoneMetricsObject::create(QQmlEngine*, QJSEngine*) {
    return new PhoneMetricsObject();
}

// This and the getters below back CONSTANT properties: QML does not expect them to change, so a
// value that varied at run time would not reach its bindings.
qreal PhoneMetricsObject::hitOutset() const {
    return compact::phoneHitOutset;
}
qreal PhoneMetricsObject::captionPickOutset() const {
    return compact::phoneCaptionPickOutset;
}
qreal PhoneMetricsObject::gapBandStripeStep() const {
    return compact::phoneGapBandStripeStep;
}
qreal PhoneMetricsObject::disabledOpacity() const {
    return compact::phoneDisabledOpacity;
}
qreal PhoneMetricsObject::sheetCornerRadius() const {
    return compact::phoneSheetCornerRadius;
}
qreal PhoneMetricsObject::deleteButtonMinimumWidth() const {
    return compact::phoneDeleteButtonMinimumWidth;
}

// The keys are the contract with QML, where a misspelt or missing one reads as undefined instead
// of failing to compile. Each read builds the whole map again, both grid lists included.
QVariantMap PhoneMetricsObject::launch() const {
    return {{QStringLiteral("canvasWidth"), compact::phoneLaunchCanvasWidth},
            {QStringLiteral("canvasHeight"), compact::phoneLaunchCanvasHeight},
            {QStringLiteral("glowCentreX"), compact::phoneLaunchGlowCentreX},
            {QStringLiteral("glowCentreY"), compact::phoneLaunchGlowCentreY},
            {QStringLiteral("glowRadius"), compact::phoneLaunchGlowRadius},
            {QStringLiteral("glowMiddleStop"), compact::phoneLaunchGlowMiddleStop},
            {QStringLiteral("gridFadeRadius"), compact::phoneLaunchGridFadeRadius},
            {QStringLiteral("logoSide"), compact::phoneLaunchLogoSide},
            {QStringLiteral("logoX"), compact::phoneLaunchLogoX},
            {QStringLiteral("logoY"), compact::phoneLaunchLogoY},
            {QStringLiteral("titleY"), compact::phoneLaunchTitleY},
            {QStringLiteral("titleHeight"), compact::phoneLaunchTitleHeight},
            {QStringLiteral("titleTracking"), compact::phoneLaunchTitleTracking},
            {QStringLiteral("versionY"), compact::phoneLaunchVersionY},
            {QStringLiteral("versionHeight"), compact::phoneLaunchVersionHeight},
            {QStringLiteral("groupAnchorY"), compact::phoneLaunchGroupAnchorY},
            {QStringLiteral("gridColumns"), numbers(compact::phoneLaunchGridColumns())},
            {QStringLiteral("gridRows"), numbers(compact::phoneLaunchGridRows())}};
}

// Starts from the application's font, which exists only under a QGuiApplication; with a plain core
// application, or none, a default QFont is used.
QFont PhoneMetricsObject::systemFont(qreal size, int weight) {
    QFont out =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::font() : QFont();
    // KitMetrics converts the kit's size into the point size that QFont expects, so `size` must
    // not be converted by callers beforehand.
    out.setPointSizeF(KitMetrics::instance()->pointSize(size));
    // Qt 6 weights are plain numbers from 1 to 1000, with 400 as normal, so the number can be cast
    // directly.
    out.setWeight(static_cast<QFont::Weight>(weight));
    return out;
}

QFont PhoneMetricsObject::font(const QString& name, qreal tracking, bool upperCase) const {
    const std::string raw = name.toStdString();
    // The fallback, which stays in place if neither lookup below knows the name.
    QFont out = systemFont(15, 400);
    // The kit's scale is searched before the charts' fonts, so a name present in both means the
    // kit's.
    if (const auto font = compact::phoneFontNamed(raw)) {
        const auto& face = compact::phoneFont(*font);
        out = systemFont(face.size, compact::weightValue(face.weight));
    } else if (const auto font = compact::phoneChartFontNamed(raw)) {
        const auto& face = compact::phoneChartFont(*font);
        out = systemFont(face.size, compact::weightValue(face.weight));
    }
    // Zero leaves the font's own spacing setting untouched.
    if (tracking != 0) out.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    if (upperCase) out.setCapitalization(QFont::AllUppercase);
    return out;
}

// Follows the same lookup order and fallback as font(), so the two agree on a name; change them
// together. The result is the kit's size, before the conversion systemFont applies.
qreal PhoneMetricsObject::fontSize(const QString& name) const {
    const std::string raw = name.toStdString();
    if (const auto font = compact::phoneFontNamed(raw)) return compact::phoneFont(*font).size;
    if (const auto font = compact::phoneChartFontNamed(raw)) return compact::phoneChartFont(*font).size;
    return 15;
}

// Resolves the weight through weightNamed, so an unknown name gives a regular font and not an
// error.
QFont PhoneMetricsObject::fontOf(qreal size, const QString& weight) const {
    return systemFont(size, compact::weightValue(weightNamed(weight)));
}

qreal PhoneMetricsObject::lineBox(qreal size, qreal factor) const {
    return compact::phoneLineBox(size, factor);
}

qreal PhoneMetricsObject::measuredLineHeight(qreal size) const {
    // Line spacing is the distance from one baseline to the next, leading included, which is what
    // wrappedLines has to correct.
    return QFontMetricsF(systemFont(size, 400)).lineSpacing();
}

// Measures advances, not the bounds of the ink, and starts from 0, the result for an empty list.
qreal PhoneMetricsObject::widestText(const QStringList& texts, const QFont& font) const {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// Tries each break between words and keeps the one whose wider line is narrowest. With words 30,
// 50 and 20 wide and spaces of 5, the breaks give max(30, 75) = 75 and max(85, 20) = 85, against
// 110 on one line, so the result is 75.
qreal PhoneMetricsObject::twoLineWidth(const QString& text, const QFont& font) const {
    const QFontMetricsF metrics(font);
    // simplified() trims the text and turns runs of white space, line breaks included, into single
    // spaces, so no empty words are counted.
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The one-line width of the text as given is the starting value, and the result for a single
    // word or an empty text, where the loop does not run.
    qreal best = metrics.horizontalAdvance(text);
    for (qsizetype k = 1; k < words.size(); ++k) {
        // The joined words are measured as one string, so the spaces inside the line count too.
        const qreal first = metrics.horizontalAdvance(words.mid(0, k).join(QLatin1Char(' ')));
        const qreal second = metrics.horizontalAdvance(words.mid(k).join(QLatin1Char(' ')));
        best = std::min(best, std::max(first, second));
    }
    return best;
}

QVariantMap PhoneMetricsObject::wrappedLines(qreal wanted, qreal size) const {
    // Passes the height measured on this platform along with the wanted one, so the spacing can
    // follow the font actually in use.
    const auto lines = compact::phoneWrappedLines(wanted, measuredLineHeight(size));
    return {{QStringLiteral("lineSpacing"), lines.lineSpacing}, {QStringLiteral("padding"), lines.padding}};
}

QVariantMap PhoneMetricsObject::hitPadding(qreal width, qreal height) const {
    const auto pad = compact::phoneHitPadding(width, height);
    return {{QStringLiteral("horizontal"), pad.horizontal}, {QStringLiteral("vertical"), pad.vertical}};
}

qreal PhoneMetricsObject::pressedOpacity(const QString& look, bool enabled, bool pressed) const {
    using L = compact::PhonePressLook;
    // Stands for "pressed" and also for any name not matched below.
    L which = L::pressed;
    if (look == QLatin1String("button"))
        which = L::button;
    else if (look == QLatin1String("smallButton"))
        which = L::smallButton;
    else if (look == QLatin1String("round"))
        which = L::round;
    else if (look == QLatin1String("firm"))
        which = L::firm;
    return compact::phonePressedOpacity(which, enabled, pressed);
}

qreal PhoneMetricsObject::symbolStroke(const QString& weight) const {
    // On the symbols' 24-unit grid: 2 reads as regular, 2.6 as bold.
    switch (weightNamed(weight)) {
        case compact::PhoneWeight::regular:
            return 1.9;
        case compact::PhoneWeight::medium:
            return 2.1;
        case compact::PhoneWeight::semibold:
            return 2.35;
        case compact::PhoneWeight::bold:
            return 2.6;
        case compact::PhoneWeight::heavy:
            return 2.9;
    }
    // Not reached by way of weightNamed, which returns one of the five weights above; it gives the
    // function a result after the switch.
    return 2;
}

QString PhoneMetricsObject::symbolSource(const QString& name, const QColor& color,
                                         const QString& weight) const {
    // The weight becomes a stroke width here, so the symbol source deals with numbers and not with
    // weight names.
    return symbols_->source(name, color, symbolStroke(weight));
}

QVariantMap PhoneMetricsObject::segmented(const QString& size, const QVariant& heightOverride) const {
    std::optional<double> override;
    bool ok = false;
    // Undefined from QML arrives as an invalid variant and null as a null one; both leave the
    // override empty.
    if (heightOverride.isValid() && !heightOverride.isNull()) {
        // Text that is a number, such as "32", counts as an override; for text such as "tall", ok
        // is false and the control keeps its standard height.
        const double value = heightOverride.toDouble(&ok);
        if (ok) override = value;
    }
    // Any size other than "card" is treated as small.
    const auto m =
        compact::phoneSegmentedMeasures(size == QLatin1String("card") ? compact::PhoneSegmentedSize::card
                                                                      : compact::PhoneSegmentedSize::small,
                                        override);
    return {{QStringLiteral("outerHeight"), m.outerHeight},
            {QStringLiteral("padding"), m.padding},
            {QStringLiteral("segmentHeight"), m.segmentHeight},
            {QStringLiteral("trackRadius"), m.trackRadius},
            {QStringLiteral("thumbRadius"), m.thumbRadius},
            {QStringLiteral("thumbShadowRadius"), m.thumbShadowRadius},
            {QStringLiteral("fontSize"), m.fontSize},
            {QStringLiteral("tapPadding"), m.tapPadding}};
}

qreal PhoneMetricsObject::bottomBarTopPadding(bool hasNote, bool inSheet) const {
    return compact::phoneBottomBarTopPadding(hasNote, inSheet);
}

qreal PhoneMetricsObject::bottomBarFadeStop(bool inSheet) const {
    return compact::phoneBottomBarFadeStop(inSheet);
}

// Flattens the picture into nested lists and maps, keeping the order of the screens and of the
// rectangles in each. An unknown kind is drawn as the system appearance.
QVariantList PhoneMetricsObject::appearancePicture(const QString& kind, qreal width, qreal height) const {
    const auto appearance = nevo::enums::parse<nevo::app::AppAppearance>(kind.toStdString())
                                .value_or(nevo::app::AppAppearance::system);
    QVariantList screens;
    for (const auto& screen : compact::phoneAppearancePicture(appearance, width, height)) {
        QVariantList rects;
        for (const auto& r : screen.rects)
            rects.append(QVariantMap{{QStringLiteral("x"), r.x},
                                     {QStringLiteral("y"), r.y},
                                     {QStringLiteral("width"), r.width},
                                     {QStringLiteral("height"), r.height},
                                     {QStringLiteral("radius"), r.radius},
                                     {QStringLiteral("color"), KitPaletteObject::toQColor(r.color)}});
        // Appended after its rectangles are complete, because the map takes a copy of the list as
        // it is at that moment.
        screens.append(QVariantMap{{QStringLiteral("clipX"), screen.clipX},
                                   {QStringLiteral("clipWidth"), screen.clipWidth},
                                   {QStringLiteral("dark"), screen.dark},
                                   {QStringLiteral("rects"), rects}});
    }
    return screens;
}

// Uses the same function as PhoneDarkGroundItem::paint, so lines placed by QML fall on those of
// the painted ground when the extent is the same.
QVariantList PhoneMetricsObject::darkGroundLines(qreal extent) const {
    return numbers(compact::phoneDarkGroundGridLines(extent));
}

QVariantMap PhoneMetricsObject::launchPlacement(qreal windowWidth, qreal windowHeight) const {
    const auto at = compact::phoneLaunchPlacement(windowWidth, windowHeight);
    return {{QStringLiteral("x"), at.x}, {QStringLiteral("y"), at.y}};
}

qreal PhoneMetricsObject::launchGroupScale(qreal foreground) const {
    return compact::phoneLaunchGroupScale(foreground);
}

QString PhoneMetricsObject::platformWording(const QString& text) const {
    // The text passes through UTF-8 in a std::string, as the kit's function does not use Qt types,
    // and is turned back into a QString.
    return nevo::qt::text(nevo::kit::platformWording(text.toStdString(), true));
}

#include "moc_PhoneMetricsObject.cpp"
