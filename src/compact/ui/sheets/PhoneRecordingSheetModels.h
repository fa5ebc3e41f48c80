#pragma once

// The compact faces of the shared recording panels: each is the panel's own view-model with what
// only the compact layout shows over the same panel.
//
// - `PhoneRecordingFilesModel`: the Recording Files page (one tap exports and offers the saved
//   file in the share sheet; the de-identified copy first asks about annotation text; a failure
//   stands in `phoneError` until the next tap).
// - `PhoneSegmentExportModel`: the Export Segment page (channel choice, strip and typed bounds,
//   the notes and the bar's summary; a saved segment is offered in the share sheet).
// - `PhoneMontageEditorModel`: the montage editor (the reference menu's label, the pair count).
// - `PhoneElectrodePlacementModel`: the placement sheet (the three candidate sections, the
//   bottom bar's summary).
//
// A share comes out as `shareReady(urls, folders)`; the caller removes the folders with
// `shareClosed(folders)` when the share sheet closes. GUI thread only.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "compact/sheets/PhoneExportShares.h"
#include "electrodes/ui/ElectrodePlacementPanelModel.h"
#include "exportpanels/ui/RecordingFilesPanelModel.h"
#include "exportpanels/ui/SegmentExportPanelModel.h"
#include "viewer/ui/MontagePanelModel.h"

// What the compact pages' shares are made with, and the share in flight.
class PhoneSheetSharing {
public:
    explicit PhoneSheetSharing(std::optional<nevo::compact::PhoneShareServices> services = std::nullopt)
        : services_(std::move(services)) {}
    ~PhoneSheetSharing();
    void setServices(nevo::compact::PhoneShareServices services) { services_ = std::move(services); }
    bool busy() const { return shares_ != nullptr; }
    // Prepares the records; `done` on the main thread with the outcome (never after this is gone).
    void start(std::vector<nevo::LocalExportRecord> records,
               std::function<void(nevo::compact::PhoneSharesOutcome)> done);
    void remove(const QStringList& folders) const;
    static QVariantList urls(const nevo::compact::PhonePreparedShares& shares);
    static QStringList folders(const nevo::compact::PhonePreparedShares& shares);

private:
    std::optional<nevo::compact::PhoneShareServices> services_;
    std::shared_ptr<nevo::compact::PhoneRecordShares> shares_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

class PhoneRecordingFilesModel : public RecordingFilesPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact sheet maker")
    Q_PROPERTY(QString displayName READ displayName NOTIFY phoneChanged)
    // [{kind, title, subtitle, icon, identifier, running, enabled}] in the panel's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY phoneChanged)
    Q_PROPERTY(QVariant phoneError READ phoneError NOTIFY phoneChanged)
    Q_PROPERTY(QString formatName READ formatName NOTIFY phoneChanged)
    Q_PROPERTY(
        bool asksAnnotationText READ asksAnnotationText WRITE setAsksAnnotationText NOTIFY phoneChanged)
    Q_PROPERTY(bool showsSegment READ showsSegment WRITE setShowsSegment NOTIFY phoneChanged)

public:
    explicit PhoneRecordingFilesModel(QObject* parent = nullptr);
    void setShareServices(nevo::compact::PhoneShareServices services) {
        sharing_.setServices(std::move(services));
    }

    QString displayName() const;
    QVariantList rows() const;
    QVariant phoneError() const;
    QString formatName() const;
    bool asksAnnotationText() const { return asksAnnotationText_; }
    void setAsksAnnotationText(bool on);
    bool showsSegment() const { return showsSegment_; }
    void setShowsSegment(bool on);

    // A file row's tap: cancels its own running export, is refused while another runs, asks about
    // annotation text for the de-identified copy, else exports.
    Q_INVOKABLE void tap(const QString& kind);
    // The annotation text sheet's choice: true removes all annotation text.
    Q_INVOKABLE void chooseAnnotationText(bool removeAll);
    Q_INVOKABLE void shareClosed(const QStringList& folders) { sharing_.remove(folders); }

signals:
    void phoneChanged();
    void shareReady(const QVariantList& urls, const QStringList& folders);

private:
    void share(const nevo::LocalExportRecord& record);

