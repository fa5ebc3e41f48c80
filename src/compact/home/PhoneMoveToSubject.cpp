/*
 * Answers what the sheet asks from the application's current recordings each time, so the pick is
 * the one thing here that changes. The requested ids are looked up in the library, their common
 * subject is derived from the result, and the user's pick, when there is one, overrides it. The
 * rows, the Move check and the move read that same effective choice. Creating a subject only sets
 * the pick; recordings change in move().
 */
#include "compact/home/PhoneMoveToSubject.h"

#include <algorithm>
#include <set>

#include "base/Numbers.h"
#include "compact/home/PhoneHomeTexts.h"
#include "library/LibraryOrder.h"

namespace nevo::compact {

PhoneMoveToSubject::PhoneMoveToSubject(std::shared_ptr<PhoneHomeAppModel> app, PhoneMoveRequest request)
    : app_(std::move(app)), request_(std::move(request)) {}

std::vector<const Recording*> PhoneMoveToSubject::requestedRecordings() const {
    std::vector<const Recording*> out;
    // The pointers lead into the application's own list, so they must not be kept across a change
    // to it.
    for (const auto& r : app_->recordings())
        if (std::find(request_.recordingIDs.begin(), request_.recordingIDs.end(), r.id) !=
            request_.recordingIDs.end())
            out.push_back(&r);
    return out;
}

std::optional<SubjectPick> PhoneMoveToSubject::currentSubject() const {
    const auto requested = requestedRecordings();
    if (requested.empty()) return std::nullopt;
    // This value may itself be empty, meaning no subject. Returned below, it becomes a filled
    // outer optional around an empty inner one, which differs from the nullopt for mixed or
    // missing recordings.
    const SubjectPick first = requested.front()->patientID;
    for (const Recording* r : requested)
        if (r->patientID != first) return std::nullopt;
    return first;
}

std::optional<SubjectPick> PhoneMoveToSubject::effectiveChoice() const {
    // Only the outer optional is tested, so an explicit pick of no subject still wins over the
    // common subject.
    return choice_ ? choice_ : currentSubject();
}

bool PhoneMoveToSubject::canMove() const {
    const auto effective = effectiveChoice();
    // With recordings under A and B there is no common subject, so Move waits for a pick and then
    // accepts any. With all under A, picking A keeps it disabled.
    return effective.has_value() && effective != currentSubject();
}

std::string PhoneMoveToSubject::summary() const {
    const auto requested = requestedRecordings();
    if (requested.size() == 1) return requested.front()->displayName;
    return numbers::integer(static_cast<std::int64_t>(requested.size())) + " recordings";
}

std::vector<MoveSubjectRow> PhoneMoveToSubject::rows() const {
    std::vector<store::LibraryPatient> subjects = app_->patients();
    library::sortPatients(subjects);
    const auto effective = effectiveChoice();
    const auto& recordings = app_->recordings();
    const auto countOf = [&](const SubjectPick& pick) {
        return static_cast<std::int64_t>(std::count_if(
            recordings.begin(), recordings.end(), [&](const Recording& r) { return r.patientID == pick; }));
    };
    std::vector<MoveSubjectRow> out;
    for (const auto& s : subjects) {
        const SubjectPick pick = s.id;
        // The pick is wrapped so that having no effective choice selects no row, not even the
        // no-subject one.
        out.push_back({pick, s.name, countOf(pick), effective == std::optional<SubjectPick>(pick),
                       "MoveSubject-" + s.name});
    }
    const SubjectPick none;
    out.push_back({none, std::string(home_texts::noSubject), countOf(none),
                   effective == std::optional<SubjectPick>(none),
                   "MoveSubject-" + std::string(home_texts::noSubject)});
    return out;
}

void PhoneMoveToSubject::createSubject(const std::string& name) {
    if (const auto subject = app_->createPatient(name)) choice_ = SubjectPick(subject->id);
}

void PhoneMoveToSubject::move() {
    const auto effective = effectiveChoice();
    if (!effective) return;
    std::vector<Uuid> ids;
    // The ids are copied before the first move, because a move may change the list the pointers
    // lead into.
    for (const Recording* r : requestedRecordings()) ids.push_back(r->id);
    for (const auto& id : ids) (void)app_->moveRecording(id, *effective);
}

}  // namespace nevo::compact
