#include "kit/ui/GuiThreadExecutor.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

void GuiThreadExecutor::postToMain(std::function<void()> job) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(application, std::move(job), Qt::QueuedConnection);
}

void GuiThreadExecutor::runInBackground(std::function<void()> job) {
    QThreadPool::globalInstance()->start(std::move(job));
}
