/*
 * Lays out a tab button for QML: a map of tab properties is turned into the plain C++ input of
 * `layoutTabButton`, and its result goes back as another map. The layout function gets its text
 * widths from a measurer that uses the application's Qt font. Nothing is kept between calls, so
 * the same map and cell width give a new answer once the application font changes.
 */
#include "workspace/ui/WorkspaceTabButtonMetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>

#include "workspace/TabButtonLayout.h"

namespace ws = nevo::workspace;

namespace {

// Widths as the button's Text items draw them: the application font at the style's pixel size.
class FontMeasurer final : public ws::TextMeasurer {
public:
    // The style's weight and slant are laid over a copy of the application font. The text is
    // passed with its length because a `string_view` need not end in a null byte.
    double width(std::string_view text, const ws::TextStyle& style) const override {
        QFont font = QGuiApplication::font();
        // Qt takes whole pixel sizes, so half is added before the cut to round to the nearest:
        // 12.4 gives 12 and 12.5 gives 13.
        font.setPixelSize(static_cast<int>(style.pointSize + 0.5));
        font.setItalic(style.italic);
        switch (style.weight) {
            case ws::TextWeight::regular:
                font.setWeight(QFont::Normal);
                break;
            case ws::TextWeight::medium:
                font.setWeight(QFont::Medium);
                break;
            case ws::TextWeight::semibold:
                font.setWeight(QFont::DemiBold);
                break;
            case ws::TextWeight::bold:
                font.setWeight(QFont::Bold);
                break;
        }
        // Whole pixels up, as a Text item lays its line out.
        return std::ceil(QFontMetricsF(font).horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<int>(text.size()))));
    }
};

// The words QML compares against; a value outside the enumerators reads as "shrinking".
const char* arrangementName(ws::TabTextArrangement arrangement) {
    switch (arrangement) {
        case ws::TabTextArrangement::none:
            return "none";
        case ws::TabTextArrangement::shrinking:
            return "shrinking";
        case ws::TabTextArrangement::twoPart:
            return "twoPart";
        case ws::TabTextArrangement::oneLine:
            return "oneLine";
    }
    return "shrinking";
}

}  // namespace

WorkspaceTabButtonMetrics::WorkspaceTabButtonMetrics(QObject* parent) : QObject(parent) {}

// Made on the first call and kept until the process ends, since nothing deletes it. The object
// holds no state, so a second one would answer alike.
WorkspaceTabButtonMetrics* WorkspaceTabButtonMetrics::instance() {
    static auto* metrics = new WorkspaceTabButtonMetrics();
    return metrics;
}

// A key missing from the map reads as an empty string or false, so a caller can leave out flags
// that do not apply.
QVariantMap WorkspaceTabButtonMetrics::layout(const QVariantMap& tab, double cellWidth) const {
    ws::TabButtonInput input;
    input.title = tab.value(QStringLiteral("title")).toString().toStdString();
    const QString suffix = tab.value(QStringLiteral("suffix")).toString();
    // An empty string means there is no suffix, so the field is left as constructed instead of
    // being set to empty text. The hover text below is treated the same way.
    if (!suffix.isEmpty()) input.suffix = suffix.toStdString();
    input.suffixCanShrink = tab.value(QStringLiteral("suffixCanShrink")).toBool();
    input.isWide = tab.value(QStringLiteral("isWide")).toBool();
    input.isSelected = tab.value(QStringLiteral("isSelected")).toBool();
    input.isHome = tab.value(QStringLiteral("isHome")).toBool();
    input.isCompact = tab.value(QStringLiteral("isCompact")).toBool();
    input.isTemporary = tab.value(QStringLiteral("isTemporary")).toBool();
    input.isPinned = tab.value(QStringLiteral("isPinned")).toBool();
    const QString hover = tab.value(QStringLiteral("hoverText")).toString();
    if (!hover.isEmpty()) input.hoverText = hover.toStdString();
    input.canClose = tab.value(QStringLiteral("canClose")).toBool();
    input.isHovering = tab.value(QStringLiteral("isHovering")).toBool();
    input.symbolWidth = 13;

    const FontMeasurer measurer;
    // Zero or less becomes an empty optional, as does NaN, because the comparison is false for it.
    const auto out =
        ws::layoutTabButton(input, measurer, cellWidth > 0 ? std::optional<double>(cellWidth) : std::nullopt);
    auto text = [](const std::string& value) { return QString::fromStdString(value); };
    // An unset minimum or maximum becomes an invalid QVariant, which QML sees as undefined; a
    // binding has to test for that before using it as a number.
    return {{QStringLiteral("arrangement"), QString::fromLatin1(arrangementName(out.arrangement))},
            {QStringLiteral("showsCloseButton"), out.showsCloseButton},
            {QStringLiteral("leadingPadding"), out.leadingPadding},
            {QStringLiteral("trailingPadding"), out.trailingPadding},
            {QStringLiteral("width"), out.width},
            {QStringLiteral("minimumWidth"), out.minimumWidth ? QVariant(*out.minimumWidth) : QVariant()},
            {QStringLiteral("maximumWidth"), out.maximumWidth ? QVariant(*out.maximumWidth) : QVariant()},
            {QStringLiteral("titleWidth"), out.titleWidth},
            {QStringLiteral("suffixWidth"), out.suffixWidth},
            {QStringLiteral("oneLineText"), text(out.oneLineText)},
            {QStringLiteral("helpText"), text(out.helpText)},
            {QStringLiteral("accessibilityLabel"), text(out.accessibilityLabel)},
            {QStringLiteral("accessibilityValue"), text(out.accessibilityValue)},
            {QStringLiteral("closeButtonLabel"), text(out.closeButtonLabel)}};
}

#include "moc_WorkspaceTabButtonMetrics.cpp"
