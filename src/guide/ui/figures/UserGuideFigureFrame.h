#pragma once

// The live figure's frame: the root item of UserGuideLiveFigure.qml. It knows the kind's caption,
// design width and picture, builds the picture (when its file exists) inside the card's content
// with the kind's opening state, reads the marks the picture registers and turns them into the
// badges the QML draws, keeps keyboard focus out of the picture, and is one accessible element
// named by the caption whatever the picture holds.
//
// The pictures are the app's own views over the guide's sample data. A view whose data comes
// from the library or a store takes it as plain inputs instead, or its view-model has an inert
// sample mode (`showSample` of WorkspaceElectrodeMapPageModel and WindowEditorModel) that shows a
// recording and results handed in, reads no store, setting or signal, and whose actions change
// nothing; a picture's model (UserGuide<Name>PictureModel) builds those inputs.
//
//     UserGuideFigureFrame {
//         kind: "badChannels"           // the kind's raw value
//         highlighted: 2                // the lit mark's number; undefined while none is chosen
//         card: cardItem                // the card the marks are measured in (unscaled)
//         pictureHost: contentColumn    // where the picture goes
//     }

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "guide/GuideTypes.h"

class UserGuideFigureFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QVariant highlighted READ highlighted WRITE setHighlighted NOTIFY highlightedChanged)
    Q_PROPERTY(QQuickItem* card READ card WRITE setCard NOTIFY cardChanged)
    Q_PROPERTY(QQuickItem* pictureHost READ pictureHost WRITE setPictureHost NOTIFY pictureHostChanged)
    Q_PROPERTY(bool isKnownKind READ isKnownKind NOTIFY kindChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY kindChanged)
    Q_PROPERTY(qreal designWidth READ designWidth NOTIFY kindChanged)
    Q_PROPERTY(int markCount READ markCount NOTIFY kindChanged)
    Q_PROPERTY(QUrl pictureUrl READ pictureUrl NOTIFY kindChanged)
    // A picture file to show instead of the kind's own (a test's picture); empty: the kind's.
    Q_PROPERTY(QUrl pictureSource READ pictureSource WRITE setPictureSource NOTIFY pictureSourceChanged)
    // The picture built for the kind; null while its file does not exist.
    Q_PROPERTY(QQuickItem* picture READ picture NOTIFY pictureChanged)
    // The figure's scale for its own width: 1 before a width is known, never above 1.
    Q_PROPERTY(qreal figureScale READ figureScale NOTIFY figureScaleChanged)
    // One map per drawn badge, in list order: number, mark, placement, x, y (the badge's centre),
    // diameter, fontSize, ringWidth, haloX, haloY, haloWidth, haloHeight, haloRadius, haloStroke
    // (all in card points), isLit, isDimmed.
    Q_PROPERTY(QVariantList badges READ badges NOTIFY badgesChanged)

public:
    explicit UserGuideFigureFrame(QQuickItem* parent = nullptr);
    ~UserGuideFigureFrame() override;

    QString kind() const { return kindText_; }
    void setKind(const QString& kind);
    QVariant highlighted() const { return highlighted_; }
    void setHighlighted(const QVariant& highlighted);
    QQuickItem* card() const { return card_; }
    void setCard(QQuickItem* card);
    QQuickItem* pictureHost() const { return pictureHost_; }
    void setPictureHost(QQuickItem* host);
    QUrl pictureSource() const { return pictureSource_; }
    void setPictureSource(const QUrl& source);

    bool isKnownKind() const { return kind_.has_value(); }
    QString caption() const;
    qreal designWidth() const;
    int markCount() const;
    QUrl pictureUrl() const;
    QQuickItem* picture() const { return picture_; }
    qreal figureScale() const;
    QVariantList badges() const { return badges_; }

    // Measures the registered marks again (the frame also does so before every frame it draws).
    Q_INVOKABLE void refresh();

    // The properties a kind's picture is opened with (only those the picture declares are set).
    static QVariantMap openingState(nevo::guide::FigureKind kind);

signals:
    void kindChanged();
    void highlightedChanged();
    void cardChanged();
    void pictureHostChanged();
    void pictureSourceChanged();
    void pictureChanged();
    void figureScaleChanged();
    void badgesChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void rebuildPicture();
    void keepFocusOut(QQuickItem* item);
    std::optional<int> highlightedNumber() const;

    QString kindText_;
    std::optional<nevo::guide::FigureKind> kind_;
    QVariant highlighted_;
    QPointer<QQuickItem> card_;
    QPointer<QQuickItem> pictureHost_;
    QUrl pictureSource_;
    QPointer<QQuickItem> picture_;
    QVariantList badges_;
    QMetaObject::Connection frameHook_;
};
