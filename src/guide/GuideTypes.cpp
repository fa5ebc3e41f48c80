/*
 * Turns the guide's enum values and titles into the strings that identify and present entries:
 * area symbol names, singular mode words, ids of the form "raw value:title" and row identifiers,
 * with each switch falling back after its last case.
 */
#include "guide/GuideTypes.h"

namespace nevo::guide {

std::string_view areaSymbol(Area area) {
    switch (area) {
        case Area::gettingStarted:
            return "book";
        case Area::libraryAndImport:
            return "square.and.arrow.down";
        case Area::viewer:
            return "waveform.path.ecg";
        case Area::analysis:
            return "chart.xyaxis.line";
        case Area::preprocess:
            return "slider.horizontal.3";
        case Area::exportAndHandoff:
            return "shippingbox";
        case Area::workspace:
            return "folder";
        case Area::privacyAndLimits:
            return "lock";
        case Area::iPadAndMac:
            return "laptopcomputer";
    }
    return {};
}

Mode modeOf(Destination destination) {
    switch (destination) {
        case Destination::guide:
            return Mode::guide;
        case Destination::topics:
            return Mode::topics;
        case Destination::tasks:
            return Mode::tasks;
    }
    // Reached only for a value outside the enumerators; it matches the default mode of Key and
    // Entry.
    return Mode::topics;
}

std::string Reference::id() const {
    // Destination's raw values are lower case, so this gives "tasks:X" where the matching entry's
    // id is "Tasks:X". Compare a link with an entry through key(), not by id.
    return std::string(toRaw(destination)) + ":" + title;
}

std::string entryId(const Key& key) {
    return std::string(toRaw(key.mode)) + ":" + key.title;
}

std::string Entry::id() const {
    return entryId(key());
}

std::string_view modeWord(Mode mode) {
    switch (mode) {
        case Mode::guide:
            return "Guide";
        case Mode::topics:
            return "Topic";
        case Mode::tasks:
            return "Task";
    }
    return {};
}

std::string Entry::rowIdentifier() const {
    // The prefixes use the singular mode words, not the plural raw values that id() uses.
    switch (mode) {
        case Mode::guide:
            return "UserGuideGuide-" + title;
        case Mode::topics:
            return "UserGuideTopic-" + title;
        case Mode::tasks:
            return "UserGuideTask-" + title;
    }
    return {};
}

}  // namespace nevo::guide
