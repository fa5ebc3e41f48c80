#pragma once

// The compact legal pages' view-model: the hub's documents and links, with the compact rows (the
// terms first, each with its own symbol) and how each kind of compact line draws.

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "settings/ui/LegalHubModel.h"

namespace nevo::app {

class PhoneLegalModel : public nevo::app::LegalHubModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    // [{title, systemImage, identifier}] in the compact order; identifier "PhoneLegal-" + title.
    Q_PROPERTY(QVariantList phoneRows READ phoneRows CONSTANT)

public:
    using LegalHubModel::LegalHubModel;

    QVariantList phoneRows() const;
    // How a compact row of `kind` draws, given the line height the platform measures for the
    // regular font of its size: {fontSize, lineSpacing, padding (above and below each)}; a blank
    // row gives {height: 4}.
    Q_INVOKABLE QVariantMap phoneTextMetrics(const QString& kind, qreal measuredLineHeight) const;
};

}  // namespace nevo::app
