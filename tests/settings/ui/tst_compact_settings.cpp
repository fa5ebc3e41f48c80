// The compact Settings pages' view-model over the application's own looks: a swatch and a tile
// store through the application model, gold shows as chosen and another wide accent as blue, and
// the tab's rows, covers and header ground report their changes.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/ui/AppModelObject.h"
#include "settings/ui/CompactSettingsModel.h"
#include "base/Settings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "support/QtTestMain.h"

class CompactSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void looksGoThroughTheApplicationModel() {
        QTemporaryDir documents;
        auto settings = std::make_shared<nevo::InMemorySettings>();
        AppModelObject app(documents.path().toStdString(), settings, std::make_shared<GuiThreadExecutor>());
        using Look = CompactSettingsModel::Look;
        CompactSettingsModel page(
            {[&](Look look) { return look == Look::accent ? app.accent() : app.appearance(); },
             [&](Look look, const QString& raw) {
                 if (look == Look::accent)
                     app.setAccent(raw);
                 else
                     app.setAppearance(raw);
             }});
        connect(&app, &AppModelObject::accentChanged, &page, &CompactSettingsModel::lookDidChange);
        QSignalSpy looks(&page, &CompactSettingsModel::lookChanged);

        app.setAccent(QStringLiteral("purple"));
        QCOMPARE(page.accentName(), QStringLiteral("Blue"));
        QVERIFY(page.accentSwatches().at(0).toMap().value("isSelected").toBool());
        page.chooseAccent(QStringLiteral("gold"));
        QCOMPARE(app.accent(), QStringLiteral("gold"));
        QCOMPARE(page.accentName(), QStringLiteral("Gold"));
        QVERIFY(page.accentSwatches().at(1).toMap().value("isSelected").toBool());
        QVERIFY(looks.count() >= 2);
        // Only the two compact accents are offered here.
        page.chooseAccent(QStringLiteral("purple"));
        QCOMPARE(app.accent(), QStringLiteral("gold"));

        page.chooseAppearance(QStringLiteral("dark"));
        QCOMPARE(app.appearance(), QStringLiteral("dark"));
        const QVariantMap dark = page.appearanceTiles().at(2).toMap();
        QCOMPARE(dark.value("identifier").toString(), QStringLiteral("SettingsAppearance-dark"));
        QVERIFY(dark.value("isSelected").toBool());
        page.chooseAppearance(QStringLiteral("sepia"));
        QCOMPARE(app.appearance(), QStringLiteral("dark"));
    }

    void rowsCoversAndTheHeaderGround() {
        CompactSettingsModel page({});
        QSignalSpy changes(&page, &CompactSettingsModel::pageChanged);
        QVERIFY(page.tapRow(QStringLiteral("SettingsPrivacy")));
        QVERIFY(page.tapRow(QStringLiteral("SettingsGuide")));
        QCOMPARE(page.path(), (QStringList{QStringLiteral("privacy"), QStringLiteral("guide")}));
        page.pop();
        QCOMPARE(page.path(), QStringList{QStringLiteral("privacy")});
        QVERIFY(page.tapRow(QStringLiteral("SettingsFeedback")));
        QVERIFY(page.showsFeedback());
        QVERIFY(!page.tapRow(QStringLiteral("Nothing")));
        const int before = changes.count();
        page.scrollOffset(1);
        QCOMPARE(changes.count(), before);
        page.scrollOffset(3);
        QVERIFY(page.scrolled());
        page.scrollOffset(50);
        QCOMPARE(changes.count(), before + 1);
        QCOMPARE(page.privacyFacts().size(), 3);
        QCOMPARE(page.rows().size(), 4);
        QCOMPARE(page.accentName(), QStringLiteral("Blue"));
    }
};

NEVOSCAN_QTEST_GUILESS_MAIN(CompactSettingsTest)
#include "tst_compact_settings.moc"
