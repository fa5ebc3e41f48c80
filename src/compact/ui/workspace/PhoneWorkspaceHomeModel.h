#pragma once

// The compact Workspace tab's home: the four tiles and their counts, the Continue Working rows (at
// most four, each with the page it opens), and the More rows with their counts (the bad-channel
// decisions less the ones hidden in the settings). Derived once per change of the records; the
// hidden decisions are read again by `refresh()`, which the home calls whenever it comes back to
// the front.

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <vector>

#include "base/Subscription.h"
#include "compact/ui/common/PhoneActivityRows.h"
#include "compact/ui/workspace/PhoneWorkspaceSources.h"

class PhoneWorkspaceHomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CompactWindowModel")
    // [{title, icon, count, identifier, page}]
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // [{title, icon, value, identifier, page}]
    Q_PROPERTY(QVariantList moreRows READ moreRows NOTIFY changed)
    // The Continue Working rows (PhoneActivityRow's roles; identifiers "WorkspaceContinue-<n>").
    Q_PROPERTY(RecordListModel* continueRows READ continueRows CONSTANT)

public:
    explicit PhoneWorkspaceHomeModel(PhoneWorkspaceSources sources, QObject* parent = nullptr);

    QVariantList tiles() const { return tiles_; }
    QVariantList moreRows() const { return moreRows_; }
    RecordListModel* continueRows() const { return continueRows_; }

    // The page a Continue row opens: {page: "handoffs" | "preprocessing" | "run" | "history" |
    // "windows", id: the run's id for "run"}.
    Q_INVOKABLE QVariantMap continueTarget(int position) const;
    // Reads the records and the hidden decisions again.
    Q_INVOKABLE void refresh();
    // Whether the saved analysis run is still kept.
    Q_INVOKABLE bool hasRun(const QString& id) const;
    // The id of the newest project and the newest saved run ("" when none), for the tools.
    Q_INVOKABLE QString newestProjectId() const;
    Q_INVOKABLE QString newestRunId() const;

signals:
    void changed();

private:
    PhoneWorkspaceSources sources_;
    QVariantList tiles_;
    QVariantList moreRows_;
    RecordList<PhoneActivityRow>* continueRows_;
    std::vector<QVariantMap> targets_;
    nevo::Subscription subscription_;
};
