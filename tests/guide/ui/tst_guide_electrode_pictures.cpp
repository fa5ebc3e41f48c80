// The user guide's pictures of placing electrodes, of the electrode map coloured by alpha power
// and of the recording's windows: what their models make of the sample data (the naming guess,
// the layouts, the colour result, fills and scalp, the windows and their availability), that the
// embedded views stay inert, and that each picture registers exactly the marks of its kind.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "app/ui/QmlTypes.h"
#include "electrodes/ScalpMapPicture.h"
#include "guide/figures/UserGuideFigureKinds.h"
#include "guide/figures/UserGuideSamples.h"
#include "guide/ui/figures/UserGuideElectrodeColourPictureModel.h"
#include "guide/ui/figures/UserGuidePlaceElectrodesPictureModel.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "guide/ui/figures/UserGuideWindowsPictureModel.h"
#include "guide/ui/figures/UserGuideMark.h"
#include "kit/ui/KitPaletteObject.h"
#include "viewer/panels/ElectrodeMapColouring.h"

namespace gf = nevo::guide::figures;

class GuideElectrodePicturesTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;

    // The picture's registered marks in view order, laid out at `width` in a window.
    QStringList marksOf(const QString& view, double width) {
        QQmlComponent component(
            &engine_, QUrl(QStringLiteral("qrc:/guide/ui/qml/figures/") + view + QStringLiteral(".qml")));
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return {};
        }
        QQuickWindow window;
        std::unique_ptr<QObject> object(component.create());
        auto* picture = qobject_cast<QQuickItem*>(object.get());
        if (!picture) return {};
        // On the figure's card: 16 points of padding on its panel colour.
        picture->setParentItem(window.contentItem());
        picture->setPosition({16, 16});
        picture->setWidth(width);
        window.resize(static_cast<int>(width) + 32, static_cast<int>(picture->implicitHeight()) + 32);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return {};
        QTest::qWait(50);
        window.resize(static_cast<int>(width) + 32, static_cast<int>(picture->implicitHeight()) + 32);
        QTest::qWait(50);
        // With NEVOSCAN_SCREENSHOT_DIR set: the picture, light and dark.
        if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty()) {
            for (const char* look : {"light", "dark"}) {
                KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
                window.setColor(QColor(QLatin1String(look[0] == 'd' ? "#1E1E1E" : "#F4F5F8")));
                QTest::qWait(100);
                window.grabWindow().save(shots + QStringLiteral("/guide-") + view + QLatin1Char('-') +
                                         QString::fromLatin1(look) + QStringLiteral(".png"));
            }
            KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        }
        QStringList marks;
        const double height = picture->implicitHeight();
        for (const auto& spot : UserGuideMark::collect(picture)) {
            // Every target lies within the picture and has a size.
            const QRectF& b = spot.bounds;
            if (!(b.width() > 0 && b.height() > 0) || b.left() < -0.5 || b.top() < -0.5 ||
                b.right() > width + 0.5 || b.bottom() > height + 0.5)
                qWarning() << "mark" << spot.mark << "at" << b << "outside" << width << height;
            else
                marks.push_back(spot.mark);
        }
        return marks;
    }

    static QStringList listed(nevo::guide::FigureKind kind) {
        QStringList out;
        for (const auto mark : gf::figureMarks(kind))
            out.push_back(QString::fromStdString(std::string(nevo::enums::toRaw(mark))));
        return out;
    }

