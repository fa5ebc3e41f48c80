/*
 * Builds the compact legal rows and the drawing measures of each kind of line on top of the hub's
 * model.
 */
#include "settings/ui/PhoneLegalModel.h"

namespace nevo::app {

QVariantList PhoneLegalModel::phoneRows() const {
    QVariantList out;
    for (const legal::PhoneLegalRow& row : legal::phoneLegalRows)
        out.append(documentEntry(row.document, row.systemImage, QStringLiteral("PhoneLegal-")));
    return out;
}

QVariantMap PhoneLegalModel::phoneTextMetrics(const QString& kind, qreal measuredLineHeight) const {
    const auto style = legal::phoneLegalStyle(kindNamed(kind));
    // Only a kind without a style gets a height; an unknown name counts as a paragraph.
    if (!style) return {{QStringLiteral("height"), legal::phoneLegalBlankHeight}};
    const double extra = legal::phoneLegalLineExtra(style->targetLineHeight, measuredLineHeight);
    // Half the extra goes on each side: an extra of 6 gives a padding of 3.
    return {{QStringLiteral("fontSize"), style->fontSize},
            {QStringLiteral("lineSpacing"), extra},
            {QStringLiteral("padding"), extra / 2}};
}

}  // namespace nevo::app

#include "moc_PhoneLegalModel.cpp"
