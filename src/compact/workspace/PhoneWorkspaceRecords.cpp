/*
 * Builds what the Workspace pages list and say about channel decisions, windows, presets, projects
 * and handoffs, mostly as plain functions of the records passed in. Lists follow one pattern:
 * derive rows, leave out what is hidden or unmatched, group them, then sort stably so that ties
 * keep their incoming order. The window editor's functions are meant to be used in turn: read a
 * typed time, check the whole window, then build the edited one. Settings are written only when a
 * decision is hidden, and the disk matters only in finding a handoff's files.
 */
#include "compact/workspace/PhoneWorkspaceRecords.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <unicode/unistr.h>

#include "base/Files.h"
#include "base/Text.h"
#include "base/json/Json.h"
#include "compact/analysis/PhoneAnalysisHome.h"
#include "compact/workspace/PhoneListSearch.h"
#include "exportpanels/PanelNumberTexts.h"
#include "model/edf/IdentifyingText.h"
#include "store/DurableExportStore.h"

namespace nevo::compact {

namespace {

constexpr std::string_view kSessionSuffix = " Session";

// Only exactly one takes the singular, so zero reads "0 files".
std::string plural(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

template <typename T, typename Date>
void sortNewestFirst(std::vector<T>& list, Date date) {
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return date(a) > date(b); });
}

}  // namespace

std::string phoneDeleteTitle(std::string_view name) {
    return "Delete \u201c" + std::string(name) + "\u201d?";
}

// ---- decisions ---------------------------------------------------------------------------------

std::set<std::string> phoneHiddenDecisionIds(const Settings& settings) {
    std::set<std::string> ids;
    const auto stored = settings.stringValue(std::string(kHiddenDecisionsKey));
    if (!stored) return ids;
    // Text that doesn't parse or isn't an array hides nothing, and items that aren't strings are
    // skipped, so a damaged setting brings rows back instead of stopping the page.
    try {
        const json::Json list = json::parse(*stored);
        if (!list.is_array()) return ids;
        for (const auto& item : list)
            if (item.is_string()) ids.insert(item.get<std::string>());
    } catch (const std::exception&) {
        return {};
    }
    return ids;
}

// Rewrites the whole list from what could be read plus the new id. Hiding the same id twice leaves
// the same set.
void phoneHideDecision(Settings& settings, std::string_view decisionID) {
    std::set<std::string> ids = phoneHiddenDecisionIds(settings);
    ids.insert(std::string(decisionID));
    json::Json list = json::Json::array();
    for (const auto& id : ids) list.push_back(id);  // a set: ascending, each once
    settings.setValue(std::string(kHiddenDecisionsKey), json::serialize(list, json::Style::compact));
}

