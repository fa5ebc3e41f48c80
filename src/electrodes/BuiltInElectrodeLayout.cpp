/*
 * Turns cap files into labelled electrode positions and keeps the user's own layouts in a JSON
 * document. A fixed table ties each cap to its title, file and electrode count; positions()
 * fetches the bytes through the bundle, parses them and hands the entries to capPositions, which
 * fits and relabels them. The store keeps no list in memory: load() reads the document anew, and
 * save() loads, edits and rewrites the whole list. Loading hides its failures behind an empty
 * list, while save() lets the errors of the path and the writer through.
 */
#include "electrodes/BuiltInElectrodeLayout.h"

#include <algorithm>
#include <array>

#include "base/Files.h"
#include "base/json/JsonFields.h"
#include "electrodes/BuiltInCapData.h"
#include "electrodes/ElectrodeLayoutFitter.h"
#include "store/VerifiedDocuments.h"

namespace nevo {
namespace {

struct CapRow {
    BuiltInElectrodeLayout cap;
    std::string_view title;
    std::string_view resource;
    int count;
};

// The rows must stand in the order of the enumerators, because row() uses the enum value as the
// index. The count of a HydroCel cap leaves out the vertex reference, which is numbered one
// higher: 128 gives E129.
constexpr std::array<CapRow, 10> kCaps = {{
    {BuiltInElectrodeLayout::biosemi16, "BioSemi 16 (ABC)", "biosemi16.txt", 16},
    {BuiltInElectrodeLayout::biosemi32, "BioSemi 32 (ABC)", "biosemi32.txt", 32},
    {BuiltInElectrodeLayout::biosemi64, "BioSemi 64 (ABC)", "biosemi64.txt", 64},
    {BuiltInElectrodeLayout::biosemi128, "BioSemi 128 (ABC)", "biosemi128.txt", 128},
    {BuiltInElectrodeLayout::biosemi160, "BioSemi 160 (ABC)", "biosemi160.txt", 160},
    {BuiltInElectrodeLayout::biosemi256, "BioSemi 256 (ABC)", "biosemi256.txt", 256},
    {BuiltInElectrodeLayout::hydroCel32, "EGI HydroCel 32", "GSN-HydroCel-32.sfp", 32},
    {BuiltInElectrodeLayout::hydroCel64, "EGI HydroCel 64", "GSN-HydroCel-65_1.0.sfp", 64},
    {BuiltInElectrodeLayout::hydroCel128, "EGI HydroCel 128", "GSN-HydroCel-129.sfp", 128},
    {BuiltInElectrodeLayout::hydroCel256, "EGI HydroCel 256", "GSN-HydroCel-257.sfp", 256},
}};

const CapRow& row(BuiltInElectrodeLayout cap) {
    return kCaps[static_cast<std::size_t>(cap)];
}

// Relies on the HydroCel caps being the last enumerators; a cap of another kind added after them
// would be relabelled as a HydroCel.
bool isHydroCel(BuiltInElectrodeLayout cap) {
    return cap >= BuiltInElectrodeLayout::hydroCel32;
}

// The strings are the keys in the stored document, so renaming one cuts off the layouts already
// written.
constexpr auto kSavedLayoutFields = json::fields(
    json::required("id", &SavedElectrodeLayout::id), json::required("title", &SavedElectrodeLayout::title),
    json::optional("fileName", &SavedElectrodeLayout::fileName),
    json::optional("fileFormat", &SavedElectrodeLayout::fileFormat),
    json::required("savedAt", &SavedElectrodeLayout::savedAt),
    json::required("positions", &SavedElectrodeLayout::positions),
    json::optional("mirrored", &SavedElectrodeLayout::mirrored),
    json::optional("axesTurned", &SavedElectrodeLayout::axesTurned));

constexpr auto kDocumentFields =
    json::fields(json::required("layouts", &SavedElectrodeLayoutStore::Document::layouts));

}  // namespace

ElectrodeResourceBundle mainElectrodeBundle() {
    return [](std::string_view fileName) -> std::optional<std::string> {
        const auto data = builtInCapResource(fileName);
        return data ? std::optional<std::string>(std::string(*data)) : std::nullopt;
    };
}

namespace BuiltInCaps {

std::string_view title(BuiltInElectrodeLayout cap) {
    return row(cap).title;
}
std::string_view resourceFileName(BuiltInElectrodeLayout cap) {
    return row(cap).resource;
}
int electrodeCount(BuiltInElectrodeLayout cap) {
    return row(cap).count;
}
int vertexReferenceNumber(BuiltInElectrodeLayout cap) {
    return row(cap).count + 1;
}

std::vector<RecordingElectrodeLayout::Position> capPositions(
    BuiltInElectrodeLayout cap, const std::vector<ElectrodePositionFile::Entry>& entries,
    ElectrodePositionFile::Frame frame) {
    const auto fitted = ElectrodeLayoutFitter::fit(entries, frame);
    std::vector<RecordingElectrodeLayout::Position> out;
    // These three caps are labelled by position in the file; the larger BioSemi caps keep the
    // labels of their files.
    const bool abcLabels = cap == BuiltInElectrodeLayout::biosemi16 ||
                           cap == BuiltInElectrodeLayout::biosemi32 ||
                           cap == BuiltInElectrodeLayout::biosemi64;
    for (std::size_t i = 0; i < fitted.electrodes.size(); ++i) {
        const auto& e = fitted.electrodes[i];
        const auto at = [&](std::string label, std::optional<std::string> name) {
            out.push_back({std::move(label), e.point.x, e.point.y, e.point.z, std::move(name)});
        };
        if (abcLabels) {
            // Blocks of 32 get a letter each: index 0 is A1, 31 is A32, 32 is B1 and 63 is B32.
            // The order of the fitted electrodes therefore decides the label, and the file's own
            // label is kept as the name.
            at(std::string(1, static_cast<char>('A' + i / 32)) + std::to_string(i % 32 + 1), e.label);
        } else if (isHydroCel(cap)) {
            // Upper-cased for the comparison only, so "Cz" and "cz" also count as the vertex;
            // other electrodes keep their spelling.
            std::string upper = e.label;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (upper == "CZ") {
                // The vertex is entered three times at the same point, so that a recording finds
                // it as Cz, by number (E65 on the 64 cap) or as VREF. The result can thus be
                // longer than the list of electrodes.
                at("Cz", "Cz");
                at("E" + std::to_string(vertexReferenceNumber(cap)), "Cz");
                at("VREF", "Cz");
            } else {
                at(e.label, std::nullopt);
            }
        } else {
            at(e.label, std::nullopt);
        }
    }
    return out;
}

std::optional<std::vector<RecordingElectrodeLayout::Position>> positions(
    BuiltInElectrodeLayout cap, const ElectrodeResourceBundle& bundle) {
    const std::string_view name = resourceFileName(cap);
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    // Calling an empty std::function would throw, so a missing bundle is answered with none first.
    if (!bundle) return std::nullopt;
    const auto bytes = bundle(name);
    if (!bytes) return std::nullopt;
    try {
        const auto file = ElectrodePositionFile::read(*bytes, name);
        return capPositions(cap, file.entries, file.frame);
    } catch (const ElectrodePositionFileError&) {
        return std::nullopt;
    }
}

// Case-sensitive search in table order. The closing " (ABC)" keeps "BioSemi 16 (ABC)" from being
// found inside "BioSemi 160 (ABC)".
std::optional<BuiltInElectrodeLayout> matching(const ElectrodeNamingGuess& guess) {
    for (const CapRow& r : kCaps)
        if (guess.title.find(r.title) != std::string::npos) return r.cap;
    return std::nullopt;
}

}  // namespace BuiltInCaps

void toJson(json::Json& out, const SavedElectrodeLayout& value) {
    out = json::writeFields(value, kSavedLayoutFields);
}
void fromJson(const json::Json& in, SavedElectrodeLayout& value) {
    json::readFields(in, value, kSavedLayoutFields);
}
void toJson(json::Json& out, const SavedElectrodeLayoutStore::Document& value) {
    out = json::writeFields(value, kDocumentFields);
}
void fromJson(const json::Json& in, SavedElectrodeLayoutStore::Document& value) {
    json::readFields(in, value, kDocumentFields);
}

std::filesystem::path SavedElectrodeLayoutStore::fileURL() const {
    if (directory_.empty()) throw files::FileError("The documents folder could not be found.");
    return directory_ / "electrode-layouts.json";
}

std::vector<SavedElectrodeLayout> SavedElectrodeLayoutStore::load() const {
    try {
        // Inside the try, so that an empty directory also ends as an empty list.
        const auto file = fileURL();
        if (!std::filesystem::exists(file)) return {};
        return store::decodeDocument<Document>(store::readFileBytes(file)).layouts;
    } catch (const std::exception&) {
        return {};
    }
}

void SavedElectrodeLayoutStore::save(const SavedElectrodeLayout& layout) const {
    // An undecodable document loads as empty too, so it is the writer's refusal that keeps it from
    // being replaced by a list of one.
    std::vector<SavedElectrodeLayout> list = load();
    // The id plays no part: the same title with other positions stays as a separate layout.
    std::erase_if(list, [&](const SavedElectrodeLayout& l) {
        return l.title == layout.title && l.positions == layout.positions;
    });
    list.insert(list.begin(), layout);
    // The new layout is already in front, so the cut falls on the oldest: 40 stored plus one new
    // drops the last.
    if (list.size() > maximumLayouts) list.resize(maximumLayouts);
    store::writeJSONKeepingPrevious(Document{std::move(list)}, fileURL());
}

}  // namespace nevo
