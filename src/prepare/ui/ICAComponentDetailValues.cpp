/*
 * Gathers what the review knows of one ICA component into a QVariantMap whose string keys QML
 * reads. The prepare functions supply scores, label and texts, and this code only converts them to
 * Qt values. The before/after rows are converted separately and passed in, so a caller can reuse
 * them or pass an empty list while they are not ready. The head picture travels apart from the
 * map, as a chart figure.
 */
#include "prepare/ui/ICAComponentDetailValues.h"

#include "kit/ui/QtConversions.h"
#include "prepare/PrepareICATexts.h"

namespace pr = nevo::prepare;
namespace qt = nevo::qt;

namespace {

template <class Values>
QVariantList numbers(const Values& values, std::size_t count) {
    QVariantList out;
    out.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<double>(values[i]));
    return out;
}

}  // namespace

QVariantList icaBeforeAfterRowMaps(const std::vector<pr::ICABeforeAfterRow>& rows) {
    QVariantList out;
    for (const auto& row : rows)
        out.push_back(QVariantMap{{QStringLiteral("label"), qt::text(row.label)},
                                  {QStringLiteral("before"), numbers(row.before, row.before.size())},
                                  {QStringLiteral("after"), numbers(row.after, row.after.size())},
                                  {QStringLiteral("bound"), row.bound}});
    return out;
}

QVariantMap icaComponentDetailMap(const nevo::ICADecomposition& d, std::int64_t index,
                                  const std::set<std::int64_t>& removed,
                                  const nevo::ICAComponentTraces* traces,
                                  const QVariantList& beforeAfterRows) {
    // Read once and shared by the reasons, the spectrum title and the decibels, so these describe
    // the same scores.
    const auto scores = pr::icaScoresOf(d, index);
    const auto label = pr::icaLabelOf(d, index);
    QVariantMap map;
    map.insert(QStringLiteral("index"), QVariant::fromValue<qint64>(index));
    map.insert(QStringLiteral("name"), qt::text(nevo::icaComponentName(index)));
    map.insert(QStringLiteral("labelTitle"), qt::text(std::string(nevo::title(label))));
    map.insert(QStringLiteral("labelRaw"), qt::text(std::string(nevo::toRaw(label))));
    map.insert(QStringLiteral("summary"), qt::text(pr::icaDetailSummary(d, index)));
    map.insert(QStringLiteral("reasonsTitle"), qt::text(std::string(pr::icaReasonsTitle(label))));
    QVariantList rows;
    for (const auto& r : pr::icaReasonRows(scores))
        rows.push_back(QVariantMap{{QStringLiteral("title"), qt::text(r.title)},
                                   {QStringLiteral("value"), qt::text(r.value)},
                                   {QStringLiteral("limit"), qt::text(r.limit)},
                                   {QStringLiteral("counts"), r.counts}});
    map.insert(QStringLiteral("reasons"), rows);
    map.insert(QStringLiteral("spectrumTitle"), qt::text(pr::icaSpectrumTitle(scores)));
    map.insert(QStringLiteral("isRemoved"), removed.count(index) > 0);
    const auto decibels = pr::icaSpectrumDecibels(scores);
    map.insert(QStringLiteral("spectrum"), numbers(decibels, decibels.size()));
    // Null traces stop the test before they are read. With two courses, index 1 passes and index 2
    // does not; the "course" key is then missing altogether rather than an empty list.
    const bool hasCourse = traces && index >= 0 && static_cast<std::size_t>(index) < traces->courses.size();
    if (hasCourse) {
        const auto& course = traces->courses[static_cast<std::size_t>(index)];
        // Only the opening part of the course is sent; its length depends on the sample rate as
        // well as on the number of samples.
        map.insert(QStringLiteral("course"),
                   numbers(course, pr::icaTimeCourseLength(course.size(), traces->sampleRate)));
    }
    map.insert(QStringLiteral("beforeAfter"), beforeAfterRows);
    map.insert(QStringLiteral("beforeAfterWaiting"),
               qt::text(std::string(pr::icaBeforeAfterWaitingText(removed))));
    return map;
}

ChartFigure icaComponentHeadChart(std::shared_ptr<const nevo::figures::Image> image,
                                  std::vector<nevo::ScalpSphericalLayout::Point> electrodes) {
    // Both arguments are moved through to the figure, so the electrode list is not copied here.
    pr::ICAComponentHeadFigure head;
    head.image = std::move(image);
    head.electrodes = std::move(electrodes);
    return chartFigureOf(std::move(head), QString());
}