// Each suggestion gives a row saying whether the channel was in the end marked bad or kept, and
// each confirmed mark that no suggestion covers gives a row of its own. With channels 3 and 7
// suggested and 7 and 9 confirmed, 3 reads "kept", 7 "marked bad" and 9 "By hand | marked bad".
std::vector<PhoneDecision> phoneDecisions(const std::vector<Recording>& recordings,
                                          const std::vector<PreprocessingRun>& runs,
                                          const std::set<std::string>& hidden) {
    std::map<Uuid, std::string> names;
    for (const auto& r : recordings) names.emplace(r.id, phoneRecordingName(r));
    std::vector<PhoneDecision> rows;
    for (const auto& run : runs) {
        std::set<std::int64_t> manual, suggested;
        for (const auto& m : run.badChannels)
            if (m.confirmedByUser) manual.insert(m.channelIndex);
        for (const auto& s : run.suggestedBadChannels) suggested.insert(s.channelIndex);
        const auto found = names.find(run.recordingId);
        const std::string name = found != names.end() ? found->second : run.recordingAnonymizedId;
        // The run's id and the channel index make up the id that phoneHideDecision stores, so
        // changing this form would bring back rows hidden earlier.
        const auto idOf = [&](std::int64_t channel) { return run.id.text() + "-" + std::to_string(channel); };
        for (const auto& s : run.suggestedBadChannels) {
            std::string prefix = "Suggested";
            if (s.sensitivity) {
                // Without a recorded sensitivity the line says just "Suggested"; with one it
                // reads, for example, "Suggested, Strict | kept".
                switch (*s.sensitivity) {
                    case BadChannelSensitivity::lenient:
                        prefix += ", Lenient";
                        break;
                    case BadChannelSensitivity::standard:
                        prefix += ", Standard";
                        break;
                    case BadChannelSensitivity::strict:
                        prefix += ", Strict";
                        break;
                }
            }
            // A suggested row carries the run's date even if it was confirmed later, while a row
            // marked by hand below carries the time of the mark.
            rows.push_back({idOf(s.channelIndex), run.recordingId, name, s.channelLabel,
                            prefix + " | " + (manual.count(s.channelIndex) ? "marked bad" : "kept"),
                            run.createdAt});
        }
        for (const auto& m : run.badChannels)
            if (m.confirmedByUser && !suggested.count(m.channelIndex))
                rows.push_back({idOf(m.channelIndex), run.recordingId, name, m.channelLabel,
                                "By hand | marked bad", m.markedAt});
    }
    std::erase_if(rows, [&](const PhoneDecision& d) { return hidden.count(d.id) > 0; });
    sortNewestFirst(rows, [](const PhoneDecision& d) { return d.date; });
    return rows;
}

// Both names are composed first, so the same name typed with composed or separate accents compares
// equal. The order is by code point and not by language: "Zed" comes before "alpha", as capitals
// have lower values.
bool phoneNameBefore(std::string_view a, std::string_view b) {
    const icu::UnicodeString ua = text::unicode(text::nfc(a)), ub = text::unicode(text::nfc(b));
    return ua.compareCodePointOrder(ub) < 0;
}

// Sections go by the recording's name, not its id, so recordings with the same name share one.
// Rows keep the order they arrive in, which is newest first when they come from phoneDecisions.
std::vector<PhoneDecisionSection> phoneDecisionSections(const std::vector<PhoneDecision>& rows) {
    std::vector<PhoneDecisionSection> sections;
    for (const auto& row : rows) {
        auto it = std::find_if(sections.begin(), sections.end(), [&](const PhoneDecisionSection& s) {
            return s.recordingName == row.recordingName;
        });
        if (it == sections.end())
            sections.push_back({row.recordingName, {row}});
        else
            it->rows.push_back(row);
    }
    std::stable_sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) {
        return phoneNameBefore(a.recordingName, b.recordingName);
    });
    return sections;
}

// ---- windows -----------------------------------------------------------------------------------

std::vector<PhoneWindowItem> phoneWindowItems(const std::vector<SavedResearchWindow>& windows) {
    std::vector<PhoneWindowItem> items;
    for (const auto& w : windows)
        items.push_back({w.id, w.recordingId, w.label, w.start, w.duration, w.channelIndexes.size()});
    return items;
}

// Excluded windows leave the channel count unset, which makes phoneWindowLine drop that part. A
// saved window without channels has a count of zero instead and reads "0 channels".
std::vector<PhoneWindowItem> phoneWindowItems(const std::vector<ExcludedAnalysisWindow>& windows) {
    std::vector<PhoneWindowItem> items;
    for (const auto& w : windows)
        items.push_back({w.id, w.recordingId, w.title, w.startTime, w.duration, {}});
    return items;
}

std::string phoneWindowLine(const PhoneWindowItem& item) {
    std::string line = kit::phoneClockText(item.start) + " to " +
                       kit::phoneClockText(item.start + item.duration) + " | " +
                       kit::phoneDurationText(item.duration);
    if (item.channels) line += " | " + plural(*item.channels, "channel", "channels");
    return line;
}

std::string phoneRecordingName(const std::vector<Recording>& recordings, const Uuid& id) {
    for (const auto& r : recordings)
        if (r.id == id) return phoneRecordingName(r);
    return "Recording";
}

