/*
 * Checks how the library is grouped, how the phone home screen keeps its state, the texts it
 * shows, and the sheet that moves recordings to a subject. Grouping and text functions are called
 * directly with values built in the test. PhoneHome and PhoneMoveToSubject work on a shared
 * FakeHomeApp instead: a test seeds its lists, calls the object, then compares the object's state
 * with what the fake stored or logged. Steps within a test build on each other, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "compact/home/PhoneHome.h"
#include "compact/home/PhoneHomeTexts.h"
#include "compact/home/PhoneLibraryGroups.h"
#include "compact/home/PhoneMoveToSubject.h"
#include "FakeHomeApp.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::compact::testing::FakeHomeApp;
using nevo::compact::testing::recordingNamed;
using nevo::compact::testing::subjectNamed;

namespace {

// A group holds pointers, not recordings, so the names are copied out while the recordings behind
// them still exist.
std::vector<std::string> names(const PhoneLibraryGroup& group) {
    std::vector<std::string> out;
    for (const Recording* r : group.recordings) out.push_back(r->displayName);
    return out;
}

std::vector<std::string> groupIds(const std::vector<PhoneLibraryGroup>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups) out.push_back(g.id());
    return out;
}

}  // namespace

TEST(PhoneLibraryGroups, WithoutSubjectsOnePlainGroup) {
    std::vector<Recording> recordings{recordingNamed(1, "b", 100), recordingNamed(2, "a", 200)};
    // The last two arguments are the star filter and the stored fold of the no-subject group.
    auto groups = libraryGroups(recordings, {}, PhoneLibrarySort::newest, "", false, false);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].id(), "all");
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_TRUE(groups[0].isOpen);
    // Import time 200 is newer than 100, so "a" leads although it was passed second.
    EXPECT_EQ(names(groups[0]), (std::vector<std::string>{"a", "b"}));
    // The star filter with nothing starred: no group at all.
    EXPECT_TRUE(libraryGroups(recordings, {}, PhoneLibrarySort::newest, "", true, false).empty());
    // An empty library gives no group either, not an "all" group with a count of 0.
    EXPECT_TRUE(libraryGroups({}, {}, PhoneLibrarySort::newest, "", false, false).empty());
}

TEST(PhoneLibraryGroups, FoldsCountsAndFilters) {
    store::LibraryPatient folded = subjectNamed(1, "Subject 10");
    folded.isCollapsed = true;
    store::LibraryPatient empty = subjectNamed(2, "Subject 2");
    std::vector<store::LibraryPatient> subjects{folded, empty};
    Recording mine = recordingNamed(1, "Mine", 300);
    mine.patientID = folded.id;
    Recording loose = recordingNamed(2, "Loose", 200);
    loose.isStarred = true;
    std::vector<Recording> recordings{mine, loose};

    auto groups = libraryGroups(recordings, subjects, PhoneLibrarySort::newest, "", false, false);
    // Subjects sort numerically: 2 before 10; the no-subject group follows them.
    EXPECT_EQ(groupIds(groups), (std::vector<std::string>{"subject-" + empty.id.text(),
                                                          "subject-" + folded.id.text(), "no-subject"}));
    EXPECT_EQ(groups[0].count, 0);  // an empty subject keeps its header
    // A folded subject is returned without its recordings but keeps its count, so one hidden
    // recording still counts as 1.
    EXPECT_FALSE(groups[1].isOpen);
    EXPECT_EQ(groups[1].count, 1);
    EXPECT_TRUE(groups[1].recordings.empty());

    // A typed search opens the folded subject; a search of spaces is no search.
    groups = libraryGroups(recordings, subjects, PhoneLibrarySort::newest, "min", false, false);
    // "min" finds "Mine" whatever the case. While a search is on, groups without a match
    // disappear, even the empty subject that otherwise keeps its header. The assertion stops the
    // test here because groups[0] is read next.
    ASSERT_EQ(groupIds(groups), (std::vector<std::string>{"subject-" + folded.id.text()}));
    EXPECT_TRUE(groups[0].isOpen);
    EXPECT_EQ(names(groups[0]), (std::vector<std::string>{"Mine"}));
    groups = libraryGroups(recordings, subjects, PhoneLibrarySort::newest, " \n ", false, true);
    EXPECT_FALSE(groups[1].isOpen);
    EXPECT_FALSE(groups[2].isOpen);  // the stored fold of the no-subject group
    EXPECT_EQ(groups[2].count, 1);
    // The star filter opens a group just as a search does: the no-subject fold is passed as true,
    // yet the group holding the starred "Loose" comes back open.
    groups = libraryGroups(recordings, subjects, PhoneLibrarySort::newest, "", true, true);
    ASSERT_EQ(groupIds(groups), (std::vector<std::string>{"no-subject"}));
    EXPECT_TRUE(groups[0].isOpen);

    // Every recording under a subject: the no-subject group goes.
    loose.patientID = empty.id;
    // Only the two subject headers remain. The recordings passed here are a temporary list, so the
    // test reads just the number of groups and follows none of their pointers.
    groups = libraryGroups({mine, loose}, subjects, PhoneLibrarySort::newest, "", false, false);
    EXPECT_EQ(groups.size(), 2u);
}

TEST(PhoneLibraryGroups, SortsAndIds) {
    Recording longer = recordingNamed(1, "Long", 100);
    longer.durationSeconds = 7200;
    Recording shortB = recordingNamed(2, "b short", 300);
    shortB.durationSeconds = 600;
    Recording shortA = recordingNamed(3, "A short", 200);
    shortA.durationSeconds = 600;
    const std::vector<Recording> recordings{shortB, longer, shortA};
    const auto order = [&](PhoneLibrarySort sort) {
        return names(libraryGroups(recordings, {}, sort, "", false, false).front());
    };
    // The two 600-second recordings tie behind the one of 7200. "A short" comes before "b short"
    // although it was passed last, so ties do not simply keep the input order.
    EXPECT_EQ(order(PhoneLibrarySort::duration), (std::vector<std::string>{"Long", "A short", "b short"}));
    EXPECT_EQ(order(PhoneLibrarySort::oldest), (std::vector<std::string>{"Long", "A short", "b short"}));
    // Case is ignored: a plain byte comparison would put "Long" ahead of "b short", since capitals
    // come first.
    EXPECT_EQ(order(PhoneLibrarySort::name), (std::vector<std::string>{"A short", "b short", "Long"}));
    EXPECT_EQ(order(PhoneLibrarySort::newest), (std::vector<std::string>{"b short", "A short", "Long"}));
    EXPECT_EQ(enums::parse<PhoneLibrarySort>("Duration"), PhoneLibrarySort::duration);
    // Parsing is case-sensitive, so the lower-case spelling gives no value.
    EXPECT_FALSE(enums::parse<PhoneLibrarySort>("duration"));
}

TEST(PhoneHome, PagesSelectionAndViewer) {
    auto app = std::make_shared<FakeHomeApp>();
    app->recordingList = {recordingNamed(1, "One"), recordingNamed(2, "Two")};
    PhoneHome home(app);
    EXPECT_EQ(home.content(), PhoneHome::Content::activity);
    home.setPage(PhoneHome::Page::library);
    home.toggleSelecting();
    // The second recording is chosen first, so the selection is in a different order from the
    // list.
    home.toggleSelection(app->recordingList[1].id);
    home.toggleSelection(app->recordingList[0].id);
    home.setOpenRow("recording-X");
    EXPECT_TRUE(home.showsSelectionBar());
    EXPECT_EQ(selectionBarNote(home.selection().size()), "2 chosen");
    // Leaving the library page ends selecting, empties the selection and closes the open row, so
    // nothing stays chosen on a page that is out of sight.
    home.setPage(PhoneHome::Page::activity);
    EXPECT_FALSE(home.isSelecting());
    EXPECT_TRUE(home.selection().empty());
    EXPECT_FALSE(home.openRow());
    EXPECT_EQ(selectionBarNote(0), "Choose recordings");

    // The viewer starts 5 seconds ahead of the requested moment: 12.5 becomes 7.5. For 3 the
    // result would be -2 and is held at 0. With no moment given, start stays empty, which is
    // different from 0.
    home.openViewer(app->recordingList[0], 12.5);
    EXPECT_EQ(home.viewer()->start, 7.5);
    home.openViewer(app->recordingList[0], 3);
    EXPECT_EQ(home.viewer()->start, 0);
    home.openViewer(app->recordingList[0], std::nullopt);
    EXPECT_FALSE(home.viewer()->start);
    // NaN must not reach the viewer as a start time, so it becomes 0.
    EXPECT_EQ(viewerStartBefore(std::numeric_limits<double>::quiet_NaN()), 0);

    home.setOpenRow("recording-Y");
    // Opening goes through the model's recordingToPresent and also closes the row left open.
    home.openRecording(app->recordingList[1].id);
    EXPECT_EQ(app->toPresent, app->recordingList[1].id);
    EXPECT_FALSE(home.openRow());

    // The recordings changed elsewhere: the selection keeps only those still there.
    home.setPage(PhoneHome::Page::library);
    home.toggleSelecting();
    home.toggleSelection(app->recordingList[0].id);
    home.toggleSelection(app->recordingList[1].id);
    // Erasing the first element moves "Two" to index 0, so recordingList[0] below is the survivor.
    // The direct edit sends no notification, which is why recordingsChanged() is called by hand.
    app->recordingList.erase(app->recordingList.begin());
    home.recordingsChanged();
    EXPECT_EQ(home.selection(), (std::vector<Uuid>{app->recordingList[0].id}));

    // An empty library while importing shows neither the empty state nor a page; recovery
    // disables the imports but not the rest.
    app->recordingList.clear();
    // The same empty list gives nothing during an import and the empty state after it, so the
    // import flag has to be weighed before the list alone decides.
    app->importing = true;
    EXPECT_EQ(home.content(), PhoneHome::Content::nothing);
    app->importing = false;
    EXPECT_EQ(home.content(), PhoneHome::Content::emptyState);
    app->recoveryRequired = true;
    EXPECT_FALSE(home.importsEnabled());
    EXPECT_FALSE(home.emptyStateEnabled());
}

TEST(PhoneHome, DeletingStopsAtTheFirstFailure) {
    auto app = std::make_shared<FakeHomeApp>();
    app->recordingList = {recordingNamed(1, "One"), recordingNamed(2, "Two"), recordingNamed(3, "Three")};
    PhoneHome home(app);
    home.setPage(PhoneHome::Page::library);
    home.toggleSelecting();
    for (const auto& r : app->recordingList) home.toggleSelection(r.id);
    // The ids are copied now because the indexes shift as soon as a recording is deleted.
    const Uuid second = app->recordingList[1].id;
    const Uuid third = app->recordingList[2].id;
    app->failingDeletes = {second};
    // This only prepares the confirmation; no recording is deleted until
    // confirmDeleteRecordings().
    home.deleteSelection();
    ASSERT_TRUE(home.deletingRecordings());
    EXPECT_EQ(deleteRecordingsTitle(home.deletingRecordings()->recordings), "Delete 3 recordings?");
    EXPECT_EQ(deleteRecordingsButton(home.deletingRecordings()->recordings), "Delete 3 Recordings");
    home.confirmDeleteRecordings();
    // "One" is deleted, "Two" fails and "Three" is never tried: one deletion, one error, two ids
    // still selected. Selecting stays on so the rest can be tried again, while the confirmation
    // itself is closed.
    EXPECT_EQ(app->deleted.size(), 1u);
    EXPECT_EQ(app->errors, (std::vector<std::string>{"The recording could not be deleted."}));
    EXPECT_EQ(home.selection(), (std::vector<Uuid>{second, third}));
    EXPECT_TRUE(home.isSelecting());
    EXPECT_FALSE(home.deletingRecordings());

    app->failingDeletes.clear();
    // The second round works on the two ids left over, and full success ends selecting.
    home.deleteSelection();
    home.confirmDeleteRecordings();
    EXPECT_TRUE(app->recordingList.empty());
    EXPECT_FALSE(home.isSelecting());

    // Ids that match nothing any more: nothing to confirm.
    home.toggleSelecting();
    // The selection accepts an id whose recording is gone; it is dropped only when
    // deleteSelection() looks up the recordings to confirm.
    home.toggleSelection(second);
    home.deleteSelection();
    EXPECT_FALSE(home.deletingRecordings());
}

TEST(PhoneHome, PromptsAndTexts) {
    auto app = std::make_shared<FakeHomeApp>();
    Recording alpha = recordingNamed(1, "Alpha run");
    app->recordingList = {alpha};
    PhoneHome home(app);
    home.requestNewSubject();
    EXPECT_EQ(home.prompt()->title, "New Subject");
    EXPECT_EQ(home.prompt()->actionTitle, "Create");
    app->failSubjectSave = true;
    // Creation fails here, yet the prompt closes and the library page is shown all the same.
    home.savePrompt("  ");
    EXPECT_EQ(home.page(), PhoneHome::Page::library);  // whether or not it was created
    EXPECT_FALSE(home.prompt());

    home.requestRename(alpha);
    EXPECT_EQ(home.prompt()->initial, "Alpha run");
    // The same call now renames, because the prompt last requested decides what saving does.
    home.savePrompt("Beta");
    EXPECT_EQ(app->recordingList[0].displayName, "Beta");

    // The local alpha is a copy, so it still carries the old name after the rename in the app's
    // list.
    EXPECT_EQ(deleteRecordingsTitle({alpha}), "Delete this recording?");
    EXPECT_EQ(deleteRecordingsButton({alpha}), "Delete \"Alpha run\"");
    EXPECT_EQ(deleteRecordingsTitle({alpha, alpha}), "Delete 2 recordings?");
    EXPECT_EQ(deleteRecordingsButton({alpha, alpha}), "Delete 2 Recordings");
    store::LibraryPatient subject = subjectNamed(1, "Cohort A");
    EXPECT_EQ(deleteSubjectTitle(), "Delete this subject?");
    EXPECT_EQ(deleteSubjectMessage(subject, {alpha}), "It holds no recordings.");
    // The message counts recordings whose patientID equals the subject's id, so the same alpha
    // counts only from here on.
    alpha.patientID = subject.id;
    EXPECT_EQ(deleteSubjectMessage(subject, {alpha}),
              "Its 1 recording stay in the Library, under No Subject. No recording is deleted.");
    EXPECT_EQ(deleteSubjectMessage(subject, {alpha, alpha}),
              "Its 2 recordings stay in the Library, under No Subject. No recording is deleted.");
    EXPECT_EQ(deleteSubjectButton(subject), "Delete \"Cohort A\"");

    // The no-match line quotes the text as typed.
    home.setSearchText(" zz ");
    EXPECT_EQ(home.noMatchText({}), "No recordings match \" zz \".");
    // A search of one space counts as none, so there is no line. With the star filter added, the
    // line speaks of stars and not of the blank search.
    home.setSearchText(" ");
    EXPECT_FALSE(home.noMatchText({}));
    home.setStarredOnly(true);
    EXPECT_EQ(home.noMatchText({}),
              "No recordings have a star yet. Touch and hold a recording and choose Star.");

    // The fold of the no-subject group lives in the settings.
    EXPECT_FALSE(home.noSubjectFolded());
    home.setNoSubjectFolded(true);
    EXPECT_EQ(app->settingsStore->boolValue("phoneHomeNoSubjectFolded"), true);
    // A second PhoneHome on the same app reads the fold back, so it does not depend on the first
    // object.
    EXPECT_TRUE(PhoneHome(app).noSubjectFolded());
}

TEST(PhoneHome, ImportCardAndRowTexts) {
    // A position is shown only for a batch of more than one: 0 and 1 give the plain title, 5 gives
    // "3 of 5".
    EXPECT_EQ(importCardTitle(0, 0), "Importing");
    EXPECT_EQ(importCardTitle(1, 1), "Importing");
    EXPECT_EQ(importCardTitle(5, 3), "Importing 3 of 5");
    EXPECT_EQ(importCardLine(std::nullopt, "Reading"), "Reading");
    EXPECT_EQ(importCardLine(std::string("a.edf"), "Reading"), "a.edf");
    // The fraction is held between 0 and 1; missing and NaN values become 0, so the bar never gets
    // a value it cannot draw.
    EXPECT_EQ(importCardFraction(std::nullopt), 0);
    EXPECT_EQ(importCardFraction(-0.5), 0);
    EXPECT_EQ(importCardFraction(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(importCardFraction(1.5), 1);

    Recording r = recordingNamed(1, "Row");
    r.durationSeconds = 3725;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(libraryRowSpokenValue(r), "1:02:05");
    r.reviewedAt = Timestamp::fromUnixSeconds(1);
    r.isPinned = true;
    r.isStarred = true;
    EXPECT_EQ(libraryRowSpokenValue(r), "Reviewed, 1:02:05, pinned, starred");
    // 59.6 rounds to 60 before it is split into fields, giving "01:00" and not "00:60". The first
    // 15 characters end right after that time.
    r.durationSeconds = 59.6;
    EXPECT_EQ(libraryRowSpokenValue(r).substr(0, 15), "Reviewed, 01:00");

    // The continue card.
    Recording c = recordingNamed(2, "Cont");
    c.durationSeconds = 100;
    c.channelCount = 1;
    EXPECT_EQ(continuePosition(c), 0);
    EXPECT_EQ(continueFraction(c), 0);
    // A position of 250 lies past the end of a 100-second recording, so it is held at 100 and the
    // fraction at 1.
    c.lastViewedSeconds = 250;
    EXPECT_EQ(continuePosition(c), 100);
    EXPECT_EQ(continueFraction(c), 1);
    // A length of 0 gives a fraction of 0 instead of a division by zero.
    c.durationSeconds = 0;
    EXPECT_EQ(continueFraction(c), 0);
    EXPECT_EQ(continueSubtitle(c, std::nullopt), "1 channel | EDF");
    // With a subject, its name leads and the format is left out.
    EXPECT_EQ(continueSubtitle(c, std::string("Cohort")), "Cohort | 1 channel");
}

TEST(PhoneMoveToSubject, ThreeKindsOfChoice) {
    auto app = std::make_shared<FakeHomeApp>();
    store::LibraryPatient a = subjectNamed(1, "A"), b = subjectNamed(2, "B");
    app->patientList = {b, a};
    Recording one = recordingNamed(1, "One"), two = recordingNamed(2, "Two"),
              three = recordingNamed(3, "Three");
    one.patientID = a.id;
    two.patientID = a.id;
    app->recordingList = {one, two, three};

    // The request names the ids against library order, and both recordings share subject A.
    PhoneMoveToSubject both(app, PhoneMoveRequest{Uuid::random(), {two.id, one.id}});
    EXPECT_EQ(both.summary(), "2 recordings");
    // Two levels of emptiness matter: an empty optional means the recordings share no single
    // subject, while a SubjectPick that is itself empty means they all sit under No Subject.
    EXPECT_EQ(both.currentSubject(), std::optional<SubjectPick>(a.id));
    EXPECT_FALSE(both.canMove());
    const auto rows = both.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "A");  // library order
    EXPECT_TRUE(rows[0].isSelected);
    EXPECT_EQ(rows[0].count, 2);
    EXPECT_EQ(rows[2].identifier, "MoveSubject-No Subject");
    // "Three" is counted here although the request does not include it.
    EXPECT_EQ(rows[2].count, 1);  // whole-library counts
    // Picking the subject they already have changes nothing, so Move stays off.
    both.choose(a.id);
    EXPECT_FALSE(both.canMove());
    both.choose(SubjectPick{});  // "No Subject" differs from A
    EXPECT_TRUE(both.canMove());
    both.move();
    EXPECT_FALSE(app->recordingList[0].patientID);
    // One moveRecording() call per requested recording.
    EXPECT_EQ(app->moves.size(), 2u);

    // Mixed subjects: nothing ticked and Move off until a pick, then on for any row.
    app->recordingList[0].patientID = a.id;
    PhoneMoveToSubject mixed(app, PhoneMoveRequest{Uuid::random(), {one.id, three.id}});
    EXPECT_FALSE(mixed.currentSubject());
    for (const auto& row : mixed.rows()) EXPECT_FALSE(row.isSelected);
    EXPECT_FALSE(mixed.canMove());
    mixed.choose(a.id);
    EXPECT_TRUE(mixed.canMove());

    // A subject created in the sheet is chosen, and nothing moves yet.
    const std::size_t movesBefore = app->moves.size();
    PhoneMoveToSubject single(app, PhoneMoveRequest{Uuid::random(), {three.id}});
    EXPECT_EQ(single.summary(), "Three");
    EXPECT_EQ(single.currentSubject(), std::optional<SubjectPick>(SubjectPick{}));
    single.createSubject("New one");
    EXPECT_EQ(single.choice(), std::optional<SubjectPick>(app->patientList.back().id));
    EXPECT_TRUE(single.canMove());
    EXPECT_EQ(app->moves.size(), movesBefore);
    // A failed creation leaves the earlier pick in place; back() is still the subject "New one".
    app->failSubjectSave = true;
    single.createSubject("Another");
    EXPECT_EQ(single.choice(), std::optional<SubjectPick>(app->patientList.back().id));

    // None of the ids is found: "0 recordings", Move closes without moving.
    PhoneMoveToSubject none(app, PhoneMoveRequest{Uuid::random(), {Uuid::random()}});
    EXPECT_EQ(none.summary(), "0 recordings");
    EXPECT_FALSE(none.canMove());
    none.move();
    EXPECT_EQ(app->moves.size(), movesBefore);
}
