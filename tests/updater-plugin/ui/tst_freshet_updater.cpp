// The update layer without the application: its version comparison, the automatic-check setting
// across a reload of its INI file, checks against a loopback feed server (newer, same, older, a
// redirect, a server error, a malformed, an oversized feed, a page that is not https), the
// addresses that connect nowhere, a silent scheduled check, the window a check shows, and the
// plug-in as built, driven through the test tool.

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "updater-plugin/freshet/FreshetVersion.h"
#include "updater-plugin/freshet/StandardUpdaterController.h"
#include "updater-plugin/freshet/UpdateWindow.h"

using freshet::Updater;
using State = Updater::State;

namespace {

// An HTTP server on 127.0.0.1 that answers every request with `answer` and keeps the last request.
class FeedServer : public QObject {
public:
    FeedServer() {
        server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n")) return;
                    socket->write(answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/feed.json").arg(server_.serverPort()); }
    void answerWith(int status, const QByteArray& body, const QByteArray& headers = {}) {
        answer = "HTTP/1.1 " + QByteArray::number(status) + " Answer\r\n" + headers +
                 "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                 body;
    }
    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : request.split('\n'))
            if (line.toLower().startsWith(name.toLower() + ":")) return line.mid(name.size() + 1).trimmed();
        return {};
    }

    QByteArray answer;
    QByteArray request;
    int connections = 0;

private:
    QTcpServer server_;
};

QByteArray feed(const char* version, const char* page = "https://downloads.example.org/nevoscan") {
    return QByteArray("{\"version\": \"") + version + "\", \"page\": \"" + page + "\"}";
}

}  // namespace

class FreshetUpdaterTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp_;
    QString settingsFile() const { return temp_.filePath(QStringLiteral("FreshetUpdater.ini")); }
    void setFeed(const QString& url) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QLatin1String(Updater::feedKey), url);
    }
    freshet::UpdaterOptions options(freshet::FeedPolicy policy = freshet::FeedPolicy::allowLoopbackHttp) {
        freshet::UpdaterOptions o;
        o.policy = policy;
        o.settingsFile = settingsFile();
        return o;
    }
    static void waitForEnd(Updater& updater) {
        QTRY_VERIFY(updater.state() != State::checking && updater.state() != State::idle);
    }

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.0"));
        QVERIFY(temp_.isValid());
    }
    void cleanup() { QFile::remove(settingsFile()); }

    void versionsCompareNumberByNumber_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("older");
        QTest::addRow("1.9 < 1.10") << "1.9"
                                    << "1.10" << true;
        QTest::addRow("1.10 > 1.9") << "1.10"
                                    << "1.9" << false;
        QTest::addRow("1.2 = 1.2.0") << "1.2"
                                     << "1.2.0" << false;
        QTest::addRow("1.2.0 = 1.2") << "1.2.0"
                                     << "1.2" << false;
        QTest::addRow("1.x as 1.0") << "1.x"
                                    << "1.1" << true;
        QTest::addRow("1..3 as 1.3") << "1..3"
                                     << "1.4" << true;
        QTest::addRow("1..3 not below 1.2") << "1..3"
                                            << "1.2" << false;
        QTest::addRow("a sign is allowed") << "+1.2"
                                           << "1.3" << true;
        QTest::addRow("a blank piece counts 0") << "1. 5"
                                                << "1.1" << true;
        QTest::addRow("a fraction counts 0") << "1.2.5e1"
                                             << "1.2.1" << true;
    }
    void versionsCompareNumberByNumber() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, older);
        QCOMPARE(freshet::isVersionOlder(a, b), older);
    }

    // Read back at once, before any start, and after a new updater reads the INI file again.
    void theAutomaticSettingPersistsAcrossAReload() {
        {
            Updater updater(options());
            QVERIFY(!updater.automaticallyChecksForUpdates());
            updater.setAutomaticallyChecksForUpdates(true);
            QVERIFY(updater.automaticallyChecksForUpdates());
        }
        Updater reloaded(options());
        QVERIFY(reloaded.automaticallyChecksForUpdates());
        reloaded.setAutomaticallyChecksForUpdates(false);
        QVERIFY(!Updater(options()).automaticallyChecksForUpdates());
    }

    void aCheckJudgesTheFeed_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QString>("message");
        const QString failed = QStringLiteral("The update check could not be completed.");
        QTest::addRow("newer") << 200 << feed("1.3") << QByteArray() << "EEG Nevoscan 1.3 is available.";
        QTest::addRow("same") << 200 << feed("1.2.0") << QByteArray()
                              << "EEG Nevoscan 1.2.0 is the newest version.";
        QTest::addRow("older") << 200 << feed("1.1.9") << QByteArray()
                               << "EEG Nevoscan 1.2.0 is the newest version.";
        QTest::addRow("redirect") << 302 << feed("1.3") << QByteArray("Location: https://example.org/\r\n")
                                  << failed;
        QTest::addRow("server error") << 500 << feed("1.3") << QByteArray() << failed;
        QTest::addRow("malformed") << 200 << QByteArray("{\"version\": 1.3}") << QByteArray() << failed;
        QTest::addRow("not a version") << 200 << feed("1.3-beta") << QByteArray() << failed;
        QTest::addRow("oversized") << 200 << QByteArray(feed("1.3") + QByteArray(64 * 1024, ' '))
                                   << QByteArray() << failed;
        QTest::addRow("page not https")
            << 200 << feed("1.3", "http://example.org/") << QByteArray() << failed;
    }
    void aCheckJudgesTheFeed() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, headers);
        QFETCH(QString, message);
        FeedServer server;
        server.answerWith(status, body, headers);
        setFeed(server.url());
        Updater updater(options());
        updater.checkForUpdates(true);
        QCOMPARE(updater.message(), QStringLiteral("Checking for updates…"));
        QVERIFY(!updater.canCheckForUpdates());
        waitForEnd(updater);
        QCOMPARE(updater.message(), message);
        QCOMPARE(server.connections, 1);
        // What a check says of itself: the name and version, and the languages.
        QCOMPARE(server.header("User-Agent"), QByteArray("EEG Nevoscan/1.2.0"));
        QVERIFY(!server.header("Accept-Language").isEmpty());
        QVERIFY(server.header("Cookie").isEmpty());
    }

    // No address, another scheme, user-info, or plain HTTP where only HTTPS counts: not set up, and
    // no connection anywhere.
    void addressesOutsideTheRulesConnectNowhere_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("policy");
        QTest::addRow("blank") << " " << int(freshet::FeedPolicy::allowLoopbackHttp);
        QTest::addRow("http, https only") << "SERVER" << int(freshet::FeedPolicy::httpsOnly);
        QTest::addRow("http elsewhere")
            << "http://192.0.2.1/feed.json" << int(freshet::FeedPolicy::allowLoopbackHttp);
        QTest::addRow("ftp") << "ftp://127.0.0.1/feed.json" << int(freshet::FeedPolicy::allowLoopbackHttp);
        QTest::addRow("user-info") << "https://user:secret@127.0.0.1/feed.json"
                                   << int(freshet::FeedPolicy::httpsOnly);
    }
    void addressesOutsideTheRulesConnectNowhere() {
        QFETCH(QString, address);
        QFETCH(int, policy);
        FeedServer server;
        server.answerWith(200, feed("1.3"));
        setFeed(address == QLatin1String("SERVER") ? server.url() : address);
        Updater updater(options(static_cast<freshet::FeedPolicy>(policy)));
        updater.checkForUpdates(true);
        QCOMPARE(updater.state(), State::notSetUp);
        QCOMPARE(updater.message(), QStringLiteral("Update checks are not set up in this build."));
        QTest::qWait(50);
        QCOMPARE(server.connections, 0);
    }

    // A scheduled check shows nothing unless it found a newer version; one the user asks for
    // shows the window with its outcome and, for a newer version, the download button.
    void scheduledChecksStaySilentUnlessNewer() {
        FeedServer server;
        server.answerWith(200, feed("1.2.0"));
        setFeed(server.url());
        auto o = options();
        o.firstScheduledCheck = std::chrono::milliseconds(0);
        o.checkInterval = std::chrono::milliseconds(50);
        freshet::StandardUpdaterController controller(false, nullptr, nullptr, o);
        controller.updater().setAutomaticallyChecksForUpdates(true);
        QVERIFY(!controller.updater().isStarted());
        controller.startUpdater();
        QTRY_VERIFY(server.connections >= 1);
        waitForEnd(controller.updater());
        QVERIFY(!controller.window().window());
        server.answerWith(200, feed("1.4"));
        QTRY_COMPARE(controller.updater().state(), State::newer);
        QTRY_VERIFY(controller.window().window() && controller.window().window()->isVisible());
        QCOMPARE(controller.window()
                     .window()
                     ->findChild<QObject*>("FreshetUpdateMessage")
                     ->property("text")
                     .toString(),
                 QStringLiteral("EEG Nevoscan 1.4 is available."));
    }

    // By default the automatic checks come one minute after the start, then every 24 hours.
    void automaticChecksComeEveryTwentyFourHours() {
        FeedServer server;
        server.answerWith(200, feed("1.2.0"));
        setFeed(server.url());
        Updater idle(options());
        idle.start();
        const auto* first = idle.findChild<QTimer*>(QStringLiteral("FreshetSchedule"));
        QVERIFY(first && first->isActive());
        QCOMPARE(first->interval(), 60 * 1000);

        auto o = options();
        o.firstScheduledCheck = std::chrono::milliseconds(0);
        Updater updater(o);
        updater.setAutomaticallyChecksForUpdates(true);
        updater.start();
        QTRY_VERIFY(server.connections >= 1);
        waitForEnd(updater);
        const auto* next = updater.findChild<QTimer*>(QStringLiteral("FreshetSchedule"));
        QVERIFY(next && next->isActive());
        QCOMPARE(next->interval(), 24 * 3600 * 1000);
        QCOMPARE(server.connections, 1);
    }

    void aCheckTheUserAsksForShowsItsWindow() {
        FeedServer server;
        server.answerWith(200, feed("1.3"));
        setFeed(server.url());
        freshet::StandardUpdaterController controller(false, nullptr, nullptr, options());
        controller.checkForUpdates(nullptr);
        QQuickWindow* window = controller.window().window();
        QVERIFY(window && window->isVisible());
        QTRY_COMPARE(controller.updater().state(), State::newer);
        auto* button = window->findChild<QQuickItem*>("FreshetOpenDownloadPage");
        QVERIFY(button && button->isVisible());
        QCOMPARE(controller.updater().downloadPage(), QUrl("https://downloads.example.org/nevoscan"));
        if (const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(window->grabWindow().save(dir + QStringLiteral("/update-window-newer.png")));
        }
    }

    // The plug-in as built, loaded by the test tool as the application loads it: without a feed
    // address it says so; given plain HTTP it connects nowhere (a release build admits HTTPS only).
    void thePlugInAsBuiltIsNotSetUp() {
        const QString tool = QStringLiteral(NEVOSCAN_BINARY_DIR "/bin/nevoscan-updater");
        const QString plugins = QStringLiteral(NEVOSCAN_BINARY_DIR "/lib/eeg-nevoscan/plugins");
        QTemporaryDir config;
        FeedServer server;
        server.answerWith(200, feed("9.0"));
        const auto run = [&](const QStringList& arguments) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
            environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), config.filePath(QStringLiteral("none")));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            process.setProcessEnvironment(environment);
            process.start(tool, QStringList{plugins} + arguments);
            process.waitForFinished(-1);
            return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        };
        const QJsonObject first = run({QStringLiteral("--check")});
        QCOMPARE(first.value("isAvailable").toBool(), true);
        QCOMPARE(first.value("checksAutomatically").toBool(), false);
        QCOMPARE(first.value("message").toString(),
                 QStringLiteral("Update checks are not set up in this build."));
        QSettings settings(config.filePath(QStringLiteral("EEG Nevoscan/FreshetUpdater.ini")),
                           QSettings::IniFormat);
        settings.setValue(QLatin1String(Updater::feedKey), server.url());
        settings.sync();
        const QJsonObject second =
            run({QStringLiteral("--set"), QStringLiteral("true"), QStringLiteral("--check")});
        QCOMPARE(second.value("checksAutomatically").toBool(), true);
        QCOMPARE(second.value("message").toString(),
                 QStringLiteral("Update checks are not set up in this build."));
        QCoreApplication::processEvents();
        QCOMPARE(server.connections, 0);
    }
};

QTEST_MAIN(FreshetUpdaterTest)
#include "tst_freshet_updater.moc"
