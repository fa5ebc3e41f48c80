/*
 * Answers QML's layout, wording and number questions, largely by turning loose arguments into the
 * core's types, calling a core function and packing the result as a number, string, size or map.
 * Undefined arguments become absent optionals on the way in, and enum results become the names
 * that QML compares. Font measurements share one conversion from pixels to points. The window size
 * is the only state: the shell records it and sheetFrame reads it, and since one object serves
 * every engine, they all see the same value.
 */
#include "kit/ui/KitMetrics.h"

#include "kit/PlatformWording.h"
#include "kit/KitGrounds.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <cmath>
#include <QQmlEngine>

#include "base/Text.h"
#include "kit/KitControlMetrics.h"
#include "kit/KitInfoNotes.h"
#include "kit/KitSheetSize.h"
#include "kit/ui/QtConversions.h"

namespace kit = nevo::kit;

namespace {

std::optional<double> optionalNumber(const QVariant& value) {
    // Undefined, null, text that is no number, NaN and infinity all become absent, so the core
    // chooses its default and never calculates with them. Zero stays a real value.
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

QString foregroundName(kit::ChromeForeground foreground) {
    switch (foreground) {
        case kit::ChromeForeground::accentForeground:
            return QStringLiteral("accentForeground");
        case kit::ChromeForeground::secondaryText:
            return QStringLiteral("secondaryText");
        case kit::ChromeForeground::text:
            // Leaves the switch for the shared return, which also covers a value without a case.
            // With no default label, a compiler can warn when an enumerator is added.
            break;
    }
    return QStringLiteral("text");
}

kit::MacSheetSize sheetSizeOf(const QVariant& size) {
    // Strings are kept out of this branch because they are size names, parsed at the end.
    if (size.canConvert<QVariantMap>() && size.typeId() != QMetaType::QString) {
        const QVariantMap map = size.toMap();
        // Width decides whether a map is a custom size. A missing height reads as 0, so {width:
        // 400} gives 400 x 0.
        if (map.contains(QStringLiteral("width")))
            return kit::MacSheetSize::customSize(map.value(QStringLiteral("width")).toDouble(),
                                                 map.value(QStringLiteral("height")).toDouble());
    }
    // QML's Qt.size() arrives as a QSizeF and C++ callers may pass a QSize; toSizeF() handles
    // both.
    if (size.typeId() == QMetaType::QSizeF || size.typeId() == QMetaType::QSize) {
        const QSizeF s = size.toSizeF();
        return kit::MacSheetSize::customSize(s.width(), s.height());
    }
    const auto parsed = nevo::enums::parse<kit::MacSheetSizeClass>(size.toString().toStdString());
    return kit::MacSheetSize::of(parsed.value_or(kit::MacSheetSizeClass::large));
}

qreal logicalDpi() {
    // Screens can be asked for only under a GUI application. Without one, or with no screen, 96
    // dpi stands in, so the maths still works in a plain console process.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchY();
    return 96;
}

// Sizes are device-independent pixels (the kit's points); Qt's font points are 1/72 inch.
qreal fontPoints(qreal pixels) {
    // At 96 dpi, 16 pixels give 16 * 72 / 96 = 12 points; at 72 dpi pixels and points are equal.
    return pixels * 72 / logicalDpi();
}

QFont systemFont(const kit::Font& font) {
    QFont out =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::font() : QFont();
    out.setPointSizeF(fontPoints(font.size));
    // The core's weight number goes to Qt unconverted, so its enumerators must stay on Qt's scale
    // of 1 to 1000.
    out.setWeight(static_cast<QFont::Weight>(static_cast<int>(font.weight)));
    return out;
}

}  // namespace

KitMetrics::KitMetrics(QObject* parent) : QObject(parent) {}

KitMetrics* KitMetrics::instance() {
    // The application object becomes the parent and deletes the instance with itself. The first
    // call therefore belongs after the application is built, and the pointer is good only while
    // the application lives.
    static auto* shared = new KitMetrics(QCoreApplication::instance());
    return shared;
}

KitMetrics* KitMetrics::create(QQmlEngine*, QJSEngine*) {
    KitMetrics* shared = instance();
    // Without this an engine could take the object as its own and delete it on shutdown, while C++
    // code and other engines still use it.
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

void KitMetrics::setWorkspaceWindowSize(const QSizeF& size) {
    // QSizeF compares approximately, so a difference of mere rounding does not wake the bindings.
    if (size == windowSize_) return;
    windowSize_ = size;
    emit workspaceWindowSizeChanged();
}

QVariantMap KitMetrics::chrome(bool isOn, bool isProminent, const QVariant& horizontalPadding, bool isButton,
                               bool isQuiet, const QVariant& controlHeight, bool compact,
                               bool inPanel) const {
    // Both structs are filled by position: a field added or moved in the core types has to be
    // followed here, or values of the same type swap places without an error.
    const auto m =
        kit::controlChrome({isOn, isProminent, optionalNumber(horizontalPadding), isButton, isQuiet, false},
                           {optionalNumber(controlHeight), compact, inPanel});
    // QML reads these keys by name and gets undefined for a misspelt one, so a key must be renamed
    // in the components too. The weight goes out as a plain number, which font.weight accepts.
    return {{QStringLiteral("fontSize"), m.font.size},
            {QStringLiteral("fontWeight"), static_cast<int>(m.font.weight)},
            {QStringLiteral("foreground"), foregroundName(m.foreground)},
            {QStringLiteral("horizontalPadding"), m.horizontalPadding},
            {QStringLiteral("height"), m.height},
            {QStringLiteral("cornerRadius"), m.cornerRadius},
            {QStringLiteral("isFilled"), m.isFilled},
            {QStringLiteral("borderWidth"), m.borderWidth}};
}

// This and the short forwarders after it hold no numbers of their own; a changed opacity or width
// belongs in the core function.
qreal KitMetrics::buttonOpacity(bool enabled, bool pressed) const {
    return kit::buttonOpacity(enabled, pressed);
}
qreal KitMetrics::segmentOpacity(bool enabled, bool pressed) const {
    return kit::segmentOpacity(enabled, pressed);
}
qreal KitMetrics::barIconOpacity(bool pressed) const {
    return kit::barIconOpacity(pressed);
}
qreal KitMetrics::switchOpacity(bool enabled) const {
    return kit::switchOpacity(enabled);
}
qreal KitMetrics::segmentMinimumWidth(qreal height, bool tight) const {
    return kit::segmentMinimumWidth(height, tight);
}
qreal KitMetrics::barIconMinimumWidth(qreal height) const {
    return kit::barIconMinimumWidth(height);
}
qreal KitMetrics::switchKnobX(bool isOn) const {
    return kit::switchKnobX(isOn);
}

QVariantMap KitMetrics::panelField(bool isInRow, int maximumLines, const QVariant& controlHeight) const {
    const auto m = kit::panelField(isInRow, maximumLines, optionalNumber(controlHeight));
    return {{QStringLiteral("minimumHeight"), m.minimumHeight},
            {QStringLiteral("fontSize"), m.fontSize},
            {QStringLiteral("verticalPadding"), m.verticalPadding},
            {QStringLiteral("alignsTop"), m.alignsTop}};
}

QVariantMap KitMetrics::channelChip(bool hasDetail) const {
    const auto m = kit::channelChip(hasDetail);
    return {{QStringLiteral("tickSize"), m.tickSize},
            {QStringLiteral("spacing"), m.spacing},
            {QStringLiteral("labelSize"), m.label.size},
            {QStringLiteral("labelWeight"), static_cast<int>(m.label.weight)},
            {QStringLiteral("horizontalPadding"), m.horizontalPadding},
            {QStringLiteral("height"), m.height}};
}

qreal KitMetrics::tickBoxCornerRadius(qreal size) const {
    return kit::tickBoxCornerRadius(size);
}
qreal KitMetrics::tickBoxLineWidth(qreal size) const {
    return kit::tickBoxLineWidth(size);
}
int KitMetrics::channelGridColumns(qreal width, qreal minimumCellWidth, int mostInARow) const {
    return kit::channelGridColumns(width, minimumCellWidth, mostInARow);
}

qreal KitMetrics::channelGridColumnWidth(const QStringList& labels, const QStringList& details) const {
    std::vector<std::string> l, d;
    for (const auto& s : labels) l.push_back(s.toStdString());
    for (const auto& s : details) d.push_back(s.toStdString());
    // The core decides which texts to measure in which font and calls back for each width, which
    // keeps it free of Qt. The view need not end in a null character, so its length is passed
    // along.
    return kit::channelGridColumnWidth(l, d, [](std::string_view text, const kit::Font& font) {
        return QFontMetricsF(systemFont(font))
            .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    });
}

qreal KitMetrics::pointSize(qreal pixels) const {
    return fontPoints(pixels);
}

qreal KitMetrics::capHeight(qreal pixels, int weight) const {
    // The cast does not check the weight, so the caller has to keep it in range.
    return QFontMetricsF(systemFont({pixels, static_cast<kit::FontWeight>(weight)})).capHeight();
}

bool KitMetrics::listPageIsWide(qreal width) const {
    return kit::listPageIsWide(width);
}

QSizeF KitMetrics::sheetFrame(const QVariant& size) const {
    return sheetFrameIn(size, windowSize_.width(), windowSize_.height());
}

QSizeF KitMetrics::sheetFrameIn(const QVariant& size, qreal windowWidth, qreal windowHeight) const {
    const auto frame = kit::sheetFrame(sheetSizeOf(size), {windowWidth, windowHeight});
    return {frame.width, frame.height};
}

QSizeF KitMetrics::channelsSheetSize(int calibratedChannels) const {
    // No window size goes in, so unlike sheetFrame this result does not depend on the window.
    const auto extent = kit::resolve(kit::channelsSheetSize(calibratedChannels));
    return {extent.width, extent.height};
}

QString KitMetrics::formatNumber(double value, int minFraction, int maxFraction) const {
    if (!std::isfinite(value)) return {};
    // A negative minimum becomes 0, and a maximum below the minimum is raised to it: 3 and 1 give
    // exactly 3 digits.
    minFraction = std::max(0, minFraction);
    maxFraction = std::max(minFraction, maxFraction);
    const QLocale locale;
    // Rounds to the most digits allowed first; the surplus zeros are cut afterwards. With 1 to 3
    // digits, 2.5 starts as "2.500" and ends as "2.5".
    QString text = locale.toString(value, 'f', maxFraction);
    const QString decimal = locale.decimalPoint();
    const qsizetype point = text.lastIndexOf(decimal);
    // With no fraction digits there is no decimal point, and the text stays whole. This keeps the
    // zeros of 100 from being cut.
    if (point >= 0) {
        // The locale's own zero is compared, which need not be "0" and may take more than one
        // UTF-16 unit, hence the steps of its size.
        const QString zero = locale.zeroDigit();
        qsizetype keep = text.size();
        // The cut stops here. For "2.000" with a minimum of 1, the point is at 1 and the end at 1
        // + 1 + 1 = 3, leaving "2.0".
        const qsizetype minimumEnd = point + decimal.size() + minFraction;
        while (keep > minimumEnd && text.mid(keep - zero.size(), zero.size()) == zero) keep -= zero.size();
        // With a minimum of 0, "2.000" shrinks to "2." and the bare point goes too, leaving "2".
        if (keep == point + decimal.size()) keep = point;  // no fraction digits left
        text.truncate(keep);
    }
    return text;
}

QVariant KitMetrics::parseNumber(const QString& text) const {
    bool ok = false;
    // Reads the locale's own decimal sign, so "1,5" is 1.5 in a German locale. Outer spaces are
    // ignored, and a result that is not finite is refused like any other text that is no number.
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return {};
    return value;
}

bool KitMetrics::isVisibleReason(const QString& raw) const {
    return nevo::enums::parse<kit::KitVisibleReason>(raw.toStdString()).has_value();
}

bool KitMetrics::showsAsWarningLine(const QString& reason) const {
    const auto parsed = nevo::enums::parse<kit::KitVisibleReason>(reason.toStdString());
    // An unknown reason gives false, and the test comes first because an empty optional must not
    // be dereferenced.
    return parsed && kit::showsAsWarningLine(*parsed);
}

QString KitMetrics::infoMarkLabel(const QString& title) const {
    return nevo::qt::text(kit::infoMarkLabel(title.toStdString()));
}

QString KitMetrics::infoMarkValue(const QVariantList& notes) const {
    std::vector<kit::KitInfoNote> list;
    for (const auto& note : notes) {
        // Takes the {id, text} maps that a note host hands out. A missing key reads as an empty
        // string, and the entry still counts.
        const QVariantMap map = note.toMap();
        list.push_back({map.value(QStringLiteral("id")).toString().toStdString(),
                        map.value(QStringLiteral("text")).toString().toStdString()});
    }
    return nevo::qt::text(kit::infoMarkValue(list));
}

QString KitMetrics::warningLineSymbol(bool isError, const QVariant& systemImage) const {
    return nevo::qt::text(kit::warningLineSymbol(isError, nevo::qt::optionalStdText(systemImage)));
}

QString KitMetrics::warningLineSpokenText(const QString& text, bool isError,
                                          const QVariant& spokenText) const {
    return nevo::qt::text(
        kit::warningLineSpokenText(text.toStdString(), isError, nevo::qt::optionalStdText(spokenText)));
}

bool KitMetrics::panelNoteDrawsBox(const QString& tone, const QVariant& keeps) const {
    const auto parsedTone = nevo::enums::parse<kit::PanelNoteTone>(tone.toStdString());
    // An unknown reason ends up absent, just like one that was not given, and an unknown tone
    // counts as neutral.
    std::optional<kit::KitVisibleReason> reason;
    if (const auto raw = nevo::qt::optionalStdText(keeps))
        reason = nevo::enums::parse<kit::KitVisibleReason>(*raw);
    return kit::panelNoteDrawsBox(parsedTone.value_or(kit::PanelNoteTone::neutral), reason);
}

QString KitMetrics::foldedPanelNoteText(const QVariant& title, const QString& text) const {
    return nevo::qt::text(kit::foldedPanelNoteText(nevo::qt::optionalStdText(title), text.toStdString()));
}

QString KitMetrics::headingText(const QString& text) const {
    return QString::fromStdString(nevo::text::headingUppercase(text.toStdString()));
}

QVariantMap KitMetrics::controlGround(const QString& style, bool isFilled, bool showsLine, bool isInteractive,
                                      bool hasTint, bool keepsFill, bool isFrosted) const {
    using nevo::kit::GroundFill;
    using nevo::kit::GroundLine;
    // The match is exact and case-sensitive; any other style name draws as solid.
    const auto inEffect = style == QLatin1String("glass") ? nevo::app::AppControlStyle::glass
                                                          : nevo::app::AppControlStyle::solid;
    const auto drawing = nevo::kit::controlGround(
        inEffect, {isFilled, showsLine, isInteractive, hasTint, keepsFill, isFrosted}, false);
    // Called on the spot so that the name can be const. These strings are what the components
    // compare, and a value without a case reads as "clear".
    const auto fill = [&] {
        switch (drawing.fill) {
            case GroundFill::accent:
                return QStringLiteral("accent");
            case GroundFill::tint:
                return QStringLiteral("tint");
            case GroundFill::fill:
                return QStringLiteral("fill");
            case GroundFill::material:
                return QStringLiteral("material");
            case GroundFill::clear:
                break;
        }
        return QStringLiteral("clear");
    }();
    // Works like the fill name above, with "none" for a value that has no case.
    const auto line = [&] {
        switch (drawing.line) {
            case GroundLine::controlLine:
                return QStringLiteral("controlLine");
            case GroundLine::whiteGradient:
                return QStringLiteral("whiteGradient");
            case GroundLine::white35:
                return QStringLiteral("white35");
            case GroundLine::faintControlLine:
                return QStringLiteral("faintControlLine");
            case GroundLine::none:
                break;
        }
        return QStringLiteral("none");
    }();
    return {{QStringLiteral("fill"), fill},
            {QStringLiteral("line"), line},
            {QStringLiteral("lineWidth"), drawing.lineWidth},
            {QStringLiteral("shadow"), drawing.shadow}};
}

QString KitMetrics::platformWording(const QString& text) const {
    // The desktop is a pointer platform.
    return nevo::qt::text(nevo::kit::platformWording(text.toStdString(), true));
}

#include "moc_KitMetrics.cpp"
