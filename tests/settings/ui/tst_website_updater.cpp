// The application's loader of the update plug-in against stand-in plug-ins: a good one starts once
// over two starts and forwards the switch and the check; every unfit file or object (a wrong class
// or IID, a missing method, a setting that is no truth value, a corrupt, group-writable or linked
// file, a folder others may write) leaves the feature unavailable and prints nothing; a start that
// failed succeeds later; a plug-in that refuses a change has the switch spring back.

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "settings/ui/WebsiteUpdater.h"
#include "support/QtTestMain.h"

namespace {

QString fake(const char* variant) {
    return QStringLiteral(NEVOSCAN_BINARY_DIR "/tests/fake-updaters/%1/FreshetUpdater.so")
        .arg(QLatin1String(variant));
}

int counter(const QObject* bridge, const char* name) {
    return bridge->metaObject()->property(bridge->metaObject()->indexOfProperty(name)).read(bridge).toInt();
}

QStringList* messages = nullptr;
void collect(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (messages) messages->append(text);
}

}  // namespace

class WebsiteUpdaterTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp_;
    int copies_ = 0;

    // A private copy of a stand-in (an own folder, mode 0700, the file 0755), so that each test
    // loads a file of its own.
    QString copyOf(const char* variant) {
        const QString folder = temp_.filePath(QString::number(++copies_));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString file = folder + QStringLiteral("/FreshetUpdater.so");
        if (!QFile::copy(fake(variant), file)) return {};
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
        return file;
    }

private slots:
    void initTestCase() { QVERIFY(temp_.isValid()); }

    void aGoodPlugInStartsOnceAndForwardsBothActions() {
        WebsiteUpdater updater(copyOf("good"));
        QSignalSpy changed(&updater, &WebsiteUpdater::changed);
        updater.start();
        updater.start();
        QVERIFY(updater.isAvailable());
        QVERIFY(updater.checksAutomatically());  // the stand-in starts with automatic checks on
        QCOMPARE(counter(updater.bridge(), "starts"), 1);
        updater.setAutomaticallyChecksForUpdates(false);
        QVERIFY(!updater.checksAutomatically());
        updater.checkForUpdates();
        QCOMPARE(counter(updater.bridge(), "checks"), 1);
        QVERIFY(changed.count() >= 2);
    }

    // The switch shows what the plug-in holds: a change it refuses springs back.
    void aRefusedChangeSpringsBack() {
        WebsiteUpdater updater(copyOf("refusing"));
        updater.start();
        QVERIFY(updater.isAvailable());
        updater.setAutomaticallyChecksForUpdates(false);
        QVERIFY(updater.checksAutomatically());
    }

    void unfitPlugInsLeaveTheFeatureUnavailableSilently_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("missing") << temp_.filePath(QStringLiteral("none/FreshetUpdater.so"));
        QTest::addRow("relative") << QStringLiteral("FreshetUpdater.so");
        QTest::addRow("wrong class") << copyOf("wrong_class");
        QTest::addRow("wrong IID") << copyOf("wrong_iid");
        QTest::addRow("no check method") << copyOf("no_check_method");
        QTest::addRow("setting not a truth value") << copyOf("non_bool");
        const QString corrupt = copyOf("good");
        {
            QFile file(corrupt);
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(
                "\x7f"
                "ELF not really a library");
        }
        QTest::addRow("corrupt") << corrupt;
        const QString groupWritable = copyOf("good");
        QFile::setPermissions(groupWritable, QFile::permissions(groupWritable) | QFile::WriteGroup);
        QTest::addRow("group-writable file") << groupWritable;
        const QString openFolder = copyOf("good");
        QFile::setPermissions(QFileInfo(openFolder).absolutePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                                        QFile::ExeOwner | QFile::WriteOther |
                                                                        QFile::ExeOther | QFile::ReadOther);
        QTest::addRow("world-writable folder") << openFolder;
        const QString target = copyOf("good");
        const QString link = QFileInfo(target).absolutePath() + QStringLiteral("/linked");
        QDir().mkpath(link);
        QFile::setPermissions(link, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::link(target, link + QStringLiteral("/FreshetUpdater.so"));
        QTest::addRow("link") << link + QStringLiteral("/FreshetUpdater.so");
    }
    void unfitPlugInsLeaveTheFeatureUnavailableSilently() {
        QFETCH(QString, path);
        QStringList printed;
        messages = &printed;
        const auto previous = qInstallMessageHandler(collect);
        WebsiteUpdater updater(path);
        updater.start();
        updater.setAutomaticallyChecksForUpdates(true);
        updater.checkForUpdates();
        qInstallMessageHandler(previous);
        messages = nullptr;
        QVERIFY(!updater.isAvailable());
        QVERIFY(!updater.checksAutomatically());
        QVERIFY(!updater.bridge());
        QVERIFY2(printed.isEmpty(), qPrintable(printed.join('\n')));
    }

    // A start that failed leaves nothing behind: once the file is fit, the next start loads it.
    void aFailedStartIsTriedAgain() {
        const QString file = copyOf("good");
        const QFile::Permissions fit = QFile::permissions(file);
        QFile::setPermissions(file, fit | QFile::WriteOther);
        WebsiteUpdater updater(file);
        updater.start();
        QVERIFY(!updater.isAvailable());
        QFile::setPermissions(file, fit);
        updater.start();
        QVERIFY(updater.isAvailable());
        QCOMPARE(counter(updater.bridge(), "starts"), 1);
    }
};

NEVOSCAN_QTEST_MAIN(WebsiteUpdaterTest)
#include "tst_website_updater.moc"
