#pragma once

#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/RecordList.h"
#include "viewer/panels/MontagePanel.h"
#include "viewer/ui/RecordingPanelBase.h"

// The montage panel: a working montage made from the recording when the panel opens, written
// only by apply() as the recording's montage preset.
//
// GUI thread only.
class MontagePanelModel : public RecordingPanelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY stateChanged)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    Q_PROPERTY(QString nonVoltageNote READ nonVoltageNote NOTIFY stateChanged)
    // index, label per montage channel.
    Q_PROPERTY(QVariantList montageChannels READ montageChannels NOTIFY stateChanged)
    Q_PROPERTY(int referenceIndex READ referenceIndex WRITE setReferenceIndex NOTIFY stateChanged)
    Q_PROPERTY(QString referenceLabel READ referenceLabel NOTIFY stateChanged)
    Q_PROPERTY(bool hideReference READ hideReference WRITE setHideReference NOTIFY stateChanged)
    Q_PROPERTY(QString presetName READ presetName WRITE setPresetName NOTIFY stateChanged)
    // One row per pair of the sorted list (roles pairId, pairLabel, isFirstPair, isLastPair),
    // moved as the pairs are reordered.
    Q_PROPERTY(RecordListModel* pairs READ pairsModel CONSTANT)
    Q_PROPERTY(int manualFirstIndex READ manualFirstIndex WRITE setManualFirstIndex NOTIFY stateChanged)
    Q_PROPERTY(int manualSecondIndex READ manualSecondIndex WRITE setManualSecondIndex NOTIFY stateChanged)
    Q_PROPERTY(QString manualFirstLabel READ manualFirstLabel NOTIFY stateChanged)
    Q_PROPERTY(QString manualSecondLabel READ manualSecondLabel NOTIFY stateChanged)
    Q_PROPERTY(bool canAddManualPair READ canAddManualPair NOTIFY stateChanged)

public:
    struct Pair {
        QString id;
        QString label;
        bool isFirst = false;
        bool isLast = false;

        bool operator==(const Pair&) const = default;
    };

    explicit MontagePanelModel(QObject* parent = nullptr);
    ~MontagePanelModel() override;

    QString mode() const;
    void setMode(const QString& mode);
    QVariantList modeOptions() const;
    QString subtitle() const;
    QString nonVoltageNote() const;
    QVariantList montageChannels() const;
    int referenceIndex() const;
    void setReferenceIndex(int index);
    QString referenceLabel() const;
    bool hideReference() const;
    void setHideReference(bool hide);
    QString presetName() const;
    void setPresetName(const QString& name);
    std::vector<Pair> pairs() const;
    RecordListModel* pairsModel() const { return pairs_; }
    int manualFirstIndex() const;
    void setManualFirstIndex(int index);
    int manualSecondIndex() const;
    void setManualSecondIndex(int index);
    QString manualFirstLabel() const;
    QString manualSecondLabel() const;
    bool canAddManualPair() const;

    Q_INVOKABLE void addManualPair();
    Q_INVOKABLE void generatePairs();
    Q_INVOKABLE void movePair(const QString& id, int by);
    Q_INVOKABLE void deletePair(const QString& id);
    // Writes the pending preset into the model's current copy of the recording (nothing else of
    // it changes); closes on success and keeps every choice on failure.
    Q_INVOKABLE bool apply();
    // The montage as set here, before Apply; none while the panel has no recording.
    std::optional<nevo::MontagePreset> pendingPreset() const;

signals:
    void stateChanged();

protected:
    void reload() override;

private:
    template <class F>
    void edit(F&& f);

    std::unique_ptr<nevo::panels::MontagePanelState> state_;
    RecordList<Pair>* pairs_ = nullptr;
};