// Takes off one trailing " Session", matching case, and leaves other names alone. The window list
// uses it for its chips, while the section titles keep the full name.
std::string phoneWithoutSession(std::string name) {
    if (name.size() >= kSessionSuffix.size() &&
        std::string_view(name).substr(name.size() - kSessionSuffix.size()) == kSessionSuffix)
        name.resize(name.size() - kSessionSuffix.size());
    return name;
}

// The query decides what is counted, and the recording filter only which sections are shown. With
// three matches in A, two in B and the filter on B, the chips still read All 5, A 3 and B 2, so
// the user can switch to A, but only B's section is returned.
PhoneWindowList phoneWindowList(const std::vector<PhoneWindowItem>& items,
                                const std::vector<Recording>& recordings, std::string_view query,
                                const std::optional<Uuid>& recordingFilter) {
    PhoneWindowList list;
    std::vector<PhoneWindowSection> groups;
    std::size_t matched = 0;
    for (const auto& item : items) {
        const std::string name = phoneRecordingName(recordings, item.recordingID);
        // Title and recording name are searched as one text, so a query may match either of them
        // or run across the space between.
        if (!phoneSearchMatches(item.title + " " + name, query)) continue;
        ++matched;
        // Groups go by recording id, so two recordings with the same name stay apart here, unlike
        // in phoneDecisionSections.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const PhoneWindowSection& g) { return g.recording == item.recordingID; });
        if (it == groups.end())
            groups.push_back({item.recordingID, name, {item}});
        else
            it->items.push_back(item);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return phoneNameBefore(a.title, b.title); });
    // Tells of the query alone: a filter that leaves no section doesn't set it while other
    // recordings still match.
    list.matchedNothing = matched == 0;
    list.chips.push_back({std::nullopt, "All", matched});
    for (auto& g : groups) {
        // The chip has to be made before the group is moved into the sections, as the move leaves
        // its title and items unspecified.
        list.chips.push_back({g.recording, phoneWithoutSession(g.title), g.items.size()});
        std::stable_sort(g.items.begin(), g.items.end(),
                         [](const auto& a, const auto& b) { return a.start < b.start; });
        if (!recordingFilter || *recordingFilter == g.recording) list.sections.push_back(std::move(g));
    }
    return list;
}

// A query takes precedence over the kind of list. It is tested as given, so it should come already
// trimmed; blanks alone would count as a search here.
PhoneEmptyText phoneWindowsEmptyText(std::string_view query, bool excluded) {
    if (!query.empty())
        return {"magnifyingglass", "No Matching Windows",
                "No window matches \u201c" + std::string(query) + "\u201d."};
    if (excluded) return {"nosign", "No Excluded Windows", "Windows left out of analysis are kept here."};
    return {"crop", "No Saved Windows", "Save Window in the Viewer keeps a stretch here."};
}

// ---- the editor --------------------------------------------------------------------------------

std::optional<std::string> phoneWindowProblem(double start, double end, double recordingDuration,
                                              std::size_t channelCount) {
    // The checks run in this order and the first problem found is the one shown. A start below
    // zero, or a time that isn't finite, gets the same line as an end that isn't after the start.
    if (!std::isfinite(start) || !std::isfinite(end) || start < 0 || !(end > start))
        return std::string(window_editor_texts::endAfterStart);
    // The small allowance accepts an end that rounding has put just past the recording: with a
    // duration of 600, an end of 600.04 passes and 600.1 is refused.
    if (end > recordingDuration + 0.05)
        return "The recording ends at " + kit::phoneClockText(recordingDuration) + ".";
    if (channelCount == 0) return std::string(window_editor_texts::chooseChannel);
    return std::nullopt;
}

std::optional<double> phoneTypedWindowTime(std::string_view typed, double recordingDuration) {
    const auto value = kit::parsePhoneClockText(typed);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    // An unreadable time gives none, but one out of range is pulled in, so 700 becomes 600 in a
    // recording of 600. The inner max matters because std::clamp is undefined when its upper bound
    // lies below the lower one.
    return std::clamp(*value, 0.0, std::max(recordingDuration, 0.0));
}

