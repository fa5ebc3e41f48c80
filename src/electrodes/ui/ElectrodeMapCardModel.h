#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <optional>
#include <set>
#include <vector>

#include "electrodes/ElectrodeHeadDiagram.h"
#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeMapTexts.h"
#include "viewer/panels/ElectrodeMapSelection.h"

#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "viewer/ui/ViewerModel.h"

// The compact electrode map card over one viewer screen: the map of the recording's rows under
// its montage, linked to the viewer's row selection (a tap adds or removes the item's rows and the
// viewer scrolls to the first newly added one), the card's head unit and disk sizes for its size,
// and the electrodes, lines and listed rows QML lays out.
//
// GUI thread only.
// A listed row of the card.
struct ElectrodeMapCardListRow {
    QString kind, title, subtitle, identifier, value;
    int index = 0;
    bool selected = false, separator = false;
    bool operator==(const ElectrodeMapCardListRow&) const = default;
};

class ElectrodeMapCardModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(ViewerModel* viewer READ viewer WRITE setViewer NOTIFY viewerChanged)
    // The card's size; the head unit and the disk sizes follow it.
    Q_PROPERTY(double cardWidth READ cardWidth WRITE setCardWidth NOTIFY layoutChanged)
    Q_PROPERTY(double cardHeight READ cardHeight WRITE setCardHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool showsRegions READ showsRegions WRITE setShowsRegions NOTIFY layoutChanged)
    // "panel" (the inspector) or "sheet": the head unit's rule and the base disk size.
    Q_PROPERTY(QString context READ context WRITE setContext NOTIFY layoutChanged)
    Q_PROPERTY(bool hasHead READ hasHead NOTIFY layoutChanged)
    Q_PROPERTY(double diagramHeight READ diagramHeight NOTIFY layoutChanged)
    Q_PROPERTY(double diskDiameter READ diskDiameter NOTIFY layoutChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QString infoText READ infoText NOTIFY contentChanged)
    // [{id, name, x, y, identifier, label, value, filled}] of the electrodes with a point.
    Q_PROPERTY(QVariantList electrodes READ electrodes NOTIFY contentChanged)
    // [{id, identifier, label, value, x, y, selected}] of the drawable lines (their middles).
    Q_PROPERTY(QVariantList lines READ lines NOTIFY contentChanged)
    // The listed rows (roles kind, index, title, subtitle, identifier, value, selected, separator)
    // of shafts, then pairs not drawn, then channels not on the map, keyed by identifier.
    Q_PROPERTY(RecordListModel* listRows READ listRows CONSTANT)
    // [{name, colour}] of the regions legend.
    Q_PROPERTY(QVariantList legend READ legend NOTIFY contentChanged)
    Q_PROPERTY(int hapticTick READ hapticTick NOTIFY contentChanged)

public:
    explicit ElectrodeMapCardModel(QObject* parent = nullptr);

    ViewerModel* viewer() const { return viewer_; }
    void setViewer(ViewerModel* viewer);
    double cardWidth() const { return width_; }
    void setCardWidth(double width);
    double cardHeight() const { return height_; }
    void setCardHeight(double height);
    bool showsRegions() const { return showsRegions_; }
    void setShowsRegions(bool on);
    QString context() const;
    void setContext(const QString& context);

    bool hasHead() const { return map_.showsHead; }
    double diagramHeight() const;
    double diskDiameter() const { return metrics_.diskDiameter; }
    QString subtitle() const;
    QString infoText() const;
    QVariantList electrodes() const;
    QVariantList lines() const;
    RecordListModel* listRows() const { return listRows_; }
    QVariantList legend() const;
    int hapticTick() const { return static_cast<int>(pick_.hapticTick); }

    // A tap at a point of the diagram; an electrode or line by id; a listed row by its place.
    Q_INVOKABLE void tapAt(double x, double y);
    Q_INVOKABLE void tapElectrode(const QString& id);
    Q_INVOKABLE void tapLine(const QString& id);
    Q_INVOKABLE void tapListRow(int index);

    // What the diagram paints.
    const nevo::ElectrodeMap& map() const { return map_; }
    nevo::HeadLayout layout() const;
    const nevo::ElectrodeMapCardMetrics& metrics() const { return metrics_; }
    std::set<std::string> highlightedRowIDs() const;
    std::set<std::string> filledElectrodeIDs() const;

signals:
    void viewerChanged();
    void layoutChanged();
    void contentChanged();

private:
    void rebuild();
    void relayout();
    void tap(const nevo::ElectrodeMapFocus& focus);
    std::set<std::string> selected() const;
    void scrollTo(const std::vector<std::string>& added);
    std::vector<nevo::ElectrodeMapListRow> allListRows() const;
    // After every change: the listed rows follow, then QML hears what changed.
    void publish();

    QPointer<ViewerModel> viewer_;
    double width_ = 300;
    double height_ = 600;
    bool showsRegions_ = false;
    nevo::ElectrodeMapCardContext context_ = nevo::ElectrodeMapCardContext::panel;
    nevo::ElectrodeMap map_;
    nevo::ElectrodeMapCardMetrics metrics_;
    nevo::ElectrodeMapPickState pick_;
    RecordList<ElectrodeMapCardListRow>* listRows_;
    PropertyNotices notices_{this,
                             {&ElectrodeMapCardModel::layoutChanged, &ElectrodeMapCardModel::contentChanged}};
};

// The card's head seen from above: outline, ears, nose and guides, the lines and the disks with
// their names, painted from its card.
class ElectrodeHeadDiagramItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(ElectrodeMapCardModel* card READ card WRITE setCard NOTIFY inputsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY inputsChanged)
public:
    explicit ElectrodeHeadDiagramItem(QQuickItem* parent = nullptr);
    ElectrodeMapCardModel* card() const { return card_; }
    void setCard(ElectrodeMapCardModel* card);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    QColor accent() const { return accent_; }
    void setAccent(const QColor& accent);
    void paint(QPainter* painter) override;

signals:
    void inputsChanged();

private:
    QPointer<ElectrodeMapCardModel> card_;
    bool dark_ = false;
    QColor accent_{0, 122, 255};
};

void registerElectrodeQmlTypes();
