#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QVariantAnimation>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "electrodes/ElectrodeHeadDiagram.h"
#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeMapTexts.h"
#include "viewer/panels/ElectrodeMapSelection.h"

#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "viewer/ui/RecordingPanelBase.h"

// The electrode map card of one recording outside the wide workspace: the map of the recording's
// rows under its montage on a head seen from above, sized for the card's width, height and place
// ("panel", "sheet" or "pushed"), the regions switch (the stored setting every card shares) and
// the lists of shafts, pairs not drawn and channels not on the map. Linked to a viewer screen
// (`viewer` and `linked`) it maps the screen's displayed rows and a tap adds the item's rows to the
// screen's selection, or takes them all away, and reports the rows it added (`rowsAdded`) for the
// host to scroll to; standing alone (`workspace` or an application, and `recordingId`) a tap
// focuses the item, or lets it go, and the card explains the focus in one line.
//
// GUI thread only.
// A row of the card's shaft, pair or other-channel list.
struct ElectrodeMapCardListRow {
    int index = 0;
    QString title, detail, identifier, value;
    int contacts = 0;  // the contact dots drawn (shafts only)
    bool selected = false, separator = false;
    bool operator==(const ElectrodeMapCardListRow&) const = default;
};

class ElectrodeMapCardModel : public RecordingPanelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool linked READ linked WRITE setLinked NOTIFY inputsChanged)
    // "panel", "sheet" or "pushed": the header, the head unit's rule and the base sizes.
    Q_PROPERTY(QString context READ context WRITE setContext NOTIFY inputsChanged)
    // The card's size; the head unit and the disk sizes follow it.
    Q_PROPERTY(double cardWidth READ cardWidth WRITE setCardWidth NOTIFY inputsChanged)
    Q_PROPERTY(double cardHeight READ cardHeight WRITE setCardHeight NOTIFY inputsChanged)
    // The appearance the style's colours are resolved for.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    // The style's colours in effect: ink, secondary, tertiary, separator, closeFill, closeInk,
    // groupFill, selectedRowFill, panelStroke, panelShadow.
    Q_PROPERTY(QVariantMap colours READ colours NOTIFY inputsChanged)

    Q_PROPERTY(bool showsRegions READ showsRegions WRITE setShowsRegions NOTIFY layoutChanged)
    Q_PROPERTY(bool hasHead READ hasHead NOTIFY layoutChanged)
    Q_PROPERTY(double diagramHeight READ diagramHeight NOTIFY layoutChanged)
    Q_PROPERTY(double diskDiameter READ diskDiameter NOTIFY layoutChanged)

    Q_PROPERTY(QString montageTitle READ montageTitle NOTIFY contentChanged)
    Q_PROPERTY(QString montageSummary READ montageSummary NOTIFY contentChanged)
    // Standing alone: the focused item explained; "" without a focus, linked, or once the map no
    // longer has the item.
    Q_PROPERTY(QString focusDetail READ focusDetail NOTIFY contentChanged)
    // [{id, name, x, y, identifier, label, value, hint, filled}] of the electrodes with a point.
    Q_PROPERTY(QVariantList electrodes READ electrodes NOTIFY contentChanged)
    // [{id, identifier, label, value, hint, x, y, selected}] of the drawable lines (their middles).
    Q_PROPERTY(QVariantList lines READ lines NOTIFY contentChanged)
    // [{name, colour}] of the regions legend.
    Q_PROPERTY(QVariantList legend READ legend NOTIFY contentChanged)
    Q_PROPERTY(int hapticTick READ hapticTick NOTIFY contentChanged)
    // The lists (roles index, title, detail, identifier, value, contacts, selected, separator),
    // keyed by identifier and place.
    Q_PROPERTY(RecordListModel* shaftRows READ shaftRows CONSTANT)
    Q_PROPERTY(RecordListModel* pairRows READ pairRows CONSTANT)
    Q_PROPERTY(RecordListModel* otherRows READ otherRows CONSTANT)

