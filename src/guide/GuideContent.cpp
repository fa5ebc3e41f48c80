/*
 * Turns the user guide's JSON files into the finished guide that readers look things up in.
 * readContent parses the files into named record lists and collects a message for each fault it
 * finds instead of throwing. Guide::build then joins those lists in a fixed order, adds generated
 * links, rewords the prose for this platform and lays the entries out over a hand-written
 * catalogue of areas. Raw titles are the keys that tie entries, links and catalogue together, so
 * they must stay exactly as the content spells them; only guideShownTitle rewords a title, for
 * display. The shared guide is built once, on the first call of Guide::shipped.
 */
#include "guide/GuideContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "kit/PlatformWording.h"
#include "base/Text.h"

namespace nevo::guide {

namespace {

using nlohmann::json;

// ---- reading --------------------------------------------------------------------------------

std::string textField(const json& object, const char* name, const std::string& where,
                      std::vector<std::string>& problems, bool required = true) {
    // A missing field is reported only when it is required, but a field of the wrong type is
    // reported either way. Both give back an empty text, so reading goes on and one pass collects
    // the faults of a whole file.
    const auto it = object.find(name);
    if (it == object.end()) {
        if (required) problems.push_back(where + ": no \"" + name + "\"");
        return {};
    }
    if (!it->is_string()) {
        problems.push_back(where + ": \"" + name + "\" is not a text");
        return {};
    }
    return it->get<std::string>();
}

// Tells absence from a fault: a missing field gives nullopt silently, a field that is not a text
// gives nullopt and a problem. An empty text that is present stays a set value. The contains test
// must come first, because at() throws on a missing key.
std::optional<std::string> optionalText(const json& object, const char* name, const std::string& where,
                                        std::vector<std::string>& problems) {
    if (!object.contains(name)) return std::nullopt;
    const json& value = object.at(name);
    if (!value.is_string()) {
        problems.push_back(where + ": \"" + name + "\" is not a text");
        return std::nullopt;
    }
    return value.get<std::string>();
}

// Expects an object; both callers test is_object() first. Faults are added to `problems` and the
// section is still returned with whatever could be read, so the caller always has something to
// store.
Section readSection(const json& object, const std::string& where, std::vector<std::string>& problems) {
    Section section;
    // The id is new on each reading, so it cannot identify a section from one program run to the
    // next.
    section.id = Uuid::random();
    section.title = textField(object, "title", where, problems);
    section.newIn = optionalText(object, "newIn", where, problems);
    // A figure name is turned into a kind by fromRaw, and section.figure is assigned only when
    // that succeeds. A misspelt name therefore costs the section its figure but keeps its title
    // and points.
    if (const std::optional<std::string> figure = optionalText(object, "figure", where, problems)) {
        FigureKind kind{};
        if (fromRaw(*figure, kind))
            section.figure = kind;
        else
            problems.push_back(where + ": unknown figure \"" + *figure + "\"");
    }
    // The point list is required, unlike newIn and figure. Inside it a bad point is reported and
    // skipped while the others keep their order: of three points whose second is a number, the
    // first and third remain.
    const auto points = object.find("points");
    if (points == object.end() || !points->is_array()) {
        problems.push_back(where + ": no point list");
    } else {
        for (const json& point : *points) {
            if (point.is_string())
                section.points.push_back(point.get<std::string>());
            else
                problems.push_back(where + ": a point that is not a text");
        }
    }
    return section;
}

// Always returns a record, and readContent stores it whatever it holds. A broken record therefore
// shows up as a message in `problems` plus a partly filled record, not as a gap in the list.
Record readRecord(const json& object, const std::string& where, const std::map<std::string, Section>& shared,
                  std::vector<std::string>& problems) {
    Record record;
    if (!object.is_object()) {
        problems.push_back(where + ": a record that is not an object");
        return record;
    }
    record.title = textField(object, "title", where, problems);
    // From here on messages name the record as well as the file, such as: some-file.json "Compare
    // bands": no section list. The title has to be read first, so its own problem can carry only
    // the file name.
    const std::string at = where + " \"" + record.title + "\"";
    record.systemImage = textField(object, "systemImage", at, problems);
    record.summary = textField(object, "summary", at, problems);
    record.newIn = optionalText(object, "newIn", at, problems);
    // A missing section list and one of the wrong type take the same branch and give the same
    // message. An empty list is accepted without a problem.
    if (const auto sections = object.find("sections"); sections != object.end() && sections->is_array()) {
        for (const json& section : *sections) {
            if (!section.is_object()) {
                problems.push_back(at + ": a section that is not an object");
            } else if (section.contains("shared")) {
                // An entry with a "shared" field stands for a section defined in
                // shared-sections.json; anything else written in that entry is ignored. The
                // section is copied, id included, so two records that use the same key hold
                // sections with equal ids. An unknown key is reported and adds no section.
                const std::string key =
                    section.at("shared").is_string() ? section.at("shared").get<std::string>() : "";
                const auto found = shared.find(key);
                if (found == shared.end())
                    problems.push_back(at + ": unknown shared section \"" + key + "\"");
                else
                    record.sections.push_back(found->second);
            } else {
                record.sections.push_back(readSection(section, at, problems));
            }
        }
    } else {
        problems.push_back(at + ": no section list");
    }
    // Links are optional, so a missing "related" is no problem, while one that is not a list is
    // reported once. In that case the loop walks an empty array, which the range-for keeps alive
    // for its whole run.
    if (const auto related = object.find("related"); related != object.end()) {
        if (!related->is_array()) problems.push_back(at + ": \"related\" is not a list");
        for (const json& link : related->is_array() ? *related : json::array()) {
            Reference reference;
            // A link that is not an object yields an empty destination and is normally turned away
            // as unknown just below. An object without the field leaves two messages, one for the
            // missing field and one for the unknown destination.
            const std::string destination =
                link.is_object() ? textField(link, "destination", at, problems) : std::string();
            if (!fromRaw(destination, reference.destination)) {
                problems.push_back(at + ": unknown destination \"" + destination + "\"");
                continue;
            }
            // Read only after the destination was accepted. A missing title is reported, but the
            // link is still added with an empty title.
            reference.title = textField(link, "title", at, problems);
            record.related.push_back(std::move(reference));
        }
    }
    return record;
}

// ---- assembling -----------------------------------------------------------------------------

const std::vector<Record> kNoRecords;

// One rule for linking a task to a reliability task. The words are substrings sought in a
// lower-cased title, so they must be written in lower case themselves; `task` is compared with a
// raw title and must match it letter for letter, capitals included.
struct LinkGroup {
    std::vector<std::string_view> words;
    std::string_view task;
};

// The order decides, because the first group with a matching word wins. "Save and reopen analysis
// runs" holds "save and reopen" (third group) and "analysis" (fifth), and so links to "Save and
// reopen a completed result". Likewise "Generate Research Handoff Package" must meet "research
// handoff package" before the plain "handoff". The broad words stand last for this reason.
const LinkGroup kReliabilityGroups[] = {
    {{"batch", "research handoff package", "ultimate research"}, "Continue or retry a Batch job"},
    {{"handoff", "mne", "eeglab", "python"}, "Validate and load a Research Handoff"},
    {{"save and reopen", "recent analysis", "cancel a long"}, "Save and reopen a completed result"},
    {{"preprocess", "bad channel", "reference", "psd units"}, "Resolve units or missing reference inputs"},
    {{"analysis", "figure", "compare", "band", "infraslow", "spectral", "csv/json", "window"},
     "Check range, bands, and figure axes"},
};

// One rewording step for replaceAll. `from` is matched with its exact case and must not be empty:
// the search goes on after the matched length, and a length of zero would never move it forward.
struct Replacement {
    std::string_view from;
    std::string_view to;
};

// Rows run from top to bottom, each over the text the earlier rows left, so a longer phrase must
// stand before a shorter one it contains. If "Handoff & Individual Exports" came before "Analysis
// > Handoff & Individual Exports", the result would read "Analysis > the Handoff group of the
// Analysis page". A new row has to be placed with the same care.
constexpr Replacement kWordingRows[] = {
    {"Select All, Clear All and Quick Select (All, Clear, First 20)", "All, None and First 20"},
    {"Select All, Viewer Rows or Clear", "All, Viewer Rows or None"},
    {"Select All and Clear All", "All and None"},
    {"Negative up / Positive up", "Neg up / Pos up"},
    {"Viewer toolbar Exclude", "Excluded Windows on the Viewer's toolbar"},
    {"Recording Detail > Tools > Channels", "Channels under Tools on the recording's page"},
    {"Analysis > Quick Start > Start Analysis", "Analysis > Start Analysis"},
    {"Quick Start > Start Analysis", "Start Analysis"},
    {"Analysis > Handoff & Individual Exports", "the Handoff group of the Analysis page"},
    {"Handoff & Individual Exports", "the Handoff group of the Analysis page"},
    {"Viewer > Export Current View > Figure for Papers and Slides: Export Figure PNG (3× resolution) or "
     "Export Figure PDF (vector).",
     "Viewer > Export Current View > Figure PNG (3× resolution) or Figure PDF (vector), the tiles for papers "
     "and slides."},
    {"Figure for Papers and Slides: Export Figure PNG (3× resolution) or Export Figure PDF (vector) draws",
     "The Figure PNG (3× resolution) and Figure PDF (vector) tiles, for papers and slides, draw"},
    {"Export Waveform PNG", "Waveform PNG"},
    {"Export Displayed Window CSV", "Displayed Window CSV"},
    {"Home is Intake, Recording Detail is the starting point",
     "Home holds the Library, the recording's page beside it is the starting point"},
    {"Recording Detail keeps Open Viewer as the primary action and shows Preprocess Signal directly below "
     "it.",
     "The recording's page keeps Open in Tab as the primary action and lists Preprocess Signal in its "
     "Workflow card."},
    {"Recording Detail shows Preprocess Signal below the primary Open Viewer button.",
     "The recording's page lists Preprocess Signal in its Workflow card."},
    {"Recording Detail is the workflow cockpit for Review, Prepare, Analyze, and Package.",
     "The recording's page beside the Library is the workflow cockpit for Review, Prepare, Analyze, and "
     "Package."},
    {"From Recording Detail > Recording Files > Export Segment",
     "From Recording Files on the recording's page, Export Segment"},
    {"Recording Detail > Recording Files > Export Annotated EDF+ Copy writes",
     "Export Annotated EDF+ Copy, in Recording Files on the recording's page, writes"},
    {"Open Recording Detail and use Preprocess Signal below the primary Open Viewer button.",
     "Open the recording's page and use Preprocess Signal in its Workflow card."},
    {"Use the primary Open Viewer button on Recording Detail.", "Use Open in Tab on the recording's page."},
    {"Open Recording Detail > Create Research Handoff", "Open Research Handoff on the recording's page"},
    {"Recording Detail > Analysis History shows",
     "Analysis History, under Workspace Links on the recording's page, shows"},
    {"Recording Detail > Project Workspace opens",
     "Project Workspace, under Workspace Links on the recording's page, opens"},
    {"Recording Detail > Excluded Windows", "Excluded Windows under Tools on the recording's page"},
    {"Recording Detail > Add to First Project adds",
     "Add to First Project, under Workspace Links on the recording's page, adds"},
    {"Recording Detail and Preprocess Signal also show",
     "The recording's page and Preprocess Signal also show"},
    {"Recording Detail shows how many", "The recording's page shows how many"},
    {"from Project Workspace or Recording Detail", "from Project Workspace or the recording's page"},
    {"Viewer, Recording Detail, and Export", "Viewer, the recording's page, and Export"},
    {"Recording Detail > Create Research Handoff", "Research Handoff on the recording's page"},
    {"Recording Detail > Metadata / Preprocess Signal",
     "Recording Details in the Viewer, and Preprocess Signal on the recording's page"},
    {"and Recording Detail says how many", "and the recording's page says how many"},
    {"Local Workspace Summary counts Analysis Runs, Preprocessing Runs, Research Handoffs, and Projects; "
     "Continue Working shows the three most recently updated items",
     "The counts at the top give Analysis Runs, Preprocessing Runs, Research Handoffs and Projects; Continue "
     "Working lists the eight most recently updated items"},
    {"Read Local Workspace Summary for Analysis Runs, Preprocessing Runs, Research Handoffs, and Projects. "
     "Continue Working shows at most three latest items across the first three asset types.",
     "Read the counts at the top for Analysis Runs, Preprocessing Runs, Research Handoffs and Projects. "
     "Continue Working lists the eight latest items across the first three kinds."},
    {"Under Results & Handoffs, tap the first-level Analysis History, Preprocessing Runs, or Research "
     "Handoffs row. Each row reports count, latest update, or a zero-item next step.",
     "Tap the Analysis Runs, Preprocessing Runs or Research Handoffs count at the top of Workspace to open "
     "its list; an empty list says what to do first."},
    {"and Results & Handoffs collections", "and the lists the counts open"},
    {"Select All or Clear All", "All or None"},
    {"Use Clear All to remove", "Use None to remove"},
    {"Clear All removes", "None removes"},
    {"Recording Detail > Recording Files", "Recording Files on the recording's page"},
    {"Recording Detail and Analysis show", "The recording's page and the Analysis page show"},
    {"from Recording Detail, Viewer toolbar,", "from the recording's page, the Viewer's toolbar,"},
    {"from Viewer, Recording Detail,", "from the Viewer, the recording's page,"},
    {"from Viewer and Recording Detail", "from the Viewer and the recording's page"},
    {"from Recording Detail", "from the recording's page"},
    {"in Recording Detail", "on the recording's page"},
};

// Matching is by exact case, which is why the phrase is listed once for the start of a sentence
// and once for its middle. Each `from` must contain "iOS", because guideWording skips this table
// for a text without that word.
constexpr Replacement kSystemNameRows[] = {
    {"The iOS app", "The app"},
    {"the iOS app", "the app"},
    {"iOS background execution", "background execution"},
    {"iOS may suspend work", "The system may suspend work"},
};

// The desktop's words for the devices, places and keys of the platforms the content was first
// written for, after the tables (titles are never reworded; shown titles are, through
// guideShownTitle). Longer phrases come before the shorter ones they hold.
constexpr Replacement kDesktopRows[] = {
    {"this Mac", "this computer"},
    {"this iPhone", "this computer"},
    {"On iPad and Mac, ", ""},
    {"On iPad and Mac the ", "The "},
    {" on iPad and Mac", ""},
    {" of iPad and Mac", ""},
    {"with Apple Pencil,", "with a pen,"},
    {"An iPad window as narrow as an iPhone (Slide Over, or a narrow Split View) uses the iPhone layout, and "
     "so does iPhone itself.",
     "A window narrower than 900 points or lower than 600 uses the compact layout, made for narrow windows."},
    {" (an iPad held upright)", ""},
    {" (tap on iPad)", ""},
    {" (a long press on iPad)", ""},
    {" On iPad, tap to choose and double-tap to open.", ""},
    {" The system's print panel opens: the Mac's print dialog, or AirPrint on iPad.", ""},
    {", or on a Mac use Open With in Finder.", ", or use Open With in your file manager."},
    {" on a Mac)", ")"},
    {"(on a Mac, ", "("},
    {"Match Mac or Match iPad", "Match System"},
    {"Match Mac", "Match System"},
    {"Match iPhone", "Match System"},
    {"On iOS 17 a row does not slide to show Delete: Delete… is in its menu (touch and hold).",
     "Delete… is also in a row's menu (touch and hold)."},
    {"On iOS 17 a row does not slide: use Delete… in its menu.", "Delete… is also in a row's menu."},
    {"the share sheet then sends it where you choose, such as Files, Mail or AirDrop",
     "the share panel then saves a copy where you choose or shows the file in its folder"},
    {"the share sheet", "the share panel"},
    {"shared or saved to Files", "shared or saved as a copy"},
    {"works on iPhone:", "works in a narrow window:"},
    {" on iPhone", ""},
    {"With Control held as well", "With Super held as well"},  // the Mac's Control is the Super key here
};

// Replaces each occurrence in one pass from left to right. Inserted text is not searched again
// within the same row, so a replacement may contain the phrase it replaces without looping. Later
// rows do see it.
void replaceAll(std::string& text, const Replacement& row) {
    std::size_t at = text.find(row.from);
    // Most rows do not occur in a given text, and for those the text is left untouched and nothing
    // is allocated.
    if (at == std::string::npos) return;
    std::string out;
    // The extra 16 characters are only a first guess at the growth; append enlarges the buffer
    // when the result needs more.
    out.reserve(text.size() + 16);
    std::size_t from = 0;
    while (at != std::string::npos) {
        // Copies the stretch before the match, then the replacement, then steps over the match. In
        // "Open it from Recording Detail." the row "from Recording Detail" (21 characters) matches
        // at 8, so the first 8 characters are kept and the search goes on at 29, which leaves the
        // full stop for the last append.
        out.append(text, from, at - from);
        out.append(row.to);
        from = at + row.from.size();
        at = text.find(row.from, from);
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

// Makes the readable entry of a record. Summary and points are reworded, but the title is copied
// raw because Guide::entry, the catalogue and the links all find entries by it. Section titles are
// left as they are too. The record itself is not changed, so the guide keeps the original wording
// next to the entry.
Entry makeEntry(const Record& record, Mode mode) {
    Entry entry;
    entry.mode = mode;
    entry.title = record.title;
    entry.systemImage = record.systemImage;
    entry.summary = guideWording(record.summary);
    entry.sections.reserve(record.sections.size());
    for (const Section& section : record.sections) {
        Section copy = section;
        // The section is copied first and its points are replaced in the copy, so its id, title
        // and figure carry over from the record.
        for (std::string& point : copy.points) point = guideWording(point);
        entry.sections.push_back(std::move(copy));
    }
    entry.related = record.related;
    // Only topics carry the version mark. A newIn on a workflow guide or a task stays in its
    // record and does not reach the entry.
    if (mode == Mode::topics) entry.addedIn = record.newIn;
    return entry;
}

// Adds copies at the end in the same order. `to` and `from` must be two different vectors, since
// inserting a vector's own range into itself is undefined.
void append(std::vector<Record>& to, const std::vector<Record>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Full Unicode lower-casing, no locale.
std::string lowercasedTitle(std::string_view text) {
    icu::UnicodeString unicode = text::unicode(text);
    unicode.toLower(icu::Locale::getRoot());
    return text::utf8(unicode);
}

}  // namespace

// ---- reading --------------------------------------------------------------------------------

const std::vector<Record>& ContentSet::list(const std::string& name) const {
    // A name that was not read gives the one empty list with static lifetime, not an error, so
    // Guide::build can join lists without checking for them. Otherwise the reference points into
    // this set and is good only while the set lives unchanged.
    const auto found = lists.find(name);
    return found == lists.end() ? kNoRecords : found->second;
}

// Drops the extension and a part suffix, so the parts of a split list share one name.
// "UserGuideTopic.numbered-02.json" loses ".json"; the dot is then at 14 and the first dash after
// it at 23, which leaves "UserGuideTopic.numbered".
std::string listNameOfFile(std::string_view fileName) {
    std::string name(fileName);
    // The length must be above 5, so a file called just ".json" keeps its name instead of becoming
    // empty.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
    const std::size_t dot = name.find('.');
    // The dash is sought from the dot onwards, so a dash in front of the dot does not cut the
    // name. A name with no dot is returned whole, dashes included.
    const std::size_t dash = name.find('-', dot == std::string::npos ? 0 : dot);
    if (dot != std::string::npos && dash != std::string::npos) name.resize(dash);
    return name;
}

// Reads in two passes over the files sorted by name. A file that cannot be used adds a problem and
// is skipped while the rest are still read, so the caller should look at `problems` to learn
// whether the set is complete.
ContentSet readContent(std::span<const ContentFile> files) {
    ContentSet content;
    std::vector<const ContentFile*> ordered;
    for (const ContentFile& file : files) ordered.push_back(&file);
    // Sorting makes the order of the joined parts independent of the order in which files are
    // passed in. Names compare as text, so "-10" sorts before "-2" and part numbers need leading
    // zeros to stay in sequence. Only pointers are sorted; `files` must outlive this call but not
    // the result.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ContentFile* a, const ContentFile* b) { return a->name < b->name; });
    // The shared sections first: records refer to them by key.
    for (const ContentFile* file : ordered) {
        if (file->name != "shared-sections.json") continue;
        // With the last argument false the parser does not throw on malformed JSON but returns a
        // discarded value, which the test below turns into a problem. The same holds for the parse
        // in the second pass.
        const json document = json::parse(file->text, nullptr, false);
        // The tests run from left to right and each protects the next: "sections" may be fetched
        // with at() only once the document is known to be an object that contains it.
        if (document.is_discarded() || !document.is_object() || !document.contains("sections") ||
            !document.at("sections").is_object()) {
            content.problems.push_back("shared-sections.json: not a shared-section file");
            continue;
        }
        // A section that is not an object is left out of content.shared. A record that refers to
        // its key then reports an unknown shared section as well, so one fault here can cause
        // several messages.
        for (const auto& [key, section] : document.at("sections").items()) {
            if (section.is_object())
                content.shared[key] =
                    readSection(section, "shared section \"" + key + "\"", content.problems);
            else
                content.problems.push_back("shared section \"" + key + "\": not an object");
        }
    }
    for (const ContentFile* file : ordered) {
        if (file->name == "shared-sections.json") continue;
        const std::string where(file->name);
        const json document = json::parse(file->text, nullptr, false);
        if (document.is_discarded() || !document.is_object()) {
            content.problems.push_back(where + ": not a JSON object");
            continue;
        }
        const auto records = document.find("records");
        if (records == document.end() || !records->is_array()) {
            content.problems.push_back(where + ": no record list");
            continue;
        }
        // Records are kept twice: content.files under the full file name without its extension,
        // content.lists under the joined list name. "UserGuideTopic.numbered-02.json" has 31
        // characters; cutting 5 gives the key "UserGuideTopic.numbered-02", while its records also
        // join the list "UserGuideTopic.numbered".
        std::string fileList = where.substr(0, where.size() - (where.ends_with(".json") ? 5 : 0));
        std::vector<Record>& fileRecords = content.files[fileList];
        for (const json& record : *records)
            fileRecords.push_back(readRecord(record, where, content.shared, content.problems));
        // Parts arrive in sorted order, so appending keeps the records of a split list in the
        // sequence of its file names. A file with an empty record list still creates its list
        // name.
        append(content.lists[listNameOfFile(file->name)], fileRecords);
    }
    return content;
}

// The names of lists that Guide::build joins, spelled as listNameOfFile produces them; a list
// renamed in one place must be renamed in both. "UserGuideTopic.phone", which build also reads, is
// not among them. The array is static, so the returned span stays valid after the call.
std::span<const std::string_view> expectedLists() {
    static constexpr std::string_view lists[] = {
        "UserGuideWorkflowEntry.reliability",
        "UserGuideWorkflowEntry.main",
        "UserGuideTopic.reliability",
        "UserGuideTopic.rangesAndHandoffs",
        "UserGuideTopic.tabsKeyboardPointer",
        "UserGuideTopic.websiteApp",
        "UserGuideTopic.iPadAndMac",
        "UserGuideTopic.numbered",
        "UserGuideTask.reliability",
        "UserGuideTask.startAndHandoff",
        "UserGuideTask.main",
    };
    return lists;
}

// ---- rules ----------------------------------------------------------------------------------

Record addingReliabilityLink(const Record& task, const std::vector<Record>& reliabilityTasks) {
    // A task with links of its own is returned unchanged. For the others the lower-cased title
    // picks a reliability task, and the copy that is returned gains one section and that task's
    // links. When no rule applies, the task comes back as it was.
    if (!task.related.empty()) return task;
    const std::string title = lowercasedTitle(task.title);
    std::string_view linked;
    for (const LinkGroup& group : kReliabilityGroups) {
        if (std::any_of(group.words.begin(), group.words.end(),
                        [&](std::string_view word) { return title.find(word) != std::string::npos; })) {
            // Stopping at the first hit is what gives the order of the groups its meaning; without
            // it a title that matches several groups would end on the last one.
            linked = group.task;
            break;
        }
    }
    if (linked.empty()) return task;
    // The link is made only if the reliability task is really among the records, so a changed
    // title or a missing list leaves the task without a link rather than with one that leads
    // nowhere.
    const auto found = std::find_if(reliabilityTasks.begin(), reliabilityTasks.end(),
                                    [&](const Record& r) { return r.title == linked; });
    if (found == reliabilityTasks.end()) return task;
    Record copy = task;
    Section section;
    section.id = Uuid::random();
    section.title = "Related reliability checks";
    // The sentence is written as content prose and passes through guideWording later, in
    // makeEntry, like the points read from the files.
    section.points.push_back("See the linked task '" + std::string(linked) +
                             "' for applicable source, validity, saving and recovery rules. Its entry "
                             "requirements apply whenever this task leads to that operation.");
    copy.sections.push_back(std::move(section));
    // The task takes over the links of the reliability task and then gets that task itself as the
    // last link: with two links there, it ends up with three.
    copy.related = found->related;
    copy.related.push_back({Destination::tasks, std::string(linked)});
    return copy;
}

// The tables run in this order and each works on what the one before left, so a phrase in a later
// table must be written as it reads by then. "The iOS app on iPhone" becomes "The app on iPhone"
// through the system names and "The app" through the desktop rows. The platform wording comes last
// and sees the finished text.
std::string guideWording(std::string_view input) {
    std::string text(input);
    for (const Replacement& row : kWordingRows) replaceAll(text, row);
    // Saves four searches for a text without the word; nothing is lost, since each row of that
    // table contains it.
    if (text.find("iOS") != std::string::npos)
        for (const Replacement& row : kSystemNameRows) replaceAll(text, row);
    for (const Replacement& row : kDesktopRows) replaceAll(text, row);
    return kit::platformWording(text, true);
}

// Gives the title to display. Its result must not be used to look up an entry, because entries,
// links and the catalogue keep the raw title. "iPad and Mac: Tabs, Keyboard and Pointer" loses its
// first 14 characters and is shown as "Tabs, Keyboard and Pointer", subject to the wording that
// follows.
std::string guideShownTitle(std::string_view title) {
    // Titles that name a device alone; then a device before a colon is left out ("iPhone: the Four
    // Tabs" reads "The Four Tabs") and the rest is worded as prose is.
    static constexpr Replacement whole[] = {
        {"iPad and Mac", "This computer"}, {"On iPhone", "This computer"}, {"On a Mac", "On this computer"}};
    // Compares the whole title, so a longer title that merely contains one of these names goes on
    // to the steps below. A match is returned at once, without guideWording.
    for (const Replacement& row : whole)
        if (title == row.from) return std::string(row.to);
    std::string rest(title);
    for (const std::string_view device : {"iPad and Mac: ", "iPhone: "}) {
        if (!rest.starts_with(device)) continue;
        rest.erase(0, device.size());
        // Only a plain a to z is raised: 't' is 116, less 97 plus 65 gives 84, which is 'T'. Other
        // first characters, such as digits or accented letters, are left alone.
        if (!rest.empty() && rest.front() >= 'a' && rest.front() <= 'z')
            rest.front() = static_cast<char>(rest.front() - 'a' + 'A');
    }
    return guideWording(rest);
}

// ---- the catalogue --------------------------------------------------------------------------

Catalogue fixedCatalogue(Area area) {
    // Each area holds three title lists in the order workflow guides, topics, tasks, because
    // callers index them by Mode. The order inside a list is the order in which areaEntries
    // returns the entries. A title must equal the entry's raw title exactly: areaEntries silently
    // passes over one that matches nothing.
    switch (area) {
        case Area::gettingStarted:
            return {{{"Keep a reproducible research record", "Local-first research EEG workflow"},
                     {"Local-first research EEG workflow", "Main App Sections",
                      "Analysis Hub and research task categories"},
                     {"Start a local-first research workflow"}}};
        case Area::libraryAndImport:
            return {{{"Import / Anonymise", "Manage Recordings"},
                     {"Importing EDF, BDF and CSV files", "Anonymisation and IDs", "Recording Detail",
                      "BDF, BDF+ and Recordings With Gaps", "CSV and Muse Headband Recordings",
                      "Empty Placeholder Channels", "Channels Without a Voltage Unit",
                      "Library on iPad and Mac: Subjects, Pins and Stars",
                      "Import and the Library Table on iPad and Mac", "Recording Upload",
                      "Voltage units and sample time", "Sources, references, and stable identities"},
                     {"Open a recording in Viewer"}}};
        case Area::viewer:
            return {{{"Review Signal"},
                     {"Signal amplitude, filters, and PSD reading", "Viewer Multi-Function Button",
                      "Annotations: Add, Edit, Delete, Export", "Viewer vs Analysis Tab",
                      "Montage, Filter, Downsample", "Electrode Map", "What is a channel layout map?",
                      "Negative up or positive up?", "How many channels fit on screen?",
                      "Current Viewer Window", "Annotation Mode: Click the Traces to Annotate",
                      "Compare Side by Side: Two Recordings in One Tab", "Print the Window on Screen",
                      "Draw on the Traces", "The Electrode Map in the Inspector",
                      "Place Electrodes: Caps, Position Files and Built-in Layouts",
                      "Viewer Tools on iPad and Mac: Gain, Montage, Caliper and Inspector"},
                     {"Save the current Viewer window"}}};
        case Area::analysis:
            return {{{"Interactive PSD Chart", "Spectrogram", "Recording Overview",
                      "Analyze Original Data or a Saved Preprocessing Run"},
                     {"Start Analysis: Range, Channels and Module in One Panel",
                      "What data can Analysis use?",
                      "Analysis Range",
                      "Custom Segment",
                      "Full Recording",
                      "Raw Data and Saved Preprocessing Runs",
                      "Power Spectral Analysis",
                      "Time-Domain Signal Metrics",
                      "Frequency Analysis Modules",
                      "Recording Overview",
                      "How do I choose Original Raw Data or a Saved Preprocessing Run?",
                      "What does the progress panel mean?",
                      "What PSD units mean",
                      "How do Analysis pages use Controls / Figures / Tables & Export?",
                      "Analysis Window Controls",
                      "Channels and Saved Selection",
                      "Research Analysis",
                      "Why are some Recording Overview columns blank?",
                      "Channel Group Band Power Comparison",
                      "Channel Group Presets",
                      "Window Difference / Ratio",
                      "Channel Group x Band Matrix",
                      "Band Power Time Course by Channel Group",
                      "Aperiodic / Spectral Slope Analysis",
                      "Parameter Presets",
                      "Figures for papers and slides",
                      "Can analysis use a long window?",
                      "Validity, coverage, and figures",
                      "Statistical observations and inference"},
                     {"Choose an Analysis Range",
                      "Analyze a longer segment or full recording",
                      "Start a new Analysis",
                      "Continue a recent Analysis Run",
                      "Choose channels for analysis",
                      "Review analysis figures",
                      "Compare two windows",
                      "Compare channel groups",
                      "Compare bands",
                      "Track band power over time",
                      "Estimate spectral slope",
                      "Save channel group presets",
                      "Import channel-to-group CSV",
                      "Save and reopen analysis runs",
                      "Check PSD units",
                      "Use Controls / Figures / Tables & Export",
                      "Understand infraslow warnings",
                      "Analyze independent paired-subject summaries",
                      "Check range, bands, and figure axes",
                      "Save and reopen a completed result"}}};
        case Area::preprocess:
            // Titles are compared with their case, so "Export a Preprocessing report" and "Export
            // a preprocessing report" in the task list below are two separate keys, each leading
            // to its own entry.
            return {{{"Preprocess Signal"},
                     {"Where did preprocessing move?",
                      "What is Manual / Basic Preparation?",
                      "What is Preprocess Signal?",
                      "Why can a Saved Preprocessing Run take time to recalculate?",
                      "Cancel a long preprocessing or analysis recompute",
                      "How saved preprocessing previews are used",
                      "Why are some scalp labels skipped?",
                      "What is a preprocessing run?",
                      "Does preprocessing change my original recording?",
                      "Clean a Recording: Bad Channels, ICA, Then Use the Result",
                      "Suggested Bad Channels: Seven Checks, Then Your Decision",
                      "ICA: Take Out Blinks, Eye Movements, Heartbeats and Muscle Noise",
                      "Topography: the Electrode Map's Colours and Scalp Topography",
                      "How do manual bad channels work?",
                      "Legacy automatic channel suggestions",
                      "Legacy drift fields",
                      "What is detrend / high-pass preview?",
                      "What is re-reference?",
                      "Older ASR history",
                      "Older ICA history",
                      "What is Infraslow-safe preprocessing?",
                      "Why can preprocessing affect infraslow power?"},
                     {"Preprocess a signal before analysis",
                      "Mark bad channels manually",
                      "Review manual bad channel decisions",
                      "Review legacy automatic-preprocessing fields",
                      "Preview detrend or high-pass changes",
                      "Understand legacy ASR fields",
                      "Understand legacy calibration fields",
                      "Review legacy preprocessing audit rows",
                      "Understand legacy ICA fields",
                      "Review legacy ICA component fields",
                      "Preserve legacy ICA decisions for audit",
                      "Save a preprocessing run",
                      "Compare Original Raw Data with a Preprocessing Preview",
                      "Use Original Raw Data or a Saved Preprocessing Run",
                      "Cancel a long preprocessing or analysis recompute",
                      "Use Infraslow-safe preprocessing",
                      "Export a Preprocessing report",
                      "Export a preprocessing report",
                      "Understand why preprocessing can change infraslow power",
                      "Resolve units or missing reference inputs"}}};
        case Area::exportAndHandoff:
            return {{{"Package Research Handoff", "Export a Segment (EDF+ / BDF+)",
                      "Choose export type and data range", "Batch Handoff", "MNE / EEGLAB / Python Handoff"},
                     {"Export Current View", "Displayed Window CSV and research data", "Handoff Data Range",
                      "PSD add-on", "De-identified EDF Copy", "Contextual individual exports",
                      "Batch Handoff", "Export Batch Setup", "Generate Complete Handoffs",
                      "Batch window, source, channel, and exclusion rules", "Standard Research Handoff",
                      "What is inside a Research Handoff?", "MNE / EEGLAB static scripts",
                      "Handoff file list, integrity checks, and data history",
                      "What a Research Handoff does not do", "Handoff validation and event coordinates",
                      "Batch jobs and interruption",
                      "Export Panels on iPad and Mac: Sources, Recording Files and More"},
                     {"Export the current Viewer window",
                      "Export Displayed Window CSV",
                      "Choose the Research Handoff Data Source",
                      "Include PSD outputs",
                      "Send part of a recording to a collaborator",
                      "Include a single De-identified EDF Copy",
                      "Export results from an Analysis page",
                      "Export Recording Files",
                      "Configure all five batch window modes",
                      "Configure batch source and channels",
                      "Resolve blocked items before export",
                      "Change the Handoff Data Range",
                      "Create a standard Research Handoff",
                      "Load a Handoff in MNE",
                      "Load a Handoff in EEGLAB",
                      "Use Handoff files in Python",
                      "Verify the Handoff file list and integrity checks",
                      "Share a Research Handoff safely",
                      "Export the Batch Setup",
                      "Generate Complete Batch Handoffs",
                      "Generate Research Handoff Package",
                      "Generate Ultimate Research Handoff Package",
                      "Create Research Handoff from Analysis",
                      "Export a figure",
                      "Export analysis CSV/JSON",
                      "Validate and load a Research Handoff",
                      "Continue or retry a Batch job"}}};
        case Area::workspace:
            return {{{"Find and organize research work", "Save and reuse research windows"},
                     {"Saved Window", "Saved Windows and Excluded Windows",
                      "What are Preprocessing Runs in Workspace?", "What are Preprocessing Presets?",
                      "Workspace: results and setup", "Analysis History", "Excluded Windows",
                      "Data & Processing History", "Project Workspace", "Saved results, files, and recovery",
                      "Workspace Pages on iPad and Mac: Saved Runs and Their Actions"},
                     {"Manage and reuse Saved Windows", "Find results and Handoffs in Workspace",
                      "Open Presets or Review Decisions", "Exclude a noisy window manually",
                      "Find preprocessing runs in Workspace", "Recover a failed save or missing artifact"}}};
        case Area::privacyAndLimits:
            // The empty first and last lists hold the places of the guides and the tasks. Without
            // the first one the topics would move to the place of the guides.
            return {{{},
                     {"Privacy, anonymous IDs, and local sharing", "What EEG Nevoscan does not decide",
                      "No Clinical Decision Support", "Research-Only Boundary",
                      "Send Feedback: What the Form Sends"},
                     {}}};
        case Area::iPadAndMac:
            // Guide::build adds titles to these seven topics, one at index 5 and one at the end.
            // The list must therefore keep at least five titles, and a change of order here also
            // changes which topics the inserted one stands between.
            return {
                {{},
                 {"iPad and Mac: Tabs, Keyboard and Pointer",
                  "Pages in Tabs: Modules, Handoffs and Preprocess Signal",
                  "Keyboard Shortcuts on iPad and Mac", "Appearance: Light, Dark or the Same as the Device",
                  "Style: Solid or Glass Buttons, Switches and Notes",
                  "Selected Rows: Their Menu, and a Tab of Their Own",
                  "The User Guide on iPad and Mac: Start Page, Areas and Search"},
                 {}}};
    }
    // Reached only by a value that none of the cases names.
    return {};
}

// ---- the built guide ------------------------------------------------------------------------

std::shared_ptr<const Guide> Guide::build(const ContentSet& content) {
    // Works in a fixed sequence: records, then entries made from them, then the catalogue, and the
    // index last because it is filled from the finished catalogue. The guide holds copies
    // throughout, so `content` may be destroyed once this returns.
    auto guide = std::make_shared<Guide>();
    // Workflow guides: the reliability guide, then the main list.
    append(guide->workflowRecords_, content.list("UserGuideWorkflowEntry.reliability"));
    append(guide->workflowRecords_, content.list("UserGuideWorkflowEntry.main"));

    // Topics: reliability, ranges and handoffs, the iPad and Mac block (the tabs topic, the
    // website application's topic, the other iPad and Mac topics), then topics 1 to 69.
    std::vector<Record> iPadAndMac = content.list("UserGuideTopic.websiteApp");
    // The website topic already leads the block, so a topic of the same title in this list is left
    // out rather than shown twice. If there is no website topic, the first topic read takes the
    // front place and the comparison is made with that one.
    for (const Record& topic : content.list("UserGuideTopic.iPadAndMac"))
        if (iPadAndMac.empty() || topic.title != iPadAndMac.front().title) iPadAndMac.push_back(topic);
    // A copy, because the links below are changed and `content` is const.
    std::vector<Record> tabs = content.list("UserGuideTopic.tabsKeyboardPointer");
    for (Record& topic : tabs) {
        // The links generated here replace those read from the content. The export topic comes
        // first, then one link for each topic of the block in its order, so a block of eight
        // topics gives nine links. The block must be complete before this loop runs.
        topic.related = {{Destination::topics, "Export Current View"}};
        for (const Record& other : iPadAndMac) topic.related.push_back({Destination::topics, other.title});
    }
    append(guide->topicRecords_, content.list("UserGuideTopic.reliability"));
    append(guide->topicRecords_, content.list("UserGuideTopic.rangesAndHandoffs"));
    append(guide->topicRecords_, tabs);
    append(guide->topicRecords_, iPadAndMac);
    append(guide->topicRecords_, content.list("UserGuideTopic.numbered"));

    // Tasks: reliability, start and handoff as they are, then the main list through the link rule.
    const std::vector<Record>& reliabilityTasks = content.list("UserGuideTask.reliability");
    // These tasks are added without the link rule and also serve as the targets it searches for in
    // the main list.
    append(guide->taskRecords_, reliabilityTasks);
    append(guide->taskRecords_, content.list("UserGuideTask.startAndHandoff"));
    for (const Record& task : content.list("UserGuideTask.main"))
        guide->taskRecords_.push_back(addingReliabilityLink(task, reliabilityTasks));

    const std::pair<const std::vector<Record>*, Mode> lists[] = {{&guide->workflowRecords_, Mode::guide},
                                                                 {&guide->topicRecords_, Mode::topics},
                                                                 {&guide->taskRecords_, Mode::tasks}};
    for (const auto& [records, mode] : lists) {
        // The Mode value is the index into entries_, the same convention as in the catalogue.
        // Entries keep the order of their records. The lookups hand out pointers into these
        // vectors, so they must not change once the guide is in use.
        std::vector<Entry>& entries = guide->entries_[static_cast<std::size_t>(mode)];
        entries.reserve(records->size());
        for (const Record& record : *records) entries.push_back(makeEntry(record, mode));
    }

    // These topics are made like the others but kept apart from entries_, so Guide::entry does not
    // find them and totalEntryCount does not count them. With no such list the loop simply has
    // nothing to do.
    for (const Record& record : content.list("UserGuideTopic.phone"))
        guide->phoneTopicEntries_.push_back(makeEntry(record, Mode::topics));

    // The catalogue; the iPad and Mac topics take the Settings topic's title (the one the website
    // application's topic links to) and, ninth, the website application's topic's own title.
    for (Area area : kAllAreas) guide->catalogue_[static_cast<std::size_t>(area)] = fixedCatalogue(area);
    // Without the website topic the area keeps its seven fixed titles.
    if (const std::vector<Record>& website = content.list("UserGuideTopic.websiteApp"); !website.empty()) {
        std::vector<std::string>& topics = guide->catalogue_[static_cast<std::size_t>(Area::iPadAndMac)]
                                                            [static_cast<std::size_t>(Mode::topics)];
        // The linked title goes in at index 5, between the "Style" and "Selected Rows" topics,
        // which makes eight titles; the website topic's own title is then the ninth. If the topic
        // has no link, nothing is inserted and its own title comes eighth.
        if (!website.front().related.empty())
            topics.insert(topics.begin() + 5, website.front().related.front().title);
        topics.push_back(website.front().title);
    }
    // Has to follow the insertions above, or the added titles would belong to no area. A title may
    // appear under several modes, but within one mode it should stand in a single area: a second
    // listing overwrites the first, and the area that kAllAreas names last would win.
    for (Area area : kAllAreas)
        for (Mode mode : kAllModes)
            for (const std::string& title : guide->catalogue(area)[static_cast<std::size_t>(mode)])
                guide->index_[{static_cast<int>(mode), title}] = area;
    return guide;
}

const Guide& Guide::shipped() {
    // A local static is initialised once, even when several threads make the first call together.
    // That first call pays for reading and building; later ones return the same guide, which lives
    // until the program ends.
    static const std::shared_ptr<const Guide> guide = build(readContent(shippedContentFiles()));
    return *guide;
}

// Walks the entries of the mode and returns the first whose raw title is equal, so with duplicate
// titles the later ones cannot be reached this way. The pointer belongs to the guide and is null
// when nothing matches.
const Entry* Guide::entry(const Key& key) const {
    for (const Entry& entry : entries(key.mode))
        if (entry.title == key.title) return &entry;
    return nullptr;
}

// An id is the raw name of a mode, a colon and the raw title. Only the first colon separates, so a
// title with a colon of its own, such as "iPad and Mac: Tabs, Keyboard and Pointer", stays whole.
// An id without a colon or with an unknown mode gives null, just as an unknown title does.
const Entry* Guide::entryById(std::string_view id) const {
    const std::size_t colon = id.find(':');
    if (colon == std::string_view::npos) return nullptr;
    Mode mode{};
    if (!fromRaw(id.substr(0, colon), mode)) return nullptr;
    return entry(Key{mode, std::string(id.substr(colon + 1))});
}

// Answers from the index, which knows catalogue titles rather than entries. An entry that no area
// lists gives nullopt, and a listed title gives its area even if it has no entry.
std::optional<Area> Guide::area(const Key& key) const {
    const auto found = index_.find({static_cast<int>(key.mode), key.title});
    if (found == index_.end()) return std::nullopt;
    return found->second;
}

// The zero-based place of the title in its area's list for the mode. Titles without an entry count
// too, so this can differ from the place in areaEntries: if the first title has no entry, the
// second has position 1 here but stands at 0 there.
std::optional<std::size_t> Guide::position(const Key& key) const {
    const std::optional<Area> found = area(key);
    if (!found) return std::nullopt;
    const std::vector<std::string>& titles = catalogue(*found)[static_cast<std::size_t>(key.mode)];
    const auto at = std::find(titles.begin(), titles.end(), key.title);
    // The index was filled from these same lists, so the title is expected to be found; the test
    // keeps the subtraction below from yielding a place past the end.
    if (at == titles.end()) return std::nullopt;
    return static_cast<std::size_t>(at - titles.begin());
}

// Follows the order of the catalogue and drops titles that have no entry, so the result may be
// shorter than the list and holds no null pointers. The entries remain owned by the guide and must
// not be used after it is gone.
std::vector<const Entry*> Guide::areaEntries(Area area, Mode mode) const {
    std::vector<const Entry*> out;
    for (const std::string& title : catalogue(area)[static_cast<std::size_t>(mode)])
        if (const Entry* found = entry(Key{mode, title})) out.push_back(found);
    return out;
}

std::size_t Guide::totalEntryCount() const {
    // Counts the entries themselves, not the catalogue, so an entry that no area lists is
    // included. The sum over areaEntries can therefore be a different number.
    return entries(Mode::guide).size() + entries(Mode::topics).size() + entries(Mode::tasks).size();
}

}  // namespace nevo::guide
