#pragma once

// The compact Prepare Signal pictures' rules for QML (singleton `PhonePreprocessViews`): the
// bad-channel map's head and marks and what it reads aloud, and the bad-stretch bar's marks and
// value. A layout comes in as the list of its positions ([{label, x, y, z}]) or as nothing, the
// stretches as [{start, duration}].

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "model/quality/BadStretchScan.h"
#include "model/recording/ElectrodeLayoutRecord.h"

class PhonePreprocessViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PhonePreprocessViews(QObject* parent = nullptr);

    // {centreX, centreY, radius, electrodes: [{label, x, y, mark, labelBelow}], label}: mark is
    // "bad", "suggested", "plain" or "dimmed"; label is the drawing's accessibility label.
    Q_INVOKABLE QVariantMap badChannelMap(const QStringList& labels, const QStringList& bad,
                                          const QStringList& suggested, const QVariant& layout, bool dimmed,
                                          double side) const;
    // [{x, width}] of the stretches on a bar `width` points wide.
    Q_INVOKABLE QVariantList stretchMarks(const QVariantList& stretches, double duration, double width) const;
    // "0 stretches", "1 stretch", "5 stretches".
    Q_INVOKABLE QString stretchCountText(int count) const;

    // The conversions the view-models share with the views.
    static std::optional<nevo::RecordingElectrodeLayout> layoutOf(const QVariant& layout);
    static QVariantList positionsOf(const std::optional<nevo::RecordingElectrodeLayout>& layout);
    static std::vector<nevo::BadStretch> stretchesOf(const QVariantList& stretches);
    static QVariantList stretchList(const std::vector<nevo::BadStretch>& stretches);
};
