#pragma once

// What the user guide's pictures of the ICA step (and of the whole cleaning flow) feed the Prepare
// Signal views they embed, through their `model`: the ICA section's step cards with the sample
// bad-stretch scan and fit line, the components-to-remove line and the component list of the
// sample decomposition with its heads. The picture's own state (the ticked components, the
// selected one, the List/Grid switch) comes in through `removed`, `selected` and `showsGrid`;
// everything else is fixed when it is made, and the views' actions do nothing here.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "analysispages/ui/ChartItem.h"
#include "figures/Surface.h"
#include "kit/ui/RecordList.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ICADecomposition.h"

// The sample values the ICA pictures show.
struct UserGuideICAStepsInputs {
    nevo::BadStretchScanSummary stretchScan;
    nevo::ICADecomposition decomposition;
    std::map<std::int64_t, nevo::figures::Image> componentImages;
    std::string componentLine;  // the fit step's line
    std::vector<std::int64_t> openingRemoved;
};

class UserGuideICAStepsPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The picture's state.
    Q_PROPERTY(QVariantList removed READ removed WRITE setRemoved NOTIFY changed)
    Q_PROPERTY(int selected READ selected WRITE setSelected NOTIFY changed)
    Q_PROPERTY(bool showsGrid READ showsGrid WRITE setShowsGrid NOTIFY changed)
    // The component list's height, and whether the section shows its third step.
    Q_PROPERTY(double listHeight READ listHeight WRITE setListHeight NOTIFY changed)
    Q_PROPERTY(bool showsRemovalStep READ showsRemovalStep WRITE setShowsRemovalStep NOTIFY changed)
    // The ticked components as the sample opens (its non-brain components).
    Q_PROPERTY(QVariantList openingRemoved READ openingRemoved CONSTANT)
    // The ICA section's and the component review's inputs, as the page's view-model has them.
    Q_PROPERTY(QVariantMap icaSection READ icaSection NOTIFY changed)
    Q_PROPERTY(QVariantMap icaReview READ icaReview NOTIFY changed)
    Q_PROPERTY(RecordListModel* icaComponents READ icaComponents CONSTANT)
    Q_PROPERTY(ChartFigure icaDetailHead READ icaDetailHead CONSTANT)
    // The saved-run card's line for the ticked components.
    Q_PROPERTY(QString removedLine READ removedLine NOTIFY changed)

public:
    static constexpr double kStretchRangeStart = 0;
    static constexpr double kStretchRangeDuration = 300;

    // From the guide's sample data.
    explicit UserGuideICAStepsPictureModel(QObject* parent = nullptr);
    UserGuideICAStepsPictureModel(UserGuideICAStepsInputs inputs, QObject* parent = nullptr);

    QVariantList removed() const;
    void setRemoved(const QVariantList& removed);
    int selected() const { return static_cast<int>(selected_); }
    void setSelected(int selected);
    bool showsGrid() const { return showsGrid_; }
    void setShowsGrid(bool grid);
    double listHeight() const { return listHeight_; }
    void setListHeight(double height);
    bool showsRemovalStep() const { return showsRemovalStep_; }
    void setShowsRemovalStep(bool shows);
    QVariantList openingRemoved() const;

    QVariantMap icaSection() const { return section_; }
    QVariantMap icaReview() const { return review_; }
    RecordListModel* icaComponents() const { return components_; }
    ChartFigure icaDetailHead() const { return {}; }
    QString removedLine() const { return removedLine_; }

    const std::vector<nevo::BadStretch>& stretches() const { return stretches_; }
    const std::set<std::int64_t>& removedSet() const { return removed_; }

    Q_INVOKABLE QVariantList badStretchMarks(double width) const;

    // The views' actions: nothing in a picture changes.
    Q_INVOKABLE void findBadStretches() {}
    Q_INVOKABLE void cancelBadStretchSearch() {}
    Q_INVOKABLE void addBadStretchesToExcludedWindows() {}
    Q_INVOKABLE void runICA() {}
    Q_INVOKABLE void cancelICA() {}
    Q_INVOKABLE void openSavedRunInTab() {}
    Q_INVOKABLE void exportSavedRun() {}
    Q_INVOKABLE void useSavedRunInAnalysis() {}
    Q_INVOKABLE void selectComponent(qint64) {}
    Q_INVOKABLE void setComponentRemoved(qint64, bool) {}
    Q_INVOKABLE void setShowsComponentGrid(bool) {}

signals:
    void changed();

private:
    void refresh();

    UserGuideICAStepsInputs inputs_;
    std::vector<nevo::BadStretch> stretches_;
    std::map<std::int64_t, ChartFigure> heads_;
    std::set<std::int64_t> removed_;
    std::int64_t selected_ = 0;
    bool showsGrid_ = false;
    double listHeight_ = 270;
    bool showsRemovalStep_ = true;
    QVariantMap section_;
    QVariantMap review_;
    QString removedLine_;
    RecordListModel* components_ = nullptr;
};
