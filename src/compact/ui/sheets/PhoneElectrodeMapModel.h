#pragma once

// The compact electrode map of one recording as QML sees it: the shared electrode map page's model
// (its map, colour measure, names, sections and placement start) with the phone arrangement's two
// strip values, the colour pill's and the names pill's. The compact sheet maker makes it after
// storing the arrangement's first colour ("alpha", when no colour was ever stored).
//
// GUI thread only.

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "electrodes/ui/WorkspaceElectrodeMapPageModel.h"

class PhoneElectrodeMapModel : public WorkspaceElectrodeMapPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact sheet maker")
    // "Alpha 8–13 Hz", "Alpha Share 8–13 Hz", "Regions", "Amplitude", ... of the colour in effect.
    Q_PROPERTY(QString colourStripValue READ colourStripValue NOTIFY mapChanged)

public:
    explicit PhoneElectrodeMapModel(QObject* parent = nullptr) : WorkspaceElectrodeMapPageModel(parent) {}

    QString colourStripValue() const;
};