// A blank name needs no warning, since phoneEditedWindow then keeps the old label.
std::optional<std::string> phoneWindowNameWarning(std::string_view name) {
    if (text::trimmedWhitespace(name).empty() || !looksIdentifying(name)) return std::nullopt;
    return std::string(window_editor_texts::identifyingName);
}

// Works on its own copy, so the id, the recording and other fields not set here carry over. The
// times are not checked again; they must have passed phoneWindowProblem, or the duration could
// come out negative. The set hands over the channels ascending and without repeats.
SavedResearchWindow phoneEditedWindow(SavedResearchWindow window, std::string_view name, double start,
                                      double end, const std::set<std::int64_t>& channels, Timestamp now) {
    const std::string_view trimmed = text::trimmedWhitespace(name);
    if (!trimmed.empty()) window.label = std::string(trimmed);
    window.start = start;
    window.duration = end - start;
    window.channelIndexes.assign(channels.begin(), channels.end());
    window.updatedAt = now;
    return window;
}

// ---- presets -----------------------------------------------------------------------------------

std::string phoneParameterPresetLine(const AnalysisParameterPreset& preset) {
    std::string line = preset.algorithm == PowerSpectrumAlgorithm::welch ? "Welch PSD" : "FFT";
    // There is no default case, so a new overlap option needs its own line here, or the percentage
    // would be missing before "overlap".
    switch (preset.overlap) {
        case PowerSpectrumOverlapOption::zero:
            line += " | 0%";
            break;
        case PowerSpectrumOverlapOption::twentyFive:
            line += " | 25%";
            break;
        case PowerSpectrumOverlapOption::fifty:
            line += " | 50%";
            break;
        case PowerSpectrumOverlapOption::seventyFive:
            line += " | 75%";
            break;
    }
    return line + " overlap | " + preset.windowPresetName;
}

// Each region shows its name and channel count, as in "Frontal 4 | Occipital 2".
std::string phoneRegionPresetLine(const RegionPreset& preset) {
    std::vector<std::string> parts;
    for (const auto& g : preset.regions)
        parts.push_back(g.name + " " + std::to_string(g.channelIndexes.size()));
    return text::joined(parts, " | ");
}

// Starts from the default regions for the recording and changes only the name.
RegionPreset phoneNewChannelGroups(const Recording& recording, Timestamp now) {
    RegionPreset preset = RegionPreset::defaultPreset(recording, now);
    preset.name = "Channel Groups";
    return preset;
}

// ---- projects ----------------------------------------------------------------------------------

std::string phoneProjectCountsText(const ResearchProject& project) {
    return plural(project.recordingIds.size(), "recording", "recordings") + " | " +
           plural(project.analysisRunIds.size(), "analysis", "analyses");
}

