#pragma once

// The module part of the compact Recording Overview page as QML sees it, over the page core: the
// "Frequency" menu (three ranges, keyed "low-high"), the colour scale and annotation rows, and the
// map's taps: a tap places the cursor at once and opens the viewer 0.35 s later, once however
// often the map is tapped meanwhile (at the last tapped time). "Open in Viewer" opens it at the
// cursor, else at the start. The figures, table, notices and export rows come from `content()`.
// The page's model calls `pageChanged()` after the core changed; GUI thread only.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "analysispages/RecordingOverviewPage.h"
#include "compact/analysis/PhoneRecordingOverviewContent.h"

class PhoneOverviewModuleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact module page's model")
    // {value, title} in menu order.
    Q_PROPERTY(QVariantList frequencyOptions READ frequencyOptions CONSTANT)
    Q_PROPERTY(QString frequency READ frequency WRITE setFrequency NOTIFY changed)
    Q_PROPERTY(QString frequencyTitle READ frequencyTitle NOTIFY changed)
    Q_PROPERTY(bool perRowScale READ perRowScale WRITE setPerRowScale NOTIFY changed)
    Q_PROPERTY(bool showAnnotations READ showAnnotations WRITE setShowAnnotations NOTIFY changed)
    Q_PROPERTY(bool opensViewer READ opensViewer NOTIFY changed)
    // The map's cursor: {fraction, label, rows: [{top, bottom}]} in the figure's points; null
    // before a tap.
    Q_PROPERTY(QVariant cursor READ cursor NOTIFY changed)

public:
    explicit PhoneOverviewModuleModel(std::shared_ptr<nevo::analysispages::RecordingOverviewPage> page,
                                      QObject* parent = nullptr);

    nevo::compact::content::ModuleContent content() const;
    const std::shared_ptr<nevo::analysispages::RecordingOverviewPage>& page() const { return page_; }
    Q_INVOKABLE void pageChanged() { emit changed(); }

    QVariantList frequencyOptions() const;
    QString frequency() const;
    void setFrequency(const QString& key);
    QString frequencyTitle() const;
    bool perRowScale() const { return page_->controls().perRowScale; }
    void setPerRowScale(bool perRow);
    bool showAnnotations() const { return page_->controls().showAnnotations; }
    void setShowAnnotations(bool show);
    bool opensViewer() const { return opening_.isPending(); }
    QVariant cursor() const;

    // A tap at x on a map row `width` points wide.
    Q_INVOKABLE void tapMap(double x, double width);
    // The figure's "Open in Viewer".
    Q_INVOKABLE void openInViewer();

signals:
    void changed();
    // The page core asks for the viewer at `seconds` (the page presents it): once a request.
    void viewerRequested(double seconds);

private:
    void openPending();
    void presentViewerRequest();

    std::shared_ptr<nevo::analysispages::RecordingOverviewPage> page_;
    nevo::compact::content::OverviewViewerOpening opening_;
    QTimer timer_;
    std::optional<nevo::Uuid> presented_;  // the last viewer request handed on
};
