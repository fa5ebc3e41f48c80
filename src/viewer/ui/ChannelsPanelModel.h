#pragma once

#include <QVariant>
#include <memory>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/RecordList.h"
#include "viewer/panels/ChannelSelectionPanel.h"
#include "viewer/ui/RecordingPanelBase.h"

// The channel selection panel: a working selection over the stored recording, saved only by
// save(). The working state is made when the panel gets its recording and kept while the model
// publishes other changes.
//
// GUI thread only.
class ChannelsPanelModel : public RecordingPanelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY stateChanged)
    Q_PROPERTY(QString prefixText READ prefixText WRITE setPrefixText NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    // One row per visible channel (roles channelIndex, label, detail (or undefined), isOn),
    // changed in place as the search and the selection change.
    Q_PROPERTY(RecordListModel* chips READ chipsModel CONSTANT)
    // One row per placeholder (roles label, detail).
    Q_PROPERTY(RecordListModel* placeholders READ placeholdersModel CONSTANT)
    Q_PROPERTY(QStringList chipTexts READ chipTexts NOTIFY stateChanged)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY stateChanged)
    Q_PROPERTY(QString sharedRateNote READ sharedRateNote NOTIFY stateChanged)
    Q_PROPERTY(QString prefixFooterText READ prefixFooterText NOTIFY stateChanged)
    Q_PROPERTY(bool hasPrefixMatches READ hasPrefixMatches NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY stateChanged)

public:
    struct Chip {
        std::int64_t channelIndex = 0;
        QString label;
        QVariant detail;
        bool isOn = false;

        bool operator==(const Chip&) const = default;
    };
    struct Placeholder {
        std::int64_t channelIndex = 0;
        QString label;
        QString detail;

        bool operator==(const Placeholder&) const = default;
    };

    explicit ChannelsPanelModel(QObject* parent = nullptr);
    ~ChannelsPanelModel() override;

    QString searchText() const;
    void setSearchText(const QString& text);
    QString prefixText() const;
    void setPrefixText(const QString& text);
    QString subtitle() const;
    std::vector<Chip> chips() const;
    std::vector<Placeholder> placeholders() const;
    RecordListModel* chipsModel() const { return chips_; }
    RecordListModel* placeholdersModel() const { return placeholders_; }
    QStringList chipTexts() const;
    QString noMatchText() const;
    QString sharedRateNote() const;
    QString prefixFooterText() const;
    bool hasPrefixMatches() const;
    int selectedCount() const;

    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void selectNone();
    Q_INVOKABLE void selectFirstTwenty();
    Q_INVOKABLE void selectOnlyPrefix();
    Q_INVOKABLE void addPrefix();
    Q_INVOKABLE void toggleChannel(int index);
    Q_INVOKABLE void resetSelection();
    // Writes the sorted selection into the model's current copy; closes on success.
    Q_INVOKABLE bool save();

signals:
    void stateChanged();

protected:
    void reload() override;

private:
    template <class F>
    void edit(F&& f);

    void syncLists();

    std::unique_ptr<nevo::panels::ChannelSelectionState> state_;
    RecordList<Chip>* chips_ = nullptr;
    RecordList<Placeholder>* placeholders_ = nullptr;
};
