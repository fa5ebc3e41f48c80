#pragma once

// Information notes: explanatory texts that views hand up to the nearest card, column or page,
// which shows them behind an information mark; and the reasons a text stays visible instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"

namespace nevo::kit {

struct KitInfoNote {
    std::string id;
    std::string text;
    bool operator==(const KitInfoNote&) const = default;
};

// The note an invisible note view emits: id the identifier when given, else the text; none for
// an empty text.
std::optional<KitInfoNote> infoNote(std::string_view text, const std::optional<std::string>& identifier);

// Appends each note of `next` whose id is not in `combined` yet; the first keeps place and text.
void combineNotes(std::vector<KitInfoNote>& combined, const std::vector<KitInfoNote>& next);

// Why a text stays on the page instead of folding into the information notes.
enum class KitVisibleReason { warning, error, status, emptyState, statement, summary, selection };
NEVO_ENUM_TEXTS(KitVisibleReason, {KitVisibleReason::warning, "warning"}, {KitVisibleReason::error, "error"},
                {KitVisibleReason::status, "status"}, {KitVisibleReason::emptyState, "emptyState"},
                {KitVisibleReason::statement, "statement"}, {KitVisibleReason::summary, "summary"},
                {KitVisibleReason::selection, "selection"});
// Warnings and errors show as a warning line; every other reason as plain secondary text.
bool showsAsWarningLine(KitVisibleReason reason);

// The information mark: its accessibility label and value.
std::string infoMarkLabel(std::string_view title);
std::string infoMarkValue(const std::vector<KitInfoNote>& notes);

// The warning line's symbol and spoken text.
std::string warningLineSymbol(bool isError, const std::optional<std::string>& systemImage);
std::string warningLineSpokenText(std::string_view text, bool isError,
                                  const std::optional<std::string>& spokenText);

// A panel note: drawn as a box, or folded into one information note (its title and text, missing
// or empty parts left out, joined with ": ").
enum class PanelNoteTone { neutral, caution };
NEVO_ENUM_TEXTS(PanelNoteTone, {PanelNoteTone::neutral, "neutral"}, {PanelNoteTone::caution, "caution"});
bool panelNoteDrawsBox(PanelNoteTone tone, std::optional<KitVisibleReason> keeps);
std::string foldedPanelNoteText(const std::optional<std::string>& title, std::string_view text);

// The group stack: children top to bottom, `spacing` apart, emitters (invisible notes) taking no
// room and adding no spacing.
struct GroupStackChild {
    double height = 0;
    bool isEmitter = false;
};
struct GroupStackLayout {
    std::vector<double> y;  // top of each child, emitters included
    double height = 0;
    bool operator==(const GroupStackLayout&) const = default;
};
GroupStackLayout groupStackLayout(const std::vector<GroupStackChild>& children, double spacing);

}  // namespace nevo::kit
