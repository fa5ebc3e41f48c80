#pragma once

// What ICAComponentDetail.qml shows of one component, as the values QML binds: the name, label,
// summary, reasons, spectrum, time course, remove state and before/after rows as one map, and the
// component's head as a figure. The Prepare Signal page makes them from its fit; the user guide's
// component picture from its sample decomposition.

#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "analysispages/ui/ChartItem.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "figures/Surface.h"
#include "model/quality/ICADecomposition.h"
#include "prepare/PrepareICAReview.h"
#include "preprocessing/ICADecomposer.h"

// The rows as maps of label, before, after and bound.
QVariantList icaBeforeAfterRowMaps(const std::vector<nevo::prepare::ICABeforeAfterRow>& rows);

// The detail of component `index`: `isRemoved` says whether `removed` holds it; `beforeAfter` is
// `beforeAfterRows` as given (icaBeforeAfterRowMaps); the time course comes from `traces` (none
// while they are read) when they hold the component's course, else it is left out (the view says
// it is being read).
QVariantMap icaComponentDetailMap(const nevo::ICADecomposition& decomposition, std::int64_t index,
                                  const std::set<std::int64_t>& removed,
                                  const nevo::ICAComponentTraces* traces,
                                  const QVariantList& beforeAfterRows);

// The component's head: its map (none draws the plain disc) with the electrodes.
ChartFigure icaComponentHeadChart(std::shared_ptr<const nevo::figures::Image> image,
                                  std::vector<nevo::ScalpSphericalLayout::Point> electrodes);
