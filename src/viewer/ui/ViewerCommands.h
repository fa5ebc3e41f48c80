#pragma once

// The viewer's commands for its toolbar, its menus and the keyboard shortcuts (`ViewerCommands`,
// `ViewerModel.commands`): one object per viewer screen, so the toolbar never holds state of its
// own. It turns the screen's state into the toolbar's texts, publishes the command table (the
// menu-bar items with their titles, shortcuts and enabling) and runs a command by name through
// the screen's parts.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/PropertyNotices.h"
#include "viewer/ViewerCommandFlags.h"

class RecordListModel;
class ViewerModel;
Q_MOC_INCLUDE("kit/ui/RecordList.h")
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")

class ViewerCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each viewer screen makes its own parts")
    Q_PROPERTY(ViewerModel* viewer READ viewer CONSTANT)

    // ---- the toolbar's texts ----
    Q_PROPERTY(QString clockText READ clockText NOTIFY textsChanged)    // "01:30"
    Q_PROPERTY(QString windowText READ windowText NOTIFY textsChanged)  // "10 s"
    Q_PROPERTY(QString amplitudeValue READ amplitudeValue NOTIFY textsChanged)
    Q_PROPERTY(QString gainDetail READ gainDetail NOTIFY textsChanged)
    Q_PROPERTY(QString rowsValue READ rowsValue NOTIFY textsChanged)
    Q_PROPERTY(QString rowsText READ rowsText NOTIFY textsChanged)
    Q_PROPERTY(QString polarityText READ polarityText NOTIFY textsChanged)
    Q_PROPERTY(QString amplitudeModeExplanation READ amplitudeModeExplanation NOTIFY textsChanged)
    Q_PROPERTY(QString analyzeHelp READ analyzeHelp NOTIFY textsChanged)
    Q_PROPERTY(QString filterText READ filterText NOTIFY textsChanged)
    Q_PROPERTY(bool filterIsOn READ filterIsOn NOTIFY textsChanged)
    Q_PROPERTY(bool offersCompare READ offersCompare NOTIFY textsChanged)
    Q_PROPERTY(bool isElectrodeMapShown READ isElectrodeMapShown NOTIFY modesChanged)
    Q_PROPERTY(bool isDrawing READ isDrawing NOTIFY modesChanged)

    Q_PROPERTY(QString montageName READ montageName NOTIFY channelsChanged)
    Q_PROPERTY(QString channelsValue READ channelsValue NOTIFY channelsChanged)
    Q_PROPERTY(QString channelsAccessibleValue READ channelsAccessibleValue NOTIFY channelsChanged)

    // ---- segment rows: {identifier, systemImage, help, accessibleName, accessibleValue, isOn,
    //      isEnabled, showsDivider, command, symbolSize} ----
    Q_PROPERTY(QVariantList pagingSegments READ pagingSegments NOTIFY modesChanged)
    Q_PROPERTY(QVariantList modeSegments READ modeSegments NOTIFY modesChanged)
    Q_PROPERTY(QVariantList zoomSegments READ zoomSegments NOTIFY modesChanged)
    Q_PROPERTY(QVariantList recordingToolSegments READ recordingToolSegments CONSTANT)

    // ---- menus: lists of {title, identifier, isChecked, value, ...} ----
    Q_PROPERTY(QVariantList windowLengthItems READ windowLengthItems CONSTANT)
    Q_PROPERTY(QVariantList amplitudeScaleItems READ amplitudeScaleItems NOTIFY menusChanged)
    Q_PROPERTY(QVariantList amplitudeModeItems READ amplitudeModeItems NOTIFY menusChanged)
    Q_PROPERTY(QVariantList measurementItems READ measurementItems NOTIFY menusChanged)
    Q_PROPERTY(QVariantList gainItems READ gainItems NOTIFY menusChanged)
    Q_PROPERTY(QVariantList rowsItems READ rowsItems NOTIFY menusChanged)
    Q_PROPERTY(QVariantList zoomItems READ zoomItems NOTIFY menusChanged)
    Q_PROPERTY(QVariantList pagingSpeedItems READ pagingSpeedItems NOTIFY menusChanged)
    Q_PROPERTY(QVariantList analyzeItems READ analyzeItems CONSTANT)
    Q_PROPERTY(QVariantList moreItems READ moreItems NOTIFY menusChanged)
    // {title, command, argument, shortcut (portable), nativeShortcut, isPlainKey, isEnabled,
    //  menu ("Viewer", "File", "View"), group}
    // It follows the command table alone: the window's shortcuts read it entry by entry, and every
    // read of a list property by QML builds the whole list again.
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY menuItemsChanged)
    // The library's recordings to compare with (roles title, recordingId).
    Q_PROPERTY(RecordListModel* compareItems READ compareItems CONSTANT)

