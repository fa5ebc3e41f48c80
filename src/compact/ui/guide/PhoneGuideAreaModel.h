#pragma once

// One area page of the narrow guide: its summary, the kinds of the switch with their counts, the
// rows kind by kind (kind headers, group headers, item links, the folded groups' openers), the
// selection that follows the scroll, and the jump lock of a switch tap.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <map>
#include <set>

#include "compact/ui/guide/PhoneGuideModel.h"

class PhoneGuideAreaModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by PhoneGuideModel.makeArea")
    Q_PROPERTY(QString areaId READ areaId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    // [{mode, name, count, title}] in display order; the switch shows with two or more.
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool jumping READ jumping NOTIFY jumpingChanged)

public:
    PhoneGuideAreaModel(std::size_t area, QObject* parent);

    QString areaId() const;
    QString name() const;
    QString summary() const;
    QVariantList kinds() const;
    RecordListModel* rows() const { return rows_; }
    QString shown() const;
    bool jumping() const { return jumping_; }

    // A tap on the switch: select the kind and hold the selection for the jump.
    Q_INVOKABLE void jump(const QString& mode);
    // The measured tops after a scroll: {mode: top} (in the scroll area's coordinates).
    Q_INVOKABLE void follow(const QVariantMap& kindTops, double segmentTop, double contentBottom,
                            double viewportHeight);
    // Opens a folded group ("Topics-Older versions"); it stays open while the page lives.
    Q_INVOKABLE void openOlder(const QString& key);

signals:
    void shownChanged();
    void jumpingChanged();

private:
    void rebuild();

    std::size_t area_;
    RecordList<PhoneGuideListRow>* rows_;
    nevo::guide::Mode shown_ = nevo::guide::Mode::guide;
    bool jumping_ = false;
    std::set<QString> openOlder_;
    QTimer jumpEnd_;
};
