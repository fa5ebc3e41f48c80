/*
 * Turns one guide entry into what an article page shows. The constructor does the bulk of the work
 * once: it flattens the entry into block rows and related links and hands both to lists that this
 * object owns. The title, subtitle and contents are worked out from the kept entry on each read,
 * and give empty results when there is no entry. Only the lit figure steps change afterwards,
 * through toggleStep, which announces each change with litStepsChanged.
 */
#include "compact/ui/guide/PhoneGuideArticleModel.h"

#include "kit/ui/QtConversions.h"
#include "guide/GuideContent.h"

using nevo::compact::PhoneGuideBlock;
using nevo::compact::PhoneGuideCatalog;
using nevo::qt::text;

namespace {

// The words are the values of the "kind" role, so a view that picks its delegate by kind depends
// on these exact spellings.
QString kindWord(PhoneGuideBlock::Kind kind) {
    using K = PhoneGuideBlock::Kind;
    switch (kind) {
        case K::summary:
            return QStringLiteral("summary");
        case K::heading:
            return QStringLiteral("heading");
        case K::paragraph:
            return QStringLiteral("paragraph");
        case K::step:
            return QStringLiteral("step");
        case K::boundary:
            return QStringLiteral("boundary");
        case K::figure:
            return QStringLiteral("figure");
        case K::figureStep:
            return QStringLiteral("figureStep");
    }
    // Reached only for a value outside the listed kinds; the row then carries an empty kind.
    return {};
}

// Roles carry the field names, except that the text field is read as "words". The key function
// identifies a row by its key, so keys must be unique within the list.
RecordList<PhoneGuideBlockRow>* makeBlockList(QObject* parent) {
    using R = PhoneGuideBlockRow;
    return new RecordList<R>(
        {
            {"key", [](const R& r) { return QVariant(r.key); }},
            {"kind", [](const R& r) { return QVariant(r.kind); }},
            {"section", [](const R& r) { return QVariant(r.section); }},
            {"words", [](const R& r) { return QVariant(r.text); }},
            {"addedIn", [](const R& r) { return QVariant(r.addedIn); }},
            {"number", [](const R& r) { return QVariant(r.number); }},
            {"stepPosition", [](const R& r) { return QVariant(r.stepPosition); }},
            {"figure", [](const R& r) { return QVariant(r.figure); }},
        },
        [](const R& r) { return r.key; }, parent);
}

}  // namespace

PhoneGuideArticleModel::PhoneGuideArticleModel(std::optional<nevo::guide::Entry> entry, QObject* parent)
    : QObject(parent),
      entry_(std::move(entry)),
      blocks_(makeBlockList(this)),
      related_(phone_guide_qt::makeRowList(this)) {
    // Without an entry both lists exist but stay empty, so their accessors and relatedCount still
    // work. The parameter has been moved from by now, so the body reads entry_ instead.
    if (!entry_) return;
    std::vector<PhoneGuideBlockRow> blocks;
    int index = 0;
    for (const PhoneGuideBlock& block : nevo::compact::phoneGuideArticleBlocks(*entry_)) {
        PhoneGuideBlockRow row;
        // The running index is the key, which stays unique even when two blocks have the same
        // text.
        row.key = QString::number(index++);
        row.kind = kindWord(block.kind);
        row.section = block.section;
        row.text = text(block.text);
        row.addedIn = text(block.addedIn);
        row.number = block.number;
        row.stepPosition = block.stepPosition;
        if (block.figure) row.figure = text(toRaw(*block.figure));
        blocks.push_back(std::move(row));
    }
    blocks_->setRows(blocks);
    std::vector<PhoneGuideListRow> related;
    const auto entries = nevo::compact::phoneGuideRelatedEntries(*entry_);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PhoneGuideListRow row =
            phone_guide_qt::linkRow(text(entries[i].id()), entries[i].mode, entries[i].title,
                                    PhoneGuideCatalog::isNew(entries[i].key()),
                                    QStringLiteral("GuideRelated-") + text(entries[i].title), {});
        // The related rows form a single card: of three, index 0 is first and index 2 is last; a
        // lone row is both.
        row.first = i == 0;
        row.last = i + 1 == entries.size();
        related.push_back(std::move(row));
    }
    related_->setRows(related);
}

QString PhoneGuideArticleModel::title() const {
    return entry_ ? text(PhoneGuideCatalog::rowTitle(entry_->title)) : QString();
}

QString PhoneGuideArticleModel::subtitle() const {
    return entry_ ? text(nevo::compact::phoneGuideArticleSubtitle(*entry_)) : QString();
}

bool PhoneGuideArticleModel::showsContents() const {
    return entry_ && nevo::compact::phoneGuideShowsContents(*entry_);
}

QStringList PhoneGuideArticleModel::contents() const {
    QStringList out;
    // This also covers a missing entry, so entry_ is dereferenced below only when it holds one.
    if (!showsContents()) return out;
    for (const auto& section : entry_->sections)
        out.push_back(text(nevo::guide::guideShownTitle(section.title)));
    return out;
}

QVariantMap PhoneGuideArticleModel::litSteps() const {
    QVariantMap out;
    // QVariantMap keys are strings, so section 2 is found under "2".
    for (const auto& [section, step] : lit_) out.insert(QString::number(section), step);
    return out;
}

int PhoneGuideArticleModel::litStep(int section) const {
    const auto found = lit_.find(section);
    return found == lit_.end() ? 0 : found->second;
}

void PhoneGuideArticleModel::toggleStep(int section, int stepPosition) {
    // Positions count from 1 here but from 0 in the call below: a tap on step 3 passes 2, and a 0
    // would become -1.
    if (stepPosition < 1) return;
    nevo::compact::phoneGuideToggleStep(lit_, section, stepPosition - 1);
    emit litStepsChanged();
}

QString PhoneGuideArticleModel::shownVersion(const QString& addedIn, const QString& currentVersion) {
    if (addedIn.isEmpty()) return {};
    return text(nevo::compact::phoneGuideShownVersion(addedIn.toStdString(), currentVersion.toStdString()));
}
#include "moc_PhoneGuideArticleModel.cpp"
