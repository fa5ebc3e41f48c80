#include "compact/ui/viewer/PhoneViewerSignalRows.h"

#include <set>

#include "compact/viewer/PhoneViewerSignal.h"
#include "kit/ui/QtConversions.h"
#include "model/quality/ChannelReviews.h"
#include "base/EnumTable.h"

namespace nevo::compact {

using nevo::qt::text;

QVariantList phoneChannelRowsOf(const Recording& recording, const QString& search) {
    QVariantList out;
    std::set<std::int64_t> bad;
    if (recording.badChannelReview)
        bad.insert(recording.badChannelReview->markedBad.begin(),
                   recording.badChannelReview->markedBad.end());
    const auto selection = phoneChannelSelection(recording);
    for (const EDFChannel& c : phoneChannelMatches(recording, search.toStdString()))
        out << QVariantMap{{QStringLiteral("index"), QVariant::fromValue<qint64>(c.index)},
                           {QStringLiteral("label"), text(c.label)},
                           {QStringLiteral("bad"), bad.contains(c.index)},
                           {QStringLiteral("on"), selection.contains(c.index)},
                           {QStringLiteral("identifier"), QStringLiteral("ViewerChannel-") + text(c.label)}};
    return out;
}

QVariantList phoneChannelChipsOf(const Recording& recording, const QString& search) {
    QVariantList out;
    for (const PhoneChannelChip& chip : phoneChannelChips(recording, search.toStdString()))
        out << QVariantMap{{QStringLiteral("action"), static_cast<int>(chip.action)},
                           {QStringLiteral("title"), text(chip.title)},
                           {QStringLiteral("identifier"), text(chip.identifier)},
                           {QStringLiteral("lit"), chip.lit}};
    return out;
}

QVariantList phoneMontageOptionsOf(const Recording& recording) {
    QVariantList out;
    for (const PhoneMontageOption& option : phoneMontageOptions(recording))
        out << QVariantMap{{QStringLiteral("mode"), text(nevo::enums::toRaw(option.mode))},
                           {QStringLiteral("title"), text(option.title)},
                           {QStringLiteral("line"), option.line ? text(*option.line) : QString()},
                           {QStringLiteral("identifier"), text(option.identifier)},
                           {QStringLiteral("lit"), option.lit}};
    return out;
}

QVariantMap phoneFilterOf(const FilterSettings& s) {
    const auto notch = phoneNotchChoice(s);
    return {{QStringLiteral("highText"), text(phoneFilterValueText(s.highPassHz, !s.isHighPassOn()))},
            {QStringLiteral("highOff"), !s.isHighPassOn()},
            {QStringLiteral("lowText"), text(phoneFilterValueText(s.lowPassHz, !s.isLowPassOn()))},
            {QStringLiteral("lowOff"), !s.isLowPassOn()},
            {QStringLiteral("notch"), notch ? QVariant(*notch) : QVariant()},
            {QStringLiteral("downsample"), phoneDownsampleOn(s)}};
}

}  // namespace nevo::compact
