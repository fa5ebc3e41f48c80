#pragma once

// What the user guide's picture of a component's detail shows: the detail of component 0 of the
// guide's sample decomposition, as the Prepare Signal page would show it, with the decomposition's
// non-brain components as the removed set (the before/after rows take them out of the sample
// channels) and component 0 shown as removed whatever its label. The map comes from the sample
// images (the plain disc when component 0 has none) with the electrodes of the standard table.
// Every value is constant.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "analysispages/ui/ChartItem.h"
#include "figures/Surface.h"
#include "model/quality/ICADecomposition.h"
#include "preprocessing/ICADecomposer.h"

class UserGuideICADetailPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The values ICAComponentDetail.qml takes as its detail.
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY changed)
    Q_PROPERTY(ChartFigure headFigure READ headFigure NOTIFY changed)
    // The detail's arrangement: "medium" (the map beside the reasons, over the spectrum).
    Q_PROPERTY(QString tier READ tier CONSTANT)
    Q_PROPERTY(double headSize READ headSize CONSTANT)

public:
    // Shows the guide's sample decomposition, traces and component 0's image.
    explicit UserGuideICADetailPictureModel(QObject* parent = nullptr);

    // Shows these instead; `image` may be null (no map for component 0).
    void show(const nevo::ICADecomposition& decomposition, const nevo::ICAComponentTraces& traces,
              std::shared_ptr<const nevo::figures::Image> image);

    QVariantMap detail() const { return detail_; }
    ChartFigure headFigure() const { return headFigure_; }
    static QString tier();
    static double headSize();

signals:
    void changed();

private:
    QVariantMap detail_;
    ChartFigure headFigure_;
};
