/*
 * Holds a miniature guide as JSON text compiled into the test program and turns it into one
 * shared, read-only Guide. The array pairs a file name with that file's contents, so no content
 * file has to be found on disk. fixtureGuide() passes the array through readContent() and then
 * Guide::build(), and hands out the same result on later calls. Records refer to each other by
 * destination and title and to shared sections by key, so changing a title or key here also
 * changes which links match.
 */
#pragma once

// A small content set in the shipped files' form: two workflow guides, topics in every block and
// tasks the reliability rule links, with a shared section, a split list and a figure.

#include <memory>
#include <span>

#include "guide/GuideContent.h"

namespace nevo::guide::testing {

// The records differ on purpose-relevant points, so edit with care. "Recording Overview" is both a
// workflow guide and a numbered-01 topic, so a title identifies a record only together with its
// destination. "No Such Topic" matches no record here, whereas "Settings: Boxes" is linked from
// another file. The "updates" key is used by two topics: "Settings: Boxes" has one section of its
// own plus the shared one, "Updates Again" only the shared one. "related" and "newIn" are left out
// of some records, and "sections" is sometimes empty. The raw strings end at the first parenthesis
// followed by a double quote, so the JSON must not contain that pair.
inline const ContentFile kFixtureFiles[] = {
    {"shared-sections.json",
     R"({"sections": {"updates": {"title": "Updates", "points": ["Check for Updates… looks at once."]}}})"},
    {"UserGuideWorkflowEntry.reliability.json", R"({"list": "UserGuideWorkflowEntry.reliability", "records": [
      {"title": "Keep a reproducible research record", "systemImage": "checklist",
       "summary": "Import → Review → Preprocess → Analysis.",
       "sections": [{"title": "Import and review", "points": ["Import the recording.", "Review it."]}],
       "related": [{"destination": "topics", "title": "Recording Overview"}]}]})"},
    {"UserGuideWorkflowEntry.main.json", R"({"list": "UserGuideWorkflowEntry.main", "records": [
      {"title": "Recording Overview", "systemImage": "tablecells", "summary": "Band power for every channel at a glance.",
       "sections": [{"title": "Steps", "points": ["Tap Open Overview.", "Read the table."]}], "related": []},
      {"title": "Review Signal", "systemImage": "waveform.path.ecg", "summary": "Page through the traces.",
       "sections": [{"title": "How to use it", "figure": "windows", "points": ["Press Command-F to search.", "Use ⇧⌘F.", "Press esc.", "Drag.", "Done."]}],
       "related": [{"destination": "topics", "title": "No Such Topic"}]}]})"},
    {"UserGuideTopic.reliability.json", R"({"list": "UserGuideTopic.reliability", "records": [
      {"title": "Validity, coverage, and figures", "systemImage": "chart.xyaxis.line",
       "summary": "What a résumé of the ICA shows.",
       "sections": [{"title": "Coverage bands", "points": ["Coverage is counted per window."]}], "related": []}]})"},
    {"UserGuideTopic.rangesAndHandoffs.json", R"({"list": "UserGuideTopic.rangesAndHandoffs", "records": [
      {"title": "Export Current View: figures and tables", "systemImage": "square.and.arrow.up",
       "summary": "Export what the Viewer shows.", "sections": [], "related": []}]})"},
    {"UserGuideTopic.tabsKeyboardPointer.json", R"({"list": "UserGuideTopic.tabsKeyboardPointer", "records": [
      {"title": "iPad and Mac: Tabs, Keyboard and Pointer", "systemImage": "macbook.and.ipad", "newIn": "1.2",
       "summary": "On iPad and Mac the app is a workspace.", "sections": [{"title": "Keyboard", "points": ["⌘= and ⌘− change the window length."]}]}]})"},
    {"UserGuideTopic.websiteApp.json", R"({"list": "UserGuideTopic.websiteApp", "records": [
      {"title": "The Mac App from the Website", "systemImage": "arrow.down.app", "newIn": "1.2",
       "summary": "How it installs.", "sections": [{"title": "Updates", "points": ["One.", "Two."]}],
       "related": [{"destination": "topics", "title": "Settings: Boxes"}]}]})"},
    {"UserGuideTopic.iPadAndMac.json", R"({"list": "UserGuideTopic.iPadAndMac", "records": [
      {"title": "Settings: Boxes", "systemImage": "gearshape", "newIn": "1.2", "summary": "What each box holds.",
       "sections": [{"title": "What it is", "points": ["Settings has boxes."]}, {"shared": "updates"}]},
      {"title": "Draw on the Traces", "systemImage": "pencil.tip", "newIn": "1.2", "summary": "Draw with the pen.",
       "sections": [{"title": "What a drawing is", "points": ["A drawing is kept with the recording."]}]}]})"},
    {"UserGuideTopic.numbered-01.json", R"({"list": "UserGuideTopic.numbered-01", "records": [
      {"title": "Recording Overview", "systemImage": "tablecells", "newIn": "1.1", "summary": "Band power in a table.",
       "sections": [{"title": "Columns", "points": ["Each column is a band."]}]}]})"},
    {"UserGuideTopic.numbered-02.json", R"({"list": "UserGuideTopic.numbered-02", "records": [
      {"title": "Updates Again", "systemImage": "arrow.clockwise", "summary": "The shared section again.",
       "sections": [{"shared": "updates"}]}]})"},
    {"UserGuideTask.reliability.json", R"({"list": "UserGuideTask.reliability", "records": [
      {"title": "Save and reopen a completed result", "systemImage": "tray", "summary": "Save, then reopen.",
       "sections": [], "related": [{"destination": "guide", "title": "Keep a reproducible research record"},
                                   {"destination": "topics", "title": "Validity, coverage, and figures"},
                                   {"destination": "topics", "title": "Recording Overview"}]},
      {"title": "Check range, bands, and figure axes", "systemImage": "ruler", "summary": "Check them.",
       "sections": [], "related": [{"destination": "guide", "title": "Keep a reproducible research record"}]}]})"},
    {"UserGuideTask.startAndHandoff.json", R"({"list": "UserGuideTask.startAndHandoff", "records": [
      {"title": "Export a figure", "systemImage": "photo", "summary": "Export it.", "sections": []}]})"},
    {"UserGuideTask.main.json", R"({"list": "UserGuideTask.main", "records": [
      {"title": "Continue a recent Analysis Run", "systemImage": "clock", "summary": "Continue.",
       "sections": [{"title": "Steps", "points": ["Open it."]}]},
      {"title": "Compare two windows", "systemImage": "square.split.2x1", "summary": "Compare.", "sections": []},
      {"title": "Open a recording in Viewer", "systemImage": "waveform", "summary": "Open.", "sections": []}]})"},
};

// Returns a shared_ptr by value, so the caller gets its own reference to a guide that the other
// callers also use. The pointee is const, which keeps one test from altering through this pointer
// what the next one reads.
inline std::shared_ptr<const Guide> fixtureGuide() {
    // A local static is initialised on the first call, even when several threads arrive together,
    // and parsing is not repeated after that. If initialisation throws, the static stays unset and
    // the next call tries again. Because the function is inline, test sources that include this
    // header share this one object.
    static const std::shared_ptr<const Guide> guide = Guide::build(readContent(kFixtureFiles));
    // Copying the pointer leaves the static's own reference in place, so the guide outlives any
    // caller that drops its copy.
    return guide;
}

}  // namespace nevo::guide::testing
