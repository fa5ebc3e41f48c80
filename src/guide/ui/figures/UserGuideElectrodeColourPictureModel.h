#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "electrodes/ElectrodeColourMeasure.h"
#include "electrodes/ui/WorkspaceElectrodeMapPageModel.h"

namespace nevo::guide::figures {
struct UserGuideSamples;
}

// What the user guide's picture of the electrode map coloured by alpha power shows: the guide's
// sample recording and its electrode map on an electrode map page that shows a constant colour
// result instead of measuring a window (Alpha Power chosen, the scalp filled, no names), for the
// page's control panel, head and colour key. The result holds the guide's sample value of each
// recognised channel in µV² on the power range of those values; the scalp picture interpolates
// them over the head. Nothing here reads a recording, the signal or a setting.
//
// GUI thread only.
class UserGuideElectrodeColourPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WorkspaceElectrodeMapPageModel* page READ page CONSTANT)
    // The head is drawn when the sample map exists and the result has a range.
    Q_PROPERTY(bool hasHead READ hasHead NOTIFY changed)
    // The inspector's tabs, the last one chosen.
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    Q_PROPERTY(QString tab READ tab CONSTANT)

public:
    // Shows the guide's sample data.
    explicit UserGuideElectrodeColourPictureModel(QObject* parent = nullptr);

    void show(const nevo::guide::figures::UserGuideSamples& samples);

    // The colour result of these values: "µV²", the alpha caption, their power range.
    static nevo::ElectrodeColourResult colourResult(const std::map<std::string, double>& values);
    // The scalp picture of a result: its labels in ascending order, no recording layout, its range
    // on the power scale; a null image when the result has no range or no interpolation.
    static QImage scalpImage(const nevo::ElectrodeColourResult& result);

    WorkspaceElectrodeMapPageModel* page() const { return page_; }
    bool hasHead() const { return hasHead_; }
    QStringList tabs() const;
    QString tab() const;
    const nevo::ElectrodeColourResult& result() const { return result_; }

signals:
    void changed();

private:
    WorkspaceElectrodeMapPageModel* page_ = nullptr;
    nevo::ElectrodeColourResult result_;
    bool hasHead_ = false;
};
