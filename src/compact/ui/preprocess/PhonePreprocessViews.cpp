/*
 * Translates between the plain maps and lists QML works with and the C++ types of the bad-channel
 * and bad-stretch rules. No state is kept, so calls can come in any order. The drawing calls first
 * turn their arguments into standard strings, sets, layouts or stretches, then hand them to the
 * `pp` functions and pack the results back into maps under fixed key names. The static conversions
 * work in pairs, one reading the maps and one writing them, so a key renamed on one side must be
 * renamed on the other and in QML.
 */
#include "compact/ui/preprocess/PhonePreprocessViews.h"

#include <algorithm>
#include <set>
#include <string>

#include "compact/preprocess/PhoneBadChannelMap.h"
#include "kit/ui/QtConversions.h"

namespace pp = nevo::compact::preprocess;
using nevo::qt::text;

namespace {

QString markName(pp::PhoneMapMark mark) {
    switch (mark) {
        case pp::PhoneMapMark::bad:
            return QStringLiteral("bad");
        case pp::PhoneMapMark::suggested:
            return QStringLiteral("suggested");
        case pp::PhoneMapMark::dimmed:
            return QStringLiteral("dimmed");
        case pp::PhoneMapMark::plain:
            // Plain leaves the switch for the return below it, which also gives a value outside
            // the four enumerators a name QML can draw.
            break;
    }
    return QStringLiteral("plain");
}

}  // namespace

PhonePreprocessViews::PhonePreprocessViews(QObject* parent) : QObject(parent) {}

std::optional<nevo::RecordingElectrodeLayout> PhonePreprocessViews::layoutOf(const QVariant& layout) {
    // QML's undefined arrives invalid and its null arrives null; both mean that no layout is
    // known, as does a value that is no list. An empty list passes this test and gives a layout
    // without positions, which is a different answer.
    if (!layout.isValid() || layout.isNull() || !layout.canConvert<QVariantList>()) return std::nullopt;
    nevo::RecordingElectrodeLayout out;
    for (const QVariant& entry : layout.toList()) {
        // An entry that is no map reads as an empty one, and missing keys read as an empty label
        // or 0. The entry is still added, so the layout has as many positions as the list has
        // entries.
        const QVariantMap p = entry.toMap();
        nevo::RecordingElectrodeLayout::Position position;
        position.label = p.value(QStringLiteral("label")).toString().toStdString();
        position.x = p.value(QStringLiteral("x")).toDouble();
        position.y = p.value(QStringLiteral("y")).toDouble();
        position.z = p.value(QStringLiteral("z")).toDouble();
        out.positions.push_back(std::move(position));
    }
    return out;
}

QVariantList PhonePreprocessViews::positionsOf(const std::optional<nevo::RecordingElectrodeLayout>& layout) {
    QVariantList out;
    // No layout becomes an empty list, so reading the result back with layoutOf gives an empty
    // layout and not nullopt.
    if (!layout) return out;
    for (const auto& p : layout->positions)
        out.append(QVariantMap{{QStringLiteral("label"), text(p.label)},
                               {QStringLiteral("x"), p.x},
                               {QStringLiteral("y"), p.y},
                               {QStringLiteral("z"), p.z}});
    return out;
}

std::vector<nevo::BadStretch> PhonePreprocessViews::stretchesOf(const QVariantList& stretches) {
    std::vector<nevo::BadStretch> out;
    out.reserve(static_cast<std::size_t>(stretches.size()));
    for (const QVariant& entry : stretches) {
        // A caller may send just `start` and `duration`: absent keys read as 0, so channelShare
        // and largestZ are then 0. The order of the list is kept.
        const QVariantMap s = entry.toMap();
        nevo::BadStretch stretch;
        stretch.start = s.value(QStringLiteral("start")).toDouble();
        stretch.duration = s.value(QStringLiteral("duration")).toDouble();
        stretch.channelShare = s.value(QStringLiteral("channelShare")).toDouble();
        stretch.largestZ = s.value(QStringLiteral("largestZ")).toDouble();
        out.push_back(stretch);
    }
    return out;
}

QVariantList PhonePreprocessViews::stretchList(const std::vector<nevo::BadStretch>& stretches) {
    QVariantList out;
    for (const auto& s : stretches)
        out.append(QVariantMap{{QStringLiteral("start"), s.start},
                               {QStringLiteral("duration"), s.duration},
                               {QStringLiteral("channelShare"), s.channelShare},
                               {QStringLiteral("largestZ"), s.largestZ}});
    return out;
}

QVariantMap PhonePreprocessViews::badChannelMap(const QStringList& labels, const QStringList& bad,
                                                const QStringList& suggested, const QVariant& layout,
                                                bool dimmed, double side) const {
    const std::vector<std::string> names = nevo::qt::stdTexts(labels);
    const auto badTexts = nevo::qt::stdTexts(bad);
    const auto suggestedTexts = nevo::qt::stdTexts(suggested);
    // The sets drop repeated names and serve both the marks and the spoken label below. `names`
    // stays a vector, which keeps the channels' order and their duplicates.
    const std::set<std::string> badSet(badTexts.begin(), badTexts.end());
    const std::set<std::string> suggestedSet(suggestedTexts.begin(), suggestedTexts.end());
    const auto head = pp::phoneHeadGeometry(side);
    QVariantList electrodes;
    // The head and the electrodes are computed from the same `side`, so both share one coordinate
    // space; changing it for one call alone would shift the marks off the head.
    for (const auto& e : pp::phoneBadChannelMap(names, badSet, suggestedSet, layoutOf(layout), dimmed, side))
        electrodes.append(QVariantMap{{QStringLiteral("label"), text(e.label)},
                                      {QStringLiteral("x"), e.at.x},
                                      {QStringLiteral("y"), e.at.y},
                                      {QStringLiteral("mark"), markName(e.mark)},
                                      {QStringLiteral("labelBelow"), e.labelBelow}});
    return {{QStringLiteral("centreX"), head.centreX},
            {QStringLiteral("centreY"), head.centreY},
            {QStringLiteral("radius"), head.radius},
            {QStringLiteral("electrodes"), electrodes},
            {QStringLiteral("label"), text(pp::phoneBadChannelMapLabel(badSet, suggestedSet))}};
}

QVariantList PhonePreprocessViews::stretchMarks(const QVariantList& stretches, double duration,
                                                double width) const {
    QVariantList out;
    for (const auto& m : pp::phoneStretchMarks(stretchesOf(stretches), duration, width))
        out.append(QVariantMap{{QStringLiteral("x"), m.x}, {QStringLiteral("width"), m.width}});
    return out;
}

QString PhonePreprocessViews::stretchCountText(int count) const {
    // The clamp must come before the cast: -1 cast straight to an unsigned size would become a
    // huge count, while here it becomes 0 and reads "0 stretches".
    return text(pp::phoneStretchCountText(static_cast<std::size_t>(std::max(count, 0))));
}

#include "moc_PhonePreprocessViews.cpp"
