/*
 * Builds and merges information notes, words their marks and warning lines, and places a group's
 * children. infoNote sets the id by which combineNotes recognises repeats, and infoMarkValue joins
 * the texts of a list in its order.
 */
#include "kit/KitInfoNotes.h"

#include <algorithm>

namespace nevo::kit {

std::optional<KitInfoNote> infoNote(std::string_view text, const std::optional<std::string>& identifier) {
    if (text.empty()) return std::nullopt;
    // Without an identifier, two notes with equal text share an id, so combineNotes keeps one.
    return KitInfoNote{identifier ? *identifier : std::string(text), std::string(text)};
}

void combineNotes(std::vector<KitInfoNote>& combined, const std::vector<KitInfoNote>& next) {
    for (const auto& note : next) {
        // The search includes notes appended by this loop, so repeats within next are dropped too.
        const bool present = std::any_of(combined.begin(), combined.end(),
                                         [&](const auto& have) { return have.id == note.id; });
        if (!present) combined.push_back(note);
    }
}

bool showsAsWarningLine(KitVisibleReason reason) {
    return reason == KitVisibleReason::warning || reason == KitVisibleReason::error;
}

std::string infoMarkLabel(std::string_view title) {
    return title.empty() ? std::string("Information") : "About " + std::string(title);
}

std::string infoMarkValue(const std::vector<KitInfoNote>& notes) {
    std::string out;
    for (const auto& note : notes) {
        if (!out.empty()) out += ' ';
        out += note.text;
    }
    return out;
}

std::string warningLineSymbol(bool isError, const std::optional<std::string>& systemImage) {
    if (systemImage) return *systemImage;
    return isError ? "xmark.octagon" : "exclamationmark.triangle";
}

std::string warningLineSpokenText(std::string_view text, bool isError,
                                  const std::optional<std::string>& spokenText) {
    if (spokenText) return *spokenText;
    return (isError ? "Error: " : "Warning: ") + std::string(text);
}

bool panelNoteDrawsBox(PanelNoteTone tone, std::optional<KitVisibleReason> keeps) {
    return tone == PanelNoteTone::caution || keeps.has_value();
}

std::string foldedPanelNoteText(const std::optional<std::string>& title, std::string_view text) {
    std::string out = title.value_or("");
    if (!text.empty()) {
        if (!out.empty()) out += ": ";
        out += text;
    }
    return out;
}

GroupStackLayout groupStackLayout(const std::vector<GroupStackChild>& children, double spacing) {
    GroupStackLayout out;
    double y = 0;
    int measured = 0;
    double total = 0;
    for (const auto& child : children) {
        // Pushed before the emitter test so that y keeps one entry per child, at the same index.
        // An emitter gets the top of the next measured child.
        out.y.push_back(y);
        if (child.isEmitter) continue;
        y += child.height + spacing;
        total += child.height;
        ++measured;
    }
    // y cannot serve as the height because it ends with one spacing too many: heights 20 and 30
    // spaced 8 apart leave y at 66, while the height is 50 + 8 = 58. With nothing measured, the
    // formula would give minus one spacing.
    out.height = measured == 0 ? 0 : total + spacing * (measured - 1);
    return out;
}

}  // namespace nevo::kit
