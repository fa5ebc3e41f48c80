#pragma once

// What the user guide's picture of a saved run with ICA shows, from the guide's sample
// decomposition: the removed components (its non-brain ones, ascending), the viewer's cleaned-run
// chip, the saved-run card's line and the cleaned run's inspector. Every value is constant; the
// picture's own state (Show Original) lives in its QML.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "model/quality/ICADecomposition.h"

class UserGuideCleanedSignalPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "Preparation with ICA".
    Q_PROPERTY(QString runName READ runName CONSTANT)
    Q_PROPERTY(QVariantList removed READ removed NOTIFY changed)
    Q_PROPERTY(int removedCount READ removedCount NOTIFY changed)
    // "IC00 eye, IC04 muscle and IC05 line noise".
    Q_PROPERTY(QString removedText READ removedText NOTIFY changed)
    // The saved-run card's line: "3 components removed (1 eye, …). The recording itself is unchanged."
    Q_PROPERTY(QString removedLine READ removedLine NOTIFY changed)
    // What ViewerCleanedControls takes as its run: chipText, tightChipText, spokenChip, help, hasICA.
    Q_PROPERTY(QVariantMap controls READ controls NOTIFY changed)
    // What CleanedRunInspectorPage takes as its run: data, removed, badChannels.
    Q_PROPERTY(QVariantMap inspector READ inspector NOTIFY changed)

public:
    // Shows the guide's sample decomposition.
    explicit UserGuideCleanedSignalPictureModel(QObject* parent = nullptr);

    // Shows `decomposition` instead.
    void show(const nevo::ICADecomposition& decomposition);

    static QString runName();
    QVariantList removed() const;
    int removedCount() const { return static_cast<int>(removed_.size()); }
    QString removedText() const { return removedText_; }
    QString removedLine() const { return removedLine_; }
    QVariantMap controls() const { return controls_; }
    QVariantMap inspector() const { return inspector_; }

signals:
    void changed();

private:
    std::vector<std::int64_t> removed_;
    QString removedText_;
    QString removedLine_;
    QVariantMap controls_;
    QVariantMap inspector_;
};