    bool asksAnnotationText_ = false;
    bool showsSegment_ = false;
    PhoneSheetSharing sharing_;
};

class PhoneSegmentExportModel : public SegmentExportPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact sheet maker")
    Q_PROPERTY(QString displayName READ displayName NOTIFY phoneChanged)
    Q_PROPERTY(double totalSeconds READ totalSeconds NOTIFY phoneChanged)
    // "All", "Viewer Rows" or "Choose".
    Q_PROPERTY(QString channelChoice READ channelChoice WRITE setChannelChoice NOTIFY phoneChanged)
    Q_PROPERTY(QString rangeNote READ rangeNote NOTIFY phoneChanged)
    Q_PROPERTY(QString barNote READ barNote NOTIFY phoneChanged)
    Q_PROPERTY(bool succeeded READ succeeded NOTIFY phoneChanged)
    // The Data menu's label: the source run's name, or "Original".
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY phoneChanged)
    // The Format menu's label: "EDF+, 256 Hz" (a run's copy is BDF+).
    Q_PROPERTY(QString formatText READ formatText NOTIFY phoneChanged)

public:
    explicit PhoneSegmentExportModel(QObject* parent = nullptr);
    void setShareServices(nevo::compact::PhoneShareServices services) {
        sharing_.setServices(std::move(services));
    }
    // The panel's share hook over these services.
    decltype(nevo::exportpanels::SegmentExportPanel::prepareShares) shareHook();

    QString displayName() const;
    double totalSeconds() const;
    QString channelChoice() const;
    void setChannelChoice(const QString& raw);
    QString rangeNote() const;
    QString barNote() const;
    bool succeeded() const;
    QString sourceName() const;
    QString formatText() const;

    // The strip's body moved: the length kept, the end clamped to the recording.
    Q_INVOKABLE void dragStart(double x);
    // The time boxes: clock text with tenths, typed clock or second values (text that does not
    // parse is not committed).
    Q_INVOKABLE QString clockTenths(double seconds) const;
    Q_INVOKABLE void typeStartText(const QString& text);
    Q_INVOKABLE void typeEndText(const QString& text);
    Q_INVOKABLE void typeStart(double x);
    Q_INVOKABLE void typeEnd(double x);
    Q_INVOKABLE void shareClosed(const QStringList& folders) { sharing_.remove(folders); }

signals:
    void phoneChanged();
    void shareReady(const QVariantList& urls, const QStringList& folders);

private:
    PhoneSheetSharing sharing_;
};

class PhoneMontageEditorModel : public MontagePanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact sheet maker")
    // The reference menu's label: the effective reference, or "Choose".
    Q_PROPERTY(QString referenceText READ referenceText NOTIFY stateChanged)
    Q_PROPERTY(int pairCount READ pairCount NOTIFY stateChanged)

public:
    explicit PhoneMontageEditorModel(QObject* parent = nullptr) : MontagePanelModel(parent) {}
    QString referenceText() const;
    int pairCount() const { return static_cast<int>(pairs().size()); }
};

class PhoneElectrodePlacementModel : public ElectrodePlacementPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact sheet maker")
    // The rows of each section, as `candidates` gives them, in their order.
    Q_PROPERTY(QVariantList nameRows READ nameRows NOTIFY changed)
    Q_PROPERTY(QVariantList capRows READ capRows NOTIFY changed)
    Q_PROPERTY(QVariantList importedRows READ importedRows NOTIFY changed)
    // "<title> | <placed count>", or "" with nothing chosen.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    explicit PhoneElectrodePlacementModel(QObject* parent = nullptr) : ElectrodePlacementPanelModel(parent) {}
    QVariantList nameRows() const { return rowsOf(Section::names); }
    QVariantList capRows() const { return rowsOf(Section::caps); }
    QVariantList importedRows() const { return rowsOf(Section::imported); }
    QString summary() const;

private:
    enum class Section { names, caps, imported };
    QVariantList rowsOf(Section section) const;
};
