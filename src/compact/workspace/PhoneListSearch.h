#pragma once

// The Workspace lists' text search: the query trimmed of white space at both ends, matched as a
// substring with case and diacritics folded (ICU: canonical decomposition, marks dropped, case
// folded, recomposed), so "emile" finds "Émile" and "ÉMILE".

#include <string>
#include <string_view>

namespace nevo::compact {

// The query with Unicode white space trimmed at both ends.
std::string phoneTrimmedQuery(std::string_view query);
// The text folded for matching.
std::u16string phoneSearchFolded(std::string_view text);
// True for an empty trimmed query, else when the folded text holds the folded trimmed query.
bool phoneSearchMatches(std::string_view text, std::string_view query);

}  // namespace nevo::compact
