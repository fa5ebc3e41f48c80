// The areas of the narrow guide and their items, grouped and flagged, and the start shortcuts.

#include "compact/guide/PhoneGuideCatalog.h"

namespace nevo::compact {

namespace {

using F = PhoneGuideFlag;

// Wraps a title with no flag and no replaced title, the plain case that items() applies to whole
// lists. The title is taken by value so that it can be moved into the result. The braces fill
// PhoneGuideItem by position, so the order title, flag, replaced title must hold here and in the
// three helpers below.
PhoneGuideItem item(std::string title) {
    return {std::move(title), F::none, std::nullopt};
}
// Same shape as item(), with the isNew flag chosen by hand for each title. No version is stored
// beside the flag, so a topic keeps it until its call in buildAreas() is changed back to item().
PhoneGuideItem fresh(std::string title) {
    return {std::move(title), F::isNew, std::nullopt};
}
// In buildAreas() this is called just for the members of the two groups titled "Older versions",
// which are also the groups built with folded set to true. The item flag and the folded state are
// set separately, so a topic or group added there needs both.
PhoneGuideItem older(std::string title) {
    return {std::move(title), F::older, std::nullopt};
}
// The one helper that fills the third field, with the title of the topic this one stands in for.
// Other items hold nullopt there rather than an empty string, so "replaces nothing" stays
// distinct. For example, "Annotate Mode: Tap the Traces" carries "Annotation Mode: Click the
// Traces to Annotate". The replaced titles are not listed in the areas as items of their own.
PhoneGuideItem phone(std::string title, std::string replaces) {
    return {std::move(title), F::phone, std::move(replaces)};
}

// Builds unflagged items in the order given, keeping repeats; an empty list gives an empty vector.
// A list that mixes plain and flagged topics cannot go through here, which is why buildAreas()
// spells such lists out with item(), fresh(), older() and phone().
std::vector<PhoneGuideItem> items(std::initializer_list<const char*> titles) {
    std::vector<PhoneGuideItem> out;
    // The pointer turns into a std::string at this call, so the items own their text and do not
    // depend on the list afterwards. A null pointer must not be passed, as std::string cannot be
    // built from one.
    for (const char* title : titles) out.push_back(item(title));
    return out;
}

// A title of nullopt makes an untitled group, which buildAreas() uses where the group is the sole
// one in its list. Since folded defaults to false, a group starts unfolded unless the third
// argument says otherwise.
PhoneGuideGroup group(std::optional<std::string> title, std::vector<PhoneGuideItem> list,
                      bool folded = false) {
    return {std::move(title), std::move(list), folded};
}

// Each area is written as positional values: a short key, the shown name, a symbol name, a
// description, the lead items, and then two lists of groups. The two group lists are written the
// same way, so putting a group into the wrong one is easy to miss; check which closing brace it
// stands before.
std::vector<PhoneGuideArea> buildAreas() {
    // The order of the push_back calls fixes each area's index, from 0 for "start" to 8 for
    // "iphone". phoneGuideArticleSubtitle() indexes this list with the area number of a place, so
    // such numbers hold just for the current order and should not be stored elsewhere.
    std::vector<PhoneGuideArea> areas;
    // "Local-first research EEG workflow" stands both among the lead items and in the first group.
    // A title may therefore occur more than once within an area, and code that searches by title
    // has to expect repeats.
    areas.push_back({"start",
                     "Getting started",
                     "book",
                     "What the app is for and how its parts fit together.",
                     items({"Keep a reproducible research record", "Local-first research EEG workflow"}),
                     {group(std::nullopt, items({"Local-first research EEG workflow", "Main App Sections",
                                                 "Analysis Hub and research task categories"}))},
                     {group(std::nullopt, items({"Start a local-first research workflow"}))}});
    // The last group of the first list is spelled out item by item because a phone topic stands
    // among plain ones; the others can use items(). The lead title "Import / Anonymise" is also
    // the target of the first shortcut in starts(), so a new wording has to be entered in both
    // places.
    areas.push_back(
        {"library",
         "Library and import",
         "square.and.arrow.down",
         "Bring recordings in, keep them anonymised, find them again.",
         items({"Import / Anonymise", "Manage Recordings"}),
         {group("Importing", items({"Importing EDF, BDF and CSV files", "BDF, BDF+ and Recordings With Gaps",
                                    "CSV and Muse Headband Recordings", "Recording Upload"})),
          group("Channels and units", items({"Empty Placeholder Channels", "Channels Without a Voltage Unit",
                                             "Voltage units and sample time"})),
          group("The Library and IDs", {item("Anonymisation and IDs"), item("Recording Detail"),
                                        phone("Library on iPhone: Subjects, Pins and Stars",
                                              "Library on iPad and Mac: Subjects, Pins and Stars"),
                                        item("Sources, references, and stable identities")})},
         {group(std::nullopt, items({"Open a recording in Viewer"}))}});
    // Three phone topics stand here, each in a different group beside plain topics, so the
    // replacement is recorded topic by topic and not for the area as a whole. The single lead
    // title, "Review Signal", is named by a shortcut in starts() as well and has to keep the same
    // wording there.
    areas.push_back(
        {"viewer",
         "Viewer",
         "waveform",
         "Read the traces: scale, montage, filters, annotations, drawings and electrodes.",
         items({"Review Signal"}),
         {group(
              "Reading the traces",
              items({"Signal amplitude, filters, and PSD reading", "Negative up or positive up?",
                     "How many channels fit on screen?", "Current Viewer Window", "Viewer vs Analysis Tab"})),
          group("Tools", {phone("Viewer Tools on iPhone: the Side Rail and More",
                                "Viewer Tools on iPad and Mac: Gain, Montage, Caliper and Inspector"),
                          item("Viewer Multi-Function Button"), item("Montage, Filter, Downsample"),
                          fresh("Print the Window on Screen")}),
          group("Annotations and drawings",
                {item("Annotations: Add, Edit, Delete, Export"),
                 phone("Annotate Mode: Tap the Traces", "Annotation Mode: Click the Traces to Annotate"),
                 fresh("Draw on the Traces")}),
          group("Electrodes",
                {item("Electrode Map"),
                 phone("The Electrodes Panel in the Viewer", "The Electrode Map in the Inspector"),
                 item("What is a channel layout map?"),
                 fresh("Place Electrodes: Caps, Position Files and Built-in Layouts")})},
         {group(std::nullopt, items({"Save the current Viewer window"}))}});
    // Lead items are not simply a selection from the groups. "Interactive PSD Chart" and
    // "Spectrogram" stand in the lead list alone, while "Recording Overview" is there and again
    // under "Modules". Dropping a lead title can therefore take its topic out of the areas
    // altogether. The shortcut for analysis points not at a lead item but at the first topic of
    // the first group.
    areas.push_back(
        {"analysis",
         "Analysis",
         "chart.xyaxis.line",
         "Choose a range, channels and a module; read, compare and save the results.",
         items({"Interactive PSD Chart", "Spectrogram", "Recording Overview",
                "Analyze Original Data or a Saved Preprocessing Run"}),
         {group("Start and choose the data",
                {fresh("Start Analysis: Range, Channels and Module in One Panel"),
                 item("What data can Analysis use?"), item("Analysis Range"), item("Custom Segment"),
                 item("Full Recording"), item("Can analysis use a long window?"),
                 item("Raw Data and Saved Preprocessing Runs"),
                 item("How do I choose Original Raw Data or a Saved Preprocessing Run?")}),
          group("Modules", {fresh("Power Spectral Analysis"), item("Time-Domain Signal Metrics"),
                            item("Frequency Analysis Modules"), item("Recording Overview"),
                            item("Aperiodic / Spectral Slope Analysis"), item("Research Analysis")}),
          group("Channel groups and comparisons",
                items({"Channel Group Band Power Comparison", "Channel Group Presets",
                       "Window Difference / Ratio", "Channel Group x Band Matrix",
                       "Band Power Time Course by Channel Group"})),
          group("Reading the results",
                items({"What does the progress panel mean?", "What PSD units mean",
                       "How do Analysis pages use Controls / Figures / Tables & Export?",
                       "Analysis Window Controls", "Why are some Recording Overview columns blank?",
                       "Validity, coverage, and figures", "Statistical observations and inference",
                       "Figures for papers and slides"})),
          group("Settings you keep", items({"Channels and Saved Selection", "Parameter Presets"}))},
         {group("Start",
                items({"Start a new Analysis", "Continue a recent Analysis Run", "Choose an Analysis Range",
                       "Analyze a longer segment or full recording", "Choose channels for analysis",
                       "Analyze independent paired-subject summaries"})),
          group("Compare", items({"Compare two windows", "Compare channel groups", "Compare bands",
                                  "Track band power over time", "Estimate spectral slope"})),
          group("Groups and presets", items({"Save channel group presets", "Import channel-to-group CSV"})),
          group(
              "Check and read",
              items({"Review analysis figures", "Check PSD units", "Use Controls / Figures / Tables & Export",
                     "Understand infraslow warnings", "Check range, bands, and figure axes"})),
          group("Save", items({"Save and reopen analysis runs", "Save and reopen a completed result"}))}});
    // The description is two adjacent literals that the compiler joins, so the space after "never"
    // has to stay or the words run together. "Cancel a long preprocessing or analysis recompute"
    // is listed in both group lists, so its title alone does not tell which list it came from.
    // Both "Older versions" groups pass true as the last argument of group(), and their items use
    // older() throughout.
    areas.push_back(
        {"preprocess",
         "Preprocess",
         "slider.horizontal.3",
         "Prepare a copy of the signal for analysis: bad channels, filters, ICA. The recording itself never "
         "changes.",
         items({"Preprocess Signal"}),
         {group("What it is",
                items({"What is Preprocess Signal?", "What is Manual / Basic Preparation?",
                       "What is a preprocessing run?", "Does preprocessing change my original recording?",
                       "Where did preprocessing move?"})),
          group("Cleaning a recording",
                {fresh("Clean a Recording: Bad Channels, ICA, Then Use the Result"),
                 fresh("Suggested Bad Channels: Seven Checks, Then Your Decision"),
                 item("How do manual bad channels work?"),
                 fresh("ICA: Take Out Blinks, Eye Movements, Heartbeats and Muscle Noise"),
                 fresh("Topography: the Electrode Map's Colours and Scalp Topography")}),
          group("Filters and reference",
                items({"What is detrend / high-pass preview?", "What is re-reference?",
                       "Why are some scalp labels skipped?"})),
          group("Infraslow", items({"What is Infraslow-safe preprocessing?",
                                    "Why can preprocessing affect infraslow power?"})),
          group("Saved runs", items({"Why can a Saved Preprocessing Run take time to recalculate?",
                                     "Cancel a long preprocessing or analysis recompute",
                                     "How saved preprocessing previews are used"})),
          group("Older versions",
                {older("Legacy automatic channel suggestions"), older("Legacy drift fields"),
                 older("Older ASR history"), older("Older ICA history")},
                true)},
         {group("Clean",
                items({"Preprocess a signal before analysis", "Mark bad channels manually",
                       "Review manual bad channel decisions", "Preview detrend or high-pass changes"})),
          group("Save and use",
                items({"Save a preprocessing run", "Compare Original Raw Data with a Preprocessing Preview",
                       "Use Original Raw Data or a Saved Preprocessing Run",
                       "Cancel a long preprocessing or analysis recompute"})),
          group("Infraslow", items({"Use Infraslow-safe preprocessing",
                                    "Understand why preprocessing can change infraslow power"})),
          group("Reports and fixes", items({"Export a Preprocessing report", "Export a preprocessing report",
                                            "Resolve units or missing reference inputs"})),
          group(
              "Older versions",
              {older("Review legacy automatic-preprocessing fields"), older("Understand legacy ASR fields"),
               older("Understand legacy calibration fields"), older("Review legacy preprocessing audit rows"),
               older("Understand legacy ICA fields"), older("Review legacy ICA component fields"),
               older("Preserve legacy ICA decisions for audit")},
              true)}});
    // "Batch Handoff" is a lead item, a group title and an item of that group; group and item
    // titles are separate fields, so they do not clash. Two shortcuts in starts() point here, at
    // "Export a Segment (EDF+ / BDF+)" and "MNE / EEGLAB / Python Handoff". Both titles stand in
    // the lead list alone, so removing either there would leave its shortcut naming a topic that
    // no area lists.
    areas.push_back(
        {"export",
         "Export and handoff",
         "shippingbox",
         "Files for other software and colleagues: segments, recording files, Research Handoffs.",
         items({"Package Research Handoff", "Export a Segment (EDF+ / BDF+)",
                "Choose export type and data range", "Batch Handoff", "MNE / EEGLAB / Python Handoff"}),
         {group("Exports",
                {phone("Export on iPhone: the Export Panel, Recording Files and More",
                       "Export Panels on iPad and Mac: Sources, Recording Files and More"),
                 item("Export Current View"), item("Displayed Window CSV and research data"),
                 item("De-identified EDF Copy"), item("Contextual individual exports"), item("PSD add-on")}),
          group(
              "Research Handoff",
              items({"Standard Research Handoff", "What is inside a Research Handoff?", "Handoff Data Range",
                     "MNE / EEGLAB static scripts", "Handoff file list, integrity checks, and data history",
                     "Handoff validation and event coordinates", "What a Research Handoff does not do"})),
          group("Batch Handoff", items({"Batch Handoff", "Export Batch Setup", "Generate Complete Handoffs",
                                        "Batch window, source, channel, and exclusion rules",
                                        "Batch jobs and interruption"}))},
         {group("Export", items({"Export the current Viewer window", "Export Displayed Window CSV",
                                 "Export Recording Files", "Include a single De-identified EDF Copy",
                                 "Send part of a recording to a collaborator", "Export a figure",
                                 "Export analysis CSV/JSON"})),
          group("Make a Research Handoff",
                items({"Create a standard Research Handoff", "Choose the Research Handoff Data Source",
                       "Change the Handoff Data Range", "Include PSD outputs",
                       "Export results from an Analysis page", "Create Research Handoff from Analysis",
                       "Generate Research Handoff Package", "Generate Ultimate Research Handoff Package"})),
          group("Check and open it", items({"Verify the Handoff file list and integrity checks",
                                            "Validate and load a Research Handoff", "Load a Handoff in MNE",
                                            "Load a Handoff in EEGLAB", "Use Handoff files in Python",
                                            "Share a Research Handoff safely"})),
          group("Batch",
                items({"Configure all five batch window modes", "Configure batch source and channels",
                       "Resolve blocked items before export", "Export the Batch Setup",
                       "Generate Complete Batch Handoffs", "Continue or retry a Batch job"}))}});
    // "Windows" titles a group in both group lists, so a group title does not identify a group
    // within its area; its list and position are needed too. No shortcut in starts() names a topic
    // from this area.
    areas.push_back(
        {"workspace",
         "Workspace",
         "folder",
         "Everything you saved: results, runs, handoffs, windows, presets and projects.",
         items({"Find and organize research work", "Save and reuse research windows"}),
         {group("What is kept",
                {phone("Workspace on iPhone: Lists, Search and Menus",
                       "Workspace Pages on iPad and Mac: Saved Runs and Their Actions"),
                 item("Workspace: results and setup"), item("Analysis History"),
                 item("Data & Processing History"), item("Saved results, files, and recovery")}),
          group("Windows", items({"Saved Window", "Saved Windows and Excluded Windows", "Excluded Windows"})),
          group("Runs, presets and projects",
                items({"What are Preprocessing Runs in Workspace?", "What are Preprocessing Presets?",
                       "Project Workspace"}))},
         {group("Find", items({"Find results and Handoffs in Workspace",
                               "Find preprocessing runs in Workspace", "Open Presets or Review Decisions"})),
          group("Windows", items({"Manage and reuse Saved Windows", "Exclude a noisy window manually"})),
          group("Fix", items({"Recover a failed save or missing artifact"}))}});
    // The empty braces stand for the lead items and the second group list. They must stay, because
    // the values are matched by position and the group list between them would otherwise land in
    // the wrong field. Code that walks the areas has to accept both lists being empty.
    areas.push_back({"privacy",
                     "Privacy and limits",
                     "lock",
                     "What stays on this device, what the form sends, and what the app does not decide.",
                     {},
                     {group("Privacy", {item("Privacy, anonymous IDs, and local sharing"),
                                        fresh("Send Feedback: What the Form Sends")}),
                      group("What the app does not do",
                            items({"What EEG Nevoscan does not decide", "No Clinical Decision Support",
                                   "Research-Only Boundary"}))},
                     {}});
    // Here the items all come from phone(), each paired with the title it replaces, in one
    // untitled group. As in the privacy area, the lead items and the second group list are empty.
    // The description is again joined from two literals, with the separating space at the end of
    // the first.
    areas.push_back(
        {"iphone",
         "On iPhone",
         "iphone",
         "How the app works on iPhone: tabs, the Viewer in a window wider than tall, menus, appearance and "
         "Settings.",
         {},
         {group(std::nullopt,
                {phone("iPhone: the Four Tabs, the Viewer in Landscape and the Island Side",
                       "iPad and Mac: Tabs, Keyboard and Pointer"),
                 phone("Touch and Hold, and Swipe: Menus and Delete",
                       "Selected Rows: Their Menu, and a Tab of Their Own"),
                 phone("Appearance: Match iPhone, Light or Dark, and the Highlight Colour",
                       "Appearance: Light, Dark or the Same as the Device + Style: Solid or Glass"),
                 phone("The User Guide on iPhone: Start Page, Areas and Search",
                       "The User Guide on iPad and Mac: Start Page, Areas and Search")})},
         {}});
    return areas;
}

}  // namespace

// The list is built on the first call and kept for the rest of the program, so the returned
// reference stays valid and callers can index it without copying. A function-local static is
// initialised once even when several threads make the first call together.
const std::vector<PhoneGuideArea>& PhoneGuideCatalog::areas() {
    static const std::vector<PhoneGuideArea> built = buildAreas();
    return built;
}

// Each shortcut holds a symbol name, the words to show and the title of a topic. The third value
// repeats an item title from buildAreas() letter for letter, and nothing here checks that.
// "Analyze a stretch", for instance, names "Start Analysis: Range, Channels and Module in One
// Panel".
const std::vector<PhoneGuideStart>& PhoneGuideCatalog::starts() {
    // The symbols repeat those of the areas the topics belong to, except "scissors". The export
    // area supplies two shortcuts, and its own "shippingbox" goes to the second of them.
    static const std::vector<PhoneGuideStart> built = {
        {"square.and.arrow.down", "Import a recording", "Import / Anonymise"},
        {"waveform", "Read the signal in the Viewer", "Review Signal"},
        {"slider.horizontal.3", "Clean with bad channels and ICA",
         "Clean a Recording: Bad Channels, ICA, Then Use the Result"},
        {"chart.xyaxis.line", "Analyze a stretch", "Start Analysis: Range, Channels and Module in One Panel"},
        {"scissors", "Export a segment", "Export a Segment (EDF+ / BDF+)"},
        {"shippingbox", "Hand off to MNE or EEGLAB", "MNE / EEGLAB / Python Handoff"},
    };
    return built;
}

// These titles occur nowhere in buildAreas(), neither as an item nor as a replaced title. When one
// of them is given a place in an area, take it out here, or it will be both listed and hidden.
const std::vector<std::string>& PhoneGuideCatalog::hiddenTopics() {
    static const std::vector<std::string> hidden = {
        "Import and the Library Table on iPad and Mac",
        "Compare Side by Side: Two Recordings in One Tab",
        "Pages in Tabs: Modules, Handoffs and Preprocess Signal",
        "Keyboard Shortcuts on iPad and Mac",
    };
    return hidden;
}

}  // namespace nevo::compact
