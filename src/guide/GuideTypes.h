#pragma once

// The user guide's value types: modes, areas, keys, references, sections, the content records
// and the entries the pages, search and links read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Uuid.h"

namespace nevo::guide {

// The three lists of the guide; the raw value is also the label of the mode picker.
enum class Mode { guide, topics, tasks };
NEVO_ENUM_TEXTS(Mode, {Mode::guide, "Guide"}, {Mode::topics, "Topics"}, {Mode::tasks, "Tasks"});
inline constexpr Mode kAllModes[] = {Mode::guide, Mode::topics, Mode::tasks};

enum class Area {
    gettingStarted,
    libraryAndImport,
    viewer,
    analysis,
    preprocess,
    exportAndHandoff,
    workspace,
    privacyAndLimits,
    iPadAndMac,
};
NEVO_ENUM_TEXTS(Area, {Area::gettingStarted, "Getting started"},
                {Area::libraryAndImport, "Library and import"}, {Area::viewer, "Viewer"},
                {Area::analysis, "Analysis"}, {Area::preprocess, "Preprocess"},
                {Area::exportAndHandoff, "Export and handoff"}, {Area::workspace, "Workspace"},
                {Area::privacyAndLimits, "Privacy and limits"}, {Area::iPadAndMac, "iPad and Mac"});
inline constexpr Area kAllAreas[] = {Area::gettingStarted, Area::libraryAndImport, Area::viewer,
                                     Area::analysis,       Area::preprocess,       Area::exportAndHandoff,
                                     Area::workspace,      Area::privacyAndLimits, Area::iPadAndMac};
std::string_view areaSymbol(Area area);

// Where a related link points; lower-case raw values, unlike the modes.
enum class Destination { guide, topics, tasks };
NEVO_ENUM_TEXTS(Destination, {Destination::guide, "guide"}, {Destination::topics, "topics"},
                {Destination::tasks, "tasks"});
Mode modeOf(Destination destination);

// The live illustrations a section may show; each has a fixed number of numbered marks.
enum class FigureKind {
    badChannels,
    icaSteps,
    icaDetail,
    cleanFlow,
    cleanedSignal,
    placeElectrodes,
    exportSegment,
    handoffRange,
    handoffSource,
    batchSetup,
    batchCheck,
    startAnalysis,
    electrodeColour,
    annotationMode,
    windows,
    drawing,
};
NEVO_ENUM_TEXTS(FigureKind, {FigureKind::badChannels, "badChannels"}, {FigureKind::icaSteps, "icaSteps"},
                {FigureKind::icaDetail, "icaDetail"}, {FigureKind::cleanFlow, "cleanFlow"},
                {FigureKind::cleanedSignal, "cleanedSignal"},
                {FigureKind::placeElectrodes, "placeElectrodes"},
                {FigureKind::exportSegment, "exportSegment"}, {FigureKind::handoffRange, "handoffRange"},
                {FigureKind::handoffSource, "handoffSource"}, {FigureKind::batchSetup, "batchSetup"},
                {FigureKind::batchCheck, "batchCheck"}, {FigureKind::startAnalysis, "startAnalysis"},
                {FigureKind::electrodeColour, "electrodeColour"},
                {FigureKind::annotationMode, "annotationMode"}, {FigureKind::windows, "windows"},
                {FigureKind::drawing, "drawing"});
// The number of numbered marks of a kind (its figure table: guide/figures/UserGuideFigureKinds).
int figureMarkCount(FigureKind kind);

// One entry named by its list and its exact, case-sensitive title.
struct Key {
    Mode mode = Mode::topics;
    std::string title;
    bool operator==(const Key&) const = default;
};

struct Reference {
    Destination destination = Destination::topics;
    std::string title;
    bool operator==(const Reference&) const = default;
    // "topics:Recording Overview"
    std::string id() const;
    Key key() const { return {modeOf(destination), title}; }
};

struct Section {
    Uuid id;  // new each run; a shared section keeps one id wherever it stands
    std::string title;
    std::vector<std::string> points;
    std::optional<std::string> newIn;
    std::optional<FigureKind> figure;
    bool operator==(const Section&) const = default;
};

// A workflow guide, a topic or a task as the content writes it (newIn: topics only).
struct Record {
    std::string title;
    std::string systemImage;
    std::string summary;
    std::vector<Section> sections;
    std::vector<Reference> related;
    std::optional<std::string> newIn;
    bool operator==(const Record&) const = default;
};

struct Entry {
    Mode mode = Mode::topics;
    std::string title;
    std::string systemImage;
    std::string summary;
    std::vector<Section> sections;
    std::vector<Reference> related;
    std::optional<std::string> addedIn;
    bool operator==(const Entry&) const = default;

    Key key() const { return {mode, title}; }
    // "Topics:Recording Overview"
    std::string id() const;
    // "UserGuideTopic-Recording Overview"
    std::string rowIdentifier() const;
};

std::string entryId(const Key& key);
// "Guide", "Topic" or "Task"
std::string_view modeWord(Mode mode);

}  // namespace nevo::guide
