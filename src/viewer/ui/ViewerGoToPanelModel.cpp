#include "viewer/ui/ViewerGoToPanelModel.h"

#include <QVariantMap>

#include "viewer/ViewerGoTo.h"

namespace {

std::vector<nevo::ReviewAnnotation> reviewAnnotations(const QVariantList& list) {
    std::vector<nevo::ReviewAnnotation> out;
    for (const QVariant& v : list) {
        const QVariantMap map = v.toMap();
        nevo::ReviewAnnotation a;
        a.id = nevo::Uuid::parse(map.value(QStringLiteral("id")).toString().toStdString())
                   .value_or(nevo::Uuid{});
        a.onsetSeconds = map.value(QStringLiteral("onsetSeconds")).toDouble();
        a.text = map.value(QStringLiteral("text")).toString().toStdString();
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace

ViewerGoToPanelModel::ViewerGoToPanelModel(QObject* parent) : QObject(parent) {}

void ViewerGoToPanelModel::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    emit changed();
}

void ViewerGoToPanelModel::setLimit(double limit) {
    if (limit_ == limit) return;
    limit_ = limit;
    emit changed();
}

void ViewerGoToPanelModel::setAnnotations(const QVariantList& annotations) {
    if (annotations_ == annotations) return;
    annotations_ = annotations;
    emit changed();
}

QString ViewerGoToPanelModel::message() const {
    const auto m = nevo::ViewerGoToView::message(text_.toStdString(), limit_);
    return m ? QString::fromStdString(m->text) : QString();
}

bool ViewerGoToPanelModel::messageIsError() const {
    const auto m = nevo::ViewerGoToView::message(text_.toStdString(), limit_);
    return m && m->isError;
}

QVariantList ViewerGoToPanelModel::matches() const {
    QVariantList list;
    for (const auto& a :
         nevo::ViewerGoToView::matches(reviewAnnotations(annotations_), text_.toStdString(), limit_))
        list.append(QVariantMap{
            {QStringLiteral("onsetSeconds"), a.onsetSeconds},
            {QStringLiteral("onsetText"), QString::fromStdString(nevo::preciseTimeText(a.onsetSeconds))},
            {QStringLiteral("text"), QString::fromStdString(a.text)}});
    return list;
}

QString ViewerGoToPanelModel::emptyText() const {
    return QString::fromStdString(nevo::ViewerGoToView::emptyText(reviewAnnotations(annotations_)));
}

bool ViewerGoToPanelModel::canSubmit() const {
    return nevo::ViewerGoToView::canSubmit(reviewAnnotations(annotations_), text_.toStdString(), limit_);
}

bool ViewerGoToPanelModel::submit() {
    const auto t = nevo::ViewerGoToView::submit(reviewAnnotations(annotations_), text_.toStdString(), limit_);
    if (!t) return false;
    emit jumpRequested(*t);
    return true;
}

void ViewerGoToPanelModel::reset() {
    setText(QString());
}
