/*
 * Keeps the sheet's rows and prompt in step with the move logic held in `sheet_`. Choices and new
 * subjects go to the sheet, then refresh() copies its rows into the list and emits changed() for
 * the values read directly from it. Changes to the app's recordings or patients take the same path
 * through the subscription. Only the prompt's id is state of this class, and an empty id means no
 * prompt.
 */
#include "compact/ui/common/PhoneMoveToSubjectModel.h"

#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

// `app_` copies the pointer before `sheet_` moves it away. Members are initialised in declaration
// order, so `app_` must stay declared ahead of `sheet_`.
PhoneMoveToSubjectModel::PhoneMoveToSubjectModel(std::shared_ptr<nc::PhoneHomeAppModel> app,
                                                 nc::PhoneMoveRequest request, QObject* parent)
    : QObject(parent),
      app_(app),
      sheet_(std::move(app), std::move(request)),
      rows_(new RecordList<PhoneMoveRow>(
          {{"pick", [](const PhoneMoveRow& r) { return QVariant(r.pick); }},
           {"name", [](const PhoneMoveRow& r) { return QVariant(r.name); }},
           {"count", [](const PhoneMoveRow& r) { return QVariant(r.count); }},
           {"isSelected", [](const PhoneMoveRow& r) { return QVariant(r.isSelected); }},
           {"identifier", [](const PhoneMoveRow& r) { return QVariant(r.identifier); }}},
          [](const PhoneMoveRow& r) { return r.pick.isEmpty() ? QStringLiteral("none") : r.pick; }, this)) {
    subscription_ = app_->subscribe([this](nc::PhoneHomeChange change) {
        if (change == nc::PhoneHomeChange::recordings || change == nc::PhoneHomeChange::patients) refresh();
    });
    refresh();
}

void PhoneMoveToSubjectModel::refresh() {
    std::vector<PhoneMoveRow> rows;
    for (const auto& r : sheet_.rows())
        rows.push_back({nevo::qt::idText(r.pick), text(r.name), static_cast<int>(r.count), r.isSelected,
                        text(r.identifier)});
    rows_->setRows(rows);
    emit changed();
}

QString PhoneMoveToSubjectModel::summary() const {
    return text(sheet_.summary());
}

void PhoneMoveToSubjectModel::choose(const QString& pick) {
    if (pick.isEmpty()) {
        sheet_.choose(nc::SubjectPick{});
    } else if (const auto id = nevo::qt::uuid(pick)) {
        // A text that is neither empty nor a uuid chooses nothing, and the rows are rebuilt with
        // the choice as it was.
        sheet_.choose(nc::SubjectPick(*id));
    }
    refresh();
}

void PhoneMoveToSubjectModel::requestNewSubject() {
    // A new id for each request lets QML tell one prompt from the next, even if the last was never
    // closed.
    promptId_ = nevo::qt::idText(nevo::Uuid::random());
    emit changed();
}

void PhoneMoveToSubjectModel::createSubject(const QString& name) {
    // Cleared first, so a refresh set off while the subject is being created already shows the
    // prompt as closed.
    promptId_.clear();
    sheet_.createSubject(name.toStdString());
    refresh();
}

void PhoneMoveToSubjectModel::closePrompt() {
    promptId_.clear();
    emit changed();
}

void PhoneMoveToSubjectModel::move() {
    sheet_.move();
}

#include "moc_PhoneMoveToSubjectModel.cpp"
