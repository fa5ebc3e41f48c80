/*
 * Hands jobs to Qt's event loop, thread pool and timers; main-thread jobs are dropped when no
 * application object exists.
 */
#include "kit/ui/GuiThreadExecutor.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

void GuiThreadExecutor::postToMain(std::function<void()> job) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    // Queued even when called on the main thread, so the job does not run inside the caller.
    QMetaObject::invokeMethod(application, std::move(job), Qt::QueuedConnection);
}

void GuiThreadExecutor::runInBackground(std::function<void()> job) {
    QThreadPool::globalInstance()->start(std::move(job));
}

void GuiThreadExecutor::postToMainAfter(std::chrono::milliseconds delay, std::function<void()> job) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    if (QThread::currentThread() == application->thread()) {
        QTimer::singleShot(delay, application, std::move(job));
        return;
    }
    // A timer belongs to the thread that starts it: the main thread starts this one.
    QMetaObject::invokeMethod(
        application,
        [application, delay, job = std::move(job)]() mutable {
            // The delay counts from when the main loop reaches this call: 200 ms asked for while
            // the loop is busy for 50 ms takes about 250 ms.
            QTimer::singleShot(delay, application, std::move(job));
        },
        Qt::QueuedConnection);
}
