/*
 * Presents one attached core workspace model to QML as properties, with fixed fallbacks while none
 * is attached. Setters pass straight to the core and emit nothing themselves; the change returns
 * to the views when the owner calls published, which emits changed. The tab-limit note's timer
 * exists only while a model is attached and is told of new notices through that same call.
 */
#include "workspace/ui/WorkspaceShellModel.h"

#include <QTimer>
#include <functional>

#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspaceTabLimitNoteTimer.h"

namespace ws = nevo::workspace;

namespace {

// The note's wait on the Qt event loop.
class QtOneShotTimer final : public ws::WorkspaceOneShotTimer {
public:
    // No context object is needed for the connection: the timer is a member, so it and the
    // connection end together with this object.
    QtOneShotTimer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The callback is moved out and the member cleared before the call, because the
            // callback may call start again; clearing afterwards would wipe the callback it had
            // just stored.
            auto fire = std::move(fire_);
            fire_ = nullptr;
            if (fire) fire();
        });
    }
    // Starting again while a wait is running replaces the callback and begins the full delay anew,
    // so the earlier callback never fires.
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        fire_ = std::move(fire);
        timer_.start(delay);
    }
    void stop() override {
        timer_.stop();
        fire_ = nullptr;
    }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

WorkspaceShellModel::WorkspaceShellModel(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward-declares the note timer's type, which unique_ptr
// needs complete in order to delete it.
WorkspaceShellModel::~WorkspaceShellModel() = default;

// The old note timer goes first, since it was built on a reference to the old model. The signal is
// emitted for nullptr too, so that views drop to the fallback values.
void WorkspaceShellModel::attach(ws::WorkspaceModel* model) {
    noteTimer_.reset();
    model_ = model;
    if (model_)
        noteTimer_ =
            std::make_unique<ws::WorkspaceTabLimitNoteTimer>(*model_, std::make_unique<QtOneShotTimer>());
    emit changed();
}

// The note timer hears of a notice change before the views do; other kinds of change leave its
// wait alone.
void WorkspaceShellModel::published(ws::WorkspacePublished what) {
    if (what == ws::WorkspacePublished::tabLimitNotice && noteTimer_) noteTimer_->noticeChanged();
    emit changed();
}

QString WorkspaceShellModel::selectedTabKey() const {
    return model_ ? text(model_->selectedTab().key()) : QStringLiteral("home");
}

QString WorkspaceShellModel::homeSection() const {
    return text(std::string(nevo::enums::toRaw(model_ ? model_->homeSection() : ws::HomeSection::library)));
}

int WorkspaceShellModel::libraryReturns() const {
    return model_ ? model_->homeSectionReturnCount(ws::HomeSection::library) : 0;
}

int WorkspaceShellModel::settingsReturns() const {
    return model_ ? model_->homeSectionReturnCount(ws::HomeSection::settings) : 0;
}

int WorkspaceShellModel::userGuideReturns() const {
    return model_ ? model_->homeSectionReturnCount(ws::HomeSection::userGuide) : 0;
}

// Like the other flags, reads as false while detached, and its setter then discards the value.
bool WorkspaceShellModel::isSidebarVisible() const {
    return model_ && model_->isSidebarVisible();
}

void WorkspaceShellModel::setSidebarVisible(bool value) {
    if (model_) model_->setSidebarVisible(value);
}

bool WorkspaceShellModel::isInspectorVisible() const {
    return model_ && model_->isInspectorVisible();
}

void WorkspaceShellModel::setInspectorVisible(bool value) {
    if (model_) model_->setInspectorVisible(value);
}

bool WorkspaceShellModel::isImporterPresented() const {
    return model_ && model_->isImporterPresented();
}

void WorkspaceShellModel::setImporterPresented(bool value) {
    if (model_) model_->setImporterPresented(value);
}

bool WorkspaceShellModel::isShowingShortcuts() const {
    return model_ && model_->isShowingShortcuts();
}

void WorkspaceShellModel::setShowingShortcuts(bool value) {
    if (model_) model_->setShowingShortcuts(value);
}

bool WorkspaceShellModel::isFileDropTargeted() const {
    return model_ && model_->isFileDropTargeted();
}

void WorkspaceShellModel::setFileDropTargeted(bool value) {
    if (model_) model_->setFileDropTargeted(value);
}

QString WorkspaceShellModel::searchText() const {
    return model_ ? text(model_->searchText()) : QString();
}

void WorkspaceShellModel::setSearchText(const QString& value) {
    if (model_) model_->setSearchText(value.toStdString());
}

// Empty both when detached and when there is no notice; tabLimitMessage uses the same test, so the
// two are empty together.
QString WorkspaceShellModel::tabLimitNoticeId() const {
    return model_ && model_->tabLimitNotice() ? text(model_->tabLimitNotice()->id.text()) : QString();
}

QString WorkspaceShellModel::tabLimitMessage() const {
    return model_ && model_->tabLimitNotice() ? text(ws::tabLimitMessage(*model_->tabLimitNotice()))
                                              : QString();
}

// A name that does not parse is ignored, as is any call while detached.
void WorkspaceShellModel::showHomeSection(const QString& section) {
    const auto parsed = ws::homeSectionFromRaw(section.toStdString());
    if (model_ && parsed) model_->showHomeSection(*parsed);
}

void WorkspaceShellModel::dismissTabLimitNotice() {
    if (model_) model_->dismissTabLimitNotice();
}
