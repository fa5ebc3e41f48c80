/*
 * Carries one share request from QML through a chain of three callbacks: the first looks up the
 * presenter, the second waits on a timer, the third keeps the chain's completion in done_ and
 * emits presentRequested. The view then calls sheetClosed, which turns the user's choice into an
 * outcome and passes it to done_. The chain's final callback clears waiting_ and calls the QML
 * function, if one was given.
 */
#include "compact/ui/kit/PhoneShareChainObject.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QVariantMap>

#include "compact/ui/kit/PhonePresentations.h"
#include "kit/ui/QtConversions.h"

PhoneShareChainObject::PhoneShareChainObject(QObject* parent) : QObject(parent) {}

PhoneShareChainObject::~PhoneShareChainObject() {
    // A share still open ends with its owner: its completion still runs.
    if (done_) {
        auto done = std::move(done_);
        done({});
    }
}

void PhoneShareChainObject::setWindow(QQuickWindow* window) {
    if (window == window_) return;
    window_ = window;
    emit windowChanged();
}

void PhoneShareChainObject::share(const QVariantList& urls, const QJSValue& completion, int tries) {
    const QPointer<PhoneShareChainObject> self(this);
    waiting_ = true;
    emit busyChanged();
    nevo::compact::PhoneShareChain chain{
        [self] {
            return PhonePresentations::instance()->presenter(self && self->window_ &&
                                                             self->window_->isVisible());
        },
        [self](std::chrono::milliseconds wait, std::function<void()> next) {
            if (!self) return;
            // The object is the timer's context, so Qt drops a pending wait when the object is
            // destroyed.
            QTimer::singleShot(wait, self.data(), [next = std::move(next)] { next(); });
        },
        [self, urls](std::function<void(nevo::compact::PhoneShareOutcome)> done) {
            if (!self) return;
            self->done_ = std::move(done);
            emit self->presentRequested(urls);
        }};
    nevo::compact::phonePresentShareSheet(
        tries, std::move(chain), [self, completion](nevo::compact::PhoneShareOutcome outcome) mutable {
            if (self) {
                self->waiting_ = false;
                emit self->busyChanged();
            }
            if (!completion.isCallable()) return;
            QJSEngine* engine = qjsEngine(self.data());
            if (!engine) return;
            QJSValue result = engine->newObject();
            result.setProperty(
                QStringLiteral("activity"),
                outcome.activity ? QJSValue(QString::fromStdString(*outcome.activity)) : QJSValue());
            result.setProperty(QStringLiteral("completed"), outcome.completed);
            completion.call({result});
        });
}

void PhoneShareChainObject::sheetClosed(const QString& activity) {
    if (!done_) return;
    // Emptied before the call: busy() also reads done_, so the busyChanged sent by the completion
    // can already report false, and a new share started from there is not overwritten afterwards.
    auto done = std::move(done_);
    done_ = nullptr;
    nevo::compact::PhoneShareOutcome outcome;
    if (!activity.isEmpty()) {
        outcome.activity = activity.toStdString();
        outcome.completed = true;
    }
    done(std::move(outcome));
}

QString PhoneShareChainObject::showInFolder(const QUrl& url) const {
    // cleanPath drops a trailing slash, so the folder /a/b/ and the file /a/b both open /a.
    const QString shared = QFileInfo(QDir::cleanPath(url.toLocalFile())).absolutePath();
    if (url.isLocalFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(shared))) return {};
    return nevo::qt::text(nevo::compact::phoneFolderNotShown);
}

#include "moc_PhoneShareChainObject.cpp"
