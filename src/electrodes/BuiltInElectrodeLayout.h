#pragma once

// Ready-made electrode layouts: ten caps whose position files ship with the program, read with the
// position-file reader, fitted onto the head sphere and relabelled with the channel labels that
// recordings made with the cap carry; and the layouts the user saved (electrode-layouts.json,
// most recently saved first, at most 40).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "electrodes/ElectrodePositionFile.h"
#include "model/recording/ElectrodeLayoutRecord.h"

namespace nevo {

enum class BuiltInElectrodeLayout {
    biosemi16,
    biosemi32,
    biosemi64,
    biosemi128,
    biosemi160,
    biosemi256,
    hydroCel32,
    hydroCel64,
    hydroCel128,
    hydroCel256
};
NEVO_ENUM_TEXTS(
    BuiltInElectrodeLayout, {BuiltInElectrodeLayout::biosemi16, "biosemi16"},
    {BuiltInElectrodeLayout::biosemi32, "biosemi32"}, {BuiltInElectrodeLayout::biosemi64, "biosemi64"},
    {BuiltInElectrodeLayout::biosemi128, "biosemi128"}, {BuiltInElectrodeLayout::biosemi160, "biosemi160"},
    {BuiltInElectrodeLayout::biosemi256, "biosemi256"}, {BuiltInElectrodeLayout::hydroCel32, "hydroCel32"},
    {BuiltInElectrodeLayout::hydroCel64, "hydroCel64"}, {BuiltInElectrodeLayout::hydroCel128, "hydroCel128"},
    {BuiltInElectrodeLayout::hydroCel256, "hydroCel256"});

// Where cap resources come from: a file name to its bytes, or none.
using ElectrodeResourceBundle = std::function<std::optional<std::string>(std::string_view fileName)>;
// The position files compiled into the program.
ElectrodeResourceBundle mainElectrodeBundle();

namespace BuiltInCaps {

std::string_view title(BuiltInElectrodeLayout cap);
std::string_view resourceFileName(BuiltInElectrodeLayout cap);
int electrodeCount(BuiltInElectrodeLayout cap);
int vertexReferenceNumber(BuiltInElectrodeLayout cap);  // electrode count + 1 (HydroCel only)

// The cap's positions read and fitted from its resource, anew on every call; none when anything
// fails.
std::optional<std::vector<RecordingElectrodeLayout::Position>> positions(
    BuiltInElectrodeLayout cap, const ElectrodeResourceBundle& bundle);
std::vector<RecordingElectrodeLayout::Position> capPositions(
    BuiltInElectrodeLayout cap, const std::vector<ElectrodePositionFile::Entry>& entries,
    ElectrodePositionFile::Frame frame);
// The first cap whose title the guess's title contains.
std::optional<BuiltInElectrodeLayout> matching(const ElectrodeNamingGuess& guess);

}  // namespace BuiltInCaps

struct SavedElectrodeLayout {
    Uuid id;
    std::string title;
    std::optional<std::string> fileName;
    std::optional<std::string> fileFormat;
    Timestamp savedAt;
    std::vector<RecordingElectrodeLayout::Position> positions;
    std::optional<bool> mirrored;
    std::optional<bool> axesTurned;
    bool operator==(const SavedElectrodeLayout&) const = default;
};

void toJson(json::Json& out, const SavedElectrodeLayout& value);
void fromJson(const json::Json& in, SavedElectrodeLayout& value);

class SavedElectrodeLayoutStore {
public:
    struct Document {
        std::vector<SavedElectrodeLayout> layouts;
        bool operator==(const Document&) const = default;
    };
    static constexpr std::size_t maximumLayouts = 40;

    // `directory` is the app's documents folder (tests pass a temporary one).
    explicit SavedElectrodeLayoutStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // directory / "electrode-layouts.json"; throws files::FileError for an empty directory.
    std::filesystem::path fileURL() const;
    // The saved layouts in stored order; every failure gives an empty list.
    std::vector<SavedElectrodeLayout> load() const;
    // Puts the layout first (dropping a copy with the same title and positions, and any beyond
    // the 40th) and writes the document keeping the previous one; throws the writer's errors
    // (IntegrityStorageError recoveryRequired for a document in place that does not decode).
    void save(const SavedElectrodeLayout& layout) const;

private:
    std::filesystem::path directory_;
};

void toJson(json::Json& out, const SavedElectrodeLayoutStore::Document& value);
void fromJson(const json::Json& in, SavedElectrodeLayoutStore::Document& value);

}  // namespace nevo