public:
    explicit ViewerCommands(ViewerModel& viewer);

    ViewerModel* viewer() const { return &viewer_; }

    QString clockText() const;
    QString windowText() const;
    QString amplitudeValue() const;
    QString gainDetail() const;
    QString rowsValue() const;
    QString rowsText() const;
    QString polarityText() const;
    QString amplitudeModeExplanation() const;
    QString analyzeHelp() const;
    QString filterText() const;
    bool filterIsOn() const;
    bool offersCompare() const;
    bool isElectrodeMapShown() const;
    bool isDrawing() const;

    QString montageName() const;
    QString channelsValue() const;
    QString channelsAccessibleValue() const;
    QVariantList pagingSegments() const;
    QVariantList modeSegments() const;
    // The mode buttons for these states, as modeSegments gives them (a still picture of the
    // toolbar shows them without a screen).
    static QVariantList modeSegmentsFor(bool annotating, bool drawing, bool electrodeMapShown,
                                        bool rulerShown, bool caliperShown);
    QVariantList zoomSegments() const;
    QVariantList recordingToolSegments() const;

    QVariantList windowLengthItems() const;
    QVariantList amplitudeScaleItems() const;
    QVariantList amplitudeModeItems() const;
    QVariantList measurementItems() const;
    QVariantList gainItems() const;
    QVariantList rowsItems() const;
    QVariantList zoomItems() const;
    QVariantList pagingSpeedItems() const;
    QVariantList analyzeItems() const;
    QVariantList moreItems() const;
    QVariantList menuItems() const;
    RecordListModel* compareItems() const;
    // The published command table; none while a sheet, panel or dialog is up.
    std::optional<nevo::ViewerCommandFlags> flags() const;

    // Texts that follow the toolbar's density (0 full, 1 medium, 2 tight): "Pos up" or "+ up";
    // "of 32", or nothing when tight. Bindings re-read them on `polarityText` / `channelsValue`.
    Q_INVOKABLE QString polarityShortFor(int density) const;
    Q_INVOKABLE QString channelsDetailFor(int density) const;

    // Which of the wide toolbar's six layouts (widest first) fits `available` points, given the
    // widths the first five need; the wrapping sixth always fits.
    Q_INVOKABLE int layoutIndex(const QVariantList& widths, double available) const;

    // Runs a command by its name (the menu items' `command`, the toolbar's buttons); `argument`
    // is the rows step, the analysis position, the window length, the rows count, the gain, the
    // scale's raw text, the paging speed or the recording id as the command needs. Returns false
    // for a command that is unknown or not enabled.
    Q_INVOKABLE bool run(const QString& command, const QVariant& argument = {});
    // The jump of the go-to panel: closes it and centres the window on `seconds`.
    Q_INVOKABLE void jumpTo(double seconds);

    // While held, the screen's changes are gathered: the last release tells them once.
    void holdScreenChanges() { ++screenHolds_; }
    void releaseScreenChanges();

signals:
    void textsChanged();
    void channelsChanged();
    void modesChanged();
    void menusChanged();
    void menuItemsChanged();
    // A page the window opens (the window model answers it): {kind: "preprocess" | "module" |
    // "selection" | "comparison", module, dataSource ("raw" or a run id's text), dataSourceLabel
    // ("Raw" or the run's name), recordingId and otherRecordingId (QUuid)}.
    void pageRequested(const QVariantMap& request);
    // Print the current view.
    void printRequested();

private:
    void setModal(const char* name);
    void requestPage(const QString& kind, const QVariantMap& extra = {});
    bool hasWorkspaceActions() const;
    // A command of the screen's own, by name; none for a name that is not one.
    std::optional<bool> runOwn(const std::string& name);

    // The menu table built for `menuFlags_`, kept until the command table changes.
    // Any change of the screen: the sections whose texts or lists changed are told, then the
    // command table is read again.
    void screenChanged();
    void refreshMenuItems();

    ViewerModel& viewer_;
    mutable std::optional<std::optional<nevo::ViewerCommandFlags>> menuFlags_;
    mutable QVariantList menuItems_;
    int screenHolds_ = 0;
    bool screenChangeHeld_ = false;
    PropertyNotices notices_{this,
                             {&ViewerCommands::textsChanged, &ViewerCommands::channelsChanged,
                              &ViewerCommands::modesChanged, &ViewerCommands::menusChanged}};
};
