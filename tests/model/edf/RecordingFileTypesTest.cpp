/*
 * Checks which content types are offered for opening recordings and for importing, depending on
 * what the platform knows about each extension. Small fake registries stand for different
 * platforms and are passed to the list functions next to the built-in one. The lists start from
 * the declared types, add what the registry returns, and must keep their order without repeating a
 * type.
 */
#include "model/edf/RecordingFileTypes.h"

#include <gtest/gtest.h>

#include <set>

namespace nevo {
namespace {

std::vector<std::string> identifiers(const std::vector<ContentType>& types) {
    std::vector<std::string> out;
    for (const ContentType& t : types) out.push_back(t.identifier);
    return out;
}

// A platform that knows none of the app's declared types: every extension has a type of its own.
class ExtensionOnlyRegistry final : public ContentTypeRegistry {
public:
    // Echoing the extension in the identifier, as in dyn.edf for edf, shows in the expected lists
    // which lookup produced an entry and where it was placed.
    std::optional<ContentType> typeForFilenameExtension(std::string_view ext) const override {
        return ContentType{"dyn." + std::string(ext), {std::string(ext)}};
    }
};

// A platform that gives no type for any extension.
class EmptyRegistry final : public ContentTypeRegistry {
public:
    std::optional<ContentType> typeForFilenameExtension(std::string_view) const override {
        return std::nullopt;
    }
};

// A platform that maps "txt" onto the declared EDF type and "csv" to plain text.
class OverlappingRegistry final : public ContentTypeRegistry {
public:
    // Here edf and rec both give the declared EDF type and bdf gives plain text, while other
    // extensions give nothing. This makes lookups return types that the lists already hold or will
    // add later.
    std::optional<ContentType> typeForFilenameExtension(std::string_view ext) const override {
        if (ext == "edf") return edfDocumentType();
        if (ext == "bdf") return plainTextType();
        if (ext == "rec") return edfDocumentType();
        return std::nullopt;
    }
};

TEST(RecordingFileTypesTest, DeclaredTypesAndExtensions) {
    EXPECT_EQ(edfDocumentType().identifier, "org.edfplus.edf");
    EXPECT_EQ(bdfDocumentType().identifier, "com.biosemi.bdf");
    EXPECT_EQ(edfDocumentType().filenameExtensions, std::vector<std::string>{"edf"});
    EXPECT_EQ(bdfDocumentType().filenameExtensions, std::vector<std::string>{"bdf"});
    EXPECT_EQ(kRecFilenameExtension, "rec");
}

TEST(RecordingFileTypesTest, ListsFollowWhatThePlatformMaps) {
    struct Case {
        const char* name;
        const ContentTypeRegistry* registry;
        std::vector<std::string> recordings;
        std::vector<std::string> importable;
    };
    const ExtensionOnlyRegistry extensionOnly;
    const EmptyRegistry empty;
    const OverlappingRegistry overlapping;
    // Each declared type is followed by the platform's type for its extension if that differs;
    // importing then adds the table types and finally the one for rec. In the last row edf repeats
    // EDF and is dropped, bdf puts text/plain among the recordings, so it comes before text/csv
    // and is not added again, and rec adds nothing new.
    const std::vector<Case> cases = {
        {"both extensions map to the declared types",
         &builtInContentTypeRegistry(),
         {"org.edfplus.edf", "com.biosemi.bdf"},
         {"org.edfplus.edf", "com.biosemi.bdf", "text/csv", "text/tab-separated-values", "text/plain",
          "application/x-extension-rec"}},
        {"neither extension maps to the declared types",
         &extensionOnly,
         {"org.edfplus.edf", "dyn.edf", "com.biosemi.bdf", "dyn.bdf"},
         {"org.edfplus.edf", "dyn.edf", "com.biosemi.bdf", "dyn.bdf", "text/csv", "text/tab-separated-values",
          "text/plain", "dyn.rec"}},
        {"no extension has a type",
         &empty,
         {"org.edfplus.edf", "com.biosemi.bdf"},
         {"org.edfplus.edf", "com.biosemi.bdf", "text/csv", "text/tab-separated-values", "text/plain"}},
        {"a table type among the recording types and rec mapping to EDF",
         &overlapping,
         {"org.edfplus.edf", "com.biosemi.bdf", "text/plain"},
         {"org.edfplus.edf", "com.biosemi.bdf", "text/plain", "text/csv", "text/tab-separated-values"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(identifiers(recordingContentTypes(*c.registry)), c.recordings);
        const auto importable = identifiers(importableContentTypes(*c.registry));
        EXPECT_EQ(importable, c.importable);
        // A set drops repeats, so equal sizes prove that no identifier occurs twice.
        EXPECT_EQ(std::set<std::string>(importable.begin(), importable.end()).size(), importable.size());
    }
    EXPECT_TRUE(recExtensionContentTypes(empty).empty());
    EXPECT_EQ(identifiers(recExtensionContentTypes(extensionOnly)), std::vector<std::string>{"dyn.rec"});
}

TEST(RecordingFileTypesTest, BuiltInRegistryReadsExtensionsInAnyCase) {
    const auto& registry = builtInContentTypeRegistry();
    // The lookup ignores case, yet the result equals the declared type, whose own extension stays
    // in lower case.
    EXPECT_EQ(registry.typeForFilenameExtension("EDF"), edfDocumentType());
    EXPECT_EQ(registry.typeForFilenameExtension("Rec")->identifier, "application/x-extension-rec");
    EXPECT_EQ(registry.typeForFilenameExtension(""), std::nullopt);
}

}  // namespace
}  // namespace nevo
