#pragma once

// One article page of the narrow guide: the title, subtitle, the summary or contents box, the
// blocks of every section, the related rows, and which figure step is lit in each section.

#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

#include "compact/ui/guide/PhoneGuideModel.h"

struct PhoneGuideBlockRow {
    QString key;
    QString kind;  // "summary", "heading", "paragraph", "step", "boundary", "figure", "figureStep"
    int section = -1;
    QString text;  // plain words
    QString addedIn;
    int number = 0;
    int stepPosition = 0;
    QString figure;  // the figure kind's raw name
    bool operator==(const PhoneGuideBlockRow&) const = default;
};

class PhoneGuideArticleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by PhoneGuideModel.makeArticle")
    Q_PROPERTY(bool exists READ exists CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(bool showsContents READ showsContents CONSTANT)
    Q_PROPERTY(QStringList contents READ contents CONSTANT)
    Q_PROPERTY(RecordListModel* blocks READ blocks CONSTANT)
    Q_PROPERTY(RecordListModel* related READ related CONSTANT)
    Q_PROPERTY(int relatedCount READ relatedCount CONSTANT)
    Q_PROPERTY(QVariantMap litSteps READ litSteps NOTIFY litStepsChanged)

public:
    PhoneGuideArticleModel(std::optional<nevo::guide::Entry> entry, QObject* parent);

    bool exists() const { return entry_.has_value(); }
    QString title() const;
    QString subtitle() const;
    bool showsContents() const;
    QStringList contents() const;
    RecordListModel* blocks() const { return blocks_; }
    RecordListModel* related() const { return related_; }
    int relatedCount() const { return related_->count(); }
    QVariantMap litSteps() const;

    // The lit step position (from 1) of a section, 0 for none.
    Q_INVOKABLE int litStep(int section) const;
    // A tap on a figure step (its position from 1): lights it, or puts it out on a second tap.
    Q_INVOKABLE void toggleStep(int section, int stepPosition);
    // The release tag a heading shows for the running version, or "".
    Q_INVOKABLE static QString shownVersion(const QString& addedIn, const QString& currentVersion);

signals:
    void litStepsChanged();

private:
    std::optional<nevo::guide::Entry> entry_;
    RecordList<PhoneGuideBlockRow>* blocks_;
    RecordList<PhoneGuideListRow>* related_;
    nevo::compact::PhoneGuideLitSteps lit_;
};
