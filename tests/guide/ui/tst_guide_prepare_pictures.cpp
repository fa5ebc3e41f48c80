// The user guide's pictures of Preprocess Signal (bad channels, the ICA steps, the whole cleaning
// flow): what their picture models derive from the sample data, and each picture loaded as the
// figure frame loads it, with the marks its embedded views register where the steps point.

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

#include "guide/ui/figures/UserGuideBadChannelsPictureModel.h"
#include "guide/ui/figures/UserGuideCleanFlowPictureModel.h"
#include "guide/ui/figures/UserGuideFigureFrame.h"
#include "guide/ui/figures/UserGuideICAStepsPictureModel.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QmlModuleFiles.h"
#include "prepare/PrepareICATexts.h"
#include "support/QtTestMain.h"

namespace {

using nevo::SuggestedBadChannel;
using nevo::SuggestedBadChannelDecision;

// Leaves everything but the label and the decision at its default, which is enough for a test that
// only counts and sorts by decision; fixtureSuggestions adds measurements and channel indexes
// afterwards.
SuggestedBadChannel suggestion(std::string label, SuggestedBadChannelDecision decision) {
    SuggestedBadChannel s;
    s.channelLabel = std::move(label);
    s.userDecision = decision;
    return s;
}

// A small stand-in for the guide's sample: three suggestions (T10 and T8 decided bad, F8 pending),
// a 300 s stretch scan of 19 channels whose standard stretches are [21, 23] and [147, 148], and a
// decomposition of six components, three of them artefacts (IC00 eye, IC02 muscle, IC04 line noise).
std::vector<SuggestedBadChannel> fixtureSuggestions() {
    // Each fixture value lies above its limit of 5 (7.2, 6.1 and 5.4), so every suggestion carries
    // one measurement that explains it.
    auto measured = [](nevo::BadChannelCriterion criterion, double value, double limit) {
        nevo::BadChannelMeasurement m;
        m.criterion = criterion;
        m.value = value;
        m.limit = limit;
        return m;
    };
    auto t10 = suggestion("T10", SuggestedBadChannelDecision::confirmed);
    t10.measurements = std::vector{measured(nevo::BadChannelCriterion::deviation, 7.2, 5)};
    auto t8 = suggestion("T8", SuggestedBadChannelDecision::confirmed);
    t8.measurements = std::vector{measured(nevo::BadChannelCriterion::highFrequencyNoise, 6.1, 5)};
    auto f8 = suggestion("F8", SuggestedBadChannelDecision::pending);
    f8.measurements = std::vector{measured(nevo::BadChannelCriterion::deviation, 5.4, 5)};
    // The returned list copies the three objects, so every field has to be set before the return.
    // F8, the only pending one, stands last, so a test for the first undecided suggestion cannot
    // pass by simply taking the first row.
    t10.channelIndex = 43;
    t8.channelIndex = 41;
    f8.channelIndex = 37;
    return {t10, t8, f8};
}

// Feeds both the ICA steps picture and the whole cleaning flow. Several tests compare complete
// sentences built from these numbers, so a changed label, count or window here changes the texts
// expected further down.
UserGuideICAStepsInputs fixtureInputs() {
    UserGuideICAStepsInputs in;
    auto& scan = in.stretchScan;
    scan.sampleRate = 128;
    for (std::int64_t i = 0; i < 19; ++i) scan.channelIndexes.push_back(i);
    scan.windowCount = 300;
    scan.rangeStart = 0;
    scan.rangeDuration = 300;
    // The windows at 21 and 22 s adjoin and merge into one stretch of 2 s, while the one at 147 s
    // stands alone. The window at 200 s has the lowest figures and must give no standard stretch:
    // icaStepsModelFollowsItsState expects two stretches from these four windows.
    scan.windows = {
        {21, 1, {6, 6, 8}, 8.2}, {22, 1, {6, 6, 8}, 7.9}, {147, 1, {5, 6, 7}, 6.1}, {200, 1, {0, 2, 6}, 4.4}};
    auto& d = in.decomposition;
    // The position in this list is the component's index, so eye is IC00, muscle IC02 and line
    // noise IC04. Reordering it changes the expected ticks and the "1 eye, 1 muscle, 1 line noise"
    // texts.
    const std::vector labels{nevo::ICAComponentLabel::eye,       nevo::ICAComponentLabel::brain,
                             nevo::ICAComponentLabel::muscle,    nevo::ICAComponentLabel::brain,
                             nevo::ICAComponentLabel::lineNoise, nevo::ICAComponentLabel::brain};
    // k counts channels and m components. They differ on purpose of the checks: a text that showed
    // 19 where 6 belongs would fail its comparison.
    const std::size_t k = 19, m = labels.size();
    d.sampleRate = 128;
    for (std::size_t i = 0; i < k; ++i) {
        d.channelIndexes.push_back(static_cast<std::int64_t>(i));
        d.channelLabels.push_back("E" + std::to_string(i));
    }
    // Mixing has a row per channel (19 by 6) and unmixing a row per component (6 by 19), which is
    // why the loop below writes [i][j] in one and [j][i] in the other.
    d.mixing.assign(k, std::vector<double>(m));
    d.unmixing.assign(m, std::vector<double>(k));
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = 0; j < m; ++j) {
            // Sines and cosines of the indexes give varied values that are the same on each run.
            // The two matrices are not inverses of each other, so they suit maps and texts but not
            // a check of a reconstructed signal.
            d.mixing[i][j] = std::sin(1.0 + static_cast<double>(i * 7 + j * 3));
            d.unmixing[j][i] = std::cos(2.0 + static_cast<double>(i * 5 + j));
        }
    d.rank = static_cast<std::int64_t>(m);
    // One share per component, in falling order and adding up to 1; a seventh label would need a
    // seventh share.
    d.varianceShare = {0.31, 0.22, 0.17, 0.13, 0.1, 0.07};
    // Scores are appended in label order, so the entry at position j belongs to component j.
    for (const auto label : labels) {
        nevo::ICAComponentScores scores;
        scores.label = label;
        d.scores.push_back(scores);
    }
    in.componentLine = "6 components from 19 channels";
    // Has to follow the loop that fills the scores, because the artefact indexes depend on their
    // labels. Here they are 0, 2 and 4, which become the opening ticks.
    in.openingRemoved = d.artefactComponentIndexes();
    return in;
}

