/*
 * Builds the ordered lists of file types offered for import. The lists grow in steps: recordings,
 * then tables, then the type of the "rec" extension. The declared types come from fixed functions,
 * and the registry passed in adds the type the platform gives for an extension. A type whose
 * identifier is already listed is left out, so the earlier entry wins.
 */
#include "model/edf/RecordingFileTypes.h"

#include <algorithm>

namespace nevo {
namespace {

// Only the identifier decides; two types with the same identifier but different extensions count
// as the same here, unlike with operator==.
bool holds(const std::vector<ContentType>& list, const ContentType& type) {
    return std::any_of(list.begin(), list.end(),
                       [&](const ContentType& t) { return t.identifier == type.identifier; });
}

void appendNew(std::vector<ContentType>& list, const std::optional<ContentType>& type) {
    if (type && !holds(list, *type)) list.push_back(*type);
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

class BuiltInRegistry final : public ContentTypeRegistry {
public:
    std::optional<ContentType> typeForFilenameExtension(std::string_view extension) const override {
        if (extension.empty()) return std::nullopt;
        const std::string ext = lowerAscii(extension);
        if (ext == kEdfFilenameExtension) return edfDocumentType();
        if (ext == kBdfFilenameExtension) return bdfDocumentType();
        if (ext == "csv") return commaSeparatedTextType();
        if (ext == "tsv") return tabSeparatedTextType();
        if (ext == "txt") return plainTextType();
        // The extension is already lower-case here, so "REC" gives "application/x-extension-rec"
        // with the filter "rec".
        return ContentType{"application/x-extension-" + ext, {ext}};
    }
};

}  // namespace

const ContentTypeRegistry& builtInContentTypeRegistry() {
    static const BuiltInRegistry registry;
    return registry;
}

ContentType edfDocumentType() {
    return {std::string(kEdfTypeIdentifier), {std::string(kEdfFilenameExtension)}};
}
ContentType bdfDocumentType() {
    return {std::string(kBdfTypeIdentifier), {std::string(kBdfFilenameExtension)}};
}
ContentType commaSeparatedTextType() {
    return {"text/csv", {"csv"}};
}
ContentType tabSeparatedTextType() {
    return {"text/tab-separated-values", {"tsv"}};
}
ContentType plainTextType() {
    return {"text/plain", {"txt"}};
}

std::vector<ContentType> recordingContentTypes(const ContentTypeRegistry& registry) {
    std::vector<ContentType> types;
    // The built-in registry returns the declared types themselves, so its list has two entries; a
    // platform with types of its own can bring it to four.
    types.push_back(edfDocumentType());
    appendNew(types, registry.typeForFilenameExtension(kEdfFilenameExtension));
    appendNew(types, bdfDocumentType());
    appendNew(types, registry.typeForFilenameExtension(kBdfFilenameExtension));
    return types;
}

std::vector<ContentType> recordingAndTableContentTypes(const ContentTypeRegistry& registry) {
    std::vector<ContentType> types = recordingContentTypes(registry);
    // Tables are checked against this copy and not the growing list; their three identifiers
    // differ, so they cannot repeat each other.
    const std::vector<ContentType> recordings = types;
    for (const ContentType& table : {commaSeparatedTextType(), tabSeparatedTextType(), plainTextType()})
        if (!holds(recordings, table)) types.push_back(table);
    return types;
}

std::vector<ContentType> recExtensionContentTypes(const ContentTypeRegistry& registry) {
    std::vector<ContentType> types;
    if (auto rec = registry.typeForFilenameExtension(kRecFilenameExtension)) types.push_back(std::move(*rec));
    return types;
}

std::vector<ContentType> importableContentTypes(const ContentTypeRegistry& registry) {
    std::vector<ContentType> types = recordingAndTableContentTypes(registry);
    // Adds nothing when the platform maps "rec" to a type already listed, such as the EDF one. The
    // built-in registry gives it a type of its own, so its list ends with six entries.
    for (const ContentType& rec : recExtensionContentTypes(registry)) appendNew(types, rec);
    return types;
}

}  // namespace nevo
