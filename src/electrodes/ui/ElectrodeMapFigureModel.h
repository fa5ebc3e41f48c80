#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "electrodes/ElectrodeMapCanvas.h"
#include "electrodes/ElectrodeMapFigure.h"
#include "electrodes/ElectrodeMapFocus.h"
#include "electrodes/ElectrodeMapStyle.h"

// The head figure of an electrode map as its painted layers and what QML lays over them: the
// geometry for its width, the points, whether names fit in the discs or the discs become dots
// with labels beside them, the five draw lists with the identities that cross-fade, the label of
// the pointed electrode, one accessibility element per drawable line and placed electrode, and
// what a tap reaches (handed to its owner). The owner sets what is drawn.
//
// GUI thread only.
class ElectrodeMapFigureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(double figureWidth READ figureWidth WRITE setFigureWidth NOTIFY changed)
    Q_PROPERTY(double figureHeight READ figureHeight NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    // The accent in effect, the accent's text colour (dots-mode labels of filled electrodes) and
    // what is written on the accent (names on filled discs).
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
    Q_PROPERTY(QColor accentText READ accentText WRITE setAccentText NOTIFY changed)
    Q_PROPERTY(QColor accentForeground READ accentForeground WRITE setAccentForeground NOTIFY changed)
    // [{id, identifier, label, value, hint, x, y, filled}] of the electrodes with a point.
    Q_PROPERTY(QVariantList electrodes READ electrodes NOTIFY changed)
    // [{id, identifier, label, value, hint, x, y, selected}] of the drawable lines.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    // {text, x, y} over the pointed electrode, or empty.
    Q_PROPERTY(QVariantMap pointerLabel READ pointerLabel NOTIFY changed)
    Q_PROPERTY(bool drawsDots READ drawsDots NOTIFY changed)

public:
    struct Inputs {
        nevo::ElectrodeMap map;
        std::set<std::string> highlightedRowIDs;
        std::set<std::string> filledElectrodeIDs;
        bool showsRegions = false;
        std::map<std::string, nevo::DynamicColour> measureFills;
        std::map<std::string, std::string> measureLabels;
        QImage fillImage;
        nevo::ElectrodeMapNames names = nevo::ElectrodeMapNames::tenTwenty;
        bool isLinkedToViewer = false;
        std::set<std::string> badElectrodeIDs;
        std::set<std::string> suggestedElectrodeIDs;
    };

    explicit ElectrodeMapFigureModel(QObject* parent = nullptr);

    void setInputs(Inputs inputs);
    const Inputs& inputs() const { return in_; }
    // Receives what a tap reached.
    void setOnTap(std::function<void(const nevo::ElectrodeMapFocus&)> onTap) { onTap_ = std::move(onTap); }

    double figureWidth() const { return width_; }
    void setFigureWidth(double width);
    double figureHeight() const;
    bool dark() const { return dark_; }
    void setDark(bool dark);
    QColor accent() const { return accent_; }
    void setAccent(const QColor& accent);
    QColor accentText() const { return accentText_; }
    void setAccentText(const QColor& colour);
    QColor accentForeground() const { return accentForeground_; }
    void setAccentForeground(const QColor& colour);
    QVariantList electrodes() const;
    QVariantList lines() const;
    QVariantMap pointerLabel() const;
    bool drawsDots() const { return density_.mode == nevo::ElectrodeMapDensity::Mode::dots; }

    Q_INVOKABLE void tapAt(double x, double y);
    Q_INVOKABLE void tapElectrode(const QString& id);
    Q_INVOKABLE void tapLine(const QString& id);
    Q_INVOKABLE void hoverAt(double x, double y);
    Q_INVOKABLE void pointerLeft();

    std::vector<nevo::CanvasCommand> layerCommands(nevo::ElectrodeMapLayer layer) const;
    QString layerIdentity(nevo::ElectrodeMapLayer layer) const;
    const QImage& fillImage() const { return in_.fillImage; }
    const nevo::ElectrodeMapFigurePoints& points() const { return points_; }

signals:
    void changed();
    void widthChanged();

private:
    void relayout();

    Inputs in_;
    std::function<void(const nevo::ElectrodeMapFocus&)> onTap_;
    double width_ = nevo::kElectrodeMapFigureOpenWidth;
    bool dark_ = false;
    QColor accent_{0, 122, 255};
    QColor accentText_{0x15, 0x52, 0xC9};
    QColor accentForeground_{255, 255, 255};
    nevo::ElectrodeMapFigureGeometry geometry_;
    nevo::ElectrodeMapFigurePoints points_;
    nevo::ElectrodeMapDensity density_;
    std::map<std::string, nevo::HeadPoint> labelCenters_;
    std::optional<std::string> hoveredID_;
};

// One layer of the head figure, painted from the figure's draw list; a change of the layer's
// identity cross-fades from the old drawing to the new one over 0.2 s.
class ElectrodeMapLayerItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ElectrodeMapLayer)
    Q_PROPERTY(ElectrodeMapFigureModel* figure READ figure WRITE setFigure NOTIFY inputsChanged)
    // "head", "selectedLines", "electrodes", "filledElectrodes" or "badMarks".
    Q_PROPERTY(QString drawing READ layer WRITE setLayer NOTIFY inputsChanged)
public:
    explicit ElectrodeMapLayerItem(QQuickItem* parent = nullptr);
    ElectrodeMapFigureModel* figure() const { return figure_; }
    void setFigure(ElectrodeMapFigureModel* figure);
    QString layer() const;
    void setLayer(const QString& layer);
    void paint(QPainter* painter) override;

signals:
    void inputsChanged();

private:
    void refresh();

    QPointer<ElectrodeMapFigureModel> figure_;
    nevo::ElectrodeMapLayer layer_ = nevo::ElectrodeMapLayer::head;
    std::vector<nevo::CanvasCommand> commands_;
    std::vector<nevo::CanvasCommand> previous_;
    QString identity_;
    QVariantAnimation fade_;
};

// Paints a draw list of the electrode map canvas (the scalp picture for its image command).
void paintElectrodeMapCommands(QPainter& painter, const std::vector<nevo::CanvasCommand>& commands,
                               const QImage& scalp);
// The canvas's text measured in the system font.
nevo::LabelSize measureElectrodeMapText(const std::string& text, double size, nevo::CanvasFontWeight weight);
QColor electrodeMapColour(const nevo::figures::Colour& colour);
