// The user guide's pictures of a saved run with ICA and of a component's detail: what their
// models make of a decomposition (the removed text and count, the chip, the card's line, the
// inspector; component 0's detail shown removed with the before/after rows of the sample channels
// without the non-brain components), and the pictures on screen with the real views they embed
// registering exactly the marks of their kinds.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "guide/ui/figures/UserGuideCleanedSignalPictureModel.h"
#include "guide/ui/figures/UserGuideICADetailPictureModel.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "kit/ui/KitPaletteObject.h"
#include "prepare/PrepareICATexts.h"
#include "support/QtTestMain.h"
#include "support/QuickFind.h"

namespace {

using nevo::ICAComponentLabel;

// A decomposition of as many channels as components, the mixing and unmixing the identity,
// labelled as given.
nevo::ICADecomposition labelled(const std::vector<ICAComponentLabel>& labels) {
    nevo::ICADecomposition d;
    const std::size_t n = labels.size();
    for (std::size_t i = 0; i < n; ++i) {
        d.channelIndexes.push_back(static_cast<std::int64_t>(i));
        d.channelLabels.push_back("C" + std::to_string(i));
        std::vector<double> row(n, 0.0);
        row[i] = 1;
        d.unmixing.push_back(row);
        d.mixing.push_back(row);
        d.varianceShare.push_back(1.0 / static_cast<double>(n));
        nevo::ICAComponentScores scores;
        scores.label = labels[i];
        d.scores.push_back(scores);
    }
    d.sampleRate = 128;
    return d;
}

QQuickItem* find(QQuickItem* root, const QString& name) {
    return nevo::testing::findItem(root, name);
}

}  // namespace

class GuideCleanedPicturesTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;

    // The picture `file` in a window, laid out at `width` as the frame lays it out.
    std::unique_ptr<QQuickWindow> open(const QString& file, double width) {
        QQmlComponent component(&engine_);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\n"
                                         "import Nevoscan.Guide\n"
                                         "Window { width: %1; height: 900; visible: true; color: \"white\"\n"
                                         "  %2 { objectName: \"Picture\"; x: 16; y: 16; width: %3 } }")
                              .arg(width + 32)
                              .arg(file)
                              .arg(width)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        if (!window) qWarning() << component.errorString();
        return window;
    }
    static std::set<QString> marksOf(QQuickItem* root) {
        std::set<QString> marks;
        for (const auto& spot : UserGuideMark::collect(root)) marks.insert(spot.mark);
        return marks;
    }
    // Saves a grab of the window for looking at, light and dark.
    static void shoot(QQuickWindow* window, const QString& name) {
        const QByteArray dir = qgetenv("NEVOSCAN_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        window->grabWindow().save(QString::fromLocal8Bit(dir) + QStringLiteral("/") + name);
    }

private slots:
    void initTestCase() { UserGuideSampleStore::prepare(); }

    // The removed components are the non-brain ones, ascending, named from IC00 with their labels
    // in lower case and joined as a phrase; the chip, the card's line and the inspector follow.
    void theSavedRunNamesItsNonBrainComponents() {
        using L = ICAComponentLabel;
        struct Case {
            std::vector<L> labels;
            const char* text;
            const char* chip;
        };
        const Case cases[] = {
            {{L::eye, L::brain, L::lineNoise, L::brain, L::muscle},
             "IC00 eye, IC02 line noise and IC04 muscle",
             "ICA cleaned | 3 removed"},
            {{L::brain, L::oneChannel, L::heart},
             "IC01 one channel and IC02 heart",
             "ICA cleaned | 2 removed"},
            {{L::brain, L::eye}, "IC01 eye", "ICA cleaned | 1 removed"},
            {{L::brain, L::brain}, "", "ICA cleaned | 0 removed"},
        };
        for (const auto& c : cases) {
            const auto d = labelled(c.labels);
            UserGuideCleanedSignalPictureModel model;
            model.show(d);
            QCOMPARE(model.removedText(), QString::fromUtf8(c.text));
            QCOMPARE(model.controls().value("chipText").toString(), QString::fromUtf8(c.chip));
            QCOMPARE(model.controls().value("hasICA").toBool(), true);
            QCOMPARE(model.controls().value("help").toString(), QString());
            const auto removed = d.artefactComponentIndexes();
            QCOMPARE(model.removedCount(), static_cast<int>(removed.size()));
            QCOMPARE(model.removedLine(), QString::fromStdString(nevo::prepare::icaRemovedLine(d, removed)));
            QCOMPARE(model.inspector().value("data").toString(),
                     QStringLiteral("Saved Preprocessing Run | Preparation with ICA"));
            QCOMPARE(model.inspector().value("removed").toString(), QString::fromUtf8(c.text));
            // The bad-channel line is fixed: the picture shows no review of its own.
            QCOMPARE(model.inspector().value("badChannels").toString(), QStringLiteral("T8 left out"));
        }
    }

    // With the sample data: component 0 shown removed, its course the first 10 s, and four rows
    // of the channels the non-brain components weigh most in, each after equal to before without
    // those components' share (the sample channels are exactly the mixed courses).
    void theDetailShowsComponentZeroWithoutTheArtefacts() {
        const auto& samples = UserGuideSampleStore::samples();
        const auto& d = samples.decomposition;
        const auto& traces = samples.traces;
        UserGuideICADetailPictureModel model;
        const QVariantMap detail = model.detail();
        QCOMPARE(detail.value("name").toString(), QStringLiteral("IC00"));
        QCOMPARE(detail.value("isRemoved").toBool(), true);
        QCOMPARE(detail.value("course").toList().size(), 1280);
        QVERIFY(!model.headFigure().isEmpty());
        QCOMPARE(model.tier(), QStringLiteral("medium"));

        const auto artefacts = d.artefactComponentIndexes();
        QVERIFY2(!artefacts.empty(), "the sample decomposition has non-brain components");
        // The channels by their weight in the removed components, largest first.
        std::vector<std::pair<double, std::size_t>> weights;
        for (std::size_t c = 0; c < d.channelCount(); ++c) {
            double w = 0;
            for (const auto k : artefacts)
                w += d.mixing[c][static_cast<std::size_t>(k)] * d.mixing[c][static_cast<std::size_t>(k)];
            weights.push_back({-w, c});
        }
        std::stable_sort(weights.begin(), weights.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const QVariantList rows = detail.value("beforeAfter").toList();
        QCOMPARE(rows.size(), 4);
        for (int r = 0; r < rows.size(); ++r) {
            const QVariantMap row = rows[r].toMap();
            const std::size_t c = weights[static_cast<std::size_t>(r)].second;
            QCOMPARE(row.value("label").toString(), QString::fromStdString(d.channelLabels[c]));
            const QVariantList before = row.value("before").toList();
            const QVariantList after = row.value("after").toList();
            QCOMPARE(before.size(), 1280);
            QCOMPARE(after.size(), 1280);
            double peak = 0, worst = 0;
            for (int j = 0; j < before.size(); ++j) {
                const auto jj = static_cast<std::size_t>(j);
                QCOMPARE(before[j].toDouble(), static_cast<double>(traces.channels[c][jj]));
                double kept = 0;
                for (std::size_t k = 0; k < d.componentCount(); ++k)
                    if (!std::binary_search(artefacts.begin(), artefacts.end(), static_cast<std::int64_t>(k)))
                        kept += d.mixing[c][k] * static_cast<double>(traces.courses[k][jj]);
                worst = std::max(worst, std::fabs(after[j].toDouble() - kept));
                peak = std::max({peak, std::fabs(before[j].toDouble()), std::fabs(after[j].toDouble())});
            }
            QVERIFY2(worst < 1e-4 * peak,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(r).arg(worst).arg(peak)));
            QCOMPARE(row.value("bound").toDouble(), peak);
        }
    }

    // Component 0 shows as removed even when it is brain, and without its image the head is the
    // plain disc.
    void aBrainComponentZeroStillShowsRemoved() {
        using L = ICAComponentLabel;
        const auto d = labelled({L::brain, L::eye, L::brain});
        nevo::ICAComponentTraces traces;
        traces.sampleRate = 128;
        traces.courses.assign(3, std::vector<float>(256, 0.f));
        traces.channels.assign(3, std::vector<float>(256, 0.f));
        for (std::size_t j = 0; j < 256; ++j) {
            traces.courses[1][j] = static_cast<float>(std::sin(0.1 * static_cast<double>(j)));
            traces.channels[1][j] = traces.courses[1][j];
        }
        UserGuideICADetailPictureModel model;
        model.show(d, traces, nullptr);
        QCOMPARE(model.detail().value("isRemoved").toBool(), true);
        QCOMPARE(model.detail().value("labelRaw").toString(), QStringLiteral("brain"));
        QVERIFY(!model.headFigure().isEmpty());
        // The rows take out the eye component alone: its channel goes flat.
        const QVariantList rows = model.detail().value("beforeAfter").toList();
        QVERIFY(!rows.isEmpty());
        const QVariantMap first = rows.first().toMap();
        QCOMPARE(first.value("label").toString(), QStringLiteral("C1"));
        for (const QVariant& v : first.value("after").toList()) QVERIFY(std::fabs(v.toDouble()) < 1e-6);
    }

    // On screen at the kinds' design widths, light and dark: the real views register the marks
    // the kinds number, Show Original opens on and component 0's switch shows removed.
    void thePicturesRegisterTheirKindsMarks_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("cleanedSignal")
            << QStringLiteral("UserGuideCleanedSignalPicture") << 660.0
            << QStringList{"useRun", "cleanedTab", "showOriginal", "shownHere", "exportRun"};
        QTest::newRow("icaDetail") << QStringLiteral("UserGuideICADetailPicture") << 600.0
                                   << QStringList{"map",        "reasons",     "spectrum",
                                                  "timeCourse", "beforeAfter", "remove"};
    }
    void thePicturesRegisterTheirKindsMarks() {
        QFETCH(QString, file);
        QFETCH(double, width);
        QFETCH(QStringList, marks);
        auto window = open(file, width);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem* picture = find(window->contentItem(), QStringLiteral("Picture"));
        QVERIFY(picture);
        QTRY_VERIFY(picture->implicitHeight() > 100);
        const std::set<QString> expected(marks.begin(), marks.end());
        std::set<QString> found = marksOf(picture);
        for (const auto& mark : expected) QVERIFY2(found.count(mark), qPrintable(mark));
        // Every target lies inside the picture's width.
        for (const auto& spot : UserGuideMark::collect(picture)) {
            if (!expected.count(spot.mark)) continue;
            QVERIFY2(spot.bounds.left() >= -0.5 && spot.bounds.right() <= width + 0.5, qPrintable(spot.mark));
            QVERIFY2(spot.bounds.width() > 0 && spot.bounds.height() > 0, qPrintable(spot.mark));
        }
        std::map<QString, QRectF> spots;
        for (const auto& spot : UserGuideMark::collect(picture)) spots[spot.mark] = spot.bounds;
        const auto bounds = [&](const char* name) {
            QQuickItem* target = find(picture, QString::fromLatin1(name));
            return target ? target->mapRectToItem(picture, QRectF(0, 0, target->width(), target->height()))
                          : QRectF();
        };
        // Each mark holds the whole of what its step names.
        const std::pair<const char*, std::vector<const char*>> holds[] = {
            {"useRun", {"ICASavedOpenInTab", "ICASavedExport", "ICASavedUseInAnalysis"}},
            {"cleanedTab", {"UserGuideCleanedTab"}},
            {"showOriginal", {"ViewerCleanedChip", "ViewerShowOriginalToggle"}},
            {"shownHere", {"CleanedRunData", "CleanedRunOriginal"}},
            {"exportRun", {"CleanedRunExport", "CleanedRunUseInAnalysis"}},
            {"map", {"ICADetailHead"}},
            {"remove", {"ICADetailRemove"}},
            {"spectrum", {"ICASpectrum"}},
            {"timeCourse", {"ICATimeCourse"}},
            {"beforeAfter", {"ICABeforeAfter"}},
        };
        for (const auto& [mark, parts] : holds) {
            if (!expected.count(QString::fromLatin1(mark))) continue;
            for (const char* part : parts) {
                const QRectF b = bounds(part);
                QVERIFY2(!b.isEmpty(), part);
                QVERIFY2(spots[QString::fromLatin1(mark)].adjusted(-0.5, -0.5, 0.5, 0.5).contains(b), part);
            }
        }
        if (file == QStringLiteral("UserGuideCleanedSignalPicture")) {
            QQuickItem* toggle = find(picture, QStringLiteral("ViewerShowOriginalToggle"));
            QVERIFY(toggle);
            QVERIFY(toggle->property("checked").toBool());
        } else {
            QQuickItem* remove = find(picture, QStringLiteral("ICADetailRemove"));
            QVERIFY(remove);
            QVERIFY(remove->property("checked").toBool());
        }
        window->resize(window->width(), static_cast<int>(picture->implicitHeight()) + 32);
        QTest::qWait(50);
        shoot(window.get(), QStringLiteral("guide-picture-%1.png").arg(QTest::currentDataTag()));
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("dark"));
        window->setColor(QColor(0x1E, 0x1E, 0x1E));
        QTest::qWait(50);
        shoot(window.get(), QStringLiteral("guide-picture-%1-dark.png").arg(QTest::currentDataTag()));
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }

    // In the live figure at full and half width, light and dark, with step 2 lit: every listed
    // mark gets its badge, numbered in the kind's order.
    void theFramedPicturesNumberEveryMark_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("count");
        QTest::newRow("cleanedSignal-full") << QStringLiteral("cleanedSignal") << 660.0 << 5;
        QTest::newRow("cleanedSignal-half") << QStringLiteral("cleanedSignal") << 330.0 << 5;
        QTest::newRow("icaDetail-full") << QStringLiteral("icaDetail") << 600.0 << 6;
        QTest::newRow("icaDetail-half") << QStringLiteral("icaDetail") << 300.0 << 6;
    }
    void theFramedPicturesNumberEveryMark() {
        QFETCH(QString, kind);
        QFETCH(double, width);
        QFETCH(int, count);
        QQmlComponent component(&engine_);
        component.setData(
            QStringLiteral(
                "import QtQuick\nimport QtQuick.Window\nimport Nevoscan.Kit\n"
                "import Nevoscan.Guide\n"
                "Window { width: %1; height: 900; visible: true\n"
                "  color: KitPalette.workspaceRaisedBackground\n"
                "  UserGuideLiveFigure { x: 12; y: 12; kind: \"%2\"; width: %3; highlighted: 2 } }")
                .arg(width + 24)
                .arg(kind)
                .arg(width)
                .toUtf8(),
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem* figure = find(window->contentItem(), QStringLiteral("UserGuideFigure-") + kind);
        QVERIFY(figure);
        QList<int> expected;
        for (int n = 1; n <= count; ++n) expected << n;
        QTRY_COMPARE(
            [&] {
                QList<int> numbers;
                for (const QVariant& badge : figure->property("badges").toList())
                    numbers << badge.toMap().value("number").toInt();
                return numbers;
            }(),
            expected);
        window->resize(window->width(), static_cast<int>(figure->height()) + 24);
        QTest::qWait(50);
        shoot(window.get(), QStringLiteral("guide-figure-%1.png").arg(QTest::currentDataTag()));
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("dark"));
        QTest::qWait(50);
        shoot(window.get(), QStringLiteral("guide-figure-%1-dark.png").arg(QTest::currentDataTag()));
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }
};

NEVOSCAN_QTEST_MAIN(GuideCleanedPicturesTest)
#include "tst_guide_cleaned_pictures.moc"
