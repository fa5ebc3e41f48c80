/*
 * Derives a search field's look from its text, focus and optional height; the prompt and the clear
 * button exclude each other.
 */
#include "workspace/WorkspaceSearchField.h"

namespace nevo::workspace {

SearchFieldLook searchFieldLook(std::string_view text, bool isFocused, std::optional<double> controlHeight) {
    SearchFieldLook look;
    look.showsPrompt = text.empty();
    look.showsClearButton = !text.empty();
    look.height = controlHeight.value_or(kSearchFieldDefaultHeight);
    look.edgeWidth = isFocused ? 1.5 : 1;
    look.edgeUsesAccent = isFocused;
    return look;
}

}  // namespace nevo::workspace
