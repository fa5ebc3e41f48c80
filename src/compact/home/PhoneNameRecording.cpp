/*
 * Prepares what the naming sheet shows and holds what the user enters. A file name loses its
 * extension, then its underscores and white space are tidied, and the sheet takes the result once
 * as its starting name. The save check and the warning are passed on to the library's naming
 * panel, which also supplies the facts.
 */
#include "compact/home/PhoneNameRecording.h"

#include <filesystem>

#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "library/NameRecordingPanel.h"

namespace nevo::compact::naming {

namespace {

// Every run of Unicode white space as one space.
std::string collapsedWhitespace(std::string_view text) {
    const icu::UnicodeString u = text::unicode(text);
    icu::UnicodeString out;
    bool inRun = false;
    for (int32_t i = 0; i < u.length();) {
        const UChar32 c = u.char32At(i);
        // Steps by whole code points: a surrogate pair advances by 2, so it is never split.
        i += U16_LENGTH(c);
        const bool space = text::isWhitespace(static_cast<char32_t>(c));
        if (space && inRun) continue;
        out.append(space ? static_cast<UChar32>(' ') : c);
        inRun = space;
    }
    return text::utf8(out);
}

}  // namespace

std::string defaultName(const std::optional<std::string>& fileName) {
    if (!fileName || fileName->empty()) return {};
    std::string name = std::filesystem::path(*fileName).stem().string();
    // A name that is only an extension (".edf") keeps its text, as a path's stem does.
    for (char& c : name)
        if (c == '_') c = ' ';
    // Runs after the underscores became spaces, so "a_ _b" gives "a b" and not three spaces.
    name = collapsedWhitespace(name);
    return std::string(text::trimmedSpacesAndTabs(name));
}

std::string subtitle(int batchTotal, int batchPosition) {
    if (batchTotal < 2) return std::string(singleFileSubtitle);
    return "File " + numbers::integer(batchPosition) + " of " + numbers::integer(batchTotal);
}

bool canSave(std::string_view name) {
    return library::name_panel::canSave(name);
}

bool showsNameWarning(std::string_view name) {
    return library::name_panel::showsNameWarning(name);
}

std::vector<PhoneFact> fileFacts(const Recording& recording) {
    std::vector<PhoneFact> facts;
    // Order and labels come from the shared panel. Only the row labelled exactly "Format" gets the
    // compact text, so a changed label there would bring back the panel's own value.
    for (const auto& fact : library::name_panel::fileFacts(recording))
        facts.push_back({fact.label, fact.label == "Format" ? formatContinuityText(recording) : fact.value});
    return facts;
}

void Sheet::appeared(const std::optional<std::string>& fileName) {
    if (didFill_) return;
    // Set before the name is checked, so typed text also uses up the one fill: a name cleared
    // later stays empty when the sheet appears again.
    didFill_ = true;
    if (!name_.empty()) return;
    name_ = defaultName(fileName);
}

std::optional<std::string> Sheet::subjectName(const std::vector<store::LibraryPatient>& patients) const {
    if (!subjectID_) return std::nullopt;
    for (const auto& p : patients)
        if (p.id == *subjectID_) return p.name;
    return std::nullopt;
}

}  // namespace nevo::compact::naming
