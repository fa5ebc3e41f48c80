/*
 * Turns a page of figures and tables into values QML can show, and writes such pages to files in
 * the background. Each request becomes a job with its own copy of the content, so a later
 * setContent() does not change a file already asked for. Jobs wait in a queue and run one after
 * another: enqueue() starts the first, and each one's end starts the next. The outcome returns to
 * the GUI thread and goes to the job's own callback or to the file properties and the `written`
 * signal; a print is also opened first.
 */
#include "compact/ui/analysis/PhoneFigurePageModel.h"

#include <QColor>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>

#include "base/BackgroundTask.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/charts/PhoneChartSurface.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QtConversions.h"

namespace charts = nevo::compact::charts;

namespace {

// Both shades go out together, so a change of theme needs no new content.
QVariantMap colourPair(const nevo::figures::DynamicColour& c) {
    const auto q = [](const nevo::figures::Colour& x) {
        return QColor::fromRgbF(float(x.red), float(x.green), float(x.blue), float(x.alpha));
    };
    return {{QStringLiteral("light"), q(c.light)}, {QStringLiteral("dark"), q(c.dark)}};
}

// A figure whose chart draws at a fixed height into a Surface.
ChartFigure chartOf(std::function<void(charts::PhoneChartSurface&, charts::Size)> draw, double height,
                    const std::string& name, const std::string& value) {
    ChartFigure figure;
    // The height is fixed, so the offered surface and width play no part in it.
    figure.height = [height](nevo::figures::Surface&, double) { return height; };
    // The closure owns its draw function and takes `dark` at each paint, so one figure serves both
    // themes.
    figure.draw = [draw = std::move(draw), height](nevo::figures::Surface& surface, double width, bool dark) {
        charts::PhoneCanvasSurface canvas(surface, dark);
        draw(canvas, {width, height});
    };
    figure.accessibleName = QString::fromStdString(name);
    figure.accessibleValue = QString::fromStdString(value);
    // Each figure gets a new object, so its pointer differs from that of any other living figure;
    // the 0 tells nothing apart.
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

}  // namespace

PhoneFigurePageModel::PhoneFigurePageModel(QObject* parent) : QObject(parent) {}

ChartFigure PhoneFigurePageModel::chartFigure(const charts::PhoneFigure& figure) {
    // An empty std::function throws when called, so a figure without one becomes an empty
    // ChartFigure instead.
    if (!figure.draw) return {};
    return chartOf(figure.draw, figure.height,
                   figure.accessibleName.empty() ? figure.title : figure.accessibleName,
                   figure.accessibleValue);
}

void PhoneFigurePageModel::setContent(charts::PhoneFigurePageContent content) {
    content_ = std::move(content);
    // The loop below appends, so without this a second call would show the old figures before the
    // new ones.
    figures_.clear();
    for (const charts::PhoneFigure& f : content_.figures) {
        QVariantList legend;
        for (const charts::PhoneChartLegendItem& item : f.legend)
            legend.append(
                QVariantMap{{QStringLiteral("title"), nevo::qt::text(charts::chartText(item.title))},
                            {QStringLiteral("colour"), colourPair(item.colour)},
                            {QStringLiteral("isLine"), item.isLine}});
        // Optional texts become empty strings, so every map has the same keys. `readable` needs
        // both reading functions, the same test readingAt() makes.
        figures_.append(QVariantMap{
            {QStringLiteral("title"), nevo::qt::text(charts::chartText(f.title))},
            {QStringLiteral("caption"),
             f.caption ? nevo::qt::text(charts::chartText(*f.caption)) : QString()},
            {QStringLiteral("info"), f.info ? nevo::qt::text(charts::chartText(*f.info)) : QString()},
            {QStringLiteral("note"), f.note ? nevo::qt::text(charts::chartText(*f.note)) : QString()},
            {QStringLiteral("linkTitle"),
             f.link ? nevo::qt::text(charts::chartText(f.link->title)) : QString()},
            {QStringLiteral("linkIdentifier"),
             f.link ? QString::fromStdString(f.link->identifier) : QString()},
            {QStringLiteral("height"), f.height},
            {QStringLiteral("legend"), legend},
            {QStringLiteral("heavy"), f.heavy},
            {QStringLiteral("readable"), bool(f.readingAt && f.drawReading)},
            {QStringLiteral("figure"), QVariant::fromValue(chartFigure(f))},
        });
    }
    tables_.clear();
    for (const charts::PhoneSheetTable& t : content_.tables) {
        QStringList columns;
        for (const std::string& c : t.columns) columns.append(nevo::qt::text(charts::chartText(c)));
        QVariantList rows;
        for (const charts::PhoneSheetTable::Row& r : t.rows) {
            QStringList values;
            for (const std::string& v : r.values) values.append(nevo::qt::text(charts::chartText(v)));
            rows.append(QVariantMap{{QStringLiteral("name"), nevo::qt::text(charts::chartText(r.name))},
                                    {QStringLiteral("values"), values}});
        }
        tables_.append(QVariantMap{{QStringLiteral("title"), nevo::qt::text(charts::chartText(t.title))},
                                   {QStringLiteral("caption"),
                                    t.caption ? nevo::qt::text(charts::chartText(*t.caption)) : QString()},
                                   {QStringLiteral("columns"), columns},
                                   {QStringLiteral("rows"), rows}});
    }
    // Sent once, after figures and tables are both rebuilt, so QML never reads a mix of two pages.
    emit contentChanged();
}

QString PhoneFigurePageModel::title() const {
    return nevo::qt::text(charts::chartText(content_.title));
}

QString PhoneFigurePageModel::subtitle() const {
    return nevo::qt::text(charts::chartText(content_.subtitle));
}

QVariantMap PhoneFigurePageModel::readingAt(int index, double x, double width) const {
    // An index outside the current figures gives an empty map, as does a figure that has no
    // readings.
    if (index < 0 || index >= int(content_.figures.size())) return {};
    const charts::PhoneFigure& f = content_.figures[std::size_t(index)];
    if (!f.readingAt || !f.drawReading) return {};
    // Uses the chart's own fixed height, so `x` is read against the same area the chart is drawn
    // in.
    const charts::Size size{width, f.height};
    const double value = f.readingAt(x, size);
    auto drawReading = f.drawReading;
    // The closure copies the function and the value, not a reference to `f`, because setContent()
    // may replace the figures while QML still holds this one.
    ChartFigure figure = chartOf(
        [drawReading, value](charts::PhoneChartSurface& s, charts::Size at) { drawReading(s, at, value); },
        f.height, f.accessibleName.empty() ? f.title : f.accessibleName, f.accessibleValue);
    // Without a formatter the number is written with Qt's default six digits: 12.3456789 reads
    // "12.3457".
    const QString reading =
        f.readingText ? QString::fromStdString(f.readingText(value)) : QString::number(value);
    return {{QStringLiteral("figure"), QVariant::fromValue(figure)},
            {QStringLiteral("text"), reading},
            {QStringLiteral("value"), value}};
}

PhoneFigurePageModel::~PhoneFigurePageModel() {
    // Jobs still in the queue are dropped with the model, and their callbacks are not called.
    if (running_) running_->cancel();
}

void PhoneFigurePageModel::setFileResult(QString file, QString error) {
    // File and error are replaced together, so a success also clears the error of an earlier
    // failure.
    lastFile_ = std::move(file);
    fileError_ = std::move(error);
    emit fileChanged();
}

bool PhoneFigurePageModel::writeFile(const QString& kindText) {
    // Refused before queueing, so the worker gets only kinds it can look up again. True means the
    // job was queued, not that the file exists.
    if (!charts::figure_page::kindNamed(kindText.toStdString())) return false;
    Job job;
    job.kind = kindText;
    job.content = content_;
    job.content.tables.clear();  // the files the pages share hold the figures; printing adds the tables
    job.root = folderRoot_;
    enqueue(std::move(job));
    return true;
}

bool PhoneFigurePageModel::print() {
    if (!canPrint()) return false;
    Job job;
    job.kind = QStringLiteral("print");
    job.content = content_;
    // Prints get a "Print" folder of their own, under the set root or else the private temporary
    // one. The tables stay in the content here.
    job.root = folderRoot_ ? *folderRoot_ / "Print" : nevo::files::privateTempRoot() / "Print";
    enqueue(std::move(job));
    return true;
}

void PhoneFigurePageModel::writePage(charts::figure_page::Kind kind, charts::PhoneFigurePageContent content,
                                     std::string stem, std::optional<std::filesystem::path> root,
                                     WriteDone done) {
    Job job;
    const std::string_view kindName = charts::figure_page::kindText(kind);
    // A string_view need not end in a zero byte, so its length is passed along.
    job.kind = QString::fromUtf8(kindName.data(), static_cast<qsizetype>(kindName.size()));
    job.content = std::move(content);
    job.stem = std::move(stem);
    // A root given with the call wins over the model's own.
    job.root = root ? std::move(root) : folderRoot_;
    job.done = std::move(done);
    enqueue(std::move(job));
}

void PhoneFigurePageModel::enqueue(Job job) {
    // The clock starts at the request, so time spent in the queue counts towards the wait before a
    // print opens.
    job.asked.start();
    // Read before the job is added, since afterwards it could not tell whether this request began
    // the writing. Jobs added to a busy queue send no further signal.
    const bool wasWriting = isWriting();
    queue_.push_back(std::move(job));
    if (!running_) startNext();
    if (!wasWriting) emit writingChanged();
}

void PhoneFigurePageModel::startNext() {
    if (queue_.empty()) return;
    if (!executor_) executor_ = std::make_shared<GuiThreadExecutor>();
    // Worker and GUI callback share this job; it is const, so neither can change it under the
    // other.
    auto job = std::make_shared<const Job>(std::move(queue_.front()));
    queue_.pop_front();
    running_ = std::make_unique<nevo::BackgroundTask>();
    auto* task = running_.get();
    task->start<Written>(
        executor_, life_,
        [job](const nevo::CancellationToken&) {
            namespace files = nevo::compact::figure_files;
            // A print is written as a PDF and differs only in what finish() does with the file.
            const bool printed = job->kind == QLatin1String("print");
            const auto kind = printed ? std::optional(charts::figure_page::Kind::pdf)
                                      : charts::figure_page::kindNamed(job->kind.toStdString());
            // The stem is the caller's, else one made from the title, and "Figures" when that
            // leaves nothing.
            std::string stem = job->stem.empty() ? files::fileStem(job->content.title) : job->stem;
            if (stem.empty()) stem = "Figures";
            Written out;
            // A failed write becomes an ordinary outcome: `error` holds the text and `file` stays
            // empty, since the assignment was never reached.
            try {
                const auto folder = job->root ? files::folder(stem, *job->root) : files::folder(stem);
                out.file = charts::figure_page::writeFile(*kind, job->content, folder, stem).string();
            } catch (const std::exception& error) {
                out.error = error.what();
            }
            return out;
        },
        [this, task, job](nevo::TaskOutcome<Written> outcome) {
            // An outcome from a task that is no longer the running one is ignored.
            if (running_.get() != task) return;
            running_.reset();
            Written ended;
            // A task that ended without a result still reports, with the text of its error.
            if (outcome.result)
                ended = std::move(*outcome.result);
            else
                ended.error = nevo::errorText(outcome.error);
            finish(*job, ended);
            startNext();
            // Sent only when nothing is left, so `writing` stays on from the first queued job to
            // the last.
            if (!isWriting()) emit writingChanged();
        });
}

void PhoneFigurePageModel::finish(const Job& job, const Written& outcome) {
    // A caller with its own callback is told there alone; the file properties and `written` stay
    // untouched.
    if (job.done) return job.done(outcome.file, outcome.error);
    const QString file = QString::fromStdString(outcome.file);
    const QString error = QString::fromUtf8(outcome.error.c_str());
    // A print that failed has no file to open, so it is reported at once like the other kinds.
    if (job.kind != QLatin1String("print") || file.isEmpty()) {
        setFileResult(file, error);
        emit written(job.kind, file, error);
        return;
    }
    // Opened 0.45 s after the call, or at once when writing took longer; told once it was handed
    // over, or that nothing here opens it.
    const auto wait = std::max<qint64>(0, 450 - job.asked.elapsed());
    QPointer<PhoneFigurePageModel> self(this);
    // With 120 ms gone since the request the timer waits 330 ms; with 700 ms gone it waits 0. The
    // queue does not stop for this wait, so a later job may be reported before the print.
    QTimer::singleShot(std::chrono::milliseconds(wait), this, [self, file] {
        if (!self) return;
        // A set `printOpener_` takes the place of the desktop's own way of opening the file.
        const bool opened = self->printOpener_ ? self->printOpener_(file)
                                               : QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        const QString notOpened =
            opened ? QString() : nevo::qt::text(nevo::compact::figure_files::kPrintNotOpened);
        // The file is kept even when nothing opened it, so the path and the message are both there
        // to show.
        self->setFileResult(file, notOpened);
        emit self->written(QStringLiteral("print"), file, notOpened);
    });
}

#include "moc_PhoneFigurePageModel.cpp"
