/*
 * Converts the compact viewer's channel, montage and filter answers into Qt rows, lists and maps.
 * The free functions read only their arguments and build a fresh result on each call, so they
 * share no state. PhoneChannelLists keeps two list models alive between calls, and its refresh
 * pushes newly built rows into them.
 */
#include "compact/ui/viewer/PhoneViewerSignalRows.h"

#include <set>

#include "compact/viewer/PhoneViewerSignal.h"
#include "kit/ui/QtConversions.h"
#include "model/quality/ChannelReviews.h"
#include "base/EnumTable.h"

namespace nevo::compact {

using nevo::qt::text;

// Rows come in the order phoneChannelMatches gives. Bad marks and switch states are looked up by
// c.index, not by position, so a search that leaves only channel 7 still tests 7 in both sets,
// although its row is the first.
std::vector<PhoneChannelSwitchRow> phoneChannelSwitchRows(const Recording& recording, const QString& search) {
    std::vector<PhoneChannelSwitchRow> out;
    std::set<std::int64_t> bad;
    // Without a review the set stays empty and no row is marked bad.
    if (recording.badChannelReview)
        bad.insert(recording.badChannelReview->markedBad.begin(),
                   recording.badChannelReview->markedBad.end());
    const auto selection = phoneChannelSelection(recording);
    for (const EDFChannel& c : phoneChannelMatches(recording, search.toStdString())) {
        const QString label = text(c.label);
        // The fields are filled by position. bad and isOn are both bool, so swapping them would
        // still compile. Two channels with the same label get the same identifier, but stay apart
        // by index.
        out.push_back({static_cast<qint64>(c.index), label, bad.contains(c.index),
                       selection.contains(c.index), QStringLiteral("ViewerChannel-") + label});
    }
    return out;
}

// The action travels as the enum's integer value, so renumbering the enum changes what QML
// receives.
std::vector<PhoneChannelChipRow> phoneChannelChipRows(const Recording& recording, const QString& search) {
    std::vector<PhoneChannelChipRow> out;
    for (const PhoneChannelChip& chip : phoneChannelChips(recording, search.toStdString()))
        out.push_back({static_cast<int>(chip.action), text(chip.title), text(chip.identifier), chip.lit});
    return out;
}

// Both models are children of parent, not of this object, which holds plain pointers and deletes
// nothing. They must not be used after parent is gone. The quoted names are the roles the rows are
// read by.
PhoneChannelLists::PhoneChannelLists(QObject* parent)
    : rows_(new RecordList<PhoneChannelSwitchRow>(
          {{"channel", [](const PhoneChannelSwitchRow& r) { return QVariant::fromValue(r.channel); }},
           {"label", [](const PhoneChannelSwitchRow& r) { return QVariant(r.label); }},
           {"bad", [](const PhoneChannelSwitchRow& r) { return QVariant(r.bad); }},
           {"isOn", [](const PhoneChannelSwitchRow& r) { return QVariant(r.isOn); }},
           {"identifier", [](const PhoneChannelSwitchRow& r) { return QVariant(r.identifier); }}},
          [](const PhoneChannelSwitchRow& r) { return QString::number(r.channel); }, parent)),
      chips_(new RecordList<PhoneChannelChipRow>(
          {{"action", [](const PhoneChannelChipRow& r) { return QVariant(r.action); }},
           {"title", [](const PhoneChannelChipRow& r) { return QVariant(r.title); }},
           {"identifier", [](const PhoneChannelChipRow& r) { return QVariant(r.identifier); }},
           {"lit", [](const PhoneChannelChipRow& r) { return QVariant(r.lit); }}},
          [](const PhoneChannelChipRow& r) { return r.identifier; }, parent)) {}

// Empty rows are pushed for a null recording, not skipped, so nothing of the previous recording
// stays in the lists.
void PhoneChannelLists::refresh(const Recording* recording, const QString& search) {
    rows_->setRows(recording ? phoneChannelSwitchRows(*recording, search)
                             : std::vector<PhoneChannelSwitchRow>{});
    chips_->setRows(recording ? phoneChannelChipRows(*recording, search)
                              : std::vector<PhoneChannelChipRow>{});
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

// Each value text is told whether its filter is off. An absent notch choice becomes an invalid
// QVariant, not a zero.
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
