/*
 * Serves the annotation marks as a flat list model and turns each replacement of the list into
 * narrow change notices. setMarks() compares old and new rows by position, not by identifier, then
 * reports one changed stretch and at most one insertion or removal at the end. Views read the
 * values back through data(), under the names given by roleNames().
 */
#include "viewer/ui/ViewerAnnotationMarksModel.h"

#include <algorithm>
#include <utility>

int ViewerAnnotationMarksModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ViewerAnnotationMarksModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const Mark& row = marks_[static_cast<std::size_t>(index.row())];
    const nevo::ViewerAnnotationMark& m = row.mark;
    switch (role) {
        case LineXRole:
            return m.lineX;
        case HasBandRole:
            return m.bandX.has_value();
        case BandXRole:
            // 0 stands in for a missing band, so hasBand must be read to tell it from a band that
            // starts at 0.
            return m.bandX.value_or(0);
        case BandWidthRole:
            return m.bandWidth;
        case HasLabelRole:
            return m.hasLabel;
        case LabelXRole:
            return m.labelX;
        case LabelYRole:
            return m.labelY;
        case LabelRole:
            return QString::fromStdString(m.label);
        case KindColorRole:
            return row.color;
        case IdentifierRole:
            return QString::fromStdString(m.identifier);
        default:
            return {};
    }
}

QHash<int, QByteArray> ViewerAnnotationMarksModel::roleNames() const {
    return {{LineXRole, "lineX"},          {HasBandRole, "hasBand"},   {BandXRole, "bandX"},
            {BandWidthRole, "bandWidth"},  {HasLabelRole, "hasLabel"}, {LabelXRole, "labelX"},
            {LabelYRole, "labelY"},        {LabelRole, "label"},       {KindColorRole, "kindColor"},
            {IdentifierRole, "identifier"}};
}

// Going from A, B, C, D to A, X, C gives kept = 3, first = 1 and last = 2: row 1 is reported as
// changed, then row 3 is removed.
void ViewerAnnotationMarksModel::setMarks(std::vector<Mark> marks) {
    const std::size_t before = marks_.size();
    const std::size_t kept = std::min(before, marks.size());
    // The stretch of kept rows whose values differ.
    std::size_t first = 0;
    while (first < kept && marks_[first] == marks[first]) ++first;
    // Equal rows are trimmed from the end as well. If all kept rows match, first has already
    // reached kept and no change is reported.
    std::size_t last = kept;
    while (last > first && marks_[last - 1] == marks[last - 1]) --last;
    // The values are stored before the notice, since views call data() in response. Later steps
    // use only the size of marks and its rows from before onwards, which are not moved from here.
    for (std::size_t i = first; i < last; ++i) marks_[i] = std::move(marks[i]);
    if (last > first) emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last - 1)));
    if (marks.size() < before) {
        // The row range is inclusive, and the vector may change only between the begin and end
        // calls, as Qt's models require.
        beginRemoveRows({}, static_cast<int>(marks.size()), static_cast<int>(before - 1));
        marks_.resize(marks.size());
        endRemoveRows();
        emit countChanged();
    } else if (marks.size() > before) {
        beginInsertRows({}, static_cast<int>(before), static_cast<int>(marks.size() - 1));
        marks_.insert(marks_.end(),
                      std::make_move_iterator(marks.begin() + static_cast<std::ptrdiff_t>(before)),
                      std::make_move_iterator(marks.end()));
        endInsertRows();
        emit countChanged();
    }
}

#include "moc_ViewerAnnotationMarksModel.cpp"
