/*
 * Turns the finished detail that provenanceDetail() makes from one result's provenance into
 * strings and lists of maps, whose keys QML reads by name.
 */
#include "analysispages/ui/ProvenanceDetailValue.h"

#include <QVariantMap>

#include "analysispages/ProvenanceDetail.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
using nevo::qt::text;

namespace {

QVariantList facts(const ap::ProvenanceSection& section) {
    QVariantList out;
    for (const auto& fact : section.facts)
        out.append(QVariantMap{{QStringLiteral("label"), text(fact.label)},
                               {QStringLiteral("value"), text(fact.value)},
                               {QStringLiteral("isLast"), fact.isLast}});
    return out;
}

// A row without a detail gets an invalid QVariant, which QML sees as undefined, so a view can tell
// it from a detail that is an empty string.
QVariantList textRows(const std::vector<ap::ProvenanceTextRow>& rows) {
    QVariantList out;
    for (const auto& row : rows)
        out.append(
            QVariantMap{{QStringLiteral("id"), text(row.id)},
                        {QStringLiteral("text"), text(row.text)},
                        {QStringLiteral("detail"), row.detail ? QVariant(text(*row.detail)) : QVariant()},
                        {QStringLiteral("isSecondary"), row.isSecondary},
                        {QStringLiteral("isLast"), row.isLast}});
    return out;
}

}  // namespace

// A default-made value keeps isEmpty true and a two-column width of 620; this constructor clears
// the flag whatever the provenance holds, and takes the width from kProvenanceTwoColumnWidth.
ProvenanceDetailValue::ProvenanceDetailValue(const nevo::AnalysisProvenance& provenance) {
    const ap::ProvenanceDetail detail = ap::provenanceDetail(provenance);
    isEmpty = false;
    title = text(detail.title);
    subtitle = text(detail.subtitle);
    systemImage = text(ap::kProvenanceSymbol);
    summary = facts(detail.summary);
    parameters = facts(detail.parameters);
    bands = textRows(detail.bands);
    infraslowWarning = text(detail.infraslowWarning);
    excludedWindows = textRows(detail.excludedWindows.rows);
    validation = facts(detail.validation);
    twoColumnWidth = ap::kProvenanceTwoColumnWidth;
}

#include "moc_ProvenanceDetailValue.cpp"
