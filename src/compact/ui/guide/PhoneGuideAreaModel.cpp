/*
 * Presents one area of the guide catalog as a flat row list plus the kind (guides, topics or
 * tasks) marked as shown. rebuild() makes the rows from the catalog and the set of unfolded
 * groups, and runs at construction and when a group is unfolded. The shown kind changes in two
 * ways: jump() sets it on request, and follow() derives it from the scroll position. A jump also
 * raises a flag for a short time, which follow() passes on, so the scrolling a jump causes can be
 * told from the reader's own.
 */
#include "compact/ui/guide/PhoneGuideAreaModel.h"

#include "kit/ui/QtConversions.h"
#include "guide/GuideContent.h"

using nevo::compact::PhoneGuideArea;
using nevo::compact::PhoneGuideCatalog;
using nevo::compact::PhoneGuideGroup;
using nevo::guide::Mode;
using nevo::qt::text;

namespace {

QString kindName(Mode mode) {
    switch (mode) {
        case Mode::guide:
            return QStringLiteral("Guides");
        case Mode::topics:
            return QStringLiteral("Topics");
        case Mode::tasks:
            return QStringLiteral("Tasks");
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return {};
}

}  // namespace

PhoneGuideAreaModel::PhoneGuideAreaModel(std::size_t area, QObject* parent)
    : QObject(parent), area_(area), rows_(phone_guide_qt::makeRowList(this)) {
    // `area` must be a valid index into the catalog's areas, as it is not tested here or in the
    // getters. For an area without kinds `shown_` keeps its initial value.
    const auto kinds = PhoneGuideCatalog::areas()[area_].kinds();
    if (!kinds.empty()) shown_ = kinds.front().first;
    jumpEnd_.setSingleShot(true);
    // QTimer counts whole milliseconds, so a lock of 0.5 seconds would become 500.
    jumpEnd_.setInterval(static_cast<int>(nevo::compact::phoneGuideJumpLockSeconds * 1000));
    connect(&jumpEnd_, &QTimer::timeout, this, [this] {
        jumping_ = false;
        emit jumpingChanged();
    });
    rebuild();
}

QString PhoneGuideAreaModel::areaId() const {
    return text(PhoneGuideCatalog::areas()[area_].id);
}
QString PhoneGuideAreaModel::name() const {
    return text(nevo::guide::guideShownTitle(PhoneGuideCatalog::areas()[area_].name));
}
QString PhoneGuideAreaModel::summary() const {
    return text(nevo::guide::guideWording(PhoneGuideCatalog::areas()[area_].summary));
}

QVariantList PhoneGuideAreaModel::kinds() const {
    QVariantList out;
    for (const auto& [mode, count] : PhoneGuideCatalog::areas()[area_].kinds())
        out.push_back(QVariantMap{{QStringLiteral("mode"), text(toRaw(mode))},
                                  {QStringLiteral("name"), kindName(mode)},
                                  {QStringLiteral("count"), static_cast<int>(count)},
                                  {QStringLiteral("title"), kindName(mode) + ' ' + QString::number(count)}});
    return out;
}

QString PhoneGuideAreaModel::shown() const {
    return text(toRaw(shown_));
}

void PhoneGuideAreaModel::jump(const QString& mode) {
    Mode parsed{};
    if (!phone_guide_qt::parseMode(mode, parsed)) return;
    if (parsed != shown_) {
        shown_ = parsed;
        emit shownChanged();
    }
    // The lock is set even when the kind was already shown, since the list may be scrolled away
    // from it. start() restarts a running timer, so after two quick jumps the lock lasts its full
    // time from the second.
    jumping_ = true;
    emit jumpingChanged();
    jumpEnd_.start();
}

void PhoneGuideAreaModel::follow(const QVariantMap& kindTops, double segmentTop, double contentBottom,
                                 double viewportHeight) {
    nevo::compact::PhoneGuideFollowInput input;
    // The kinds go in the area's own order, and only their modes are needed, not the counts.
    for (const auto& [mode, count] : PhoneGuideCatalog::areas()[area_].kinds()) input.kinds.push_back(mode);
    for (auto it = kindTops.begin(); it != kindTops.end(); ++it) {
        Mode mode{};
        // Keys that name no mode are dropped, so `kindTops` may hold fewer kinds than
        // `input.kinds`.
        if (phone_guide_qt::parseMode(it.key(), mode)) input.kindTops[mode] = it.value().toDouble();
    }
    input.segmentTop = segmentTop;
    input.contentBottom = contentBottom;
    input.viewportHeight = viewportHeight;
    input.jumping = jumping_;
    input.shown = shown_;
    // No target means the shown kind stands, and QML gets no signal.
    if (const std::optional<Mode> target = nevo::compact::phoneGuideFollow(input)) {
        shown_ = *target;
        emit shownChanged();
    }
}

void PhoneGuideAreaModel::openOlder(const QString& key) {
    // insert() reports true only for a key not yet in the set, so a repeated tap does not rebuild
    // the rows.
    if (openOlder_.insert(key).second) rebuild();
}

void PhoneGuideAreaModel::rebuild() {
    const PhoneGuideArea& area = PhoneGuideCatalog::areas()[area_];
    std::vector<PhoneGuideListRow> rows;
    // Adds one link row per item. The prefix carries the kind and group, so the same title in two
    // groups still gets two different keys; first and last mark the ends of this run of items
    // only.
    auto items = [&](Mode mode, const std::vector<nevo::compact::PhoneGuideItem>& list,
                     const QString& prefix) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& item = list[i];
            PhoneGuideListRow row =
                phone_guide_qt::linkRow(prefix + text(item.title), mode, item.title, item.listsAsNew(),
                                        QStringLiteral("GuideEntry-") + text(item.title), {});
            row.first = i == 0;
            row.last = i + 1 == list.size();
            rows.push_back(std::move(row));
        }
    };
    for (const auto& [mode, count] : area.kinds()) {
        const QString word = text(toRaw(mode));
        PhoneGuideListRow header;
        header.key = QStringLiteral("kind-") + word;
        header.kind = QStringLiteral("kind");
        header.title = kindName(mode);
        header.value = QString::number(count);
        header.mode = word;
        header.identifier = QStringLiteral("GuideKind-") + header.title;
        rows.push_back(std::move(header));
        if (mode == Mode::guide) {
            // Guides have no groups, so their items follow the kind's heading directly.
            items(mode, area.guides, word + QStringLiteral("//"));
            continue;
        }
        const std::vector<PhoneGuideGroup>& groups = mode == Mode::topics ? area.topics : area.tasks;
        for (const PhoneGuideGroup& group : groups) {
            // An untitled group gets a key that ends at the dash, such as "word-" for the raw mode
            // "word", and no heading row of its own.
            const QString groupKey = word + '-' + text(group.title.value_or(""));
            if (group.title) {
                PhoneGuideListRow title;
                title.key = QStringLiteral("group-") + groupKey;
                title.kind = QStringLiteral("header");
                title.title = text(*group.title);
                title.value = QString::number(group.items.size());
                rows.push_back(std::move(title));
            }
            // A folded group that was not opened shows one row in place of its items, while its
            // heading above still gives the full item count.
            if (group.folded && !openOlder_.count(groupKey)) {
                PhoneGuideListRow older;
                older.key = QStringLiteral("older-") + groupKey;
                older.kind = QStringLiteral("older");
                older.title = QStringLiteral("Fields kept from earlier versions");
                older.richTitle = older.title;
                older.identifier = QStringLiteral("GuideOlder-") + word;
                // Carries the group's key, which is the exact text openOlder() needs to unfold
                // this group.
                older.entryTitle = groupKey;
                // The row stands alone in its group, so it is both ends of the run.
                older.first = older.last = true;
                rows.push_back(std::move(older));
                continue;
            }
            items(mode, group.items, groupKey + '/');
        }
    }
    rows_->setRows(rows);
}
#include "moc_PhoneGuideAreaModel.cpp"
