#pragma once

// The recording page's Channels, Montage and Filter sheets over one stored recording: the compact
// viewer's panels shown without a viewer. The channels and montage are saved into the recording
// at once, the display filter through the application's viewer filter (the defaults store none).
// The recording is read anew from the application at every use: the panels show it as stored,
// and each save starts from it as the writes still under way will leave it, so a tap made before
// the one before it is written keeps that one; a recording that is gone shows empty panels and
// the default filter.
//
// GUI thread only.

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <vector>

#include "base/Subscription.h"
#include "base/Uuid.h"
#include "compact/ui/viewer/PhoneViewerSignalRows.h"

namespace nevo {
class ViewerAppModel;
struct FilterSettings;
struct Recording;
}  // namespace nevo

class PhoneRecordingSignalModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact sheet maker")
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString channelSearch READ channelSearch WRITE setChannelSearch NOTIFY changed)
    // Rows {channel, label, bad, isOn, identifier} of the matches and chips {action, title,
    // identifier, lit}, changed in place.
    Q_PROPERTY(RecordListModel* channelRows READ channelRows CONSTANT)
    Q_PROPERTY(RecordListModel* channelChips READ channelChips CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY changed)
    // [{mode, title, line, identifier, lit}].
    Q_PROPERTY(QVariantList montageOptions READ montageOptions NOTIFY changed)
    // {highText, highOff, lowText, lowOff, notch (undefined: Off), downsample}.
    Q_PROPERTY(QVariantMap filter READ filter NOTIFY changed)

public:
    explicit PhoneRecordingSignalModel(QObject* parent = nullptr);
    ~PhoneRecordingSignalModel() override;

    void open(std::shared_ptr<nevo::ViewerAppModel> app, const QUuid& recordingId);

    bool found() const { return current() != nullptr; }
    QString channelSearch() const { return channelSearch_; }
    void setChannelSearch(const QString& text);
    RecordListModel* channelRows() const { return channelLists_.rows(); }
    RecordListModel* channelChips() const { return channelLists_.chips(); }
    QString channelCountText() const;
    QVariantList montageOptions() const;
    QVariantMap filter() const;

    // A quick choice by its action's number (as the rows give it).
    Q_INVOKABLE void applyChannelChip(const QString& action);
    Q_INVOKABLE void setChannelOn(qint64 index, bool on);
    Q_INVOKABLE void tapMontage(const QString& mode);
    // `direction` −1 or +1.
    Q_INVOKABLE void stepHighPass(int direction);
    Q_INVOKABLE void stepLowPass(int direction);
    // Undefined or 0: Off.
    Q_INVOKABLE void chooseNotch(const QVariant& hz);
    Q_INVOKABLE void setDownsample(bool on);
    Q_INVOKABLE void resetFilter();

signals:
    void changed();

private:
    // The recording of the sheets in `list`, null when it holds none.
    const nevo::Recording* find(const std::vector<nevo::Recording>& list) const;
    const nevo::Recording* current() const;
    // The recording an edit builds on: as the writes still under way will leave it, so a tap made
    // before the one before it is written keeps that one.
    const nevo::Recording* editBase() const;
    static nevo::FilterSettings filterSettings(const nevo::Recording* recording);
    void save(const nevo::Recording& recording);
    void writeFilter(const nevo::FilterSettings& settings);
    // The lists follow the stored recording and the search, then `changed` goes out.
    void refresh();

    std::shared_ptr<nevo::ViewerAppModel> app_;
    std::optional<nevo::Uuid> recordingId_;
    QString channelSearch_;
    nevo::compact::PhoneChannelLists channelLists_{this};
    nevo::Subscription subscription_;
};
