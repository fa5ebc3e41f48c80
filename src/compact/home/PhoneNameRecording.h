#pragma once

// The compact naming sheet of a staged import without its view: the name it offers from the
// file's name (once per sheet, never over typed text), its subtitle and buttons within a batch,
// the chosen subject, the identifying-name warning, and the staged copy's facts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "compact/home/PhoneRecordingTexts.h"
#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::compact::naming {

inline constexpr std::string_view title = "Name This Recording";
inline constexpr std::string_view singleFileSubtitle = "Only the de-identified copy is kept";

// "night_01  rest.edf" gives "night 01 rest": the last extension off, "_" as spaces, white space
// runs as one space, spaces and tabs trimmed at the ends; empty without a file name.
std::string defaultName(const std::optional<std::string>& fileName);
// "Only the de-identified copy is kept" below two files, else "File 2 of 5".
std::string subtitle(int batchTotal, int batchPosition);
// Saving needs a name that is not blank once white space and line breaks are trimmed.
bool canSave(std::string_view name);
// The shared identifying-name rule; it never blocks saving.
bool showsNameWarning(std::string_view name);
// Format (with its continuity), Duration, Gaps (only with gaps), Channels, Annotations, Status
// triggers (only with some) and Source (only for a converted file).
std::vector<PhoneFact> fileFacts(const Recording& recording);

// The sheet's typed state, kept for as long as the sheet shows one draft.
class Sheet {
public:
    explicit Sheet(Uuid draftID) : draftID_(draftID) {}
    const Uuid& draftID() const { return draftID_; }

    // When the sheet appears: fills the default name once, and only while no name is typed.
    void appeared(const std::optional<std::string>& fileName);
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& note() const { return note_; }
    void setNote(std::string note) { note_ = std::move(note); }
    const std::optional<Uuid>& subjectID() const { return subjectID_; }
    void setSubjectID(std::optional<Uuid> id) { subjectID_ = id; }
    // The chosen subject's name; none when none is chosen or it is gone.
    std::optional<std::string> subjectName(const std::vector<store::LibraryPatient>& patients) const;

private:
    Uuid draftID_;
    std::string name_;
    std::string note_;
    std::optional<Uuid> subjectID_;
    bool didFill_ = false;
};

}  // namespace nevo::compact::naming
