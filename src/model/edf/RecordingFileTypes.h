#pragma once

// The file types the import pickers of both layouts offer: EDF and BDF recordings by their
// declared document types and extensions, the table formats the CSV conversion reads, and
// the "rec" extension under which EDF recordings are often saved.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo {

// One type value as the pickers use it: a type identifier and the filename extensions the
// picker filters by.
struct ContentType {
    std::string identifier;
    std::vector<std::string> filenameExtensions;

    bool operator==(const ContentType&) const = default;
};

// The platform's mapping from filename extensions to types conforming to data. The app
// supplies one backed by the desktop's type database; core code and tests use the built-in one
// or their own.
class ContentTypeRegistry {
public:
    virtual ~ContentTypeRegistry() = default;
    // The type of files named with this extension (without the dot), or absent.
    virtual std::optional<ContentType> typeForFilenameExtension(std::string_view extension) const = 0;
};

// Maps "edf" and "bdf" to the declared recording types, "csv", "tsv" and "txt" to the table
// types, and any other non-empty extension to a type of its own ("application/x-extension-"
// followed by the lower-case extension).
const ContentTypeRegistry& builtInContentTypeRegistry();

inline constexpr std::string_view kEdfTypeIdentifier = "org.edfplus.edf";
inline constexpr std::string_view kBdfTypeIdentifier = "com.biosemi.bdf";
inline constexpr std::string_view kEdfFilenameExtension = "edf";
inline constexpr std::string_view kBdfFilenameExtension = "bdf";
inline constexpr std::string_view kRecFilenameExtension = "rec";

// The declared (imported) document types, conforming to data.
ContentType edfDocumentType();
ContentType bdfDocumentType();
// The platform's table types.
ContentType commaSeparatedTextType();
ContentType tabSeparatedTextType();
ContentType plainTextType();

// EDF and BDF, each declared type followed by its extension's type when that differs.
std::vector<ContentType> recordingContentTypes(
    const ContentTypeRegistry& registry = builtInContentTypeRegistry());
// The recording types, then comma-separated, tab-separated and plain text (each left out when
// it already is a recording type).
std::vector<ContentType> recordingAndTableContentTypes(
    const ContentTypeRegistry& registry = builtInContentTypeRegistry());
// The type of the "rec" extension when the platform gives one; else empty.
std::vector<ContentType> recExtensionContentTypes(
    const ContentTypeRegistry& registry = builtInContentTypeRegistry());
// Everything the import pickers offer, without repeats.
std::vector<ContentType> importableContentTypes(
    const ContentTypeRegistry& registry = builtInContentTypeRegistry());

}  // namespace nevo
