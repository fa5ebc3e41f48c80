// The narrow guide's articles: which shared sections an entry keeps, in which order and under
// which titles, the sections of its own, and where its illustrated figures stand.

#include "compact/guide/PhoneGuideCatalog.h"

namespace nevo::compact {

namespace {

using Kind = PhoneGuidePart::Kind;
using FK = PhoneGuideFigureKind;
using guide::Key;
using guide::Mode;

// Refers to a section of the shared guide instead of carrying text, so points and figure stay
// empty. PhoneGuideArticle::entryFrom looks the title up among the shared entry's sections by
// exact comparison, and a title that matches none of them adds nothing to the page. The optional
// second title is what the reader sees in place of the first; it plays no part in the lookup.
PhoneGuidePart shared(std::string title, std::optional<std::string> as = std::nullopt) {
    return {Kind::shared, std::move(title), std::move(as), {}, std::nullopt};
}
// A section whose text belongs to the narrow guide alone. The title is shown as written and is
// never looked up, so it may repeat the title of a shared section without bringing in that
// section's text. Each element of points becomes one point: neighbouring literals without a comma
// between them join into one string with nothing added, so a piece that runs on has to carry its
// own trailing space.
PhoneGuidePart part(std::string title, std::vector<std::string> points) {
    return {Kind::part, std::move(title), std::nullopt, std::move(points), std::nullopt};
}
// A section of the narrow guide's own that also carries an illustrated figure. The kind comes
// first in the call but last in the part, because the braces fill the fields in their declared
// order. Points are optional: without them the section is a heading and its figure. This is the
// only way an article gains a figure, since entryFrom removes the figure from each shared section
// it copies.
PhoneGuidePart picture(FK kind, std::string heading, std::vector<std::string> more = {}) {
    return {Kind::picture, std::move(heading), std::nullopt, std::move(more), kind};
}

// Each element pairs the key of a shared entry with its narrow article, written as an optional
// summary and then the parts in reading order. PhoneGuideCatalog::entry fetches the shared entry
// first and asks for the article with the same key, so mode and title must both match the shared
// guide exactly. A std::nullopt summary keeps the shared one. Lookup stops at the first equal key,
// so a second article under the same key would never be reached. The order of the articles here
// does not set the order of the catalogue.
std::vector<std::pair<Key, PhoneGuideArticle>> buildArticles() {
    std::vector<std::pair<Key, PhoneGuideArticle>> out;
    // Seven sections, of which two come from the shared entry: the one on the original file and
    // the exports, and the last. The others are written here, in the place where they are to
    // appear, because entryFrom starts from an empty section list and adds the parts one after
    // another. A shared section that is not named here therefore does not reach the narrow page.
    // The summary is this article's own and replaces the shared one.
    out.push_back(
        {{Mode::topics, "Start Analysis: Range, Channels and Module in One Panel"},
         {"An analysis starts in one panel: the module, the range, the data source and the channels, then "
          "Analyze.",
          {part("What it is",
                {"From top to bottom the panel holds the module, the stretch to analyse, the data source and "
                 "the "
                 "channels, then a line that says what will be worked out, and Analyze.",
                 "It opens from Start on the Analysis tab, from Change or ⋯ › Analyze Another Segment… on a "
                 "module's page, and from a module chosen under Analyze in the Viewer, for the window on "
                 "screen."}),
           picture(FK::startAnalysis, "How to use it",
                   {"A custom segment is dragged on the strip or typed as Start and End; a saved window "
                    "keeps its "
                    "own channels.",
                    "All and None tick or clear every channel; a tap toggles one.",
                    "Analyze closes the panel and opens the module's page."}),
           part("The Analysis tab", {"The tab lists the eight modules, each with the question it answers, "
                                     "for the recording named at "
                                     "the top.",
                                     "Tapping a module opens it on the Viewer's last window; Start chooses "
                                     "the range, the data source "
                                     "and the channels first."}),
           part("Where it is kept",
                {"The panel's choices stay with each recording until the app quits; a saved window or run "
                 "deleted "
                 "since falls back to Custom Segment and Original Recording Data.",
                 "Save Run on a module's page saves a result, listed in Workspace › Analysis History."}),
           shared("The original file and the exports"),
           part("Limits", {"The range must lie inside the recording and at least one channel must be ticked; "
                           "until then the line at the bottom says what is missing."}),
           shared("Recommended for")}}});
    // Only the section on the original file and the exports is shared; the other five and the
    // summary are written here, and there is no figure. The point about drawings being printed
    // while More › Drawings is on says the same as the exports section of the drawing article
    // below, so a change in that behaviour has to be written in both places.
    out.push_back(
        {{Mode::topics, "Print the Window on Screen"},
         {"Print, in the Viewer's More, writes the window on screen as a PDF and opens it in your PDF "
          "viewer, "
          "which prints it.",
          {part("What it is", {"One page of the window on screen, drawn as a clean figure."}),
           part("How to use it",
                {"Choose More › Print, or More › Export View › Print….",
                 "The PDF viewer's print dialog chooses the printer and the number of copies.",
                 "The page shows the channel names, the time axis, the annotations shown, amplitude and "
                 "one-second calibration bars, a line with the montage, display filter, scale and polarity, "
                 "and "
                 "the app's mark and name last.",
                 "The page is laid out wide, and drawings are printed while More › Drawings is on."}),
           part("Where it is kept",
                {"The PDF is written in the app's private temporary folder; save it elsewhere from the PDF "
                 "viewer to keep it."}),
           shared("The original file and the exports"),
           part("Limits",
                {"One page holds one window.", "The page is always black on white, in either appearance."}),
           part("Recommended for",
                {"A page for a meeting or a lesson.", "A paper record with the display settings under it.",
                 "A picture for someone without the app; for files, use Export View or a Research "
                 "Handoff."})}}});
    // Three of the ten sections are shared: what a drawing is, where it stays and where drawings
    // are kept. The section on the original file and the exports bears the title other articles
    // take from the shared guide, but here it is a part, so its own four points are shown and no
    // lookup takes place. Changing it to shared would drop these points in favour of whatever the
    // shared entry says under that title. The way to the tool through More › Tools is worded the
    // same in the topography article.
    out.push_back(
        {{Mode::topics, "Draw on the Traces"},
         {"Circle a wave, draw an arrow or write a word over the EEG with your finger.",
          {shared("What a drawing is"),
           part(
               "How to draw",
               {"Tap Draw in the side rail (under More › Tools when the column has no room for it).",
                "A strip takes the place of the time axis: Pen, Highlighter, the eraser, five colours, Thin, "
                "Medium or Thick, Undo, Clear and Done.",
                "Done, or Draw again, ends drawing."}),
           part("While drawing",
                {"A swipe draws instead of paging, and the rows do not scroll; ‹ and › still page.",
                 "A drawing begins on the traces, not on the channel names."}),
           shared("Where a drawing stays"),
           part("Show or hide drawings",
                {"More › Drawings shows or hides all drawings; hiding deletes nothing, and starting to draw "
                 "shows them again."}),
           shared("Where drawings are kept"),
           part("The original file and the exports",
                {"Drawings are never written to the EDF or BDF file.",
                 "They are not in the annotation exports.",
                 "They are drawn on the printed page and in the Export View pictures while they are shown.",
                 "To carry something with the data, add an annotation."}),
           part("Hide, delete, undo", {"The eraser removes whole strokes.",
                                       "Clear removes the drawings of the window on screen only.",
                                       "Undo steps back through strokes, erasing and clearing."}),
           part("Limits", {"Draw and Annotate exclude each other.",
                           "A drawing measures nothing, and no analysis reads it."}),
           part("Recommended for", {"Circling what to look at again.", "Teaching."})}}});
    // The shared summary stays, since none is given. Seven of the nine sections are shared; only
    // the steps with their figure and the way back to the names are written here. The list of file
    // formats and the rule that a layout must place at least half of the electrode channels are
    // plain text, so they do not follow the importer by themselves and have to be edited when it
    // changes.
    out.push_back(
        {{Mode::topics, "Place Electrodes: Caps, Position Files and Built-in Layouts"},
         {std::nullopt,
          {shared("What it is"),
           picture(
               FK::placeElectrodes, "How to use it",
               {"Open it with Place Electrodes… at the foot of the Viewer's Electrodes panel.",
                "A layout is offered when it places at least half of the electrode channels; the count "
                "stands "
                "under its name.",
                "Import Position File… reads EEGLAB .loc, .locs, .ced and .xyz, BESA .elp, EGI .sfp, ASA "
                ".elc, "
                "BrainVision .bvef, BIDS electrodes.tsv, or a table of names with x, y and z or two angles; "
                "channels are matched by name regardless of case, an EEG prefix and a reference suffix.",
                "Place Electrodes keeps the layout; 10-20 or 10-10 names can also be placed from a file."}),
           shared("How a file is fitted"), shared("The caps built into the app"), shared("Where it is kept"),
           shared("The original file and the exports"),
           part(
               "Hide, delete, undo",
               {"Open Place Electrodes again to choose another layout, or tap Remove Placement to go back to "
                "the names."}),
           shared("Limits"), shared("Recommended for")}}});
    // The number four is stated in the summary and again under What it is, and it counts the
    // message, the contact email, the device model and the system version. If the form sends one
    // thing more or less, both sentences and the list after them must change together. The limit
    // of 5000 characters is likewise only text here. Four sections stay shared, among them where
    // it is kept and the limits.
    out.push_back(
        {{Mode::topics, "Send Feedback: What the Form Sends"},
         {"Settings › Send Feedback sends your message to the developer with four things, and the page shows "
          "all "
          "four before you send.",
          {part("What it is", {"Send Feedback, in Settings, sends a message to the developer by email.",
                               "It sends four things: the message and the contact email you type, and the "
                               "device model and the "
                               "system version that the app reads on this computer."}),
           part("How to use it",
                {"Open Settings and tap Send Feedback, under Help.",
                 "Type your message (up to 5000 characters) and a contact email the developer can answer.",
                 "Under Sent with it, Device shows the model this computer reports, for example ThinkPad "
                 "X1 Carbon, and System the version of its operating system, for example Debian GNU/Linux "
                 "12 (bookworm). They are read when the page opens and are not typed.",
                 "Tap Send. A line says when it has been sent."}),
           shared("Where it is kept"), shared("The original file and the exports"),
           part("Hide, delete, undo",
                {"Nothing is sent until you tap Send: closing the page sends nothing."}),
           shared("Limits"), shared("Recommended for")}}});
    // Seven of the twelve sections are shared; the steps, sensitivity, storage, undo and limits
    // are the article's own. The numbers under Sensitivity come in pairs, Lenient first and Strict
    // second: Flat 8 s and 3 s means 8 s for Lenient and 3 s for Strict. Where two checks share a
    // pair they are named together, as with z 6 and 4, so the list covers all seven checks of the
    // title. These figures are typed in by hand and must be kept equal to the limits the check
    // uses.
    out.push_back(
        {{Mode::topics, "Suggested Bad Channels: Seven Checks, Then Your Decision"},
         {std::nullopt,
          {shared("What it is"),
           picture(
               FK::badChannels, "How to use it",
               {"Preprocess opens from the recording's page, or from the Viewer's More › This stretch › "
                "Preprocess; Bad Channels has the sensitivity, Suggest Bad Channels and Cancel.",
                "Mark All marks every suggestion at once.",
                "Mark by hand › Mark a channel marks any channel; choosing it again unmarks it.",
                "Interpolate, in the result, is off unless you turn it on.",
                "The Save step saves the run; the decisions are also kept with the recording and shown as a "
                "red dot (bad) or an orange ring (undecided) before the channel name in the Viewer and the "
                "Electrodes panel."}),
           shared("The seven checks"),
           part("Sensitivity", {"Standard is the default. Lenient raises every limit and suggests fewer "
                                "channels; Strict lowers "
                                "them and suggests more. Choose it above Suggest Bad Channels, before the "
                                "check; the result's "
                                "line names it.",
                                "Lenient and Strict use: Flat 8 s and 3 s; Amplitude unusual and "
                                "High-frequency noise z 6 and 4; "
                                "Uncorrelated 3 % and 0.5 %; Line noise z 5 and 3; Clipping 0.5 % and 0.05 "
                                "%; Bridged 1 % and "
                                "4 %."}),
           shared("Which channels are checked"), shared("What a bad channel changes"),
           part("Where it is kept",
                {"The last check and the decisions stay with the recording on the device; Again replaces the "
                 "check and leaves the decisions.",
                 "A saved run keeps its own copy of the suggestions, decisions, sensitivity and check "
                 "version."}),
           shared("The original file and the exports"),
           part("Hide, delete, undo",
                {"Undo takes back a decision on a suggestion, and Mark a channel unmarks a hand-marked one.",
                 "Turning Interpolate off leaves the bad channels out again."}),
           shared("How accurate it is"),
           part("Limits", {"A check does not know why a channel looks wrong.",
                           "A recording with fewer than 8 scalp channels of one rate is not checked.",
                           "A long recording takes a while; Cancel stops at once.",
                           "The suggestions are for research review, not a clinical judgement."}),
           shared("Recommended for")}}});
    // The steps are told in the order of the five tabs named in the first point, so a tab that is
    // added, moved or renamed changes that point and the order of those after it. This is the one
    // article here whose points carry ** marks around control names; entryFrom passes points on
    // unchanged, so the marks are still in the text when the page receives it. The second picture
    // has no points and shows only its heading and figure. Four shared sections close the article.
    out.push_back(
        {{Mode::topics, "Clean a Recording: Bad Channels, ICA, Then Use the Result"},
         {"The whole flow of Preprocess Signal, in order: mark the bad channels, leave out the bad "
          "stretches, take "
          "out the artifact components with ICA, save, then look at, export or analyse the cleaned signal.",
          {part("Before you start", {"Preprocess works on a copy; Original Raw Data stays available.",
                                     "Each step has an article of its own, under Related."}),
           part(
               "The steps",
               {"Open the recording and tap **Preprocess**. The five steps are **Window**, **Bad Channels**, "
                "**Filters**, **ICA** and **Save**: tap one at the top, or go through them with **Back** and "
                "**Next**.",
                "In **Bad Channels**, tap **Suggest Bad Channels**, read why each channel is suggested, then "
                "tap "
                "**Bad** or **Keep**; **Mark a channel** marks any other, and **Interpolate** fills them in "
                "the "
                "result.",
                "In **Filters**, choose the detrend, the high-pass, a 50 or 60 Hz notch and the reference; "
                "**As Recorded** is the default.",
                "In **ICA**, tap **Find** for the bad stretches and **Add to Excluded Windows** to leave "
                "them out "
                "of analyses too.",
                "Tap **Run ICA**; 64 channels want about 8 minutes.",
                "Read the components as **Grid** or **List**: the suggested ones are ticked, brain "
                "components "
                "are not.",
                "In **Save**, tap **Apply ICA and Save**, or **Save Preprocessing Run**; the run is then in "
                "Workspace › Preprocessing Runs and in Start Analysis."}),
           picture(FK::cleanFlow, "Use the result",
                   {"Export Report writes CSV, JSON or PNG.",
                    "The saved runs are in Workspace › Preprocessing Runs: tap one to open the cleaned "
                    "signal, or "
                    "touch and hold it for Use in Analysis, Export Cleaned Signal…, Export Report, Rename, "
                    "Duplicate and Delete…."}),
           picture(FK::cleanedSignal, "The cleaned signal in the Viewer"),
           shared("Choices and what they change"), shared("Where it is kept"), shared("Limits"),
           shared("Recommended for")}}});
    // The longest article: seventeen sections, thirteen of them shared. Its own are two pictures,
    // one for the steps and one for a single component, the section on the cleaned signal and the
    // one on where things are kept. The pictures stand between shared sections, so the reader
    // meets the bad stretches before the close view and the labels after it. Add to Excluded
    // Windows, Run ICA, Apply ICA and Save and Save Preprocessing Run are also named in the
    // cleaning article above, so a renamed control has to be changed in both.
    out.push_back(
        {{Mode::topics, "ICA: Take Out Blinks, Eye Movements, Heartbeats and Muscle Noise"},
         {std::nullopt,
          {shared("What it is"),
           picture(
               FK::icaSteps, "How to use it",
               {"Mark the bad channels first. A bad stretch is a second in which many channels jump at once.",
                "The stretches are left out of the fit; Add to Excluded Windows leaves them out of analyses "
                "too.",
                "While ICA runs, a progress bar with Cancel takes Run ICA's place; then a row says how many "
                "components came from how many channels.",
                "Tap a component to look at it, then save with Apply ICA and Save (the run is named "
                "Preparation "
                "with ICA), or with Save Preprocessing Run when nothing is ticked."}),
           shared("Bad stretches, and one step at a time"),
           picture(FK::icaDetail, "A component up close",
                   {"Tap a component to open it; ⌃ and ⌄ step to the next and the previous.",
                    "The map shows the component's two signs: blinks sit at the front, muscles at the edges, "
                    "brain "
                    "rhythms over the scalp.",
                    "The spectrum starts at 1 Hz.", "The time course shows the first 10 s.",
                    "The eye measures are shown when there are electrodes beside both eyes; such a map has a "
                    "limit "
                    "of 40 % below 4 Hz."}),
           shared("The labels"), shared("Why the limits are where they are"),
           part("The cleaned signal", {"After Apply ICA and Save, the Save step offers Open Cleaned Signal, "
                                       "Export Cleaned Signal… and "
                                       "Use in Analysis.",
                                       "Export Cleaned Signal… opens Export Segment with the run as the "
                                       "source; the file's header and "
                                       "first annotation say it was cleaned with ICA."}),
           shared("What saving does"), shared("How much recording it needs"), shared("The method"),
           shared("Which channels it uses"),
           part(
               "Where it is kept",
               {"The last fit, the stretches and the ticks stay with the recording; Find Again and Run Again "
                "replace them.",
                "A change of bad channels or stretches after a fit is reported, and the run is saved without "
                "ICA "
                "until ICA is run again.",
                "A saved run keeps its own copy."}),
           shared("The original file and the exports"), shared("Hide, delete, undo"),
           shared("How accurate it is"), shared("Limits"), shared("Recommended for")}}});
    // Only the steps for colouring the map are written here; the other eight sections and the
    // summary are shared. With no picture among the parts the page has no figure at all, even if a
    // shared section has one, because entryFrom clears the figure on the copy.
    out.push_back(
        {{Mode::topics, "Topography: the Electrode Map's Colours and Scalp Topography"},
         {std::nullopt,
          {shared("What it is"),
           part("Colour the Electrode Map",
                {"Tap Electrodes in the side rail (under More › Tools when the column has no room for it).",
                 "Colour chooses what the head shows: delta, theta, alpha, beta or gamma, Amplitude (RMS), "
                 "Line "
                 "Noise, Bad-Channel Score, Relative Power, Regions or None.",
                 "The head is filled, and the key gives the range and the unit.",
                 "The colours follow the window on screen; tapping an electrode selects its rows in the "
                 "Viewer."}),
           shared("Scalp Topography"), shared("The measures"), shared("Where it is kept"),
           shared("The original file and the exports"), shared("How accurate it is"), shared("Limits"),
           shared("Recommended for")}}});
    // From here on the keys are guides, not topics, and a key with the wrong mode would not find
    // its shared entry. Two shared sections are numbered in the shared guide. The first argument
    // must keep the number, since it is what the lookup compares; the second gives the heading
    // without it. Otherwise the page would go from an unnumbered section straight to 2 and 3.
    out.push_back(
        {{Mode::guide, "Export a Segment (EDF+ / BDF+)"},
         {std::nullopt,
          {picture(
               FK::exportSegment, "How to use it",
               {"From the Viewer, More › Export View › Export Segment… takes the window on screen and the "
                "recorded channels behind the selected rows, or every row: a bipolar row brings both its "
                "channels and a referential row its reference, copied as recorded.",
                "From the recording's page it takes its 10-second preview and the saved channel selection; "
                "from Recording Files, the first 10 seconds.",
                "Channels without a voltage unit and the BioSemi Status channel may be included; empty "
                "placeholder channels never are."}),
           shared("2. Whole data records and gaps", "Whole data records and gaps"),
           shared("3. Sample rate", "Sample rate")}}});
    // The range comes first, then the data, contents and checks, each with its own figure. The
    // numbers in these two headings are the article's own text and are shown as they stand, while
    // the third part drops the number of the shared heading through its second title. The first
    // point promises five ways in and lists five: the Viewer, the recording's page, an analysis
    // result, Workspace and Preprocess Signal. A new way in changes both the word and the list.
    out.push_back(
        {{Mode::guide, "Package Research Handoff"},
         {std::nullopt,
          {picture(FK::handoffRange, "Section 1: the range",
                   {"There are five ways in: the Viewer's More › Export View › Research Handoff…, the "
                    "recording's "
                    "page, ⋯ › Create Research Handoff… on an analysis result, Workspace › Research Handoffs "
                    "(+), "
                    "and Add to Research Handoff after saving in Preprocess Signal.",
                    "From the Viewer the range starts as the window on screen; Custom Segment, Saved Window "
                    "or Full "
                    "Recording change it.",
                    "The line above Generate Research Handoff sums it up, with the Checks; no channels, or a "
                    "range "
                    "outside the recording, stop generation."}),
           picture(
               FK::handoffSource, "Sections 2 to 5: data, contents and checks",
               {"Original Recording Data is the default; a preprocessing run is chosen when the handoff is "
                "opened from one.",
                "A missing run stops generation and never falls back; the Viewer's display filter and "
                "downsampling never enter.",
                "PSD outputs are on by default; the De-identified EDF Copy is off by default, for a single "
                "Handoff only, and always covers the whole recording."}),
           shared("3. Generate, inspect, and recover", "Generate, inspect, and recover")}}});
    // The shared title in the second part is written with an en dash, and the lookup compares it
    // character by character: typed with a hyphen it would match nothing and the section would be
    // missing from the page. The shown title also differs in wording, with an and before options.
    // Saved results has no number and so needs no second title. Setting up and checking each have
    // a figure, with the shared section on source and channels between them, in the order of the
    // work.
    out.push_back(
        {{Mode::guide, "Batch Handoff"},
         {std::nullopt,
          {picture(
               FK::batchSetup, "Set up a job",
               {"Open Workspace › More › Batch Handoff and tap + for a new job. In Step 5, Contents, choose "
                "Generate Complete Handoffs (the first choice, an Ultimate Research Handoff Package) or "
                "Export "
                "Batch Setup (a Research Handoff Package without signal Handoffs).",
                "The windows are Same Range, Per Recording, Whole Recordings or Saved Windows; a built "
                "window "
                "list is made in a wide window.",
                "Saved windows need one valid window per recording; a range outside a recording holds back "
                "only that window.",
                "Split recordings take a segment length and an overlap, keep a shorter last segment and "
                "warn."}),
           shared("4–5. Source, channels, options", "Source, channels and options"),
           picture(FK::batchCheck, "Check, then generate",
                   {"Overlapping excluded windows are skipped by default; allowing them warns.",
                    "Export Batch Setup may keep blocked windows, while Generate Complete Handoffs needs one "
                    "valid "
                    "window; it counts, works one recording at a time, goes on after a failure and never "
                    "counts an "
                    "incomplete Handoff as done.",
                    "Cancelling keeps the finished Handoffs and marks the batch partly done, with Share and "
                    "Retry on "
                    "the job's page."}),
           shared("Saved results")}}});
    // The shortest article: one shared section and one picture. Its title has small letters where
    // the other guides have capitals, and it has to stay so as long as the shared guide writes it
    // that way, since keys are compared as they are. The summary is the shared one.
    out.push_back(
        {{Mode::guide, "Save and reuse research windows"},
         {std::nullopt,
          {shared("Save"),
           picture(
               FK::windows, "Your saved windows",
               {"Saved Windows is the fourth number at the top of Workspace; tap a window to open it in the "
                "Viewer, touch and hold it to rename, change or delete it.",
                "Saved Window is a choice in Start Analysis, in Research Handoff's range and in Batch "
                "Handoff's "
                "windows; Excluded Windows mark stretches to skip.",
                "A window whose recording no longer matches is unavailable and blocks its use; deleting a "
                "recording removes its windows."})}}});
    return out;
}

}  // namespace

// Nine topics and four guides have an article. The tasks have none, nor do the other topics and
// guides; for those PhoneGuideCatalog::entry returns the shared entry with its figures removed.
const std::vector<std::pair<Key, PhoneGuideArticle>>& PhoneGuideCatalog::articles() {
    // Built on the first call and kept until the program ends; the language makes this first call
    // safe from several threads. PhoneGuideCatalog::article hands out pointers to elements of this
    // vector, so it must stay const: adding an element later could move the others and leave those
    // pointers dangling.
    static const std::vector<std::pair<Key, PhoneGuideArticle>> built = buildArticles();
    return built;
}

}  // namespace nevo::compact