// Searches depth first and returns the first visible item of that name. A hidden item does not
// match, so a null result means absent or not visible, and the tests use it to check that a part
// is not shown. A null root gives null.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (auto* child : root->childItems())
        if (auto* found = findItem(child, name)) return found;
    return nullptr;
}

// Maps the item's own rectangle into the coordinates of `root`, the system in which the tests
// compare a mark's bounds. The item must not be null.
QRectF boundsIn(QQuickItem* item, QQuickItem* root) {
    return item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
}

}  // namespace

// The picture tests follow one path: build a model and hand it to sample_, load the picture with
// show, wait until it has a height, then compare the collected marks with the items they should
// surround. Tests on the guide's own sample use showFigure instead, where the live figure is given
// only its kind. The view and the model live in members, so they outlast the helper that made them
// and are dropped by cleanup after each test.
class GuidePreparePicturesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickView> view_;
    // Owns the model that the loaded QML reads through a plain pointer. Members are destroyed in
    // reverse order, which would take this one before view_, so cleanup resets the two explicitly
    // with the view first.
    std::unique_ptr<QObject> sample_;

    // The picture `name` on a figure card 660 wide (the picture 628 inside 16 points of padding),
    // showing `sample`, with the opening state the frame gives it (the sample's opening ticks,
    // component 0 selected, the list).
    QQuickItem* show(const QString& name, QObject* sample) {
        // Replacing the view also destroys the previous one with its engine and items, so pointers
        // from an earlier call must not be used afterwards.
        view_ = std::make_unique<QQuickView>();
        view_->setResizeMode(QQuickView::SizeViewToRootObject);
        QQmlComponent card(view_->engine());
        // The card's height follows the holder's childrenRect, so it grows with the picture once
        // that is parented there: a picture 500 high makes a card of 532. The alias lets the C++
        // code reach the holder.
        card.setData(QByteArrayLiteral(
                         "import QtQuick\nimport Nevoscan.Kit\n"
                         "Rectangle { width: 660; height: holder.height + 32;"
                         " color: KitPalette.workspaceGroupedBackground;"
                         " property alias holder: holder;"
                         " Item { id: holder; x: 16; y: 16; width: 628; height: childrenRect.height } }"),
                     QUrl());
        // Creation returns null when the QML has errors. They are printed here and the null
        // travels to the caller's QVERIFY, which ends the test.
        auto* root = qobject_cast<QQuickItem*>(card.create());
        if (!root) {
            qWarning() << card.errors();
            return nullptr;
        }
        view_->setContent(QUrl(), &card, root);
        // Uses the same engine as the card, since both end up in one scene. The name
        // UserGuideICAStepsPicture, for example, loads figures/UserGuideICAStepsPicture.qml from
        // the module.
        QQmlComponent picture(view_->engine(), nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Guide"),
                                                                      QStringLiteral("figures/") + name +
                                                                          QStringLiteral(".qml")));
        if (picture.isError()) {
            qWarning() << picture.errors();
            return nullptr;
        }
        // Passed as initial properties so that they are in place before the picture's bindings are
        // first evaluated; set after creation, the bindings would first run without a sample.
        QVariantMap opening{{QStringLiteral("width"), 628},
                            {QStringLiteral("sample"), QVariant::fromValue(sample)}};
        // The cast succeeds for this class and for classes derived from it. Any other sample is
        // shown with the width and the sample alone, without ticks or a selection.
        if (auto* ica = qobject_cast<UserGuideICAStepsPictureModel*>(sample)) {
            opening.insert(QStringLiteral("removed"), ica->openingRemoved());
            opening.insert(QStringLiteral("selected"), 0);
            opening.insert(QStringLiteral("showsGrid"), false);
        }
        auto* item = qobject_cast<QQuickItem*>(picture.createWithInitialProperties(opening));
        if (!item) {
            qWarning() << picture.errors();
            return nullptr;
        }
        auto* holder = root->property("holder").value<QQuickItem*>();
        // Both parents are needed. The QObject parent takes ownership, so the picture is deleted
        // with the card; the item parent puts it into the scene, without which it would not be
        // drawn and the holder would stay empty.
        item->setParent(holder);
        item->setParentItem(holder);
        view_->show();
        // Showing a window is asynchronous. A timeout returns null, so the test fails at its check
        // of the picture and not later at some measurement.
        if (!QTest::qWaitForWindowExposed(view_.get())) return nullptr;
        return item;
    }

    // The live figure of `kind` as the guide shows it, `width` wide, with the guide's sample data.
    QQuickItem* showFigure(const QString& kind, double width) {
        // Unlike show, this takes no model: the figure gets only its kind, and sample_ stays empty
        // in the tests that use it.
        view_ = std::make_unique<QQuickView>();
        view_->setResizeMode(QQuickView::SizeViewToRootObject);
        QQmlComponent component(view_->engine());
        // The kind is pasted into the QML source between quotes, so it must be a plain word
        // without quotes or backslashes. The URL gives the inline source a base address for
        // resolving relative names.
        component.setData(
            "import QtQuick\nimport Nevoscan.Guide\n"
            "Item { width: " +
                QByteArray::number(width) + "; height: figure.height; property alias figure: figure;" +
                " UserGuideLiveFigure { id: figure; width: parent.width; kind: \"" + kind.toUtf8() + "\" } }",
            QUrl(QStringLiteral("qrc:/test/Figure.qml")));
        auto* root = qobject_cast<QQuickItem*>(component.create());
        if (!root) {
            qWarning() << component.errors();
            return nullptr;
        }
        view_->setContent(QUrl(), &component, root);
        view_->show();
        if (!QTest::qWaitForWindowExposed(view_.get())) return nullptr;
        // Returns the inner figure and not the wrapper, because the figure has the `badges` and
        // `picture` properties the tests read.
        return root->property("figure").value<QQuickItem*>();
    }

    // The figure's badges as (number, mark) in drawing order, once its picture has laid out.
    static std::vector<std::pair<int, QString>> badgesOf(QQuickItem* figure) {
        // Before layout the list can still be short, so callers wait with QTRY_COMPARE on its size
        // before they index into it. A missing key would read as 0 or an empty string.
        std::vector<std::pair<int, QString>> out;
        for (const auto& badge : figure->property("badges").toList())
            out.emplace_back(badge.toMap().value("number").toInt(), badge.toMap().value("mark").toString());
        return out;
    }
    static QVariantMap badge(QQuickItem* figure, const QString& mark) {
        for (const auto& badge : figure->property("badges").toList())
            if (badge.toMap().value("mark").toString() == mark) return badge.toMap();
        return {};
    }

    // Emplace keeps the first spot collected for a mark and ignores later ones of the same name.
    // The result is a snapshot of positions, so call it only after the picture has been laid out.
    std::map<QString, UserGuideMark::Spot> marks(QQuickItem* picture) {
        std::map<QString, UserGuideMark::Spot> out;
        for (const auto& spot : UserGuideMark::collect(picture)) out.emplace(spot.mark, spot);
        return out;
    }

    // With NEVOSCAN_SCREENSHOT_DIR set: the picture light and dark, at full and half width.
    void grab(const QString& stem) {
        // Without the variable nothing is grabbed, and an ordinary test run does not spend the
        // waits below. The directory must already exist, since QImage::save creates no folders.
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) return;
        for (const char* look : {"light", "dark"}) {
            KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
            // Lets the event loop run so that the view is repainted in the new colours before it
            // is grabbed.
            QTest::qWait(300);
            const QImage shot = view_->grabWindow();
            // The stem guide-badChannels gives guide-badChannels-light.png and
            // guide-badChannels-light-half.png, then the same pair for dark.
            const QString base =
                shots + QStringLiteral("/") + stem + QStringLiteral("-") + QString::fromLatin1(look);
            shot.save(base + QStringLiteral(".png"));
            shot.scaledToWidth(shot.width() / 2, Qt::SmoothTransformation)
                .save(base + QStringLiteral("-half.png"));
        }
        // The palette is one shared instance, so without this reset the tests that follow would be
        // drawn dark.
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }

