#pragma once

// What the compact Channels, Montage and Filter panels show of one recording, as QML reads it.
// The compact viewer's model and the recording page's signal sheets give the same rows.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace nevo {
struct FilterSettings;
struct Recording;
}  // namespace nevo

namespace nevo::compact {

// [{index, label, bad, on, identifier}] of the signal channels matching `search`; a channel is bad
// when the recording's bad-channel review marks it.
QVariantList phoneChannelRowsOf(const Recording& recording, const QString& search);
// [{action, title, identifier, lit}].
QVariantList phoneChannelChipsOf(const Recording& recording, const QString& search);
// [{mode, title, line, identifier, lit}].
QVariantList phoneMontageOptionsOf(const Recording& recording);
// {highText, highOff, lowText, lowOff, notch (undefined: Off), downsample}.
QVariantMap phoneFilterOf(const FilterSettings& settings);

}  // namespace nevo::compact
