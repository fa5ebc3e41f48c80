#pragma once

// What the guide's Research Handoff picture hands the real panel pieces: the range-type tiles over
// the picture's own `kind` (the Start Analysis picture's tiles) and the panel's four standard
// contents. Every other text of the picture is fixed. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "model/research/ResearchScope.h"

class UserGuideResearchHandoffPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The highlighted range type as its case name ("customSegment"); another text leaves it.
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY kindChanged)
    Q_PROPERTY(QString kindGridValue READ kindGridValue NOTIFY kindChanged)
    Q_PROPERTY(QStringList standardContents READ standardContents CONSTANT)

public:
    explicit UserGuideResearchHandoffPictureModel(QObject* parent = nullptr);

    QString kind() const;
    void setKind(const QString& caseName);
    QVariantList tiles() const;
    QString kindGridValue() const;
    QStringList standardContents() const;

    // The kind of a tile's raw text ("Full Recording"), as a tap on the tile chooses it.
    Q_INVOKABLE void chooseTile(const QString& raw);

signals:
    void kindChanged();

private:
    nevo::ResearchScopeKind kind_ = nevo::ResearchScopeKind::customSegment;
};
