#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "base/Files.h"

// The screenshot tool as outside checks run it: exact arguments, exit codes, the image written.
class NevoscanShotTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;

    static QString tool() {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/nevoscan-shot");
    }

    int run(const QStringList& arguments, QString* errors = nullptr) {
        QProcess process;
        process.start(tool(), arguments);
        process.waitForFinished(-1);
        if (errors) *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString path(const char* name) const { return QString::fromStdString((temp_->path() / name).string()); }

private slots:
    void initTestCase() {
        // Sanitizer builds leave the test tools out.
        if (!QFile::exists(tool())) QSKIP("nevoscan-shot is not built here");
    }

    void init() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("shot");
        std::filesystem::create_directories(temp_->path() / "root");
    }

    void writesAGrabOfTheRequestedSize() {
        QCOMPARE(run({"--root", path("root"), "--out", path("light.png")}), 0);
        QCOMPARE(QImage(path("light.png")).size(), QSize(1280, 800));
        QCOMPARE(run({"--dark", "--root", path("root"), "--size", "900x700", "--out", path("dark.png")}), 0);
        const QImage dark(path("dark.png"));
        QCOMPARE(dark.size(), QSize(900, 700));
        // The dark appearance: the window's ground is dark.
        QVERIFY(QColor(dark.pixel(5, dark.height() - 5)).lightness() < 80);
        QVERIFY(QColor(QImage(path("light.png")).pixel(5, 795)).lightness() > 180);
    }

    void refusesBadArgumentsWithExitTwo() {
        const QString root = path("root");
        const QString out = path("x.png");
        const QList<QStringList> bad = {
            {},
            {"--root", root},
            {"--out", out},
            {"--root", root, "--out", out, "--size", "1280"},
            {"--root", root, "--out", out, "--size", "0x800"},
            {"--root", root, "--out", out, "--open", "-1"},
            {"--root", root, "--out", out, "--open", "first"},
            {"--root", root, "--out", out, "--page"},
            {"--root", root, "--out", out, "--verbose"},
            {"--root", path("missing"), "--out", out},
        };
        for (const QStringList& arguments : bad) {
            QString errors;
            QCOMPARE(run(arguments, &errors), 2);
            QVERIFY2(errors.contains(QStringLiteral("usage: nevoscan-shot")),
                     qPrintable(arguments.join(' ')));
        }
        QVERIFY(!QFile::exists(out));
    }

    void anIndexPastTheLibraryFails() {
        QString errors;
        QCOMPARE(run({"--root", path("root"), "--out", path("x.png"), "--open", "0"}, &errors), 1);
        QVERIFY(!errors.isEmpty());
        QVERIFY(!QFile::exists(path("x.png")));
    }
};

QTEST_GUILESS_MAIN(NevoscanShotTest)
#include "tst_nevoscan_shot.moc"
