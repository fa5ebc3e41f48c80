#pragma once

// The rules of the panel in which a staged, de-identified import is named: its title, the name
// it offers, when it may be saved, the subject it shows, the warnings and the facts of the file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::library::name_panel {

inline constexpr std::string_view subtitle = "Only the de-identified copy is kept";
inline constexpr std::string_view nameWarning =
    "This name looks like it may contain identifying information.";
// A note that looks identifying is not kept (the model saves it empty): the panel says so.
inline constexpr std::string_view noteWarning =
    "This note looks like it may contain identifying information, so it will not be saved.";
inline constexpr std::string_view guidance =
    "Add your own research label. Avoid names, dates of birth and hospital numbers.";
inline constexpr std::string_view deidentifiedTitle = "De-identified";
inline constexpr std::string_view deidentifiedText =
    "Patient and recording header fields were replaced with EDF+ anonymous values, the start date and time "
    "were cleared, and channel labels or annotation text that look identifying were replaced.";
inline constexpr std::string_view noSubject = "None";

// "Name This Recording" below two files, else "Name Recording <position> of <total>".
std::string title(int batchTotal, int batchPosition);
// The name offered when the panel is shown: absent (keep what is there) when a name is typed or
// the import is a single file, else "Recording " and the library's size plus one.
std::optional<std::string> defaultName(std::string_view currentName, int batchTotal,
                                       std::size_t libraryCount);
// A name that is not blank once white space and line breaks are trimmed.
bool canSave(std::string_view name);
bool showsNameWarning(std::string_view name);
bool showsNoteWarning(std::string_view note);
// The chosen subject's name; "None" for no subject or an id no subject has.
std::string subjectText(const std::optional<Uuid>& patientID,
                        const std::vector<store::LibraryPatient>& patients);
// The subject menu: the subjects in library order.
std::vector<store::LibraryPatient> subjectChoices(std::vector<store::LibraryPatient> patients);

struct FileFact {
    std::string label;
    std::string value;
    bool operator==(const FileFact&) const = default;
};
// Format, Duration, Gaps (only with gaps), Channels, Annotations, Status triggers (only when the
// file has some) and Source (only for a converted file).
std::vector<FileFact> fileFacts(const Recording& recording);

}  // namespace nevo::library::name_panel
