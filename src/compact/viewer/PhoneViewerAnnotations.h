#pragma once

// The compact viewer's Annotations panel without its drawing: the scope control's three counts,
// which rows the scope and the search keep (in onset order, equal onsets in their given order),
// each row's texts and identifiers, the delete question's texts by origin, and the rows of the
// file annotations deleted so far.
//
// A long list is searched many times per second while the user types: `PhoneAnnotationIndex`
// sorts the list and folds every text for comparing once, when the list changes, so a keystroke
// only compares the folded search with folded texts it already holds.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Uuid.h"
#include "model/recording/Annotations.h"

namespace nevo::compact {

enum class PhoneAnnotationScope { all, file, added };
NEVO_ENUM_TEXTS(PhoneAnnotationScope, {PhoneAnnotationScope::all, "all"},
                {PhoneAnnotationScope::file, "file"}, {PhoneAnnotationScope::added, "added"});

struct PhoneAnnotationCounts {
    std::size_t all = 0;
    std::size_t file = 0;  // every origin but `added`
    std::size_t added = 0;
    bool operator==(const PhoneAnnotationCounts&) const = default;
};
PhoneAnnotationCounts phoneAnnotationCounts(const std::vector<ReviewAnnotation>& annotations);
// "All 3", "From File 2", "Added 1", in the scope control's order.
std::vector<std::string> phoneAnnotationScopeTitles(const PhoneAnnotationCounts& counts);

struct PhoneAnnotationRow {
    Uuid id;
    double onset = 0;
    std::string timeText;  // phone clock of the onset, rounded ("1:02:06" for 3725.9 s)
    std::string text;
    AnnotationKind kind = AnnotationKind::note;
    std::string kindTitle;   // "Note", "Event", ...
    std::string badge;       // "File", "Edited", "Added"
    bool hidden = false;     // hidden from the traces (dimmed; its menu offers Show)
    std::string identifier;  // "ViewerAnnotation-", the text, "-" and the truncated seconds
    bool operator==(const PhoneAnnotationRow&) const = default;
};

// "File", "Edited", "Added".
std::string_view phoneAnnotationBadge(ReviewAnnotation::Origin origin);
// "Delete \"" + text + "\"?".
std::string phoneAnnotationDeleteTitle(const ReviewAnnotation& annotation);
// By origin: the file keeps it (file and edited), or it is removed (added).
std::string_view phoneAnnotationDeleteMessage(ReviewAnnotation::Origin origin);
inline constexpr std::string_view phoneAnnotationDeleteAction = "Delete Annotation";
// "Show on the Traces" for a hidden annotation, else "Hide from the Traces".
std::string_view phoneAnnotationToggleTitle(bool hidden);

class PhoneAnnotationIndex {
public:
    PhoneAnnotationIndex() = default;
    explicit PhoneAnnotationIndex(std::vector<ReviewAnnotation> annotations);

    const std::vector<ReviewAnnotation>& annotations() const { return annotations_; }
    const PhoneAnnotationCounts& counts() const { return counts_; }
    const ReviewAnnotation* find(const Uuid& id) const;
    // The annotations the scope and the search keep (the search as typed, not trimmed, compared
    // without regard to case), by onset.
    std::vector<std::size_t> matches(PhoneAnnotationScope scope, std::string_view search) const;
    PhoneAnnotationRow row(std::size_t position, const std::set<Uuid>& hiddenIDs) const;

private:
    std::vector<ReviewAnnotation> annotations_;  // sorted by onset, stable
    std::vector<std::u16string> folded_;
    PhoneAnnotationCounts counts_;
};

// A deleted file annotation that can be restored.
struct PhoneDeletedAnnotation {
    Uuid id;
    double time = 0;
    std::string timeText;
    std::string text;
    std::string identifier;  // "Restore " and the text
    bool operator==(const PhoneDeletedAnnotation&) const = default;
};
std::vector<PhoneDeletedAnnotation> phoneDeletedAnnotations(const std::vector<EDFAnnotation>& deleted);
// The deleted section shows whatever the search, under every scope but `added`.
bool phoneShowsDeletedSection(const std::vector<PhoneDeletedAnnotation>& deleted, PhoneAnnotationScope scope);

}  // namespace nevo::compact
