#pragma once

// A recording picker of the Analysis section as QML sees it: the page's title and texts, the
// table's rows and its columns for a width, and what a picked row opens. `picker` is "module"
// (start an analysis, of `module` when one is given) or "handoff" (a Research Handoff). In a
// window a handoff row opens the Research Handoff page tab, and a row of a picker with a module
// that module's page tab; otherwise `open` answers "push" and the page pushes the panel itself
// (the Start Analysis panel, or the handoff panel outside a window). The rows follow the
// library's recordings. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <vector>

#include "base/Subscription.h"
#include "kit/ui/RecordList.h"
#include "model/recording/Recording.h"

class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")

// A recording of the picker's table.
struct AnalysisPickerRow {
    QString id, title, anonymisedID, detail, duration, channels, identifier;
    bool isLast = false;
    bool operator==(const AnalysisPickerRow&) const = default;
};

class AnalysisRecordingPickerModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(QString picker READ picker WRITE setPicker NOTIFY inputsChanged)
    Q_PROPERTY(QString module READ module WRITE setModule NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY inputsChanged)
    Q_PROPERTY(QString info READ info NOTIFY inputsChanged)
    Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
    Q_PROPERTY(QString identifier READ identifier NOTIFY inputsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
    Q_PROPERTY(QString emptyDetail READ emptyDetail CONSTANT)
    // The library's recordings (roles id, title, anonymisedID, detail, duration, channels,
    // identifier, isLast), keyed by recording id.
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)

public:
    explicit AnalysisRecordingPickerModel(QObject* parent = nullptr);
    ~AnalysisRecordingPickerModel() override;

    // Outside a window (tests, tools): the recordings shown.
    void setRecordings(std::vector<nevo::Recording> recordings);

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString picker() const { return picker_; }
    void setPicker(const QString& picker);
    QString module() const { return module_; }
    void setModule(const QString& module);
    QString title() const;
    QString info() const;
    QString backTitle() const;
    QString identifier() const;
    QString emptyTitle() const;
    QString emptySymbol() const;
    QString emptyDetail() const;
    RecordListModel* rows() const { return rows_; }
    const std::vector<AnalysisPickerRow>& rowList() const { return rows_->rows(); }

    // Whether the table is wide at `width`.
    Q_INVOKABLE bool isWide(double width) const;
    // [{title, width (undefined: flexible)}] of the wide or narrow table.
    Q_INVOKABLE QVariantList columns(bool wide) const;
    // A picked row: "opened" when a page tab opened, "push" when the page pushes its panel,
    // "" for a recording no longer there.
    Q_INVOKABLE QString open(const QString& recordingId);

signals:
    void inputsChanged();

private:
    void reload();
    const nevo::Recording* recording(const QString& id) const;

    QPointer<WorkspaceWindowModel> workspace_;
    QString picker_ = QStringLiteral("module");
    QString module_;
    std::vector<nevo::Recording> recordings_;
    bool ownRecordings_ = false;
    RecordList<AnalysisPickerRow>* rows_;
    nevo::Subscription librarySubscription_;
};
