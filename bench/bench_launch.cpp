// bench_launch: how long the application takes to show something after it is started. Run as its
// own process by bench/compare.sh launch, which notes the monotonic clock just before it starts it:
//   bench_launch app DOCUMENTS   starts as the application does (launch splash, then the root
//                                window over DOCUMENTS) and prints "splash NS" at the splash's
//                                first frame and "frame NS" at the root window's first frame
//                                (CLOCK_MONOTONIC nanoseconds), then quits; on the way "models NS"
//                                once the application's models are made and "loaded NS" once the
//                                root QML is made; on stderr the main thread's CPU time to the
//                                first frame and the window's items then;
//   bench_launch bare            a bare Qt Quick window with one rectangle: "frame NS";
//   bench_launch library DOCUMENTS N
//                                writes a library of N stored recordings (each with a small file
//                                in place) into DOCUMENTS and exits.
// NEVOSCAN_BENCH_GRAB=FILE.png (app) also saves the root window's first frame as a picture;
// NEVOSCAN_BENCH_VERBOSE set (app) lists on stderr every hidden subtree of that frame with its size.
// Settings are kept in memory, so every run is a first launch. Offscreen unless QT_QPA_PLATFORM
// says otherwise.
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/LaunchSplashWindow.h"
#include "app/ui/RootViewModel.h"
#include "base/Settings.h"
#include "store/RecordingLibrary.h"
#include "kit/ui/QmlEngineStack.h"

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

void note(const char* what) {
    std::printf("%s %lld\n", what, monotonicNs());
    std::fflush(stdout);
}

// The CPU time the main thread has taken so far, in nanoseconds (the machine's load aside).
long long mainThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

int writeLibrary(const std::filesystem::path& documents, int count) {
    std::vector<nevo::Recording> recordings;
    std::filesystem::create_directories(documents / "Recordings");
    for (int i = 0; i < count; ++i) {
        nevo::Recording r;
        r.id = nevo::Uuid::random();
        r.displayName = "Recording " + std::to_string(i + 1);
        r.anonymizedRecordingId = "REC-" + std::to_string(10000 + i);
        r.sandboxRelativePath = "Recordings/rec" + std::to_string(i) + ".edf";
        r.durationSeconds = 600 + i;
        r.channelCount = 19;
        r.importedAt = nevo::Timestamp::fromUnixSeconds(1'760'000'000 + i * 60LL);
        std::ofstream(documents / r.sandboxRelativePath) << "0";
        recordings.push_back(std::move(r));
    }
    nevo::store::RecordingLibrary(documents).save(recordings);
    return 0;
}

// The items below `item` (itself included), and how many of them are visible.
void countItems(const QQuickItem* item, int& all, int& visible) {
    ++all;
    if (item->isVisible()) ++visible;
    for (const QQuickItem* child : item->childItems()) countItems(child, all, visible);
}

// The QML type of an item as its class name tells it ("Name_QMLTYPE_12" -> "Name").
QByteArray typeName(const QObject* object) {
    QByteArray name = object->metaObject()->className();
    if (const qsizetype cut = name.indexOf("_QML"); cut > 0) name.truncate(cut);
    return name;
}

// Every hidden subtree below `item` whose parent is visible: its root's type and object name, the
// path of types above it and the items it holds, on stderr (NEVOSCAN_BENCH_VERBOSE).
void printHiddenSubtrees(const QQuickItem* item, const QByteArray& path) {
    const QByteArray here = path.isEmpty() ? typeName(item) : path + '/' + typeName(item);
    for (const QQuickItem* child : item->childItems()) {
        if (child->isVisible()) {
            printHiddenSubtrees(child, here);
            continue;
        }
        int all = 0, visible = 0;
        countItems(child, all, visible);
        std::fprintf(stderr, "hidden %4d %s \"%s\" under %s\n", all, typeName(child).constData(),
                     qPrintable(child->objectName()), here.right(160).constData());
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc >= 4 && std::string(argv[1]) == "library") return writeLibrary(argv[2], std::stoi(argv[3]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode != "app" && mode != "bare") {
        std::fprintf(stderr, "usage: bench_launch app DOCUMENTS | bare | library DOCUMENTS N\n");
        return 64;
    }
    nevo::qt::prepareQmlEngineStack();
    QGuiApplication application(argc, argv);
    if (mode == "bare") {
        QQuickWindow window;
        window.resize(1280, 800);
        auto* rectangle = new QQuickItem(window.contentItem());
        rectangle->setSize(QSizeF(1280, 800));
        QObject::connect(&window, &QQuickWindow::frameSwapped, &application, [] {
            note("frame");
            QCoreApplication::exit(0);
        });
        window.show();
        return QGuiApplication::exec();
    }
    if (argc < 3) return 64;
    QGuiApplication::setApplicationName(QString::fromUtf8(EEG_NevoscanApp::windowTitle));
    QGuiApplication::setOrganizationName(QStringLiteral("EEG Nevoscan"));
    EEG_NevoscanApp::Options options;
    options.documents = std::filesystem::path(argv[2]);
    options.settings = std::make_shared<nevo::InMemorySettings>();
    options.arguments = QStringList{QStringLiteral("eeg-nevoscan")};
    EEG_NevoscanApp app(options);
    note("models");
    LaunchSplashWindow splash;
    QObject::connect(&splash, &LaunchSplashWindow::firstFrame, &application, [] { note("splash"); });
    splash.show(app.engine(), RootViewModel::launchVersionLine(), [&app] { app.startCompiling(); });
    if (!app.load()) return 1;
    note("loaded");
    auto* window = qobject_cast<QQuickWindow*>(app.engine().rootObjects().value(0));
    if (!window) return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &application, [window] {
        static bool noted = false;
        if (std::exchange(noted, true)) return;
        note("frame");
        std::fprintf(stderr, "main thread CPU to the first frame: %.1f ms\n", mainThreadCpuNs() / 1e6);
        int all = 0, visible = 0;
        countItems(
            window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(),
            all, visible);
        std::fprintf(stderr, "items at the first frame: %d (%d visible)\n", all, visible);
        if (qEnvironmentVariableIsSet("NEVOSCAN_BENCH_VERBOSE"))
            printHiddenSubtrees(window->contentItem(), {});
        // NEVOSCAN_BENCH_GRAB=FILE.png keeps a picture of the first frame (after the time is noted).
        if (!qEnvironmentVariableIsEmpty("NEVOSCAN_BENCH_GRAB"))
            window->grabWindow().save(qEnvironmentVariable("NEVOSCAN_BENCH_GRAB"));
        QCoreApplication::exit(0);
    });
    return QGuiApplication::exec();
}
