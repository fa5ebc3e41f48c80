#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "electrodes/ui/ElectrodeMapFigureModel.h"

namespace nevo::guide::figures {
struct UserGuideSamples;
}

// What the user guide's picture of placing a BioSemi cap shows: the electrode map's Place
// Electrodes card for a recording of 32 channels named A1 to A32 (the naming guess and its two
// ways to place, as the map works them out), and the Place Electrodes panel with the guide's
// 32-channel sample cap on the preview head, three layouts offered (the first chosen) and the
// Adjust rows. Every value is constant; nothing here reads or writes a recording, a layout or a
// setting.
//
// GUI thread only.
class UserGuidePlaceElectrodesPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString guessTitle READ guessTitle CONSTANT)
    Q_PROPERTY(QString guessReason READ guessReason CONSTANT)
    // [{label, identifier, prominent}], as the electrode map's card takes them.
    Q_PROPERTY(QVariantList choices READ choices CONSTANT)
    Q_PROPERTY(ElectrodeMapFigureModel* figure READ figure CONSTANT)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    Q_PROPERTY(QString previewCount READ previewCount CONSTANT)
    // [{id, title, subtitle, identifier, chosen, isLast}], as the panel's layout list takes them.
    Q_PROPERTY(QVariantList candidates READ candidates CONSTANT)

public:
    // Shows the guide's sample data.
    explicit UserGuidePlaceElectrodesPictureModel(QObject* parent = nullptr);

    // The preview head of this sample cap (none without a map).
    void show(const nevo::guide::figures::UserGuideSamples& samples);

    QString guessTitle() const { return guessTitle_; }
    QString guessReason() const { return guessReason_; }
    QVariantList choices() const { return choices_; }
    ElectrodeMapFigureModel* figure() const { return figure_; }
    bool hasPreview() const { return hasPreview_; }
    QString previewCount() const;
    QVariantList candidates() const;

signals:
    void changed();

private:
    QString guessTitle_;
    QString guessReason_;
    QVariantList choices_;
    ElectrodeMapFigureModel* figure_ = nullptr;
    bool hasPreview_ = false;
};
