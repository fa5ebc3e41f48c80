#pragma once

// What the compact Channels, Montage and Filter panels show of one recording, as QML reads it.
// The compact viewer's model and the recording page's signal sheets give the same rows.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "kit/ui/RecordList.h"

namespace nevo {
struct FilterSettings;
struct Recording;
}  // namespace nevo

namespace nevo::compact {

// One switch row of the Channels panel: a signal channel matching the search; a channel is bad
// when the recording's bad-channel review marks it.
struct PhoneChannelSwitchRow {
    qint64 channel = 0;  // the channel's index in the recording
    QString label;
    bool bad = false;
    bool isOn = false;
    QString identifier;  // "ViewerChannel-" and the label
    bool operator==(const PhoneChannelSwitchRow&) const = default;
};
struct PhoneChannelChipRow {
    int action = 0;
    QString title;
    QString identifier;
    bool lit = false;
    bool operator==(const PhoneChannelChipRow&) const = default;
};
std::vector<PhoneChannelSwitchRow> phoneChannelSwitchRows(const Recording& recording, const QString& search);
std::vector<PhoneChannelChipRow> phoneChannelChipRows(const Recording& recording, const QString& search);

// The Channels panel's rows and quick choices as list models that are brought in line in place
// (a switch row per channel keyed by its index, a chip by its identifier), so a choice changes
// the rows' switches without making the rows again. The lists belong to `parent`.
class PhoneChannelLists {
public:
    explicit PhoneChannelLists(QObject* parent);
    RecordListModel* rows() const { return rows_; }
    RecordListModel* chips() const { return chips_; }
    const std::vector<PhoneChannelSwitchRow>& rowItems() const { return rows_->rows(); }
    // No recording: both lists empty.
    void refresh(const Recording* recording, const QString& search);

private:
    RecordList<PhoneChannelSwitchRow>* rows_;
    RecordList<PhoneChannelChipRow>* chips_;
};
// [{mode, title, line, identifier, lit}].
QVariantList phoneMontageOptionsOf(const Recording& recording);
// {highText, highOff, lowText, lowOff, notch (undefined: Off), downsample}.
QVariantMap phoneFilterOf(const FilterSettings& settings);

}  // namespace nevo::compact
