#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "library/IntakeAppModel.h"

namespace nevo::workspace {
class WorkspaceModel;
}

// A window's file intake: whether a drag is a file drop, what a drop hands to the import (the
// dropped files themselves, or a copy of dropped data in the Inbox folder), the file picker's
// result, and the process-wide import handler that shows this window's picker. Made by the
// window model (`makeIntake`) over the application model's intake view and the window's
// workspace, whose isImporterPresented the import handler sets.
class IntakeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window model makes it (makeIntake, makeNamingPanel, makeCSVImportPanel)")
    // The picker's name filters; Linux file dialogs match case-sensitively, so both cases are listed.
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)

public:
    IntakeController(std::shared_ptr<nevo::library::IntakeAppModel> app,
                     nevo::workspace::WorkspaceModel& window, QObject* parent = nullptr);

    QStringList nameFilters() const;

    // A drag offering files or data and none of the application's own drag types.
    Q_INVOKABLE bool acceptsDrag(const QStringList& formats) const;
    // The format whose data is copied into the Inbox when the drop gives no file location (the
    // first that is not text, else the first); empty when there is none or the drop has URLs.
    Q_INVOKABLE QString dataFormat(const QStringList& formats, bool hasUrls) const;
    // One drop: false (nothing happens) when it has no item; otherwise the files it gives are
    // sorted and imported, with the message for the left-out ones, and the answer is true.
    Q_INVOKABLE bool takeDrop(const QList<QUrl>& urls, const QString& format, const QByteArray& data);
    // The picker's choice, in its order, unfiltered; and its failure.
    Q_INVOKABLE void importPicked(const QList<QUrl>& urls);
    Q_INVOKABLE void pickerFailed(const QString& message);
    // Called each time the window's shell comes on screen: the Import command now shows this
    // window's picker (the slot is replaced by the next shell, never cleared).
    Q_INVOKABLE void registerImportHandler();

private:
    std::shared_ptr<nevo::library::IntakeAppModel> app_;
    nevo::workspace::WorkspaceModel& window_;
};
