#pragma once

// What the viewer's Qt tests share: sine-channel EDF files stored as recordings of an app over a
// temporary documents folder, item lookup and waiting in the event loop, and a viewer page hosted
// in an offscreen view (with a text field under it, for the tests of keys that must stay there).

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "base/Settings.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"
#include "viewer/ViewerAppModelAdapter.h"
#include "viewer/ViewerAutoPaging.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/WaveformRowsItem.h"
#include "workspace/WorkspaceLibraryAdapter.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace nevo::testing {

inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (auto* child : root->childItems())
        if (auto* found = findItem(child, name)) return found;
    return nullptr;
}

// The rows of a list model the QML shows, one map by role name per row.
inline QVariantList listRows(const QAbstractItemModel* model) {
    QVariantList rows;
    if (!model) return rows;
    const auto roles = model->roleNames();
    for (int i = 0; i < model->rowCount(); ++i) {
        QVariantMap row;
        for (auto it = roles.begin(); it != roles.end(); ++it)
            row.insert(QString::fromUtf8(it.value()), model->data(model->index(i, 0), it.key()));
        rows.append(row);
    }
    return rows;
}

// Runs the event loop until `done` holds (the test runner's own time-out ends a hang).
template <class Predicate>
bool waitFor(Predicate done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return true;
}

// A clock the test moves by hand.
class StepClock final : public ViewerClock {
public:
    double now() const override { return t; }
    double t = 100;
};

// `count` channels E0, E1, ... of 256 Hz sines over `records` one-second records.
inline EdfTestFile sineChannels(int count, std::int64_t records = 60) {
    EdfTestFile file;
    file.records = records;
    for (int c = 0; c < count; ++c) {
        EdfTestSignal s;
        s.label = "E" + std::to_string(c);
        s.samplesPerRecord = 256;
        s.digital = [c](std::int64_t i) {
            return static_cast<std::int64_t>(200 * std::sin(static_cast<double>(i) * 0.05 + c));
        };
        file.channels.push_back(s);
    }
    return file;
}

// A recording of `header` with every signal selected, stored under Recordings/<id>.edf.
inline Recording recordingOf(const EDFHeader& header, const Uuid& id, std::string name,
                             std::string anonymisedId, double duration, std::int64_t importedAt) {
    Recording r;
    r.id = id;
    r.displayName = std::move(name);
    r.anonymizedRecordingId = std::move(anonymisedId);
    r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
    r.durationSeconds = duration;
    r.channels = header.channels;
    r.channelCount = static_cast<std::int64_t>(header.channels.size());
    for (const auto& c : header.channels) r.selectedChannelIndexes.push_back(c.index);
    r.importedAt = Timestamp::fromUnixSeconds(importedAt);
    return r;
}

// The documents folder, the settings and the app model of one test, with the workspace window
// its viewers belong to; a test class takes it as a base and uses the members by name.
struct ViewerAppFixture {
    std::unique_ptr<QTemporaryDir> docs_;
    std::shared_ptr<InMemorySettings> settings_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<WorkspaceWindowModel> workspace_;

    // A fresh documents folder with its Recordings folder and empty settings; returns the folder.
    std::filesystem::path makeDocuments() {
        docs_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path root = documents();
        std::filesystem::create_directories(root / "Recordings");
        settings_ = std::make_shared<InMemorySettings>();
        return root;
    }
    std::filesystem::path documents() const { return docs_->path().toStdString(); }

    // Writes `file` as the recording's file; the recording has the channels its header gives.
    Recording writeRecording(const EdfTestFile& file, const Uuid& id, std::string name,
                             std::string anonymisedId, double duration, std::int64_t importedAt) const {
        const std::filesystem::path path = documents() / ("Recordings/" + id.text() + ".edf");
        file.write(path);
        return recordingOf(EDFParser::parseHeader(path), id, std::move(name), std::move(anonymisedId),
                           duration, importedAt);
    }

    // (Re)opens the app over the folder, as a launch does; `adjust` may replace its services. The
    // workspace window is made once and kept.
    void openApp(const std::function<void(app::AppModelServices&)>& adjust = {}) {
        app_.reset();
        auto services =
            app::AppModelServices::standard(documents(), settings_, std::make_shared<GuiThreadExecutor>());
        if (adjust) adjust(services);
        app_ = std::make_unique<AppModelObject>(services);
        if (!workspace_) workspace_ = std::make_unique<WorkspaceWindowModel>();
    }

