#include "compact/ui/analysis/PhoneFigurePageModel.h"

#include <QColor>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "base/Errors.h"
#include "base/Files.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/charts/PhoneChartSurface.h"
#include "kit/ui/QtConversions.h"

namespace charts = nevo::compact::charts;

namespace {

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
    figure.height = [height](nevo::figures::Surface&, double) { return height; };
    figure.draw = [draw = std::move(draw), height](nevo::figures::Surface& surface, double width, bool dark) {
        charts::PhoneCanvasSurface canvas(surface, dark);
        draw(canvas, {width, height});
    };
    figure.accessibleName = QString::fromStdString(name);
    figure.accessibleValue = QString::fromStdString(value);
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

}  // namespace

PhoneFigurePageModel::PhoneFigurePageModel(QObject* parent) : QObject(parent) {}

ChartFigure PhoneFigurePageModel::chartFigure(const charts::PhoneFigure& figure) {
    if (!figure.draw) return {};
    return chartOf(figure.draw, figure.height,
                   figure.accessibleName.empty() ? figure.title : figure.accessibleName,
                   figure.accessibleValue);
}

void PhoneFigurePageModel::setContent(charts::PhoneFigurePageContent content) {
    content_ = std::move(content);
    figures_.clear();
    for (const charts::PhoneFigure& f : content_.figures) {
        QVariantList legend;
        for (const charts::PhoneChartLegendItem& item : f.legend)
            legend.append(
                QVariantMap{{QStringLiteral("title"), nevo::qt::text(charts::chartText(item.title))},
                            {QStringLiteral("colour"), colourPair(item.colour)},
                            {QStringLiteral("isLine"), item.isLine}});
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
    emit contentChanged();
}

QString PhoneFigurePageModel::title() const {
    return nevo::qt::text(charts::chartText(content_.title));
}

QString PhoneFigurePageModel::subtitle() const {
    return nevo::qt::text(charts::chartText(content_.subtitle));
}

QVariantMap PhoneFigurePageModel::readingAt(int index, double x, double width) const {
    if (index < 0 || index >= int(content_.figures.size())) return {};
    const charts::PhoneFigure& f = content_.figures[std::size_t(index)];
    if (!f.readingAt || !f.drawReading) return {};
    const charts::Size size{width, f.height};
    const double value = f.readingAt(x, size);
    auto drawReading = f.drawReading;
    ChartFigure figure = chartOf(
        [drawReading, value](charts::PhoneChartSurface& s, charts::Size at) { drawReading(s, at, value); },
        f.height, f.accessibleName.empty() ? f.title : f.accessibleName, f.accessibleValue);
    const QString reading =
        f.readingText ? QString::fromStdString(f.readingText(value)) : QString::number(value);
    return {{QStringLiteral("figure"), QVariant::fromValue(figure)},
            {QStringLiteral("text"), reading},
            {QStringLiteral("value"), value}};
}

std::filesystem::path PhoneFigurePageModel::folderFor(const std::string& stem) const {
    namespace files = nevo::compact::figure_files;
    return folderRoot_ ? files::folder(stem, *folderRoot_) : files::folder(stem);
}

void PhoneFigurePageModel::setFileResult(QString file, QString error) {
    lastFile_ = std::move(file);
    fileError_ = std::move(error);
    emit fileChanged();
}

QString PhoneFigurePageModel::writeFile(const QString& kindText) {
    const auto kind = charts::figure_page::kindNamed(kindText.toStdString());
    if (!kind) return {};
    std::string stem = nevo::compact::figure_files::fileStem(content_.title);
    if (stem.empty()) stem = "Figures";
    charts::PhoneFigurePageContent figuresOnly = content_;
    figuresOnly.tables.clear();
    try {
        const auto path = charts::figure_page::writeFile(*kind, figuresOnly, folderFor(stem), stem);
        setFileResult(QString::fromStdString(path.string()), {});
        return lastFile_;
    } catch (const nevo::UserFacingError& error) {
        setFileResult({}, QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        setFileResult({}, QString::fromUtf8(error.what()));
    }
    return {};
}

bool PhoneFigurePageModel::print() {
    if (!canPrint()) return false;
    std::string stem = nevo::compact::figure_files::fileStem(content_.title);
    if (stem.empty()) stem = "Figures";
    QString file;
    try {
        const auto root = folderRoot_ ? *folderRoot_ / "Print" : nevo::files::privateTempRoot() / "Print";
        file = QString::fromStdString(
            charts::figure_page::writeFile(charts::figure_page::Kind::pdf, content_,
                                           nevo::compact::figure_files::folder(stem, root), stem)
                .string());
    } catch (const std::exception& error) {
        setFileResult({}, QString::fromUtf8(error.what()));
        return false;
    }
    setFileResult(file, {});
    QPointer<PhoneFigurePageModel> self(this);
    QTimer::singleShot(450, this, [self, file] {
        if (!self) return;
        if (self->printOpener_)
            self->printOpener_(file);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    });
    return true;
}

#include "moc_PhoneFigurePageModel.cpp"
