/*
 * Checks how annotations from a recording file, notes added locally and a list of overrides
 * combine into the entries shown to the user. File annotations are not rewritten in these cases:
 * edits and deletions are stored as overrides keyed by annotation id, and the views are computed
 * from all three lists. A table of cases drives the main test; each builds a state, performs an
 * action on it and checks the resulting lists. A short second test covers turning origin labels
 * back into values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/recording/Annotations.h"

using namespace nevo;

namespace {

// The three stored lists, with thin wrappers that pass them to the functions under test. The views
// are computed anew on each call, so checks made after an action see its effect at once.
struct State {
    std::vector<EDFAnnotation> annotations;
    std::vector<LocalNote> localNotes;
    // Optional because a record without an override list is distinct from one whose list is empty;
    // several cases check which of the two results.
    std::optional<std::vector<AnnotationOverride>> annotationOverrides;

    std::vector<ReviewAnnotation> file() const {
        return annotations::fileReviewAnnotations(annotations, annotationOverrides);
    }
    std::vector<ReviewAnnotation> merged() const {
        return annotations::mergedReviewAnnotations(annotations, localNotes, annotationOverrides);
    }
    std::vector<EDFAnnotation> deleted() const {
        return annotations::deletedFileAnnotations(annotations, annotationOverrides);
    }
    // Passes the optional itself, not its contents, so that the callee can create the list when
    // there is none.
    void set(const AnnotationOverride& o) { annotations::setOverride(annotationOverrides, o); }
    // Takes an id without saying whether it belongs to a note or a file annotation; both lists are
    // passed along and the callee finds out.
    void remove(const Uuid& id, Timestamp at) {
        annotations::deleteAnnotation(localNotes, annotations, annotationOverrides, id, at);
    }
    void restore(const Uuid& id) { annotations::restoreAnnotation(annotationOverrides, id); }
};

// Fixed ids make failures repeatable. The parse results are dereferenced without a check, so each
// literal must be a valid UUID.
const Uuid kA = *Uuid::parse("AAAAAAAA-0000-4000-8000-000000000001");
const Uuid kB = *Uuid::parse("BBBBBBBB-0000-4000-8000-000000000002");
const Uuid kNote = *Uuid::parse("CCCCCCCC-0000-4000-8000-000000000003");
// Builders stamp their values with the first time and deletions in the tests use the second, 100 s
// later. The edit time of an override therefore tells which step wrote it.
const Timestamp kT0 = Timestamp::fromUnixSeconds(1'700'000'000);
const Timestamp kT1 = Timestamp::fromUnixSeconds(1'700'000'100);

EDFAnnotation fileAnnotation(const Uuid& id, double onset, std::string text,
                             AnnotationSource source = AnnotationSource::edfPlus) {
    EDFAnnotation a;
    a.id = id;
    a.onsetSeconds = onset;
    a.text = std::move(text);
    a.source = source;
    // Kept 100 s away from the shown onset so the two cannot be mistaken for each other: an
    // annotation shown at 12 s has a file onset of 112 s.
    a.originalEDFOnsetSeconds = onset + 100;
    return a;
}

// Without a kind argument the note has none stored, which lets a case check the kind that the
// merge fills in.
LocalNote note(const Uuid& id, double onset, std::string text, std::optional<AnnotationKind> kind = {}) {
    LocalNote n;
    n.id = id;
    n.onsetSeconds = onset;
    n.text = std::move(text);
    n.createdAt = kT0;
    n.kind = kind;
    return n;
}

// Builds an override that holds the full set of shown values, not just the changed ones. Kind and
// duration stay unset unless given.
AnnotationOverride edit(const Uuid& id, double onset, std::string text,
                        std::optional<AnnotationKind> kind = {}, std::optional<double> duration = {}) {
    AnnotationOverride o;
    o.annotationID = id;
    o.onsetSeconds = onset;
    o.text = std::move(text);
    o.kind = kind;
    o.durationSeconds = duration;
    o.editedAt = kT0;
    return o;
}

// A deletion is an ordinary override with a flag set, so it still carries onset and text. Its edit
// time is the first timestamp until a case changes it.
AnnotationOverride deletion(const Uuid& id, double onset, std::string text) {
    AnnotationOverride o = edit(id, onset, std::move(text));
    o.isDeleted = true;
    return o;
}

// File annotation A at 12 s (file onset 112 s), from an EDF+ annotation signal.
State withA() {
    State s;
    s.annotations.push_back(fileAnnotation(kA, 12, "A text"));
    return s;
}

// Reduces entries to their texts, so that an expected order can be written as a plain list.
std::vector<std::string> texts(const std::vector<ReviewAnnotation>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
}

// The steps run in the order make, act, check. The check receives a const state, so it can only
// look at the outcome.
struct Case {
    const char* name;
    std::function<State()> make;
    std::function<void(State&)> act;
    std::function<void(const State&)> check;
};

}  // namespace

TEST(AnnotationMerge, EveryMergeSortOverrideDeleteAndRestoreCase) {
    const std::vector<Case> cases = {
        {"unedited file annotation shows as in the file", withA, [](State&) {},
         [](const State& s) {
             // A fatal assertion comes first because the next line reads element 0, which must
             // exist.
             ASSERT_EQ(s.file().size(), 1u);
             const ReviewAnnotation e = s.file()[0];
             EXPECT_EQ(e.id, kA);
             EXPECT_EQ(e.onsetSeconds, 12);
             EXPECT_EQ(e.kind, AnnotationKind::event);
             EXPECT_EQ(e.origin, ReviewAnnotation::Origin::file);
             EXPECT_EQ(toRaw(e.origin), "From file");
             EXPECT_EQ(e.originalEDFOnsetSeconds, 112);
             EXPECT_EQ(e.fileSource, AnnotationSource::edfPlus);
         }},
        {"moved onset: Edited without the file onset", withA,
         [](State& s) { s.set(edit(kA, 12.5, "A text")); },
         [](const State& s) {
             // Moving the onset from 12 to 12.5 means the file's 112 s no longer describes the
             // entry, so it is dropped. Where the annotation came from does not change and the
             // source is kept.
             const ReviewAnnotation e = s.file().at(0);
             EXPECT_EQ(e.onsetSeconds, 12.5);
             EXPECT_EQ(toRaw(e.origin), "Edited");
             EXPECT_FALSE(e.originalEDFOnsetSeconds);
             EXPECT_EQ(e.fileSource, AnnotationSource::edfPlus);
         }},
        {"same onset, new text: keeps the file onset", withA,
         [](State& s) { s.set(edit(kA, 12, "renamed", AnnotationKind::artifact, 2.0)); },
         [](const State& s) {
             // The onset is still 12, so the file onset of 112 remains valid and is shown. The
             // entry counts as edited all the same, since an override exists.
             const ReviewAnnotation e = s.file().at(0);
             EXPECT_EQ(e.text, "renamed");
             EXPECT_EQ(e.kind, AnnotationKind::artifact);
             EXPECT_EQ(e.durationSeconds, 2.0);
             EXPECT_EQ(e.originalEDFOnsetSeconds, 112);
             EXPECT_EQ(e.origin, ReviewAnnotation::Origin::fileEdited);
         }},
        {"override without kind shows Event; note without kind shows Note",
         [] {
             State s = withA();
             s.localNotes.push_back(note(kNote, 1, "mine"));
             return s;
         },
         [](State& s) { s.set(edit(kA, 12, "A text")); },
         [](const State& s) {
             // The note at 1 s sorts ahead of the file annotation at 12 s. Neither has a stored
             // kind, and the default depends on where the entry comes from: Note for the first,
             // Event for the second.
             const auto merged = s.merged();
             ASSERT_EQ(merged.size(), 2u);
             EXPECT_EQ(merged[0].id, kNote);
             EXPECT_EQ(merged[0].kind, AnnotationKind::note);
             EXPECT_EQ(toRaw(merged[0].origin), "Added here");
             EXPECT_FALSE(merged[0].fileSource);
             EXPECT_FALSE(merged[0].originalEDFOnsetSeconds);
             EXPECT_EQ(merged[1].kind, AnnotationKind::event);
         }},
        {"later of two overrides wins",
         [] {
             State s = withA();
             // Two overrides for one annotation, with the deletion first. The later edit replaces
             // it completely, so the annotation is visible again and is not listed as deleted.
             s.annotationOverrides = {deletion(kA, 12, "A text"), edit(kA, 13, "later edit")};
             return s;
         },
         [](State&) {},
         [](const State& s) {
             ASSERT_EQ(s.file().size(), 1u);
             EXPECT_EQ(s.file()[0].text, "later edit");
             EXPECT_TRUE(s.deleted().empty());
         }},
        {"setting an override leaves one per annotation, at the end",
         [] {
             State s = withA();
             s.annotations.push_back(fileAnnotation(kB, 20, "B"));
             // Annotation A appears twice, around B. Setting a new override for A removes both old
             // entries and appends the new one, which leaves B first and A last.
             s.annotationOverrides = {deletion(kA, 12, "A text"), edit(kB, 21, "B moved"), edit(kA, 13, "x")};
             return s;
         },
         [](State& s) { s.set(edit(kA, 14, "final")); },
         [](const State& s) {
             // The list must be present before the lines below dereference it.
             ASSERT_TRUE(s.annotationOverrides);
             ASSERT_EQ(s.annotationOverrides->size(), 2u);
             EXPECT_EQ((*s.annotationOverrides)[0].annotationID, kB);
             EXPECT_EQ((*s.annotationOverrides)[1], edit(kA, 14, "final"));
         }},
        {"setting on a record without overrides makes the list present", withA,
         [](State& s) { s.set(edit(kA, 12, "x")); },
         [](const State& s) {
             ASSERT_TRUE(s.annotationOverrides);
             EXPECT_EQ(s.annotationOverrides->size(), 1u);
         }},
        {"deleting an edited annotation records what was shown", withA,
         [](State& s) {
             // The edit has to come before the deletion: the deletion then copies the edited
             // values, 15 s and "edited", rather than the file's 12 s and "A text".
             s.set(edit(kA, 15, "edited", AnnotationKind::stimulus, 3.0));
             s.remove(kA, kT1);
         },
         [](const State& s) {
             // Still a single entry, because the deletion replaces the edit and does not stand
             // next to it.
             ASSERT_EQ(s.annotationOverrides->size(), 1u);
             AnnotationOverride expected = edit(kA, 15, "edited", AnnotationKind::stimulus, 3.0);
             expected.isDeleted = true;
             expected.editedAt = kT1;
             EXPECT_EQ(s.annotationOverrides->front(), expected);
             // The list of deleted annotations returns the file's own values, at 12 s, although
             // the override holds 15 s.
             EXPECT_EQ(s.deleted(), std::vector<EDFAnnotation>{fileAnnotation(kA, 12, "A text")});
             EXPECT_TRUE(s.merged().empty());
         }},
        {"deleting an unedited annotation records its values without kind",
         [] {
             State s = withA();
             // Gives the file annotation a duration, to show that an unedited annotation has this
             // value copied into its deletion too. The kind stays unset, as no edit ever chose
             // one.
             s.annotations[0].durationSeconds = 1.5;
             return s;
         },
         [](State& s) { s.remove(kA, kT1); },
         [](const State& s) {
             AnnotationOverride expected = deletion(kA, 12, "A text");
             expected.durationSeconds = 1.5;
             expected.editedAt = kT1;
             EXPECT_EQ(s.annotationOverrides, std::vector<AnnotationOverride>{expected});
             EXPECT_EQ(s.deleted().size(), 1u);
             EXPECT_TRUE(s.file().empty());
         }},
        {"deleting a note removes it and makes no override",
         [] {
             State s = withA();
             // The second note reuses the id of annotation B, which is not in this state, so there
             // is no clash. Only the note with the requested id may go.
             s.localNotes = {note(kNote, 1, "n1"), note(kB, 2, "n2")};
             return s;
         },
         [](State& s) { s.remove(kNote, kT1); },
         [](const State& s) {
             ASSERT_EQ(s.localNotes.size(), 1u);
             EXPECT_EQ(s.localNotes[0].id, kB);
             // A note is erased outright and needs no override, so the list stays absent and is
             // not created empty.
             EXPECT_FALSE(s.annotationOverrides);
         }},
        {"deleting an unknown id changes nothing", withA, [](State& s) { s.remove(kB, kT1); },
         [](const State& s) {
             // An id found in neither list must not create an empty override list as a side
             // effect.
             EXPECT_FALSE(s.annotationOverrides);
             EXPECT_EQ(s.file().size(), 1u);
         }},
        {"deleting an annotation deleted already changes nothing",
         [] {
             State s = withA();
             s.annotationOverrides = {deletion(kA, 12, "A text")};
             return s;
         },
         [](State& s) { s.remove(kA, kT1); },
         [](const State& s) {
             // The expected deletion has the first timestamp. Had the second deletion written
             // anything, the edit time would be the later one and the comparison would fail.
             EXPECT_EQ(s.annotationOverrides, std::vector<AnnotationOverride>{deletion(kA, 12, "A text")});
         }},
        {"restoring a deleted, edited annotation shows it as in the file", withA,
         [](State& s) {
             // Edit, delete and restore in turn. The deletion has absorbed the edit into one
             // override, and restoring removes that override, so the edit is gone as well and the
             // file's values return.
             s.set(edit(kA, 15, "edited", AnnotationKind::stimulus));
             s.remove(kA, kT1);
             s.restore(kA);
         },
         [](const State& s) {
             ASSERT_EQ(s.file().size(), 1u);
             const ReviewAnnotation e = s.file()[0];
             EXPECT_EQ(e.onsetSeconds, 12);
             EXPECT_EQ(e.text, "A text");
             EXPECT_EQ(e.kind, AnnotationKind::event);
             EXPECT_EQ(e.origin, ReviewAnnotation::Origin::file);
             EXPECT_TRUE(s.deleted().empty());
             // The list is empty but present: restoring does not set it back to absent.
             EXPECT_TRUE(s.annotationOverrides->empty());
         }},
        {"order by onset, then text",
         [] {
             State s;
             // The note and annotation A share the onset of 5 s, so the text decides and "alpha"
             // precedes "beta". "at three" comes first because its onset is smaller, whatever its
             // text.
             s.localNotes.push_back(note(kNote, 5, "beta"));
             s.annotations.push_back(fileAnnotation(kA, 5, "alpha"));
             s.annotations.push_back(fileAnnotation(kB, 3, "at three"));
             return s;
         },
         [](State&) {},
         [](const State& s) {
             EXPECT_EQ(texts(s.merged()), (std::vector<std::string>{"at three", "alpha", "beta"}));
         }},
        {"text order is by code point: upper case first",
         [] {
             State s;
             // "Z" is U+005A and "b" is U+0062, so "Z" comes first. An order that ignored case
             // would put them the other way round.
             s.annotations = {fileAnnotation(kA, 1, "b"), fileAnnotation(kB, 1, "Z")};
             return s;
         },
         [](State&) {},
         [](const State& s) {
             EXPECT_EQ(texts(s.merged()), (std::vector<std::string>{"Z", "b"}));
         }},
        {"canonically equal texts tie and keep file-then-note order",
         [] {
             State s;
             s.localNotes.push_back(note(kNote, 2, "caf\xC3\xA9"));           // composed e-acute
             s.annotations.push_back(fileAnnotation(kA, 2, "cafe\xCC\x81"));  // e + combining acute
             s.annotations.push_back(fileAnnotation(kB, 2, "cafe"));
             return s;
         },
         [](State&) {},
         [](const State& s) {
             // All three share an onset. Plain "cafe" is a prefix of the decomposed form and sorts
             // first. The two accented spellings count as equal, and the tie leaves the file
             // annotation ahead of the note.
             const auto merged = s.merged();
             ASSERT_EQ(merged.size(), 3u);
             EXPECT_EQ(merged[0].id, kB);
             EXPECT_EQ(merged[1].id, kA);
             EXPECT_EQ(merged[2].id, kNote);
         }},
        {"a NaN onset sorts after every number",
         [] {
             State s;
             // NaN compares false with every number, so a plain less-than on onsets would not give
             // the consistent ordering a sort requires. The comparison needs a rule of its own
             // that places NaN last.
             s.annotations = {fileAnnotation(kA, std::nan(""), "nan"), fileAnnotation(kB, 4, "four")};
             s.localNotes.push_back(note(kNote, 1, "one"));
             return s;
         },
         [](State&) {},
         [](const State& s) {
             EXPECT_EQ(texts(s.merged()), (std::vector<std::string>{"one", "four", "nan"}));
         }},
        {"no overrides: nothing deleted, everything from the file",
         [] {
             State s = withA();
             // A status trigger is a different source but still comes from the file, so its origin
             // is the same as for annotation A.
             s.annotations.push_back(fileAnnotation(kB, 2, "B", AnnotationSource::statusTrigger));
             return s;
         },
         [](State&) {},
         [](const State& s) {
             EXPECT_TRUE(s.deleted().empty());
             for (const auto& e : s.file()) EXPECT_EQ(e.origin, ReviewAnnotation::Origin::file);
             EXPECT_EQ(s.file().size(), 2u);
         }},
    };
    // Each case makes its own state, so none depends on another. A fatal assertion returns only
    // from the check it stands in, and the loop goes on with the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State s = c.make();
        c.act(s);
        c.check(s);
    }
}

TEST(AnnotationMerge, OriginLabelsParseBackAndNothingElse) {
    // Parsing takes the label that is displayed, not the name of the enumerator. The name
    // "fileEdited" therefore gives no value.
    EXPECT_EQ(reviewOriginFromRaw("Edited"), ReviewAnnotation::Origin::fileEdited);
    EXPECT_EQ(reviewOriginFromRaw("Added here"), ReviewAnnotation::Origin::added);
    EXPECT_FALSE(reviewOriginFromRaw("fileEdited"));
}