private slots:
    // Runs once before the first test and fixes the look, so all tests start from the same
    // colours.
    void initTestCase() { KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light")); }
    // Qt Test calls this after each test function, also after a failed one, so no test inherits a
    // view or a model.
    void cleanup() {
        // The view goes first because its items still refer to the model.
        view_.reset();
        sample_.reset();
    }

    // The heading counts the decided-bad and the undecided suggestions, the result line every
    // suggestion in the picture's fixed wording; an ignored one is in neither set of the map.
    void badChannelValuesFollowTheDecisions() {
        // The decisions are mixed in order, so the values have to come from sorting by decision
        // and not from position.
        const auto values = UserGuideBadChannelsValues::of({
            suggestion("T10", SuggestedBadChannelDecision::confirmed),
            suggestion("F8", SuggestedBadChannelDecision::pending),
            suggestion("T8", SuggestedBadChannelDecision::confirmed),
            suggestion("O2", SuggestedBadChannelDecision::ignored),
            suggestion("Fp1", SuggestedBadChannelDecision::pending),
        });
        // The extra parentheses keep the macro from splitting at the commas inside the braces. The
        // same applies to the other comparisons with braced lists.
        QCOMPARE(values.markedLabels, (std::set<std::string>{"T10", "T8"}));
        QCOMPARE(values.suggestedLabels, (std::set<std::string>{"F8", "Fp1"}));
        // The ignored O2 counts here but not in the heading: 2 marked and 2 suggested make 4,
        // while the total is 5.
        QCOMPARE(values.suggestionCount, std::size_t{5});
        QCOMPARE(values.headingCounts, std::string("2 marked | 2 suggested"));
        QCOMPARE(values.resultLine, std::string("5 suggested in 61 windows of 1 s."));

        // No suggestions still gives complete sentences with zeros, not empty texts.
        const auto none = UserGuideBadChannelsValues::of({});
        QCOMPARE(none.headingCounts, std::string("0 marked | 0 suggested"));
        QCOMPARE(none.resultLine, std::string("0 suggested in 61 windows of 1 s."));
    }

    // The section's heading, result and switch, the table's rows and the map, then the picture:
    // every mark of the kind where its step points (the suggest button, the table, the first
    // undecided suggestion's Mark Bad, the Mark a channel card, the interpolation card and the
    // foot's Save Preprocessing Run), the columns 300 and 314 wide.
    void badChannelsPicture() {
        // The channels the map is drawn from; all three suggested labels are among them.
        std::vector<std::string> cap{"Fp1", "F8", "T8", "T10", "O2", "Cz"};
        auto* model = new UserGuideBadChannelsPictureModel(fixtureSuggestions(), cap);
        // Handed over at once, because a failing QCOMPARE returns from the function and would
        // otherwise leave the model undeleted.
        sample_.reset(model);
        // T10 comes before T8 because the labels are ordered as text, where "1" sorts before "8".
        QCOMPARE(model->markedLabels(), (QStringList{QStringLiteral("T10"), QStringLiteral("T8")}));
        QCOMPARE(model->suggestedLabels(), (QStringList{QStringLiteral("F8")}));
        const auto section = model->badChannelSection();
        QCOMPARE(section.value("headingCounts").toString(), QStringLiteral("2 marked | 1 suggested"));
        QCOMPARE(section.value("result").toMap().value("line").toString(),
                 QStringLiteral("3 suggested in 61 windows of 1 s."));
        QCOMPARE(section.value("interpolates").toBool(), false);
        QCOMPARE(section.value("sensitivityTitle").toString(), QStringLiteral("Standard"));
        QCOMPARE(model->suggestionRows()->rowCount(), 3);
        QVERIFY(model->reviewRow().value("compact").toBool());
        QVERIFY(!model->mapFigure().isEmpty());

        QQuickItem* picture = show(QStringLiteral("UserGuideBadChannelsPicture"), model);
        QVERIFY(picture);
        // Layout settles over several turns of the event loop, so the height is polled. Marks
        // collected earlier could have positions that no longer hold.
        QTRY_VERIFY(picture->height() > 300);
        const auto found = marks(picture);
        // Runs before the lookups below because map::at throws for a missing key; the message
        // names the mark that was not found.
        for (const char* id : {"suggest", "suggestions", "decide", "markChannel", "interpolate", "save"})
            QVERIFY2(found.count(QString::fromLatin1(id)), id);
        QCOMPARE(found.at("suggest").bounds,
                 boundsIn(findItem(picture, "SuggestBadChannelsButton"), picture));
        QCOMPARE(found.at("suggestions").bounds,
                 boundsIn(findItem(picture, "SuggestedBadChannelsTable"), picture));
        // F8 is the only pending suggestion in the fixture, so the mark must skip the decided T10
        // and T8.
        QCOMPARE(found.at("decide").bounds, boundsIn(findItem(picture, "SuggestionMarkBad-F8"), picture));
        QCOMPARE(boundsIn(findItem(picture, "ManualBadChannelSection"), picture).width(), 300.0);
        // The left column of 300 and a gap of 14 put the right column at 314, and its own 314 ends
        // at 628, the full width of the picture.
        QCOMPARE(found.at("suggestions").bounds.left(), 314.0);
        QCOMPARE(found.at("suggestions").bounds.width(), 314.0);
        // The foot must lie inside the picture; the half point allows for rounding in the layout.
        QVERIFY(found.at("save").bounds.bottom() <= picture->height() + 0.5);
        QCOMPARE(findItem(picture, "BadChannelCheckResult")->property("text").toString(),
                 QStringLiteral("3 suggested in 61 windows of 1 s."));
        QCOMPARE(findItem(picture, "ManualBadChannelCounts")->property("text").toString(),
                 QStringLiteral("2 marked | 1 suggested"));
        grab(QStringLiteral("guide-badChannels"));
    }

    // The opening ticks are the non-brain components, so step 3 reads its "suggested and ticked"
    // form; the count beside the heading is the number of components, not of channels; the
    // removal and removed lines follow another tick set.
    void icaStepsModelFollowsItsState() {
        const auto in = fixtureInputs();
        UserGuideICAStepsPictureModel model(in);
        // Copied into a vector so the comparison is against a plain list; the set already yields
        // the indexes in rising order.
        QCOMPARE(std::vector<std::int64_t>(model.removedSet().begin(), model.removedSet().end()),
                 (std::vector<std::int64_t>{0, 2, 4}));
        QCOMPARE(model.icaSection().value("removalSummary").toString(),
                 QStringLiteral("3 suggested and ticked: IC00, IC02, IC04. Untick any to keep it."));
        QCOMPARE(model.icaReview().value("countLine").toString(),
                 QStringLiteral("6 | by share of the signal | ticked: removed"));
        QCOMPARE(model.icaComponents()->rowCount(), 6);
        QCOMPARE(model.stretches().size(), std::size_t{2});
        // Start plus duration is checked as the end: the windows at 21 and 22 s, 1 s each, give 21
        // + 2 = 23.
        QCOMPARE(model.stretches()[0].start, 21.0);
        QCOMPARE(model.stretches()[0].start + model.stretches()[0].duration, 23.0);
        QCOMPARE(model.stretches()[1].start, 147.0);
        QCOMPARE(model.stretches()[1].start + model.stretches()[1].duration, 148.0);
        QCOMPARE(model.icaSection().value("fit").toMap().value("statusLine").toString(),
                 QStringLiteral("6 components from 19 channels"));
        QCOMPARE(
            model.removedLine(),
            QStringLiteral(
                "3 components removed (1 eye, 1 muscle, 1 line noise). The recording itself is unchanged."));
        // Keeping only IC00 moves away from the suggested set, so the summary must leave its
        // "suggested and ticked" form. The expected text comes from icaRemovalSummary itself,
        // which ties the model to the shared wording.
        model.setRemoved({QVariant(0)});
        QCOMPARE(model.icaSection().value("removalSummary").toString(),
                 QString::fromStdString(nevo::prepare::icaRemovalSummary(in.decomposition, {0})));
        QCOMPARE(model.removedLine(),
                 QStringLiteral("1 component removed (1 eye). The recording itself is unchanged."));
        // An empty tick set is a valid state with a wording of its own.
        model.setRemoved({});
        QVERIFY(
            model.icaSection().value("removalSummary").toString().startsWith(QStringLiteral("None ticked")));
        // With the step hidden the value is missing altogether, not an empty text, so validity is
        // what gets tested.
        model.setShowsRemovalStep(false);
        QVERIFY(!model.icaSection().value("removalSummary").isValid());
    }

    void icaStepsPicture() {
        auto* model = new UserGuideICAStepsPictureModel(fixtureInputs());
        sample_.reset(model);
        // Set before the picture is loaded, so that the first layout already uses this list
        // height.
        model->setListHeight(270);
        QQuickItem* picture = show(QStringLiteral("UserGuideICAStepsPicture"), model);
        QVERIFY(picture);
        QTRY_VERIFY(picture->height() > 300);
        const auto found = marks(picture);
        for (const char* id : {"findStretches", "addToExcluded", "runICA", "viewSwitch", "tick", "apply"})
            QVERIFY2(found.count(QString::fromLatin1(id)), id);
        QCOMPARE(found.at("findStretches").bounds,
                 boundsIn(findItem(picture, "FindBadStretchesButton"), picture));
        QCOMPARE(found.at("addToExcluded").bounds,
                 boundsIn(findItem(picture, "AddBadStretchesToExcludedButton"), picture));
        QCOMPARE(found.at("addToExcluded").placement, QStringLiteral("beside"));
        QCOMPARE(found.at("runICA").bounds, boundsIn(findItem(picture, "RunICAButton"), picture));
        QCOMPARE(found.at("viewSwitch").bounds, boundsIn(findItem(picture, "GuideICAViewPicker"), picture));
        // IC00 is the first component and one of the opening ticks, so its row is at the top of
        // the list.
        QCOMPARE(found.at("tick").bounds, boundsIn(findItem(picture, "ICARemove-IC00"), picture));
        // The list alone under its switch: no grid, no detail, no saved run.
        QVERIFY(findItem(picture, "ICAComponentList"));
        QVERIFY(!findItem(picture, "ICAComponentGrid"));
        QVERIFY(!findItem(picture, "ICAComponentDetail"));
        QVERIFY(!findItem(picture, "ICASavedCard"));
        // The fixture's opening ticks reach the picture through the `removed` property that show
        // passes in.
        QCOMPARE(findItem(picture, "ICARemovedLine")->property("text").toString(),
                 QStringLiteral("3 suggested and ticked: IC00, IC02, IC04. Untick any to keep it."));
        QCOMPARE(findItem(picture, "GuideICAViewList")->property("isOn").toBool(), true);
        grab(QStringLiteral("guide-icaSteps"));
    }

    void cleanFlowPicture() {
        auto* model = new UserGuideCleanFlowPictureModel(fixtureInputs());
        sample_.reset(model);
        model->setListHeight(180);
        // The flow leaves out the removal step, which is why ICARemovedLine must not be found
        // below.
        model->setShowsRemovalStep(false);
        QQuickItem* picture = show(QStringLiteral("UserGuideCleanFlowPicture"), model);
        QVERIFY(picture);
        QTRY_VERIFY(picture->height() > 300);
        const auto found = marks(picture);
        for (const char* id : {"openPreprocess", "suggest", "filters", "findStretches", "runICA",
                               "viewSwitch", "apply", "useRun"})
            QVERIFY2(found.count(QString::fromLatin1(id)), id);
        QCOMPARE(found.at("openPreprocess").placement, QStringLiteral("beside"));
        // This mark starts at the picture's own corner and not at a control inside it.
        QCOMPARE(found.at("openPreprocess").bounds.topLeft(), QPointF(0, 0));
        QCOMPARE(found.at("viewSwitch").bounds,
                 boundsIn(findItem(picture, "GuideFlowICAViewPicker"), picture));
        QCOMPARE(found.at("useRun").bounds, boundsIn(findItem(picture, "ICASavedActions"), picture));
        // No suggestions are passed to this model, only the ICA inputs, so these counts do not
        // come from fixtureSuggestions. A change to that fixture leaves this line as it is.
        QCOMPARE(findItem(picture, "ManualBadChannelCounts")->property("text").toString(),
                 QStringLiteral("2 marked | 1 suggested"));
        // The flow's bad-channel step is its suggest card alone; ICA shows steps 1 and 2.
        QVERIFY(!findItem(picture, "BadChannelCheckResult"));
        QVERIFY(!findItem(picture, "ManualBadChannelMenu"));
        QVERIFY(!findItem(picture, "InterpolateBadChannelsToggle"));
        QVERIFY(!findItem(picture, "ICARemovedLine"));
        // The saved run still names all three removed components although the step for ticking
        // them is hidden.
        QCOMPARE(
            findItem(picture, "ICASavedLine")->property("text").toString(),
            QStringLiteral(
                "3 components removed (1 eye, 1 muscle, 1 line noise). The recording itself is unchanged."));
        grab(QStringLiteral("guide-cleanFlow"));
    }

    // With the guide's own sample: T10 and T8 are marked (decided bad) on the map and every other
    // suggestion is still undecided; the first undecided one carries the decide mark.
    void badChannelsWithTheSample() {
        const auto& suggestions = UserGuideSampleStore::samples().badChannelSuggestions;
        // Two decided labels and at least one more leave something pending, which pending.first()
        // below relies on.
        QVERIFY(suggestions.size() >= 3);
        QStringList pending;
        for (const auto& s : suggestions) {
            const bool decided = s.channelLabel == "T10" || s.channelLabel == "T8";
            QCOMPARE(s.userDecision,
                     decided ? SuggestedBadChannelDecision::confirmed : SuggestedBadChannelDecision::pending);
            // Keeps the order of the sample, because the decide mark belongs to the first pending
            // suggestion in that order.
            if (!decided) pending << QString::fromStdString(s.channelLabel);
        }
        // Built without arguments, the model takes the guide's sample itself. It is separate from
        // the figure below, which is given only a kind.
        UserGuideBadChannelsPictureModel model;
        QCOMPARE(model.markedLabels(), (QStringList{QStringLiteral("T10"), QStringLiteral("T8")}));
        // The model returns its labels sorted, so a sorted copy is compared while `pending` keeps
        // the sample order for the decide mark.
        QStringList sortedPending = pending;
        sortedPending.sort();
        QCOMPARE(model.suggestedLabels(), sortedPending);
        QCOMPARE(model.badChannelSection().value("headingCounts").toString(),
                 QStringLiteral("2 marked | %1 suggested").arg(pending.size()));
        QCOMPARE(model.suggestionRows()->rowCount(), static_cast<int>(suggestions.size()));

        QQuickItem* figure = showFigure(QStringLiteral("badChannels"), 660);
        QVERIFY(figure);
        // The badges appear only once the picture has been laid out, so their number is polled
        // until all six marks of the kind are there.
        QTRY_COMPARE(badgesOf(figure).size(), std::size_t{6});
        auto* picture = figure->property("picture").value<QQuickItem*>();
        QVERIFY(picture);
        const auto found = marks(picture);
        QCOMPARE(
            found.at("decide").bounds,
            boundsIn(findItem(picture, QStringLiteral("SuggestionMarkBad-") + pending.first()), picture));
    }

    // The frame opens both ICA pictures with the sample's removal start: the ticks are exactly the
    // sample decomposition's artefact components, component 0 selected, the list; the saved-run
    // line and step 3 read them; every badge numbered by its place in the kind's list.
    void icaPicturesOpenWithTheSampleTicks() {
        const auto& samples = UserGuideSampleStore::samples();
        const auto artefacts = samples.decomposition.artefactComponentIndexes();
        QVERIFY(!artefacts.empty());
        // The stored start of the removal must match what the decomposition calls artefacts; the
        // comparison is by order as well as by content.
        QCOMPARE(samples.removalStart.removed, artefacts);
        const auto opening = UserGuideFigureFrame::openingState(nevo::guide::FigureKind::icaSteps);
        QVariantList expected;
        // Wrapped as qint64 one by one, because the opening state carries the ticks as a list of
        // variants for QML.
        for (const auto index : artefacts) expected << QVariant::fromValue<qint64>(index);
        QCOMPARE(opening.value("removed").toList(), expected);
        QCOMPARE(opening.value("selected").toInt(), 0);
        QCOMPARE(opening.value("showsGrid").toBool(), false);
        // Both kinds must open in the same state, so the loop below can use one expected tick list
        // for both.
        QCOMPARE(UserGuideFigureFrame::openingState(nevo::guide::FigureKind::cleanFlow), opening);

        const std::set<std::int64_t> ticked(artefacts.begin(), artefacts.end());
        // The order of each list is the expected numbering: in icaSteps "tick" is fifth and gets
        // badge 5, in cleanFlow "useRun" gets badge 8.
        const std::vector<std::pair<QString, QStringList>> kinds{
            {QStringLiteral("icaSteps"),
             {"findStretches", "addToExcluded", "runICA", "viewSwitch", "tick", "apply"}},
            {QStringLiteral("cleanFlow"),
             {"openPreprocess", "suggest", "filters", "findStretches", "runICA", "viewSwitch", "apply",
              "useRun"}}};
        for (const auto& [kind, marksOfKind] : kinds) {
            // Each turn replaces the view, so no item pointer may be carried over from the
            // previous kind.
            QQuickItem* figure = showFigure(kind, 660);
            QVERIFY(figure);
            // Also protects the loop below, which indexes the badges up to the length of the
            // expected list.
            QTRY_COMPARE(badgesOf(figure).size(), static_cast<std::size_t>(marksOfKind.size()));
            const auto badges = badgesOf(figure);
            for (int i = 0; i < marksOfKind.size(); ++i) {
                QCOMPARE(badges[i].first, i + 1);
                QCOMPARE(badges[i].second, marksOfKind[i]);
            }
            auto* picture = figure->property("picture").value<QQuickItem*>();
            QVERIFY(picture);
            QCOMPARE(picture->property("removed").toList(), expected);
            const auto count = static_cast<std::int64_t>(samples.decomposition.componentCount());
            for (std::int64_t c = 0; c < count; ++c) {
                // Pads the index to two digits, so component 4 is looked up as ICARemove-IC04.
                const QString name = QStringLiteral("ICARemove-IC%1").arg(c, 2, 10, QLatin1Char('0'));
                QQuickItem* tick = findItem(picture, name);
                if (!tick) continue;  // scrolled out of the list
                // Checked in both directions: an artefact must be on and any other component off.
                QVERIFY2(tick->property("isOn").toBool() == (ticked.count(c) > 0), qPrintable(kind + name));
            }
            // The loop skips rows it cannot find and would pass with none at all, so the first row
            // is required here.
            QVERIFY(findItem(picture, QStringLiteral("ICARemove-IC00")));
            if (kind == QStringLiteral("icaSteps")) {
                // Step 3 exists only in this kind; the flow shows the same ticks through its
                // saved-run line instead, as the other branch checks.
                QCOMPARE(
                    findItem(picture, "ICARemovedLine")->property("text").toString(),
                    QString::fromStdString(nevo::prepare::icaRemovalSummary(samples.decomposition, ticked)));
                QCOMPARE(marks(picture).at("tick").bounds,
                         boundsIn(findItem(picture, QStringLiteral("ICARemove-IC00")), picture));
            } else {
                QCOMPARE(
                    findItem(picture, "ICASavedLine")->property("text").toString(),
                    QString::fromStdString(nevo::prepare::icaRemovedLine(samples.decomposition, artefacts)));
            }
        }
    }
};

// Supplies the program's entry point for this test class. The moc include after it is needed
// because a class with Q_OBJECT is declared in a source file and not in a header.
NEVOSCAN_QTEST_MAIN(GuidePreparePicturesTest)
#include "tst_guide_prepare_pictures.moc"