private slots:
    void initTestCase() { registerNevoscanQmlTypes(); }

    void thePlacePictureShowsTheBioSemiGuessAndTheSampleCap() {
        UserGuidePlaceElectrodesPictureModel model;
        // The map's own naming guess for A1 ... A32, and its two ways to place.
        QCOMPARE(model.guessTitle(), QStringLiteral("Looks like a BioSemi 32 (ABC) cap"));
        QCOMPARE(
            model.guessReason(),
            QStringLiteral("32 channels named A1 to A32, as BioSemi numbers the electrodes of its caps."));
        QCOMPARE(model.choices().size(), 2);
        QCOMPARE(model.choices()[0].toMap()["label"].toString(), QStringLiteral("Place as BioSemi 32 (ABC)"));
        QVERIFY(model.choices()[0].toMap()["prominent"].toBool());
        QCOMPARE(model.choices()[1].toMap()["label"].toString(), QStringLiteral("Choose a Layout\u2026"));
        // Three layouts, each placing 32 of 32 channels; only the first is chosen.
        const auto rows = model.candidates();
        QCOMPARE(rows.size(), 3);
        const QStringList titles{"cap32.elc", "BioSemi 32 (ABC)", "BioSemi 64 (ABC)"};
        for (int i = 0; i < 3; ++i) {
            const auto row = rows[i].toMap();
            QCOMPARE(row["title"].toString(), titles[i]);
            QCOMPARE(row["subtitle"].toString(), QStringLiteral("32 of 32 channels"));
            QCOMPARE(row["chosen"].toBool(), i == 0);
            QCOMPARE(row["isLast"].toBool(), i == 2);
        }
        // The preview head is the sample cap, with regions and without names.
        const auto& samples = UserGuideSampleStore::samples();
        QVERIFY(samples.capMap);
        QVERIFY(model.hasPreview());
        QCOMPARE(model.figure()->inputs().map, *samples.capMap);
        QVERIFY(model.figure()->inputs().showsRegions);
        QCOMPARE(model.figure()->inputs().names, nevo::ElectrodeMapNames::none);
        QCOMPARE(model.figure()->electrodes().size(),
                 static_cast<qsizetype>(samples.capMap->electrodes.size()));

        // Without a cap map the preview is empty.
        auto without = samples;
        without.capMap.reset();
        model.show(without);
        QVERIFY(!model.hasPreview());
        QVERIFY(model.figure()->electrodes().isEmpty());
    }

    void theColourPictureColoursTheSampleMapByAlphaPower() {
        UserGuideElectrodeColourPictureModel model;
        const auto& samples = UserGuideSampleStore::samples();
        const auto& result = model.result();
        QCOMPARE(result.values, samples.electrodeValues);
        QCOMPARE(QString::fromStdString(result.unit), QStringLiteral("\u00B5V\u00B2"));
        QCOMPARE(QString::fromStdString(result.caption),
                 QStringLiteral("Alpha power, 8 to 13 Hz | 00:20 to 00:30"));
        // All values are positive: a logarithmic range from the smallest to the largest.
        QVERIFY(result.range && result.range->isLogarithmic);
        double low = 1e9, high = -1e9;
        for (const auto& [label, value] : samples.electrodeValues) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
        QCOMPARE(result.range->lower, low);
        QCOMPARE(result.range->upper, high);
        QVERIFY(model.hasHead());

        // Each electrode with a sample value on one of its channels is filled with that value's
        // place on the power scale; the others have no fill.
        QVERIFY(samples.recordingMap);
        const auto& in = model.page()->figure()->inputs();
        QCOMPARE(in.map, *samples.recordingMap);
        QVERIFY(!in.showsRegions);
        QCOMPARE(in.names, nevo::ElectrodeMapNames::none);
        QVERIFY(in.isLinkedToViewer);
        int withValue = 0;
        for (const auto& e : samples.recordingMap->electrodes) {
            const auto label = std::find_if(e.channelLabels.begin(), e.channelLabels.end(),
                                            [&](const auto& l) { return result.values.count(l) > 0; });
            const auto fill = in.measureFills.find(e.id);
            if (label == e.channelLabels.end()) {
                QVERIFY(fill == in.measureFills.end());
                continue;
            }
            ++withValue;
            QVERIFY(fill != in.measureFills.end());
            const auto colour = nevo::scalpMapColour(nevo::ScalpMapColourScale::power,
                                                     result.range->fraction(result.values.at(*label)));
            QCOMPARE(fill->second.light, colour);
        }
        QVERIFY(withValue > 20);
        // The scalp is filled with the interpolation of the values.
        QCOMPARE(in.fillImage.size(), QSize(120, 120));
        QCOMPARE(in.fillImage, UserGuideElectrodeColourPictureModel::scalpImage(result));

        // The control panel and the key read Alpha Power with the scalp on, over the range.
        auto* page = model.page();
        QCOMPARE(page->colourShortTitle(), QStringLiteral("Alpha Power"));
        QVERIFY(page->fillsScalp());
        QVERIFY(page->controlRows()["scalp"].toBool());
        QVERIFY(!page->controlRows()["placement"].toBool());
        QCOMPARE(page->colourKey()["upper"].toString(),
                 QString::fromStdString(nevo::scalpScaleText(high) + " \u00B5V\u00B2"));
        QCOMPARE(model.tabs().last(), model.tab());
        QCOMPARE(model.tab(), QStringLiteral("Electrodes"));

        // Nothing a click would reach changes the page.
        page->chooseColour(QStringLiteral("regions"));
        page->setFillsScalp(false);
        page->setNames(QStringLiteral("All"));
        page->setPlacement(QStringLiteral("chooseLayout"));
        QCOMPARE(page->colourShortTitle(), QStringLiteral("Alpha Power"));
        QVERIFY(page->fillsScalp());
        QCOMPARE(page->names(), QStringLiteral("None"));
        QCOMPARE(page->placement(), QString());
    }

    void theColourPictureWithoutAMapOrARangeLeavesTheHeadOut() {
        UserGuideElectrodeColourPictureModel model;
        auto samples = UserGuideSampleStore::samples();
        samples.recordingMap.reset();
        model.show(samples);
        QVERIFY(!model.hasHead());

        samples = UserGuideSampleStore::samples();
        samples.electrodeValues.clear();
        model.show(samples);
        QVERIFY(!model.result().range);
        QVERIFY(!model.hasHead());
        QVERIFY(UserGuideElectrodeColourPictureModel::scalpImage(model.result()).isNull());
        // The key says why there are no colours.
        QCOMPARE(model.page()->colourKey()["note"].toString(),
                 QStringLiteral("No channel of this window has a value."));
        QVERIFY(model.page()->figure()->inputs().measureFills.empty());
    }

    void theWindowsPictureShowsTheFormAndTheWindowsOfTheSampleRecording() {
        UserGuideWindowsPictureModel model;
        WindowEditorModel* saved = model.saved();
        QVERIFY(saved->isSample());
        QCOMPARE(saved->heading(), QStringLiteral("Save Window"));
        QCOMPARE(saved->label(), QStringLiteral("Eyes closed, rest"));
        QCOMPARE(saved->start(), 20.0);
        QCOMPARE(saved->end(), 50.0);
        QCOMPARE(saved->durationText(), QStringLiteral("30 s"));
        QVERIFY(saved->canSave());
        QCOMPARE(saved->validationMessage(), QString());
        // The first 12 of the sample's 33 channels, all chosen.
        QCOMPARE(saved->channels()->count(), 12);
        QCOMPARE(saved->channelLabels().value(0), QStringLiteral("Fp1"));
        QCOMPARE(saved->channelCountText(), QStringLiteral("12 of 12"));
        // Two saved windows; the one past the 300 s recording is unavailable.
        const auto windows = saved->windowRows();
        QCOMPARE(windows.size(), std::size_t(2));
        QCOMPARE(saved->countText(), QStringLiteral("2"));
        QCOMPARE(windows[0].title, QStringLiteral("Eyes closed, rest"));
        QCOMPARE(windows[0].detail, QStringLiteral("20.00-50.00 s | 30 s | 12 channels"));
        QCOMPARE(windows[0].problem, QString());
        QCOMPARE(windows[0].isChosen, false);
        QCOMPARE(windows[1].title, QStringLiteral("Task block 3"));
        QCOMPARE(windows[1].detail, QStringLiteral("280.00-320.00 s | 40 s | 12 channels"));
        QCOMPARE(windows[1].problem, QStringLiteral("Unavailable for this recording"));
        // One excluded window.
        const auto excluded = model.excluded()->windowRows();
        QCOMPARE(excluded.size(), std::size_t(1));
        QCOMPARE(excluded[0].title, QStringLiteral("Movement"));
        QCOMPARE(excluded[0].detail, QStringLiteral("72.00-75.00 s"));

        // Saving, editing, deleting and the channel switches change nothing.
        QVERIFY(!saved->save());
        saved->edit(windows[0].id);
        saved->deleteWindow(windows[1].id);
        saved->toggleChannel(0);
        saved->setLabel(QStringLiteral("Other"));
        QVERIFY(!saved->returnPressed());
        QVERIFY(saved->windowRows() == windows);
        QCOMPARE(saved->heading(), QStringLiteral("Save Window"));
        QCOMPARE(saved->label(), QStringLiteral("Eyes closed, rest"));
        QCOMPARE(saved->channelCountText(), QStringLiteral("12 of 12"));
        model.excluded()->deleteWindow(excluded[0].id);
        QCOMPARE(model.excluded()->windows()->count(), 1);

        // A recording of 12 channels or fewer keeps them all.
        auto shorter = UserGuideSampleStore::samples().recording;
        shorter.channels.resize(5);
        QCOMPARE(UserGuideWindowsPictureModel::windowsRecording(shorter).channels.size(), std::size_t{5});
        QCOMPARE(UserGuideWindowsPictureModel::windowsRecording(UserGuideSampleStore::samples().recording)
                     .selectedChannelIndexes.size(),
                 std::size_t{12});
    }

    void eachPictureRegistersTheMarksOfItsKind_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("kind");
        // The frame lays every picture out at its kind's design width inside its card, then scales it.
        QTest::newRow("placeElectrodes") << "UserGuidePlaceElectrodesPicture"
                                         << static_cast<int>(nevo::guide::FigureKind::placeElectrodes);
        QTest::newRow("electrodeColour") << "UserGuideElectrodeColourPicture"
                                         << static_cast<int>(nevo::guide::FigureKind::electrodeColour);
        QTest::newRow("windows") << "UserGuideWindowsPicture"
                                 << static_cast<int>(nevo::guide::FigureKind::windows);
    }
    void eachPictureRegistersTheMarksOfItsKind() {
        QFETCH(QString, view);
        QFETCH(int, kind);
        const auto figureKind = static_cast<nevo::guide::FigureKind>(kind);
        // The card pads its picture by 16 points on each side.
        QStringList marks = marksOf(view, gf::figureKindInfo(figureKind).designWidth - 32);
        QStringList expected = listed(figureKind);
        marks.sort();
        expected.sort();
        QCOMPARE(marks, expected);
    }
};

QTEST_MAIN(GuideElectrodePicturesTest)
#include "tst_guide_electrode_pictures.moc"
