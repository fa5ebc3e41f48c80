#pragma once

// A compact result page's figures and tables as QML shows them, and the figure files its Export
// rows write: the figure cards (title, caption, info, note or link, legend and the chart as a
// ChartFigure), the table cards, the touch reading of a chart that has one, the PNG, PDF and SVG
// of the page (each into a fresh folder of the shared "PhoneFigures" folder, named by the page
// title's stem) and printing (the page with its tables as a PDF, opened in the system's viewer a
// moment later, as the viewer prints; a desktop that opens no PDF is told through `written`). Files are drawn
// and written off the GUI thread, one at a time in the order they were asked for, each from the page as it
// was when asked.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QElapsedTimer>
#include <QtQml/qqmlregistration.h>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "analysispages/ui/ChartItem.h"
#include "compact/charts/PhoneFigurePage.h"

namespace nevo {
class BackgroundTask;
class Executor;
}  // namespace nevo

class PhoneFigurePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that shows the figures")
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QVariantList figures READ figures NOTIFY contentChanged)
    Q_PROPERTY(QVariantList tables READ tables NOTIFY contentChanged)
    Q_PROPERTY(bool hasFigures READ hasFigures NOTIFY contentChanged)
    Q_PROPERTY(bool canPrint READ canPrint NOTIFY contentChanged)
    // The last file written (empty before the first) and the last write's error (empty when it
    // succeeded).
    Q_PROPERTY(QString lastFile READ lastFile NOTIFY fileChanged)
    Q_PROPERTY(QString fileError READ fileError NOTIFY fileChanged)
    // A file is being drawn or written, or waits its turn.
    Q_PROPERTY(bool isWriting READ isWriting NOTIFY writingChanged)

public:
    explicit PhoneFigurePageModel(QObject* parent = nullptr);
    ~PhoneFigurePageModel() override;

    void setContent(nevo::compact::charts::PhoneFigurePageContent content);
    const nevo::compact::charts::PhoneFigurePageContent& content() const { return content_; }
    // Where the folders of written files go (the shared "PhoneFigures" folder unless set) and how
    // a printed page is opened (the system's viewer unless set; false: nothing opened it).
    void setFolderRoot(std::filesystem::path root) { folderRoot_ = std::move(root); }
    void setPrintOpener(std::function<bool(const QString&)> opener) { printOpener_ = std::move(opener); }
    // Where the files are drawn and written (the application's background threads unless set).
    void setExecutor(std::shared_ptr<nevo::Executor> executor) { executor_ = std::move(executor); }

    QString title() const;
    QString subtitle() const;
    QVariantList figures() const { return figures_; }
    QVariantList tables() const { return tables_; }
    bool hasFigures() const { return !content_.figures.empty(); }
    bool canPrint() const { return !content_.figures.empty() || !content_.tables.empty(); }
    QString lastFile() const { return lastFile_; }
    QString fileError() const { return fileError_; }
    bool isWriting() const { return running_ != nullptr || !queue_.empty(); }

    // The figure's chart with the reading of a finger at x on a chart `width` wide:
    // {figure: ChartFigure, text, value}; empty for a figure without a reading.
    Q_INVOKABLE QVariantMap readingAt(int figure, double x, double width) const;
    // The page as "png", "pdf" or "svg" (the figures only, as the pages share them), in a fresh
    // folder, written in the background: `written` (and lastFile or fileError) once it is there.
    // False, and nothing is written, for another kind.
    Q_INVOKABLE bool writeFile(const QString& kind);
    // The page with its tables as a PDF, written in the background and opened 0.45 s after the
    // call (later when the writing takes longer); false when there is nothing to print. A page
    // that cannot be written is not opened, and `written` tells the error; `written` comes once
    // the page was handed to the viewer, with an error when nothing on this computer opened it.
    Q_INVOKABLE bool print();

    // The page `content` as `kind` in a fresh folder named `stem` (the page title's stem when
    // empty) under `root` (the folder root, else the shared "PhoneFigures" folder, when absent),
    // written after the writes asked before it; `done(file, error)` on the GUI thread while this
    // model lives. For pages that share their figure files themselves: lastFile, fileError and
    // `written` stay as they are.
    using WriteDone = std::function<void(const std::filesystem::path& file, const std::string& error)>;
    void writePage(nevo::compact::charts::figure_page::Kind kind,
                   nevo::compact::charts::PhoneFigurePageContent content, std::string stem,
                   std::optional<std::filesystem::path> root, WriteDone done);

    // The chart of a compact figure as a ChartItem draws it, in the light or the dark look.
    static ChartFigure chartFigure(const nevo::compact::charts::PhoneFigure& figure);

signals:
    void contentChanged();
    void fileChanged();
    void writingChanged();
    // A write asked for by writeFile ("png", "pdf", "svg") or print ("print") ended: the file, or
    // an empty file and the error (for print, the file and the error when it was not opened).
    void written(const QString& kind, const QString& file, const QString& error);

private:
    struct Job {
        QString kind;  // "png", "pdf", "svg" or "print"
        nevo::compact::charts::PhoneFigurePageContent content;
        std::optional<std::filesystem::path> root;  // the shared "PhoneFigures" folder when absent
        std::string stem;                           // the title's stem when empty
        WriteDone done;                             // the caller's, instead of lastFile and `written`
        QElapsedTimer asked;
    };
    struct Written {
        std::string file;
        std::string error;
    };
    void enqueue(Job job);
    void startNext();
    void finish(const Job& job, const Written& outcome);
    void setFileResult(QString file, QString error);

    nevo::compact::charts::PhoneFigurePageContent content_;
    QVariantList figures_;
    QVariantList tables_;
    std::optional<std::filesystem::path> folderRoot_;
    std::function<bool(const QString&)> printOpener_;
    std::shared_ptr<nevo::Executor> executor_;
    std::deque<Job> queue_;
    std::unique_ptr<nevo::BackgroundTask> running_;
    std::shared_ptr<int> life_ = std::make_shared<int>();
    QString lastFile_;
    QString fileError_;
};
