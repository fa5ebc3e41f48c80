#pragma once

// An electrode position file read into labelled 3-D points with a known coordinate frame. Nine
// formats, chosen by the file's extension and, where that is ambiguous or unknown, by content.
// Reading is a pure function of the bytes and the name; coordinates keep the file's own unit.
// Readers never fail on a line: what they cannot use is left out, as a rule with a note.
//
// Numbers are read in the C locale ("." decimal mark); "1,5", "12mm", "nan", "inf" and hex
// floats are not numbers, and a record whose point would not be finite with a finite squared
// length (1e308, say) has no position, so every coordinate is one the geometry can use.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Errors.h"

namespace nevo {

struct ElectrodeCoordinate {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const ElectrodeCoordinate&) const = default;
};

struct ElectrodePositionFile {
    enum class Frame { spherical, rightAnteriorSuperior, unknown };
    enum class Format {
        eeglabPolar,
        eeglabCED,
        eeglabXYZ,
        sfp,
        asaELC,
        besaELP,
        brainVision,
        bidsTSV,
        table
    };

    struct Entry {
        std::string label;  // as written in the file (NFC)
        ElectrodeCoordinate coordinate;
        bool operator==(const Entry&) const = default;
    };

    Format format = Format::table;
    Frame frame = Frame::unknown;
    std::vector<Entry> entries;      // file order, duplicates kept
    std::vector<std::string> notes;  // one sentence per left-out line or record

    bool operator==(const ElectrodePositionFile&) const = default;

    // Throws ElectrodePositionFileError. `fileName` is the last path component; only its
    // extension and its lower-cased form are used.
    static ElectrodePositionFile read(std::string_view data, std::string_view fileName);
    // The file at `path`, refused as too large when it is larger than maximumFileBytes (checked
    // before anything is read) and as unreadable when it cannot be read.
    static ElectrodePositionFile readFile(const std::filesystem::path& path);
    static constexpr std::int64_t maximumFileBytes = 8 * 1024 * 1024;

    // The entries that are electrodes: landmark names dropped, and "NZ" too when both "LPA" and
    // "RPA" are present.
    static std::vector<Entry> withoutLandmarks(const std::vector<Entry>& entries);
    static const std::set<std::string, std::less<>>& landmarkNames();

    // Text rules shared by the readers.
    static std::vector<std::string> contentLines(std::string_view text);
    static std::vector<std::string> fields(std::string_view line);
    static std::optional<double> number(std::string_view field);
    static std::optional<std::string> xmlValue(std::string_view tag, std::string_view text);

    // The readers, on decoded text.
    static ElectrodePositionFile parseEEGLABPolar(std::string_view text);
    static ElectrodePositionFile parseEEGLABCED(std::string_view text);
    static ElectrodePositionFile parseEEGLABXYZ(std::string_view text);
    static ElectrodePositionFile parseSFP(std::string_view text);
    static ElectrodePositionFile parseBESAELP(std::string_view text);
    static ElectrodePositionFile parseTable(std::string_view text);
    static ElectrodePositionFile parseASAELC(std::string_view text);
    static ElectrodePositionFile parseBrainVision(std::string_view text);
    static ElectrodePositionFile parseBIDSTSV(std::string_view text);
};

NEVO_ENUM_TEXTS(ElectrodePositionFile::Frame, {ElectrodePositionFile::Frame::spherical, "spherical"},
                {ElectrodePositionFile::Frame::rightAnteriorSuperior, "rightAnteriorSuperior"},
                {ElectrodePositionFile::Frame::unknown, "unknown"});
NEVO_ENUM_TEXTS(ElectrodePositionFile::Format, {ElectrodePositionFile::Format::eeglabPolar, "EEGLAB .loc"},
                {ElectrodePositionFile::Format::eeglabCED, "EEGLAB .ced"},
                {ElectrodePositionFile::Format::eeglabXYZ, "EEGLAB .xyz"},
                {ElectrodePositionFile::Format::sfp, ".sfp"},
                {ElectrodePositionFile::Format::asaELC, "ASA .elc"},
                {ElectrodePositionFile::Format::besaELP, "BESA .elp"},
                {ElectrodePositionFile::Format::brainVision, "BrainVision .bvef"},
                {ElectrodePositionFile::Format::bidsTSV, "BIDS electrodes.tsv"},
                {ElectrodePositionFile::Format::table, "Table"});

class ElectrodePositionFileError : public UserFacingError {
public:
    enum class Code { noPositions, unreadable, tooLarge };

    static ElectrodePositionFileError noPositions(ElectrodePositionFile::Format format);
    static ElectrodePositionFileError unreadable();
    // "The file is too large to read: electrode position files can be at most 8 MiB."
    static ElectrodePositionFileError tooLarge();

    Code code() const { return code_; }
    // The format's title for noPositions, empty otherwise.
    const std::string& title() const { return title_; }
    bool operator==(const ElectrodePositionFileError& other) const {
        return code_ == other.code_ && title_ == other.title_;
    }

private:
    ElectrodePositionFileError(Code code, std::string title, const std::string& sentence)
        : UserFacingError(sentence), code_(code), title_(std::move(title)) {}
    Code code_;
    std::string title_;
};

}  // namespace nevo