public:
    explicit ElectrodeMapCardModel(QObject* parent = nullptr);

    bool linked() const { return linked_; }
    void setLinked(bool on);
    QString context() const;
    void setContext(const QString& context);
    double cardWidth() const { return width_; }
    void setCardWidth(double width);
    double cardHeight() const { return height_; }
    void setCardHeight(double height);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    QVariantMap colours() const;

    bool showsRegions() const { return showsRegions_; }
    void setShowsRegions(bool on);
    bool hasHead() const { return map_.showsHead; }
    double diagramHeight() const;
    double diskDiameter() const { return metrics_.diskDiameter; }

    QString montageTitle() const;
    QString montageSummary() const;
    QString focusDetail() const;
    QVariantList electrodes() const;
    QVariantList lines() const;
    QVariantList legend() const;
    int hapticTick() const { return static_cast<int>(pick_.hapticTick); }
    RecordListModel* shaftRows() const { return shaftRows_; }
    RecordListModel* pairRows() const { return pairRows_; }
    RecordListModel* otherRows() const { return otherRows_; }

    // A tap at a point of the head; an electrode or line by id; a listed row by its list
    // ("shaft", "pair" or "other") and place.
    Q_INVOKABLE void tapAt(double x, double y);
    Q_INVOKABLE void tapElectrode(const QString& id);
    Q_INVOKABLE void tapLine(const QString& id);
    Q_INVOKABLE void tapListRow(const QString& list, int index);

    // What the head paints.
    const nevo::ElectrodeMap& map() const { return map_; }
    nevo::HeadLayout layout() const;
    const nevo::ElectrodeMapCardMetrics& metrics() const { return metrics_; }
    std::set<std::string> highlightedRowIDs() const;
    std::set<std::string> filledElectrodeIDs() const;

signals:
    void inputsChanged();
    void layoutChanged();
    void contentChanged();
    // Linked: the rows a tap added to the viewer's selection, in the item's order.
    void rowsAdded(const QStringList& ids);

protected:
    void reload() override;

private:
    void followViewer();
    void rebuild();
    void relayout();
    void publish();
    void tap(const nevo::ElectrodeMapFocus& focus);
    bool isLinked() const;
    std::set<std::string> selected() const;
    std::vector<nevo::ElectrodeMapListRow> listOf(const QString& list) const;

    bool linked_ = false;
    double width_ = 300;
    double height_ = 600;
    bool dark_ = false;
    bool showsRegions_ = false;
    bool settingsRead_ = false;
    nevo::ElectrodeMapCardContext context_ = nevo::ElectrodeMapCardContext::sheet;
    std::vector<nevo::ElectrodeMapRow> rows_;
    nevo::ElectrodeMap map_;
    nevo::ElectrodeMapCardMetrics metrics_;
    nevo::ElectrodeMapPickState pick_;
    QList<QMetaObject::Connection> viewerConnections_;
    RecordList<ElectrodeMapCardListRow>* shaftRows_;
    RecordList<ElectrodeMapCardListRow>* pairRows_;
    RecordList<ElectrodeMapCardListRow>* otherRows_;
    PropertyNotices notices_{this,
                             {&ElectrodeMapCardModel::layoutChanged, &ElectrodeMapCardModel::contentChanged}};
};

// The card's head seen from above: outline, ears, nose and guides, the side letters, the lines and
// the disks with their names, painted from its card in the appearance and accent given. When the
// card's highlighted rows, filled electrodes or region colouring change, the head keeps a picture
// of what it showed and fades from it to the new drawing with an ease-out curve, then lets it go.
class ElectrodeHeadDiagramItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ElectrodeHeadDiagram)
    Q_PROPERTY(ElectrodeMapCardModel* card READ card WRITE setCard NOTIFY inputsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY inputsChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)
public:
    explicit ElectrodeHeadDiagramItem(QQuickItem* parent = nullptr);
    ElectrodeMapCardModel* card() const { return card_; }
    void setCard(ElectrodeMapCardModel* card);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    QColor accent() const { return accent_; }
    void setAccent(const QColor& accent);
    bool animating() const { return !before_.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void inputsChanged();
    void animatingChanged();

private:
    // What the head draws beyond the card's layout and map.
    struct Marks {
        std::set<std::string> highlighted;
        std::set<std::string> filled;
        bool showsRegions = false;
        bool operator==(const Marks&) const = default;
    };
    Marks currentMarks() const;
    void cardChanged();
    void paintHead(QPainter* painter, const Marks& marks) const;

    QPointer<ElectrodeMapCardModel> card_;
    bool dark_ = false;
    QColor accent_{0, 122, 255};
    std::optional<Marks> shown_;  // the marks of the settled drawing
    QImage before_;               // what was shown when the marks last changed, while fading out
    QVariantAnimation* fade_;
};
