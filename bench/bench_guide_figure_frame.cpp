// A guide figure's first frame: from making the live figure of a kind at its full design width in
// a shown window (its picture built with the opening state, its marks read, its badges laid out)
// to the window's next frame on screen. One case per figure kind; a kind whose picture is not
// built yet times its card alone. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "guide/figures/UserGuideFigureKinds.h"

namespace {

using nevo::guide::FigureKind;

// The engine and the window live inside main's application object and go before it does.
std::unique_ptr<QQmlEngine> sharedEngine;
std::unique_ptr<QQuickWindow> shownWindow;

QQmlEngine* engine() {
    if (!sharedEngine) sharedEngine = std::make_unique<QQmlEngine>();
    return sharedEngine.get();
}

QQuickWindow* window() {
    if (!shownWindow) {
        shownWindow = std::make_unique<QQuickWindow>();
        shownWindow->resize(900, 900);
        shownWindow->show();
        QElapsedTimer waited;
        waited.start();
        while (!shownWindow->isExposed() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    }
    return shownWindow.get();
}

void firstFrame(benchmark::State& state, FigureKind kind) {
    const auto& info = nevo::guide::figures::figureKindInfo(kind);
    QQmlComponent component(engine());
    component.setData(QByteArrayLiteral("import QtQuick\nimport Nevoscan.Guide\n"
                                        "UserGuideLiveFigure {}"),
                      QUrl(QStringLiteral("qrc:/bench/Figure.qml")));
    if (component.isError()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    QQuickWindow* shown = window();
    for (auto _ : state) {
        QEventLoop loop;
        const auto connection =
            QObject::connect(shown, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        QObject* object = component.beginCreate(engine()->rootContext());
        auto* figure = qobject_cast<QQuickItem*>(object);
        figure->setProperty(
            "kind", QString::fromUtf8(toRaw(kind).data(), static_cast<qsizetype>(toRaw(kind).size())));
        figure->setWidth(info.designWidth);
        figure->setParentItem(shown->contentItem());
        component.completeCreate();
        shown->update();
        loop.exec();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        QObject::disconnect(connection);
        state.counters["badges"] = figure->property("badges").toList().size();
        state.counters["height"] = figure->height();
        delete figure;
        QCoreApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const FigureKind kind : nevo::enums::allCases<FigureKind>())
        benchmark::RegisterBenchmark(("FigureFirstFrame/" + std::string(toRaw(kind))).c_str(),
                                     [kind](benchmark::State& state) { firstFrame(state, kind); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shownWindow.reset();
    sharedEngine.reset();
    return 0;
}