    // The viewer's view of the app, for screens and panels made outside a window's context.
    std::shared_ptr<ViewerAppModel> viewerApp() const {
        return std::make_shared<ViewerAppModelAdapter>(app_->model());
    }

    // A window over the app's library whose context gives its screens and panels the app.
    std::unique_ptr<WorkspaceWindowModel> windowOverApp() const {
        WorkspaceWindowContext context;
        context.library = std::make_shared<workspace::WorkspaceLibraryAdapter>(app_->model());
        context.viewer = viewerApp();
        return std::make_unique<WorkspaceWindowModel>(std::move(context));
    }

    // Runs the event loop until the library writes asked so far have landed and been published.
    void landWrites() const {
        waitFor([&] { return !app_->model().libraryWritesPending(); });
    }

    // The recording as the library file holds it, once the writes asked so far have landed.
    Recording storedRecording(const Uuid& id) const {
        landWrites();
        for (const auto& r : app_->model().recordings())
            if (r.id == id) return r;
        return {};
    }

    void closeApp() {
        workspace_.reset();
        app_.reset();
        docs_.reset();
    }
};

inline QString recordingTabKey(const Uuid& id) {
    return QStringLiteral("recording:") + QString::fromStdString(id.text());
}

// A view holding a viewer page of the app's tab `tabKey`, 30 points above a text field at the
// bottom; the page has the focus and its model has appeared.
struct ViewerPageHost {
    QQmlEngine engine;
    QQuickView view{&engine, nullptr};
    std::unique_ptr<QObject> root;
    QQuickItem* host = nullptr;
    QQuickItem* page = nullptr;
    QQuickItem* field = nullptr;
    ViewerModel* model = nullptr;
    WaveformRowsItem* rows = nullptr;

    // Empty when the page did not load (the warning names why). The page's screen is given
    // `application` when one is passed (one the test keeps), else a view of its own of `app`.
    static std::unique_ptr<ViewerPageHost> open(AppModelObject* app, QObject* workspace,
                                                const QString& tabKey, QSize size,
                                                std::shared_ptr<ViewerAppModel> application = nullptr) {
        auto h = std::make_unique<ViewerPageHost>();
        QQmlComponent component(&h->engine);
        component.setData(R"(
            import QtQuick
            import Nevoscan.Viewer
            Rectangle {
                property alias page: viewerPage
                property alias field: textField
                ViewerPage { id: viewerPage; anchors.fill: parent; anchors.bottomMargin: 30; objectName: "page" }
                TextInput { id: textField; objectName: "field"; anchors.bottom: parent.bottom; width: 200; height: 20 }
            })",
                          QUrl(QStringLiteral("qrc:/test/ViewerPageHost.qml")));
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return nullptr;
        }
        h->view.setResizeMode(QQuickView::SizeRootObjectToView);
        h->root.reset(component.createWithInitialProperties({}));
        h->host = qobject_cast<QQuickItem*>(h->root.get());
        if (!h->host) return nullptr;
        h->page = h->host->property("page").value<QQuickItem*>();
        h->field = h->host->property("field").value<QQuickItem*>();
        h->page->setProperty("workspace", QVariant::fromValue<QObject*>(workspace));
        h->page->setProperty("tabKey", tabKey);
        h->model = h->page->property("viewer").value<ViewerModel*>();
        if (!h->model) return nullptr;
        h->model->setApplication(application ? std::move(application)
                                             : std::make_shared<ViewerAppModelAdapter>(app->model()));
        h->model->appear();
        h->host->setParentItem(h->view.contentItem());
        h->host->setSize(size);
        h->view.resize(size);
        h->view.show();
        if (!QTest::qWaitForWindowExposed(&h->view)) return nullptr;
        // The window shortcuts answer only in the active window.
        h->view.requestActivate();
        if (!QTest::qWaitForWindowActive(&h->view)) return nullptr;
        h->rows = qobject_cast<WaveformRowsItem*>(findItem(h->page, QStringLiteral("WaveformRows")));
        h->page->forceActiveFocus();
        return h;
    }

    // Waits until the page shows `rowCount` rows of a finished load, drawn.
    bool settle(int rowCount) {
        return rows && waitFor([&] {
                   return model->rowCount() == rowCount && !model->paging()->isLoading() &&
                          rows->frameCurrent();
               });
    }
};

}  // namespace nevo::testing
