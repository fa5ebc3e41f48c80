// The compact Settings tab: its view-model over the application's own looks (a swatch and a tile
// store through the application model, gold shows as chosen and another wide accent as blue; the
// rows, covers and header ground report their changes), and its pages in the compact window at
// 390 x 844: every row and page, the covers, the Appearance group, the pinned header's ground and
// the compact feedback form's rules; a message sent to a local server from the feedback page.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QTest>
#include <memory>

#include "app/ui/AppModelObject.h"
#include "app/ui/RootViewModel.h"
#include "base/Settings.h"
#include "compact/ui/CompactAppFixture.h"
#include "support/QtTestMain.h"
#include "compact/ui/CompactWindowModel.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "settings/ui/CompactSettingsModel.h"
#include "settings/ui/FeedbackFormModel.h"
#include "settings/ui/FeedbackService.h"
#include "settings/feedback/Feedback.h"

using compact_fixture::CompactApp;

namespace {

// The compact window on its Settings tab.
std::unique_ptr<CompactApp> onSettings() {
    auto app = std::make_unique<CompactApp>();
    if (!app->window()) return nullptr;
    if (!app->click(QStringLiteral("MainTab-settings"))) return nullptr;
    return app;
}

// Waits until the Settings stack has settled on `depth` pages.
bool stackSettles(const CompactApp& app, int depth) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QQuickItem* page = app.item(QStringLiteral("MainTabPage-settings"));
        QObject* model = page ? page->property("model").value<QObject*>() : nullptr;
        if (model && model->property("path").toStringList().size() == depth - 1) {
            QTest::qWait(350);  // the push or pop has slid into place
            return true;
        }
        QTest::qWait(20);
    }
    return false;
}

}  // namespace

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

    void everyRowOpensItsPageAndBackReturns() {
        const auto app = onSettings();
        QVERIFY(app);
        for (const char* name : {"SettingsGuide", "SettingsFeedback", "SettingsPrivacy", "SettingsLegal",
                                 "SettingsUserGuide", "SettingsAppearance"})
            QVERIFY2(app->item(QString::fromLatin1(name)), name);
        QVERIFY(app->item(QStringLiteral("MainTabBar")));

        // Privacy: the three facts and the legal rows; the tab bar goes while it is shown.
        QVERIFY(app->click(QStringLiteral("SettingsPrivacy")));
        QVERIFY(stackSettles(*app, 2));
        QVERIFY(app->item(QStringLiteral("PhonePrivacyPage")));
        QVERIFY(app->item(QStringLiteral("PhonePrivacyFacts")));
        QVERIFY(app->item(QStringLiteral("PhoneLegal-Terms of Use")));
        QVERIFY(app->item(QStringLiteral("PhoneLegal-Privacy Policy")));
        QVERIFY(!app->item(QStringLiteral("MainTabBar")));
        // A document from the privacy page, then back twice.
        QVERIFY(app->click(QStringLiteral("PhoneLegal-Privacy Policy")));
        QTRY_VERIFY(app->item(QStringLiteral("PhoneLegalDocument")));
        QTest::qWait(350);
        QVERIFY(app->click(QStringLiteral("PhoneBack")));
        QTRY_VERIFY(!app->item(QStringLiteral("PhoneLegalDocument")));
        QTest::qWait(350);
        QVERIFY(app->click(QStringLiteral("PhoneBack")));
        QVERIFY(stackSettles(*app, 1));
        QVERIFY(app->item(QStringLiteral("PhoneSettingsPage")));
        QVERIFY(app->item(QStringLiteral("MainTabBar")));

        // Legal: its rows; the terms' page shows its body.
        QVERIFY(app->click(QStringLiteral("SettingsLegal")));
        QVERIFY(stackSettles(*app, 2));
        QVERIFY(app->item(QStringLiteral("PhoneLegalPage")));
        QVERIFY(app->click(QStringLiteral("PhoneLegal-Terms of Use")));
        QTRY_VERIFY(app->item(QStringLiteral("PhoneLegalDocument")));
        QQuickItem* document = app->item(QStringLiteral("PhoneLegalDocument"));
        QCOMPARE(document->property("title").toString(), QStringLiteral("Terms of Use"));
        QTest::qWait(350);
        QVERIFY(app->click(QStringLiteral("PhoneBack")));
        QTRY_VERIFY(!app->item(QStringLiteral("PhoneLegalDocument")));
        QTest::qWait(350);
        QVERIFY(app->click(QStringLiteral("PhoneBack")));
        QVERIFY(stackSettles(*app, 1));

        // The User Guide row pushes the guide's home page.
        QVERIFY(app->click(QStringLiteral("SettingsGuide")));
        QVERIFY(stackSettles(*app, 2));
        QVERIFY(app->item(QStringLiteral("PhoneGuidePage")));
        QVERIFY(app->click(QStringLiteral("PhoneBack")));
        QVERIFY(stackSettles(*app, 1));
    }

    void theCoversComeOverAnyPageAndCloseBackToIt() {
        const auto app = onSettings();
        QVERIFY(app);
        QVERIFY(app->click(QStringLiteral("SettingsPrivacy")));
        QVERIFY(stackSettles(*app, 2));
        // The header's guide button is on the root page; the cover comes over the pushed page
        // when the model asks for it.
        QQuickItem* settings = app->item(QStringLiteral("MainTabPage-settings"));
        QObject* model = settings->property("model").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(model, "presentGuide"));
        QTRY_VERIFY(app->popupShown(QStringLiteral("SettingsGuideCover")));
        QVERIFY(app->click(QStringLiteral("PhoneClose")));
        QTRY_VERIFY(!app->popupShown(QStringLiteral("SettingsGuideCover")));
        QVERIFY(!model->property("showsGuide").toBool());
        QVERIFY(app->item(QStringLiteral("PhonePrivacyPage")));
        QVERIFY(app->click(QStringLiteral("PhoneBack")));
        QVERIFY(stackSettles(*app, 1));

        // Send Feedback: a new empty form each time; Send waits for a valid address and a message.
        QVERIFY(app->click(QStringLiteral("SettingsFeedback")));
        QTRY_VERIFY(app->item(QStringLiteral("PhoneFeedbackPage")));
        QQuickItem* page = app->item(QStringLiteral("PhoneFeedbackPage"));
        QObject* form = page->property("form").value<QObject*>();
        QVERIFY(form);
        QVERIFY(!form->property("canSubmit").toBool());
        QVERIFY(app->item(QStringLiteral("PhoneFeedbackFacts")));
        form->setProperty("contactEmail", QStringLiteral("no-at-sign"));
        QTRY_VERIFY(form->property("showsEmailError").toBool());
        QVERIFY(app->click(QStringLiteral("PhoneClose")));
        QTRY_VERIFY(!app->popupShown(QStringLiteral("SettingsFeedbackCover")));
        QVERIFY(app->click(QStringLiteral("SettingsFeedback")));
        QTRY_VERIFY(app->item(QStringLiteral("PhoneFeedbackPage")));
        QObject* again = app->item(QStringLiteral("PhoneFeedbackPage"))->property("form").value<QObject*>();
        QCOMPARE(again->property("contactEmail").toString(), QString());
        QVERIFY(app->click(QStringLiteral("PhoneClose")));

        // The header's round button over the root page.
        QVERIFY(app->click(QStringLiteral("SettingsUserGuide")));
        QTRY_VERIFY(app->popupShown(QStringLiteral("SettingsGuideCover")));
        QVERIFY(app->click(QStringLiteral("PhoneClose")));
        QTRY_VERIFY(!app->popupShown(QStringLiteral("SettingsGuideCover")));
    }

    void theAppearanceGroupStoresTheLooksAndTheHeaderGetsItsGroundOnScroll() {
        const auto app = onSettings();
        QVERIFY(app);
        AppModelObject* model = app->app().appModel();
        QVERIFY(app->click(QStringLiteral("SettingsAppearance-dark")));
        QCOMPARE(model->appearance(), QStringLiteral("dark"));
        QVERIFY(app->click(QStringLiteral("SettingsAccent-gold")));
        QCOMPARE(model->accent(), QStringLiteral("gold"));
        QTRY_COMPARE(app->item(QStringLiteral("SettingsAccentName"))->property("text").toString(),
                     QStringLiteral("Gold"));
        // Gold never takes effect: the compact layout stays blue.
        QCOMPARE(model->effectiveAccent(), QStringLiteral("blue"));
        QVERIFY(app->click(QStringLiteral("SettingsAccent-blue")));
        QCOMPARE(model->accent(), QStringLiteral("blue"));
        QVERIFY(app->click(QStringLiteral("SettingsAppearance-system")));
        QCOMPARE(model->appearance(), QStringLiteral("system"));

        // The pinned header shows its ground once the list is scrolled by more than 2 points.
        QVERIFY(!app->item(QStringLiteral("SettingsHeaderGround")));
        QQuickItem* settingsPage = app->item(QStringLiteral("PhoneSettingsPage"));
        auto* list = settingsPage->findChild<QQuickItem*>();  // the page's Flickable comes first
        QVERIFY(list && list->inherits("QQuickFlickable"));
        app->window()->resize(390, 500);  // short enough to scroll
        app->settle(300);
        list->setProperty("contentY", 3);
        QTRY_VERIFY(app->item(QStringLiteral("SettingsHeaderGround")));
        list->setProperty("contentY", 2);
        QTRY_VERIFY(!app->item(QStringLiteral("SettingsHeaderGround")));
    }

    // In the least window the three appearance tiles stand side by side inside their card and the
    // window, apart, each picture and label whole (Dark included), light and dark.
    void theAppearanceTilesFitTheLeastWindow() {
        CompactApp app({QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")}, {320, 568});
        QVERIFY(app.window());
        QVERIFY(app.click(QStringLiteral("MainTab-settings")));
        for (const QString& look : {QStringLiteral("light"), QStringLiteral("dark")}) {
            QVERIFY(app.click(QStringLiteral("SettingsAppearance-") + look));
            app.settle(200);
            QQuickItem* card = app.item(QStringLiteral("SettingsAppearance"));
            QVERIFY(card);
            const QRectF cardRect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            QRectF previous;
            for (const QString& raw :
                 {QStringLiteral("system"), QStringLiteral("light"), QStringLiteral("dark")}) {
                QQuickItem* tile = app.item(QStringLiteral("SettingsAppearance-") + raw);
                QQuickItem* label = app.item(QStringLiteral("SettingsAppearanceLabel-") + raw);
                QVERIFY2(tile && label, qPrintable(raw));
                const QRectF tileRect = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
                QVERIFY2(cardRect.contains(tileRect), qPrintable(raw));
                QVERIFY2(!previous.isValid() || previous.right() <= tileRect.left(), qPrintable(raw));
                previous = tileRect;
                QVERIFY2(label->property("contentWidth").toReal() <= label->width() + 0.5, qPrintable(raw));
                QVERIFY2(label->property("contentHeight").toReal() <= label->height() + 0.5, qPrintable(raw));
                QVERIFY(!label->property("truncated").toBool());
            }
        }
    }

    // A message typed in the page's editor and sent to a local server (the tests' policy admits
    // it): the green line shows, the editor is empty and has lost the keyboard, and neither the
    // page nor its form says a word in the log.
    void aSentMessageLeavesTheEditorEmptyAndWithoutFocus() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
        QByteArray request;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&request, socket] {
                request += socket->readAll();
                if (request.indexOf("\r\n\r\n") < 0 || !request.endsWith("}")) return;
                socket->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
        const QString endpoint = QStringLiteral("http://127.0.0.1:%1/feedback").arg(server.serverPort());
        CompactApp app({QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")}, {390, 844},
                       [&](EEG_NevoscanApp::Options& options) {
                           options.settings->setValue(std::string(nevo::feedback::endpointSettingKey),
                                                      endpoint.toStdString());
                           options.settings->setValue(std::string(nevo::feedback::apiKeySettingKey),
                                                      std::string("local-key"));
                           options.feedbackPolicy = nevo::feedback::EndpointPolicy::allowLoopbackHttp;
                       });
        QVERIFY(app.window());
        QList<QQmlError> warnings;
        connect(&app.app().engine(), &QQmlEngine::warnings, this,
                [&warnings](const QList<QQmlError>& w) { warnings << w; });
        QVERIFY(app.click(QStringLiteral("MainTab-settings")));
        QVERIFY(app.click(QStringLiteral("SettingsFeedback")));
        QTRY_VERIFY(app.item(QStringLiteral("PhoneFeedbackMessage")));
        QQuickItem* page = app.item(QStringLiteral("PhoneFeedbackPage"));
        QObject* form = page->property("form").value<QObject*>();
        QVERIFY(form && form->property("isConfigured").toBool());

        QVERIFY(app.click(QStringLiteral("PhoneFeedbackMessage")));
        QQuickItem* editor = app.item(QStringLiteral("PhoneFeedbackMessage"));
        QTRY_VERIFY(editor->hasActiveFocus());
        for (const char c : std::string("The step switch reads well.")) QTest::keyClick(app.window(), c);
        QTRY_COMPARE(form->property("message").toString(), QStringLiteral("The step switch reads well."));
        form->setProperty("contactEmail", QStringLiteral("reader@example.org"));
        QTRY_VERIFY(form->property("canSubmit").toBool());
        QVERIFY(app.click(QStringLiteral("PhoneFeedbackSend")));
        QTRY_VERIFY(app.item(QStringLiteral("PhoneFeedbackSent")));
        QVERIFY(request.contains("\"message\":\"The step switch reads well.\""));
        QCOMPARE(editor->property("text").toString(), QString());
        QVERIFY(!editor->hasActiveFocus());
        QCOMPARE(form->property("contactEmail").toString(), QStringLiteral("reader@example.org"));
        QVERIFY(!form->property("canSubmit").toBool());
        QVERIFY2(warnings.isEmpty(),
                 qPrintable(warnings.isEmpty() ? QString() : warnings.first().toString()));
    }

    // The compact form: Send needs no device texts (an empty one fails the Send with its message),
    // reads them again when sending and never cuts a long message.
    void theCompactFeedbackFormsRules() {
        auto settings = std::make_shared<nevo::InMemorySettings>();
        FeedbackService service(*settings);
        int reads = 0;
        FeedbackFormModel form(service, true,
                               {[&reads] {
                                    ++reads;
                                    return std::string("Debian 12");
                                },
                                [] { return std::string(); }});
        form.appear();
        QCOMPARE(reads, 1);
        form.setContactEmail(QStringLiteral("a@b.example"));
        form.setMessage(QString(5001, QLatin1Char('x')));
        QCOMPARE(form.message().size(), 5001);  // never cut
        QVERIFY(!form.canSubmit());
        // Without an endpoint the form is not configured; the device model's absence is not
        // what disables Send.
        QVERIFY(!form.isConfigured());
        form.setMessage(QStringLiteral("Hello"));
        QVERIFY(!form.canSubmit());  // not configured
        form.send();
        QCOMPARE(reads, 2);
        QTRY_VERIFY(!form.isSubmitting());
        QVERIFY(!form.errorMessage().isEmpty());
    }
};

NEVOSCAN_QTEST_MAIN(CompactSettingsTest)
#include "tst_compact_settings.moc"