std::string phoneProjectRecordingLine(const Recording& recording) {
    // Rounding to whole seconds comes before the split, so 59.6 reads "1:00" and never "0:60".
    // Hours appear from 3600 on: 3725 gives 1, then 62 % 60 = 2, then 5, which reads "1:02:05". A
    // negative duration counts as zero.
    const auto total = static_cast<long long>(std::llround(std::max(recording.durationSeconds, 0.0)));
    char clock[32];
    if (total < 3600)
        std::snprintf(clock, sizeof clock, "%lld:%02lld", total / 60, total % 60);
    else
        std::snprintf(clock, sizeof clock, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    // A negative count is raised to zero before the cast, which would otherwise turn it into a
    // huge unsigned number.
    return std::string(clock) + " | " +
           plural(static_cast<std::size_t>(std::max<std::int64_t>(recording.channelCount, 0)), "channel",
                  "channels");
}

// ---- handoffs ----------------------------------------------------------------------------------

std::vector<LocalExportRecord> phoneHandoffs(const std::vector<LocalExportRecord>& records,
                                             const std::optional<Uuid>& recordingID) {
    std::vector<LocalExportRecord> listed;
    for (const auto& r : records)
        if (r.exportType == kHandoffType && (!recordingID || r.recordingId == recordingID))
            listed.push_back(r);
    sortNewestFirst(listed, [](const LocalExportRecord& r) { return r.createdAt; });
    return listed;
}

// Expects the list as phoneHandoffs sorts it, since the front is taken as the newest. A
// highlighted id that isn't listed falls back to that one. The pointer leads into the caller's
// vector and holds only while that vector lives and isn't changed.
const LocalExportRecord* phoneLatestHandoff(const std::vector<LocalExportRecord>& listed,
                                            const std::optional<Uuid>& highlighted) {
    if (highlighted)
        for (const auto& r : listed)
            if (r.id == *highlighted) return &r;
    return listed.empty() ? nullptr : &listed.front();
}

// Gives the path of a handoff only if it lies below the exports folder, and none in every other
// case, including an exception from the store.
std::optional<std::filesystem::path> phoneConfinedHandoffPath(const LocalExportRecord& record,
                                                              const std::filesystem::path& documents) {
    // An absolute path is never followed, not even one that happens to point into the store.
    if (record.localPath.empty() || record.localPath.front() == '/') return std::nullopt;
    try {
        const auto asset = store::DurableExportStore(documents).resolveAssetURL(record);
        // Normalizing resolves ".." in the text before comparing: an asset at exports/../notes
        // becomes notes, whose path relative to exports is "../notes", and is refused. An empty
        // result means the two paths can't be related at all.
        const auto below = asset.lexically_normal().lexically_relative(
            (documents / std::string(store::kResearchExportsFolderName)).lexically_normal());
        if (below.empty() || *below.begin() == "..") return std::nullopt;
        // The test above looks only at the path's text and can't see symbolic links, so the part
        // below the folder also has to pass resolveConfined.
        if (!files::resolveConfined(documents / std::string(store::kResearchExportsFolderName),
                                    below.generic_string()))
            return std::nullopt;
        return asset;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The file count and the day are in both forms; the detailed one puts the recording's name in
// front, if it is still found, and the total size after the count.
std::string phoneHandoffLine(const LocalExportRecord& record, const std::vector<kit::PhoneHandoffFile>& files,
                             const std::vector<Recording>& recordings, bool detailed, Timestamp now,
                             const std::string& timeZone) {
    std::vector<std::string> parts;
    if (detailed && record.recordingId)
        for (const auto& r : recordings)
            if (r.id == *record.recordingId) {
                parts.push_back(phoneWithoutSession(phoneRecordingName(r)));
                break;
            }
    parts.push_back(plural(files.size(), "file", "files"));
    if (detailed) parts.push_back(exportpanels::localeByteCountText(kit::phoneHandoffBytes(files), "en_US"));
    const std::string day = kit::phoneHandoffDayTimeText(record.createdAt, now, timeZone);
    // Keeps what stands before the first space, so "Today 14:05" would become "Today". Without a
    // space, find gives npos and the whole text stays.
    parts.push_back(day.substr(0, day.find(' ')));
    return text::joined(parts, " | ");
}

// Up to four labels are shown as they are; six become the first four and "+2".
std::vector<std::string> phoneHandoffChips(const std::vector<std::string>& labels) {
    if (labels.size() <= 4) return labels;
    std::vector<std::string> chips(labels.begin(), labels.begin() + 4);
    chips.push_back("+" + std::to_string(labels.size() - 4));
    return chips;
}

// An unset result adds nothing, so a handoff not yet checked isn't shown as one that needs a
// check.
std::string phoneProjectHandoffLine(std::size_t fileCount, std::optional<bool> verified) {
    std::string line = plural(fileCount, "file", "files");
    if (verified) line += *verified ? " | Verified" : " | Needs check";
    return line;
}

}  // namespace nevo::compact
