#pragma once

// The compact Move to Subject sheet without its view: the user's pick (nothing yet, no subject,
// or one subject: three states kept apart), the requested recordings' common subject, when Move
// is enabled, the choice rows with their whole-library counts, a subject created on the spot
// (chosen, nothing moved yet), and the move itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "compact/home/PhoneHome.h"
#include "compact/home/PhoneHomeAppModel.h"

namespace nevo::compact {

// A pick: none for "No Subject", else the subject's id.
using SubjectPick = std::optional<Uuid>;

struct MoveSubjectRow {
    SubjectPick pick;
    std::string name;        // the subject's, or "No Subject"
    std::int64_t count = 0;  // the library's recordings under it
    bool isSelected = false;
    std::string identifier;  // "MoveSubject-" and the name
    bool operator==(const MoveSubjectRow&) const = default;
};

class PhoneMoveToSubject {
public:
    PhoneMoveToSubject(std::shared_ptr<PhoneHomeAppModel> app, PhoneMoveRequest request);

    const PhoneMoveRequest& request() const { return request_; }
    // The user's pick; nothing while none was made.
    const std::optional<SubjectPick>& choice() const { return choice_; }
    void choose(SubjectPick pick) { choice_ = pick; }

    // The requested recordings still in the library, in the library's order.
    std::vector<const Recording*> requestedRecordings() const;
    // Their one common subject (which may be no subject); nothing when they differ or none is found.
    std::optional<SubjectPick> currentSubject() const;
    std::optional<SubjectPick> effectiveChoice() const;
    bool canMove() const;
    // The recording's name for one, else "3 recordings" (0 when none is found).
    std::string summary() const;
    // One row per subject in library order, then "No Subject".
    std::vector<MoveSubjectRow> rows() const;

    // The prompt's save: the new subject is chosen; a subject that was not saved changes nothing.
    void createSubject(const std::string& name);
    // Moves every requested recording to the effective choice (nothing without one); the results
    // are not looked at. The caller then closes the sheet.
    void move();

private:
    std::shared_ptr<PhoneHomeAppModel> app_;
    PhoneMoveRequest request_;
    std::optional<SubjectPick> choice_;
};

}  // namespace nevo::compact
