// The compact Home tab in QML, offscreen at 390 x 844 over a fake application: the import
// controls off during a library recovery, the import card's batch title, the tab header at 320
// points, long and right-to-left names on one cut line, the library's no-match text, one open
// swipe row at a time, the delete confirmation's texts, a row tap pushing the recording page and
// Back clearing the request.

#include <QFont>
#include <QTest>

#include "support/QtTestMain.h"
#include "compact/ui/CompactHomeScene.h"
#include "kit/ui/QtConversions.h"

using nevo::compact::testing::centreOf;
using nevo::compact::testing::CompactHomeScene;
using nevo::compact::testing::findObject;
using nevo::compact::testing::kNow;

class CompactHomeTest : public QObject, protected CompactHomeScene {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startScene()); }
    void init() { startCase(); }
    void cleanup() { endCase(); }
    void cleanupTestCase() { endScene(); }

    void recoveryTurnsTheImportControlsOff() {
        app_->recoveryRequired = true;
        home_->refresh();
        QVERIFY(showHome());
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
        QQuickItem* empty = item("HomeEmptyState");
        QVERIFY(empty && empty->isVisible());
        QVERIFY(!empty->isEnabled());  // the Import button and the sample link with it
        QVERIFY(item("HomeImportButton") && !item("HomeImportButton")->isEnabled());
        QVERIFY(item("HomeOpenSampleRecording") && !item("HomeOpenSampleRecording")->isEnabled());
        auto* menuImport = findObject(root_.get(), "HomeImportRecordings");
        QVERIFY(menuImport);
        QCOMPARE(menuImport->property("enabled").toBool(), false);

        app_->recoveryRequired = false;
        app_->notify(PhoneHomeChange::importState);
        QTRY_VERIFY(empty->isEnabled());
        QCOMPARE(menuImport->property("enabled").toBool(), true);
    }

    void theImportCardCountsTheBatch() {
        library(2);
        app_->importing = true;
        app_->batchTotal = 5;
        app_->batchPosition = 3;
        app_->fileName = "night_03.edf";
        app_->fraction = 0.4;
        app_->notify(PhoneHomeChange::importState);
        QVERIFY(showHome());
        QVERIFY(item("HomeImportProgress") && item("HomeImportProgress")->isVisible());
        QCOMPARE(textOf("HomeImportTitle"), QStringLiteral("Importing 3 of 5"));
        QCOMPARE(textOf("HomeImportLine"), QStringLiteral("night_03.edf"));
        tap(item("CancelImportButton"));
        QCOMPARE(app_->cancelled, std::optional<bool>(true));
    }

    // The header's words keep their full size: at 390 points they end before the User Guide
    // button on its line; at 320, where both do not fit, the buttons stand on a line above them.
    // Either way "+" stays on screen 18 points from the edge and no word is cut.
    void theTabHeaderKeepsItsWordsWholeAndItsButtonsOnScreen() {
        const auto headerAt = [&](QSize size) {
            window_->resize(size);
            QVERIFY(showHome());
            QTRY_VERIFY(item("HomeAddMenu") != nullptr);
            QQuickItem* add = item("HomeAddMenu");
            QQuickItem* guide = item("HomeUserGuide");
            QQuickItem* library = item("PhoneSwitch-Library");
            QVERIFY(guide && library);
            QTRY_VERIFY(qAbs(add->mapToScene(QPointF(add->width(), 0)).x() - (size.width() - 18)) < 1);
            if (size.width() < 390)
                QVERIFY(library->mapToScene(QPointF()).y() >= add->mapToScene(QPointF(0, add->height())).y());
            else
                QVERIFY(library->mapToScene(QPointF(library->width(), 0)).x() <=
                        guide->mapToScene(QPointF()).x());
            QVERIFY(library->mapToScene(QPointF(library->width(), 0)).x() <= size.width());
            QQuickItem* words = nullptr;
            for (QQuickItem* child : library->childItems())
                if (child->property("truncated").isValid()) words = child;
            QVERIFY(words);
            QVERIFY(!words->property("truncated").toBool());
            QCOMPARE(words->property("lineCount").toInt(), 1);
        };
        headerAt(QSize(320, 568));
        headerAt(QSize(390, 844));
    }

    // A name of 10,000 characters (spaces in it) and a long right-to-left one: one line, cut with
    // an ellipsis inside its place, on the continue card, the library row, the page's header and
    // its title bar.
    void longAndRightToLeftNamesStayOnOneElidedLine() {
        QString arabic;
        for (int i = 0; i < 4; ++i) arabic += QStringLiteral("تسجيل النوم الليلي للمريض الأول ");
        const QString longName = QStringLiteral("Night recording ").repeated(625);
        QCOMPARE(longName.size(), 10000);
        for (const QString& name : {longName, arabic.trimmed()}) {
            library(1);
            app_->recordingList[0].displayName = name.toStdString();
            app_->recordingList[0].lastOpenedAt = kNow;
            app_->notify(PhoneHomeChange::recordings);
            makeHome();
            home_->refresh();
            const auto oneCutLine = [&](const QString& objectName, double right) {
                QQuickItem* text = item(objectName);
                QVERIFY2(text && text->isVisible(), qPrintable(objectName));
                QCOMPARE(text->property("lineCount").toInt(), 1);
                QVERIFY2(text->property("truncated").toBool(), qPrintable(objectName));
                QVERIFY(text->height() < 32);
                QVERIFY(text->mapToScene(QPointF(text->width(), 0)).x() <= right + 0.5);
            };
            QVERIFY(showHome());
            QTRY_VERIFY(item("HomeContinueName") != nullptr);
            oneCutLine("HomeContinueName", 390);
            home_->setPage(1);
            QTRY_VERIFY(item("LibraryRowName") != nullptr);
            oneCutLine("LibraryRowName", item("LibraryRowDuration")->mapToScene(QPointF()).x());
            app_->setRecordingToPresent(app_->recordingList[0].id);
            QTRY_VERIFY(item("RecordingPageName") != nullptr);
            waitForStacks();
            oneCutLine("RecordingPageName",
                       item("RecordingOpenViewerPrimaryButton")->mapToScene(QPointF()).x());
            oneCutLine("RecordingTitleBarName", 390 - 110);
            app_->setRecordingToPresent(std::nullopt);
            QTRY_VERIFY(item("PhoneRecordingPage") == nullptr || !item("PhoneRecordingPage")->isVisible());
        }
    }

    // At 320 points the library's chips do not fit one line: the selection switch goes under the
    // star filter and the sort menu, at the row's end, over none of them.
    void theLibraryChipsStayApartAtThreeHundredTwenty() {
        library(3);
        home_->setPage(1);
        window_->resize(320, 568);
        QVERIFY(showHome());
        const auto rect = [&](const char* name) {
            QQuickItem* at = item(QString::fromLatin1(name));
            return at ? QRectF(at->mapToScene(QPointF()), at->size()) : QRectF();
        };
        QTRY_VERIFY(!rect("HomeSelectButton").isEmpty());
        const QRectF select = rect("HomeSelectButton");
        for (const char* other : {"HomeRecordingsSortMenu", "LibraryStarredOnlyButton"})
            QVERIFY2(!select.intersects(rect(other)), other);
        QVERIFY(QRectF(0, 0, 320, 568).contains(select));
        QVERIFY(qAbs(select.right() - (320 - 16)) < 1);
        window_->resize(390, 844);
    }

    void aSearchWithoutMatchesSaysSo() {
        library(3);
        home_->setPage(1);
        QVERIFY(showHome());
        QVERIFY(!item("HomeRecordingsNoMatches")->isVisible());
        home_->setSearchText(QStringLiteral("zebra"));
        QTRY_VERIFY(item("HomeRecordingsNoMatches")->isVisible());
        QCOMPARE(textOf("HomeRecordingsNoMatches"), home_->noMatchText());
        QVERIFY(textOf("HomeRecordingsNoMatches").contains(QStringLiteral("zebra")));
        QVERIFY(warnings_.isEmpty());
    }

    // A choice in the sort chip's menu sorts the library and closes the menu as it is chosen (an
    // entry inside a menu section closes the menu around it).
    void aSortChoiceClosesTheMenuAtOnce() {
        library(3);
        home_->setPage(1);
        QVERIFY(showHome());
        QQuickItem* chip = item("HomeRecordingsSortMenu");
        QVERIFY(chip);
        QObject* menu = chip->property("menu").value<QObject*>();
        QVERIFY(menu);
        tap(chip);
        QTRY_VERIFY(menu->property("opened").toBool());
        QString other;
        for (const QString& sort : home_->sorts())
            if (sort != home_->sort() && other.isEmpty()) other = sort;
        QQuickItem* entry = item("PhoneMenuChoice-" + other);
        QVERIFY(entry);
        tap(entry);
        QCOMPARE(home_->sort(), other);
        // Closing has begun with the choice itself, not a while later.
        QVERIFY(!menu->property("opened").toBool());
        QTRY_VERIFY(!menu->property("visible").toBool());
        QVERIFY(warnings_.isEmpty());
    }

    void oneSwipeRowIsOpenAtATime() {
        library(3);
        home_->setPage(1);
        QVERIFY(showHome());
        QTRY_VERIFY(item("LibraryRow-Night 1") != nullptr);
        QQuickItem* first = item("LibraryRow-Night 1");
        QQuickItem* second = item("LibraryRow-Night 2");
        QVERIFY(first && second);
        drag(centreOf(first) + QPoint(60, 0), -120, 0, 12);
        QTRY_VERIFY(!home_->openRow().isEmpty());
        const QString firstOpen = home_->openRow();
        drag(centreOf(second) + QPoint(60, 0), -120, 0, 12);
        QTRY_VERIFY(home_->openRow() != firstOpen);
        QVERIFY(!home_->openRow().isEmpty());
        // Exactly one row reads as open.
        int open = 0;
        for (const QString& name :
             {QStringLiteral("Night 1"), QStringLiteral("Night 2"), QStringLiteral("Night 3")}) {
            QQuickItem* row = item("LibraryRow-" + name);
            for (QQuickItem* up = row; up; up = up->parentItem())
                if (up->property("isOpen").isValid() && up->property("rowID").isValid()) {
                    if (up->property("isOpen").toBool()) ++open;
                    break;
                }
        }
        QCOMPARE(open, 1);
    }

    void theDeleteConfirmationNamesTheRecording() {
        library(2);
        home_->setPage(1);
        QVERIFY(showHome());
        home_->requestDelete(nevo::qt::quuid(app_->recordingList[0].id));
        auto* confirmation = findObject(root_.get(), "HomeDeleteRecordings");
        QVERIFY(confirmation);
        QTRY_VERIFY(confirmation->property("visible").toBool());
        QCOMPARE(confirmation->property("title").toString(), QStringLiteral("Delete this recording?"));
        QCOMPARE(confirmation->property("title").toString(), home_->deleteRecordingsTitle());
        QCOMPARE(confirmation->property("message").toString(), home_->deleteRecordingsMessage());
        QMetaObject::invokeMethod(confirmation, "choose", Q_ARG(QVariant, 1));
        QTRY_COMPARE(app_->deleted.size(), std::size_t(1));
    }

    // A swipe on a subject's header uncovers its Delete; pressing it only asks, naming the subject
    // and the recording that stays: Cancel keeps the subject, the alert's Delete removes it and
    // leaves its recording in the library without a subject.
    void aSwipedSubjectIsDeletedOnlyOnceConfirmed() {
        library(2);
        app_->patientList = {nevo::compact::testing::subjectNamed(1, "Subject A")};
        app_->recordingList[0].patientID = app_->patientList[0].id;
        app_->notify(PhoneHomeChange::patients);
        app_->notify(PhoneHomeChange::recordings);
        home_->setPage(1);
        QVERIFY(showHome());
        QTRY_VERIFY(item("PhoneGroup-Subject A") != nullptr);
        auto* confirmation = findObject(root_.get(), "HomeDeleteSubject");
        QVERIFY(confirmation);
        const auto button = [&](const QString& name) {
            return nevo::compact::testing::findItem(
                confirmation->property("contentItem").value<QQuickItem*>(), name);
        };
        const auto swipeAndPressDelete = [&] {
            drag(centreOf(item("PhoneGroup-Subject A")) + QPoint(60, 0), -120, 0, 12);
            QTRY_VERIFY(item("HomeSubjectDeleteSwipe") != nullptr);
            QTRY_COMPARE(item("HomeSubjectDeleteSwipe")->property("scale").toReal(), 1.0);
            tap(item("HomeSubjectDeleteSwipe"));
        };
        swipeAndPressDelete();
        QTRY_VERIFY(confirmation->property("opened").toBool());
        QCOMPARE(app_->patientList.size(), std::size_t(1));
        QCOMPARE(confirmation->property("title").toString(), QStringLiteral("Delete this subject?"));
        QCOMPARE(confirmation->property("message").toString(),
                 QStringLiteral(
                     "Its 1 recording stay in the Library, under No Subject. No recording is deleted."));
        QVERIFY(button("PhoneConfirmCancel"));
        tap(button("PhoneConfirmCancel"));
        QTRY_VERIFY(!confirmation->property("visible").toBool());
        QCOMPARE(app_->patientList.size(), std::size_t(1));
        QVERIFY(app_->recordingList[0].patientID.has_value());

        swipeAndPressDelete();
        QTRY_VERIFY(confirmation->property("opened").toBool());
        QCOMPARE(app_->patientList.size(), std::size_t(1));
        tap(button("PhoneConfirmDelete"));
        QTRY_VERIFY(app_->patientList.empty());
        QCOMPARE(app_->recordingList.size(), std::size_t(2));
        QVERIFY(!app_->recordingList[0].patientID.has_value());
        QVERIFY(app_->deleted.empty());
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
    }

    void aRowTapPushesTheRecordingPageAndBackClearsIt() {
        library(2);
        home_->setPage(1);
        QQuickItem* view = showHome();
        QVERIFY(view);
        QTRY_VERIFY(item("LibraryRow-Night 2") != nullptr);
        tap(item("LibraryRow-Night 2"));
        QTRY_VERIFY(item("PhoneRecordingPage") != nullptr);
        QCOMPARE(home_->presentedRecordingId(), nevo::qt::idText(app_->recordingList[1].id));
        QCOMPARE(view->property("hidesTabBar").toBool(), true);
        QCOMPARE(textOf("RecordingPageName"), QStringLiteral("Night 2"));
        // The header's name in its own type, 24 points bold, tracked -0.48.
        const QFont nameFont = item("RecordingPageName")->property("font").value<QFont>();
        QCOMPARE(nameFont.bold(), true);
        QVERIFY(qAbs(nameFont.letterSpacing() + 0.48) < 0.02);  // stored in 1/64ths
        const double titleSize = item("RecordingTitleBarName")->property("font").value<QFont>().pointSizeF();
        QVERIFY(qAbs(nameFont.pointSizeF() - titleSize * 24 / 16.5) < 0.5);
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
        waitForStacks();
        QQuickItem* back = item("RecordingBack");
        QVERIFY(back);
        tap(back);
        QTRY_VERIFY(home_->presentedRecordingId().isEmpty());
        QTRY_VERIFY(item("PhoneRecordingPage") == nullptr || !item("PhoneRecordingPage")->isVisible());
        QCOMPARE(view->property("hidesTabBar").toBool(), false);
    }
};

NEVOSCAN_QTEST_MAIN(CompactHomeTest)
#include "tst_compact_home.moc"
