// nevoscan-shot --root ROOT --out FILE.png [--size WxH] [--dark] [--open N] [--page KEY]
//               [--window START DURATION] [--channels N] [--annotations list|editor|draft]
//               [--modal FLAG] [--column-sheet NAME] [--inspector TAB] [--tools] [--import FILE] [--select N]
//               [--analysis MODULE] [--section Setup|Figures|Tables|Parameters]
//               [--state computing|stale] [--view TITLE] [--band LOW HIGH] [--tap HZ]
//               [--cursor SECONDS] [--expand] [--all-channels] [--click OBJECTNAME]... [--menu TITLE]
//               [--set NAME=VALUE]... [--call METHOD]... [--item RUN-UUID]... [--destination RAW]...
//               [--welcome PAGE] [--splash T] [--accent RAW] [--style solid|glass] [--saved-run K]
//               [--legal]
//               [--prepare START DURATION [--suggest] [--preview] [--stretches] [--ica [list|grid]]
//               [--prepare-step N]]
//               [--start-analysis] [--analysis-picker module|handoff]
//               [--batch-step N] [--batch-wait] [--batch-job]
//               [--tab home|analysis|workspace|settings] [--gallery kit[:PAGE]|results[:PAGE]] [--stay]
//               [--pulled] [--viewer [--viewer-panel KIND]]
//               [--workspace history|preprocessing|handoffs|windows|excluded-windows|presets|decisions|
//                            projects|project|batch|run]
//
// With --page batch, --batch-step N (1 to 6) moves the Batch Handoff page to step N of the stored
// draft, stopping at the first step whose choice is incomplete; --batch-wait waits, after the
// clicks, until no batch job runs any more.
// In a compact --size the three act on the compact Batch Handoff page (the one on screen, else one
// pushed on the Home tab): --batch-step N opens its new job sheet and goes on to step N with
// Continue (saving the draft as Continue does), stopping at a step whose Continue is off;
// --batch-job pushes the page of the newest finished job; --batch-wait waits, after the clicks,
// until no job is listed as running.
//
// Starts the application's real root QML with ROOT as its Documents folder (settings kept in
// memory, the welcome and other first-run screens left out as for automation), optionally opens
// the Nth library recording (0-based, library order) in a viewer tab and/or a page by its key,
// waits until loading has finished and writes a grab of the window. With --open, --channels N
// shows the recording's first N signal channels (chosen as the Channels panel would, so the
// choice is stored in ROOT's library) and --window shows the window of DURATION seconds from
// START (clamped by the viewer as any start is); --annotations list lays the viewer's annotation
// list over the right of the window, and --annotations editor also opens its first row in the
// annotation editor beside it; --annotations draft opens a quick-annotation draft 40 % into the
// window with a text typed. --modal FLAG sets that modal flag of the viewer on screen
// ("showChannels", "showFilters", ...), which opens its sheet; --column-sheet NAME opens a Tools
// sheet of the recording column on screen ("channels", "montage", "filter", "electrodeMap",
// "placeElectrodes");
// --inspector TAB shows that tab of the --open viewer's inspector ("recording", "analysis",
// "annotations", "electrodes");
// --tools shows the viewer's caliper and ruler and, in drawing mode, draws a pen and a
// highlighter stroke on the first two rows; --import FILE hands FILE to the import as the file
// picker would and grabs the naming panel (EDF, BDF) or the CSV panel (CSV, TSV, TXT) it opens,
// with the panel's defaults in place; --select N selects the Nth library recording, so the
// library shows its recording column beside the list. --analysis MODULE (a module's title, e.g.
// "Time-Domain Signal Metrics") opens that module's page tab for the --open recording with the
// context of the Analysis tab (the first five minutes at most, the stored channel choice, which
// --channels sets, the raw recording); --window makes the page's window a Custom one from START
// for DURATION from the first compute on; the grab waits until the page is no longer computing. With
// --analysis, --section chooses the page's section (Setup shows in the narrow layout); without it,
// --section shows that section of the Home tab (Library, Analysis, Workspace, Settings, User Guide). --state
// computing grabs right after a new recompute starts; --state stale cancels one, so the previous result shows
// out of date. --view TITLE shows that view of the Power Spectral Analysis page ("Band Ratio Analysis", ...);
// --band LOW HIGH selects that band on its plot and --tap HZ reads the curves there, so the readout lines
// show. With "Recording Overview", --cursor SECONDS places the overview's cursor at that time and
// --expand shows every group's channels; --all-channels selects every calibrated channel on the page (as
// its All button) before the grab. Exit 0 when the image was written, 2 with a message on bad
// arguments, 1 when the window could not be made, opened or grabbed. Last, in the order given, --click
// OBJECTNAME clicks the middle of the visible item of that objectName (repeatable; each click waits until the
// window is idle again) and --menu TITLE opens that menu of the menu bar, as a click on its title would; a
// name or title not on screen fails with 1. --set NAME=VALUE (with --analysis, repeatable, in order among the
// clicks; with --start-analysis the panel's: --set customStart=50 --set customEnd=20, --set dataSourceId=ID)
// sets that property of the page's view-model from the text VALUE, "\n" in it read as a line break (--set
// displayMode=Relative --set logScale=false --set mappingText="channel,channel_group\nFp1,Frontal");
// --call METHOD (the same) calls that method of the view-model without arguments (importMapping, addWindow,
// recompute); after each step the grab waits until the page is no longer computing.
// --welcome PAGE grabs the first-run welcome at page PAGE (0 to 3) and --splash T grabs the
// launch splash T seconds after it was shown; both launch without "--ui-testing", which every
// other grab keeps. --accent RAW and --style RAW store those texts as the accent and the control
// style before the launch (an unknown text falls back as a stored one does).
// --item RUN-UUID (with --section Analysis, among the steps in order) shows that saved run in the
// Analysis section's detail column, the history's detail too.
// --destination RAW (with --section Workspace, among the steps in order) opens that destination of
// the Workspace section (analysisHistory, preprocessingRuns, researchHandoffs, savedWindows, ...).
// --saved-run K shows the Kth saved analysis run of ROOT (0-based, the newest saved first) in the
// saved-result viewer on a bare page over the window, inside workspace panels, with the notes it
// hands up behind an info mark; a taller --size shows more of it.
// --legal shows the legal hub with the privacy policy chosen on a bare page over the window, inside
// workspace panels, with the links this build was configured with (--click chooses another row).
// --prepare START DURATION opens the Prepare Signal page tab of the --open recording, waits for its
// first window, then loads the window of DURATION seconds from START; --suggest runs the
// bad-channel check on it and --preview previews the page's detrend and filters before the grab;
// --stretches runs the bad-stretch search and --ica the ICA fit, each waited for, before it;
// --ica list or --ica grid then selects component 0, shows the component review as a list or a
// grid and waits until the components' maps are drawn (none for channels without a place on the
// head).
// --start-analysis (with --open N) opens the Start Analysis panel of that recording as the library
// column's Analyze Signal row does (the recording selected, its column's sheet open); with --window
// START DURATION it opens it from a viewer tab on that window instead ("Analyze Another Segment",
// in a sheet over the tab). --analysis-picker module|handoff shows the analysis or the Research
// Handoff recording picker page of the Analysis section on a bare page over the window.
// --guide ENTRY shows the User Guide section with that entry's article (an entry id such as
// "Topics:Recording Overview", or "start" for the start page; an id of no entry exits 2);
// --guide-search TEXT types TEXT into the guide's search field (with or without --guide), so the
// results show; --app-version V runs as version V instead of the project's (the guide's release
// tags and new topics follow it).
// --figure KIND shows the guide article whose section carries that live figure (a figure kind's
// raw value, e.g. "badChannels"), scrolled to that section; --step N lights the figure's mark N
// as choosing the section's step N would (1 to the kind's number of marks). An unknown kind, a
// step out of range or --step without --figure exits 2.
// A --size narrower than 900 or lower than 600 points shows the compact layout (the tab bar):
// --tab NAME brings that tab to the front, --welcome PAGE shows the compact welcome at that page,
// --click names the compact views by their identifiers too. In a compact window --open N pushes
// that recording's page on the Home tab (with --analysis MODULE, the Analysis tab comes to the
// front with that recording as its current one and pushes the module's compact page on the tab's
// default context, waiting while the page's view-model reads `isComputing`; --view, --set and
// --call act on that view-model), --pulled raises its workflow panel, --start-analysis
// opens its Start Analysis sheet, --saved-run K pushes the saved run's page and --import FILE
// shows the compact naming or CSV sheet. --sheet NAME opens one of the recording page's sheets
// by its raw value ("handoff", "segment", "montagePairs", "electrodeMap", ...), "export" the
// export chooser or "files" the Recording Files page; --handoff-stage generate|result with
// --sheet handoff generates a handoff and grabs it while it runs or once its checksums were
// checked. --gallery kit shows a test-only page
// of every compact kit control on a bare page over the window (kit:1 rows and headers, kit:2
// buttons and selectors, kit:3 fields and states, kit:4 a sheet and a swipe row, kit:5 the name
// prompt, kit:6 the delete confirmation, kit:7 the launch picture; kit is kit:1); --gallery results
// shows a test-only result page of every compact chart kind in the result-page frame (results:figures,
// :tables, :parameters, :progress, or :export with the export sheet open). --stay keeps the
// window open after the grab is written, for a driver such as xdotool, until it is closed.
// --viewer (with --open N in a compact --size) opens that recording's full-window compact viewer
// from its page, as the page's viewer button does; --window START DURATION then shows that window
// in it and --channels N stores the first N signal channels before it opens. --modal FLAG raises
// that modal flag of the viewer on screen, which in the compact viewer opens the panel it stands
// for (showGoTo, showChannels, showMontage, showFilters, showMetadata, showExport, showSaveWindow,
// showExcludedWindows; showPrepareSignal the Prepare Signal cover); --viewer-panel KIND opens a
// panel by its kind (more, goTo, channels, montage, filter, annotations, export, details,
// electrodes, recordings, saveWindow, exclude).
// --workspace LIST (compact --size) brings the Workspace tab to the front and pushes one of its
// pages: history, preprocessing, handoffs, windows, excluded-windows, presets, decisions, projects,
// batch, and project or run, which show the newest project or saved run (exit 1 without one).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysispages/AnalysisLaunch.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/RecordingOverviewPageModel.h"
#include "analysispages/ui/SavedResultViewerModel.h"
#include "analysispages/ui/SpectrogramPageModel.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "app/FirstWindowSize.h"
#include "app/ui/AppModelObject.h"
#include "compact/MainTabs.h"
#include "compact/guide/PhoneGuideCatalog.h"
#include "kit/ui/QmlModuleFiles.h"
#include "library/LibraryOrder.h"
#include "prepare/ui/PrepareSignalPageModel.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/LaunchSplashWindow.h"
#include "app/ui/RootViewModel.h"
#include "base/AppVersion.h"
#include "guide/GuideContent.h"
#include "guide/GuideTypes.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "viewer/ui/AnnotationActionsModel.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/ui/analysis/PhoneFigurePageModel.h"
#include "compact/ui/workspace/CompactBatchHandoffModel.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "kit/ui/QmlEngineStack.h"

namespace {

constexpr int exitUsage = 2;
constexpr const char* usage =
    "usage: nevoscan-shot --root ROOT --out FILE.png [--size WxH] [--dark] [--open N] [--page KEY] "
    "[--annotations list|editor|draft] "
    "[--window START DURATION] [--channels N] [--modal FLAG] [--column-sheet NAME] [--tools] [--import FILE] "
    "[--select N] [--analysis MODULE] [--section NAME] [--state computing|stale] [--view TITLE] "
    "[--band LOW HIGH] [--tap HZ] [--cursor SECONDS] [--expand] [--all-channels] [--click OBJECTNAME]... "
    "[--menu TITLE] [--set NAME=VALUE]... [--call METHOD]... [--item RUN-UUID]... [--destination RAW]... "
    "[--sheet NAME] [--handoff-stage generate|result] [--batch-step N] [--batch-wait] [--batch-job] "
    "[--welcome PAGE] "
    "[--splash T] [--accent RAW] [--style solid|glass] "
    "[--saved-run K] [--legal] "
    "[--prepare START DURATION [--suggest] [--preview] [--stretches] [--ica [list|grid]] [--prepare-step N]] "
    "[--start-analysis] "
    "[--analysis-picker "
    "module|handoff] [--guide ENTRY|start] [--guide-search TEXT] [--app-version V] [--figure KIND [--step "
    "N]] [--tab home|analysis|workspace|settings] [--gallery kit[:PAGE]|results[:PAGE]] [--stay] [--pulled] "
    "[--viewer [--viewer-panel KIND]] [--workspace "
    "history|preprocessing|handoffs|windows|excluded-windows|presets|decisions|projects|project|batch|run]";

struct Arguments {
    QString root;
    QString out;
    QSize size{1280, 800};
    bool dark = false;
    std::optional<int> open;
    std::optional<int> select;
    std::optional<QString> page;
    std::optional<std::pair<double, double>>
        prepare;  // the Prepare Signal page's window: start, duration (s)
    bool suggest = false;
    bool preview = false;
    bool stretches = false;                           // the bad-stretch search on the Prepare Signal page
    bool ica = false;                                 // the ICA fit on the Prepare Signal page
    std::optional<bool> icaGrid;                      // --ica list|grid: the review's arrangement
    std::optional<std::pair<double, double>> window;  // start, duration (s)
    std::optional<int> channels;
    std::optional<QString> annotations;  // "list", or "editor" (the list with its first row's editor)
    std::optional<QString> modal;
    std::optional<QString> inspector;
    std::optional<QString> columnSheet;
    bool tools = false;
    bool allChannels = false;  // the analysis page computes every calibrated channel
    std::optional<QString> import;
    std::optional<QString> analysis;  // a module's title
    std::optional<QString> section;
    std::optional<QString> state;
    std::optional<QString> view;                    // a view of the Power Spectral Analysis page
    std::optional<std::pair<double, double>> band;  // selected on its plot
    std::optional<double> tap;                      // read on its plot
    std::optional<double> cursor;                   // the Recording Overview's cursor time (s)
    bool expand = false;                            // every group of the Recording Overview open
    std::optional<int> welcome;                     // the welcome's page
    std::optional<int> batchStep;                   // the Batch Handoff page's step, 1 to 6
    bool batchWait = false;                         // wait until no batch job runs
    bool batchJob = false;                          // the compact page of the newest finished job
    std::optional<double> splash;                   // seconds after the splash was shown
    std::optional<QString> accent;
    std::optional<QString> style;
    std::optional<int> savedRun;            // newest saved first
    bool legal = false;                     // the legal hub on a bare page
    bool startAnalysis = false;             // the Start Analysis panel of the --open recording
    std::optional<int> prepareStep;         // the compact Prepare Signal page's step (0-4)
    std::optional<QString> analysisPicker;  // "module" or "handoff"
    std::optional<QString> guide;           // an entry id, or "start"
    std::optional<QString> guideSearch;     // typed into the guide's search field
    std::optional<QString> appVersion;
    std::optional<QString> figure;          // a figure kind's raw value
    std::optional<int> figureStep;          // the mark to light, from 1
    std::optional<QString> tab;             // the compact layout's tab
    std::optional<QString> workspace;       // a page of the compact Workspace tab
    std::optional<int> gallery;             // the compact kit gallery's page
    std::optional<QString> resultsGallery;  // the result-page gallery's page
    bool stay = false;                      // the window stays open after the grab
    bool pulled = false;                    // the compact recording page's panel raised
    std::optional<QString>
        sheet;  // a compact recording sheet: a PhoneRecordingSheet raw value, "export" or "files"
    std::optional<QString> handoffStage;  // the handoff sheet's stage: "generate" or "result"
    bool viewer = false;                  // the compact viewer of the --open recording
    std::optional<QString> viewerPanel;   // a panel of the compact viewer by its kind
    // The clicks, menus to open and page settings, in the order given: ("click" | "menu" | "set", text).
    std::vector<std::pair<QString, QString>> steps;
};

// A finite number in the C locale ("12.5"), or none.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A compact guide key from an entry id ("Topics:Title"), when the compact guide shows that entry.
std::optional<nevo::guide::Key> compactGuideKey(const QString& id) {
    const qsizetype colon = id.indexOf(QLatin1Char(':'));
    if (colon < 0) return std::nullopt;
    nevo::guide::Mode mode{};
    if (!fromRaw(id.left(colon).toStdString(), mode)) return std::nullopt;
    nevo::guide::Key key{mode, id.mid(colon + 1).toStdString()};
    if (!nevo::compact::PhoneGuideCatalog::entry(key)) return std::nullopt;
    return key;
}

// The first compact article (in catalogue order) with a section that shows the figure, and that
// section's index.
std::optional<std::pair<nevo::guide::Key, int>> compactFigureSection(
    nevo::compact::PhoneGuideFigureKind kind) {
    const nevo::guide::FigureKind shared = nevo::compact::sharedFigureKind(kind);
    for (const nevo::guide::Key& key : nevo::compact::PhoneGuideCatalog::allKeys()) {
        const auto entry = nevo::compact::PhoneGuideCatalog::entry(key);
        if (!entry) continue;
        for (std::size_t i = 0; i < entry->sections.size(); ++i)
            if (entry->sections[i].figure == shared) return std::pair{key, static_cast<int>(i)};
    }
    return std::nullopt;
}

// The guide entry (its id) and the index of its first section that carries a figure of `kind`.
std::optional<std::pair<QString, int>> figureSection(nevo::guide::FigureKind kind) {
    const auto& guide = nevo::guide::Guide::shipped();
    for (const nevo::guide::Mode mode : nevo::guide::kAllModes)
        for (const nevo::guide::Entry& entry : guide.entries(mode))
            for (std::size_t i = 0; i < entry.sections.size(); ++i)
                if (entry.sections[i].figure == kind)
                    return std::make_pair(QString::fromStdString(entry.id()), static_cast<int>(i));
    return std::nullopt;
}

// The arguments, or a message saying what is wrong with them.
std::variant<Arguments, std::string> parse(const QStringList& list) {
    Arguments a;
    bool haveRoot = false, haveOut = false;
    for (qsizetype i = 1; i < list.size(); ++i) {
        const QString& option = list.at(i);
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= list.size()) return std::nullopt;
            return list.at(++i);
        };
        if (option == QLatin1String("--all-channels")) {
            a.allChannels = true;
            continue;
        }
        if (option == QLatin1String("--legal")) {
            a.legal = true;
            continue;
        }
        if (option == QLatin1String("--batch-wait")) {
            a.batchWait = true;
            continue;
        }
        if (option == QLatin1String("--batch-job")) {
            a.batchJob = true;
            continue;
        }
        if (option == QLatin1String("--start-analysis")) {
            a.startAnalysis = true;
            continue;
        }
        if (option == QLatin1String("--pulled")) {
            a.pulled = true;
            continue;
        }
        if (option == QLatin1String("--viewer")) {
            a.viewer = true;
            continue;
        }
        if (option == QLatin1String("--viewer-panel")) {
            const auto v = value();
            static const QStringList kinds{"more",       "goTo",        "channels",   "montage",
                                           "filter",     "annotations", "export",     "details",
                                           "electrodes", "recordings",  "saveWindow", "exclude"};
            if (!v || !kinds.contains(*v))
                return "--viewer-panel needs a panel kind (more, goTo, channels, ...)";
            a.viewerPanel = *v;
            continue;
        }
        if (option == QLatin1String("--analysis-picker")) {
            const auto v = value();
            if (!v || (*v != QLatin1String("module") && *v != QLatin1String("handoff")))
                return "--analysis-picker needs module or handoff";
            a.analysisPicker = *v;
            continue;
        }
        if (option == QLatin1String("--guide") || option == QLatin1String("--guide-search") ||
            option == QLatin1String("--app-version")) {
            const auto v = value();
            if (!v || (v->isEmpty() && option != QLatin1String("--guide-search")))
                return option.toStdString() + " needs a value";
            (option == QLatin1String("--guide")          ? a.guide
             : option == QLatin1String("--guide-search") ? a.guideSearch
                                                         : a.appVersion) = *v;
            continue;
        }
        if (option == QLatin1String("--figure")) {
            const auto v = value();
            if (!v || v->isEmpty()) return "--figure needs a figure kind";
            a.figure = *v;
            continue;
        }
        if (option == QLatin1String("--step")) {
            bool ok = false;
            const int n = value().value_or(QString()).toInt(&ok);
            if (!ok) return "--step needs a whole number";
            a.figureStep = n;
            continue;
        }
        if (option == QLatin1String("--tools")) {
            a.tools = true;
            continue;
        }
        if (option == QLatin1String("--stay")) {
            a.stay = true;
            continue;
        }
        if (option == QLatin1String("--workspace")) {
            static const QStringList pages{"history",          "preprocessing", "handoffs",  "windows",
                                           "excluded-windows", "presets",       "decisions", "projects",
                                           "project",          "batch",         "run"};
            const auto v = value();
            if (!v || !pages.contains(*v))
                return "--workspace needs history, preprocessing, handoffs, windows, excluded-windows, "
                       "presets, "
                       "decisions, projects, project, batch or run";
            a.workspace = *v;
            continue;
        }
        if (option == QLatin1String("--tab")) {
            const auto v = value();
            if (!v || !nevo::enums::parse<nevo::compact::MainTab>(v->toStdString()))
                return "--tab needs home, analysis, workspace or settings";
            a.tab = *v;
            continue;
        }
        if (option == QLatin1String("--gallery")) {
            static const QRegularExpression pattern(QStringLiteral("^kit(?::([1-7]))?$"));
            static const QRegularExpression results(
                QStringLiteral("^results(?::(figures|tables|parameters|progress|export))?$"));
            const QString named = value().value_or(QString());
            if (const auto r = results.match(named); r.hasMatch()) {
                a.resultsGallery = r.captured(1).isEmpty() ? QStringLiteral("figures") : r.captured(1);
                continue;
            }
            const auto match = pattern.match(named);
            if (!match.hasMatch())
                return "--gallery needs kit, kit:PAGE (1 to 7), results or results:PAGE (figures, tables, "
                       "parameters, progress, export)";
            a.gallery = match.captured(1).isEmpty() ? 1 : match.captured(1).toInt();
            continue;
        }
        if (option == QLatin1String("--dark")) {
            a.dark = true;
            continue;
        }
        if (option == QLatin1String("--expand")) {
            a.expand = true;
            continue;
        }
        if (option == QLatin1String("--cursor")) {
            const auto t = number(value().value_or(QString()));
            if (!t || *t < 0) return "--cursor needs a time of 0 or more, in seconds";
            a.cursor = *t;
            continue;
        }
        if (option == QLatin1String("--window")) {
            const auto start = value();
            const auto duration = value();
            // A missing or unreadable number fails the checks below.
            const double s = number(start.value_or(QString())).value_or(-1.0);
            const double d = number(duration.value_or(QString())).value_or(0.0);
            if (!(s >= 0) || !(d > 0))
                return "--window needs a start of 0 or more and a duration above 0, in seconds";
            a.window = std::make_pair(s, d);
            continue;
        }
        if (option == QLatin1String("--prepare-step")) {
            bool ok = false;
            const int n = value().value_or(QString()).toInt(&ok);
            if (!ok || n < 0 || n > 4) return "--prepare-step needs a step from 0 to 4";
            a.prepareStep = n;
            continue;
        }
        if (option == QLatin1String("--prepare")) {
            const auto start = number(value().value_or(QString()));
            const auto duration = number(value().value_or(QString()));
            if (!start || !duration || !(*start >= 0) || !(*duration > 0))
                return "--prepare needs a start of 0 or more and a duration above 0, in seconds";
            a.prepare = std::make_pair(*start, *duration);
            continue;
        }
        if (option == QLatin1String("--suggest") || option == QLatin1String("--preview")) {
            (option == QLatin1String("--suggest") ? a.suggest : a.preview) = true;
            continue;
        }
        if (option == QLatin1String("--stretches") || option == QLatin1String("--ica")) {
            (option == QLatin1String("--stretches") ? a.stretches : a.ica) = true;
            // --ica takes the review's arrangement when one follows.
            if (option == QLatin1String("--ica") && i + 1 < list.size() &&
                (list.at(i + 1) == QLatin1String("list") || list.at(i + 1) == QLatin1String("grid")))
                a.icaGrid = list.at(++i) == QLatin1String("grid");
            continue;
        }
        if (option == QLatin1String("--band")) {
            const auto low = number(value().value_or(QString()));
            const auto high = number(value().value_or(QString()));
            if (!low || !high) return "--band needs LOW HIGH in Hz";
            a.band = std::make_pair(*low, *high);
            continue;
        }
        if (option != QLatin1String("--root") && option != QLatin1String("--out") &&
            option != QLatin1String("--size") && option != QLatin1String("--open") &&
            option != QLatin1String("--page") && option != QLatin1String("--channels") &&
            option != QLatin1String("--annotations") && option != QLatin1String("--modal") &&
            option != QLatin1String("--column-sheet") && option != QLatin1String("--import") &&
            option != QLatin1String("--sheet") && option != QLatin1String("--handoff-stage") &&
            option != QLatin1String("--select") && option != QLatin1String("--inspector") &&
            option != QLatin1String("--analysis") && option != QLatin1String("--section") &&
            option != QLatin1String("--state") && option != QLatin1String("--view") &&
            option != QLatin1String("--tap") && option != QLatin1String("--welcome") &&
            option != QLatin1String("--splash") && option != QLatin1String("--accent") &&
            option != QLatin1String("--style") && option != QLatin1String("--click") &&
            option != QLatin1String("--menu") && option != QLatin1String("--set") &&
            option != QLatin1String("--call") && option != QLatin1String("--saved-run") &&
            option != QLatin1String("--item") && option != QLatin1String("--destination") &&
            option != QLatin1String("--batch-step"))
            return "unknown argument " + option.toStdString();
        const auto v = value();
        // An accent text is stored as given, an empty one too.
        if (option == QLatin1String("--accent") && v) {
            a.accent = *v;
            continue;
        }
        if (!v || v->isEmpty()) return option.toStdString() + " needs a value";
        if (option == QLatin1String("--root")) {
            a.root = *v;
            haveRoot = true;
        } else if (option == QLatin1String("--out")) {
            a.out = *v;
            haveOut = true;
        } else if (option == QLatin1String("--size")) {
            static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
            const auto match = pattern.match(*v);
            if (!match.hasMatch()) return "--size must be WxH in whole points, e.g. 1280x800";
            a.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        } else if (option == QLatin1String("--open") || option == QLatin1String("--select")) {
            bool ok = false;
            const int n = v->toInt(&ok);
            if (!ok || n < 0 || v->startsWith(QLatin1Char('+')))
                return option.toStdString() + " needs a recording index 0, 1, 2, ...";
            (option == QLatin1String("--open") ? a.open : a.select) = n;
        } else if (option == QLatin1String("--annotations")) {
            if (*v != QLatin1String("list") && *v != QLatin1String("editor") && *v != QLatin1String("draft"))
                return "--annotations needs list, editor or draft";
            a.annotations = *v;
        } else if (option == QLatin1String("--channels")) {
            bool ok = false;
            const int n = v->toInt(&ok);
            if (!ok || n < 1 || v->startsWith(QLatin1Char('+')))
                return "--channels needs a channel count 1, 2, 3, ...";
            a.channels = n;
        } else if (option == QLatin1String("--modal")) {
            a.modal = *v;
        } else if (option == QLatin1String("--column-sheet")) {
            a.columnSheet = *v;
        } else if (option == QLatin1String("--sheet")) {
            const QStringList names{"channels", "montage", "montagePairs", "filter", "electrodeMap",
                                    "handoff",  "segment", "export",       "files"};
            if (!names.contains(*v))
                return "--sheet needs channels, montage, montagePairs, filter, electrodeMap, handoff, "
                       "segment, "
                       "export or files";
            a.sheet = *v;
        } else if (option == QLatin1String("--handoff-stage")) {
            if (*v != QLatin1String("generate") && *v != QLatin1String("result"))
                return "--handoff-stage needs generate or result";
            a.handoffStage = *v;
        } else if (option == QLatin1String("--inspector")) {
            a.inspector = *v;
        } else if (option == QLatin1String("--import")) {
            a.import = *v;
        } else if (option == QLatin1String("--saved-run")) {
            bool ok = false;
            const int n = v->toInt(&ok);
            if (!ok || n < 0 || v->startsWith(QLatin1Char('+')))
                return "--saved-run needs a saved run's index 0, 1, 2, ... (the newest saved first)";
            a.savedRun = n;
        } else if (option == QLatin1String("--analysis")) {
            if (!nevo::parseResearchAnalysisKind(v->toStdString()))
                return "--analysis needs a module title, e.g. \"Time-Domain Signal Metrics\"";
            a.analysis = *v;
        } else if (option == QLatin1String("--section")) {
            a.section = *v;  // checked below, once --analysis is known
        } else if (option == QLatin1String("--view")) {
            a.view = *v;
        } else if (option == QLatin1String("--tap")) {
            const auto hz = number(*v);
            if (!hz) return "--tap needs a frequency in Hz";
            a.tap = *hz;
        } else if (option == QLatin1String("--batch-step")) {
            bool ok = false;
            const int n = v->toInt(&ok);
            if (!ok || n < 1 || n > 6 || v->startsWith(QLatin1Char('+')))
                return "--batch-step needs a step 1 to 6";
            a.batchStep = n;
        } else if (option == QLatin1String("--welcome")) {
            bool ok = false;
            const int n = v->toInt(&ok);
            if (!ok || n < 0 || n > 3 || v->startsWith(QLatin1Char('+')))
                return "--welcome needs a page 0, 1, 2 or 3";
            a.welcome = n;
        } else if (option == QLatin1String("--splash")) {
            const auto t = number(*v);
            if (!t || *t < 0) return "--splash needs a time of 0 or more, in seconds";
            a.splash = *t;
        } else if (option == QLatin1String("--style")) {
            if (*v != QLatin1String("solid") && *v != QLatin1String("glass"))
                return "--style needs solid or glass";
            a.style = *v;
        } else if (option == QLatin1String("--click") || option == QLatin1String("--menu")) {
            a.steps.emplace_back(option.mid(2), *v);
        } else if (option == QLatin1String("--set")) {
            if (v->indexOf(QLatin1Char('=')) <= 0) return "--set needs NAME=VALUE";
            a.steps.emplace_back(QStringLiteral("set"), *v);
        } else if (option == QLatin1String("--call")) {
            a.steps.emplace_back(QStringLiteral("call"), *v);
        } else if (option == QLatin1String("--item")) {
            a.steps.emplace_back(QStringLiteral("item"), *v);
        } else if (option == QLatin1String("--destination")) {
            a.steps.emplace_back(QStringLiteral("destination"), *v);
        } else if (option == QLatin1String("--state")) {
            if (*v != QLatin1String("computing") && *v != QLatin1String("stale"))
                return "--state needs computing or stale";
            a.state = *v;
        } else {
            a.page = *v;
        }
    }
    if (std::any_of(a.steps.begin(), a.steps.end(), [](const auto& step) { return step.first == "item"; }) &&
        a.section != QStringLiteral("Analysis"))
        return "--item needs --section Analysis";
    if (std::any_of(a.steps.begin(), a.steps.end(),
                    [](const auto& step) { return step.first == "destination"; }) &&
        a.section != QStringLiteral("Workspace"))
        return "--destination needs --section Workspace";
    if (!haveRoot) return "--root is required";
    if (!haveOut) return "--out is required";
    if ((a.window || a.channels || a.annotations || a.modal || a.tools || a.inspector) && !a.open)
        return "--window, --channels, --annotations, --modal, --tools and --inspector need --open";
    if (a.analysis && !a.open) return "--analysis needs --open";
    if (a.startAnalysis && (!a.open || a.analysis || a.prepare))
        return "--start-analysis needs --open and leaves out --analysis and --prepare";
    if (!a.analysis && !a.startAnalysis && std::any_of(a.steps.begin(), a.steps.end(), [](const auto& step) {
            return step.first == QLatin1String("set") || step.first == QLatin1String("call");
        }))
        return "--set and --call need --analysis or --start-analysis";
    if (a.prepare && !a.open) return "--prepare needs --open";
    if ((a.suggest || a.preview) && !a.prepare) return "--suggest and --preview need --prepare";
    if ((a.stretches || a.ica) && !a.prepare) return "--stretches and --ica need --prepare";
    if ((a.state || a.view || a.band || a.tap) && !a.analysis)
        return "--state, --view, --band and --tap need --analysis";
    if (a.allChannels && !a.analysis) return "--all-channels needs --analysis";
    if (a.section && a.analysis &&
        !QStringList{"Setup", "Figures", "Tables", "Parameters"}.contains(*a.section))
        return "--section with --analysis needs Setup, Figures, Tables or Parameters";
    if (a.section && !a.analysis &&
        !QStringList{"Library", "Analysis", "Workspace", "Settings", "User Guide"}.contains(*a.section))
        return "--section needs Library, Analysis, Workspace, Settings or User Guide (or a page section with "
               "--analysis)";
    if ((a.cursor || a.expand) && a.analysis != QLatin1String("Recording Overview"))
        return "--cursor and --expand need --analysis \"Recording Overview\"";
    if (a.savedRun && (a.analysis || a.open))
        return "--saved-run shows a bare page: leave out --open and --analysis";
    if (a.legal && (a.savedRun || a.analysis || a.open))
        return "--legal shows a bare page: leave out --saved-run, --open and --analysis";
    if (a.welcome && a.splash) return "--welcome and --splash grab different windows: give one";
    const bool compact = !nevo::app::usesWorkspaceLayout(a.size.width(), a.size.height());
    if (a.viewer && (!compact || !a.open || a.analysis || a.prepare || a.pulled || a.startAnalysis))
        return "--viewer needs --open in a compact --size and leaves out --analysis, --prepare, --pulled and "
               "--start-analysis";
    if (a.viewerPanel && !a.viewer) return "--viewer-panel needs --viewer";
    if (compact && a.analysis &&
        (a.window || a.section || a.state || a.band || a.tap || a.allChannels || a.cursor || a.expand ||
         a.prepare || a.startAnalysis || a.sheet))
        return "--analysis in a compact --size opens the module with the Analysis tab's context: leave out "
               "--window, --section, --state, --band, --tap, --all-channels, --cursor, --expand, --prepare, "
               "--start-analysis and --sheet";
    if (compact && a.modal && !a.viewer) return "--modal in a compact --size needs --viewer";
    if (a.prepareStep && (!a.prepare || !compact))
        return "--prepare-step needs --prepare in a compact --size";
    if (a.pulled && (!compact || !a.open || a.analysis || a.prepare))
        return "--pulled needs --open in a compact --size and leaves out --analysis and --prepare";
    if (compact && a.startAnalysis && a.window) return "--start-analysis with --window needs a wide --size";
    if (a.sheet && (!compact || !a.open)) return "--sheet needs --open in a compact --size";
    if (a.handoffStage && a.sheet != QLatin1String("handoff")) return "--handoff-stage needs --sheet handoff";
    if (a.tab && !compact) return "--tab needs a compact --size (narrower than 900 or lower than 600 points)";
    if (a.workspace && !compact)
        return "--workspace needs a compact --size (narrower than 900 or lower than 600 points)";
    if (a.workspace && ((a.tab && *a.tab != QLatin1String("workspace")) || a.open || a.analysis || a.welcome))
        return "--workspace leaves out --open, --analysis, --welcome and another --tab";
    if (a.tab && (a.open || a.analysis || a.welcome))
        return "--tab shows a compact tab: leave out --open, --analysis and --welcome";
    if ((a.gallery || a.resultsGallery) && (a.open || a.analysis || a.savedRun || a.legal || a.welcome))
        return "--gallery shows a bare page: leave out --open, --analysis, --saved-run, --legal and "
               "--welcome";
    if ((a.guide || a.guideSearch) && (a.analysis || a.open || a.savedRun || a.legal))
        return "--guide and --guide-search show the User Guide: leave out --open, --analysis, --saved-run "
               "and --legal";
    if ((a.guide || a.guideSearch) && a.section && *a.section != QLatin1String("User Guide"))
        return "--guide and --guide-search show the User Guide section";
    if (a.guide && *a.guide != QLatin1String("start") && !compact &&
        !nevo::guide::Guide::shipped().entryById(a.guide->toStdString()))
        return "--guide " + a.guide->toStdString() + ": no guide entry has that id";
    if (a.guide && *a.guide != QLatin1String("start") && compact && !compactGuideKey(*a.guide))
        return "--guide " + a.guide->toStdString() + ": the compact guide has no entry of that id";
    if (a.figureStep && !a.figure) return "--step needs --figure";
    if (a.figure && compact) {
        nevo::compact::PhoneGuideFigureKind kind{};
        if (!fromRaw(a.figure->toStdString(), kind))
            return "--figure " + a.figure->toStdString() + ": the compact guide has no figure of that kind";
        const int steps = static_cast<int>(nevo::compact::phoneGuideFigure(kind).steps.size());
        if (a.figureStep && (*a.figureStep < 1 || *a.figureStep > steps))
            return "--step needs 1 to " + std::to_string(steps) + " for --figure " + a.figure->toStdString();
        if (a.guide || a.guideSearch || a.analysis || a.open || a.savedRun || a.legal)
            return "--figure shows a guide article: leave out --guide, --guide-search, --open, --analysis, "
                   "--saved-run and --legal";
    } else if (a.figure) {
        const auto kind = nevo::enums::parse<nevo::guide::FigureKind>(a.figure->toStdString());
        if (!kind) return "--figure " + a.figure->toStdString() + ": no figure has that kind";
        const int marks = nevo::guide::figureMarkCount(*kind);
        if (a.figureStep && (*a.figureStep < 1 || *a.figureStep > marks))
            return "--step needs 1 to " + std::to_string(marks) + " for --figure " + a.figure->toStdString();
        if (a.guide || a.guideSearch || a.analysis || a.open || a.savedRun || a.legal)
            return "--figure shows a guide article: leave out --guide, --guide-search, --open, --analysis, "
                   "--saved-run and --legal";
        if (a.section && *a.section != QLatin1String("User Guide"))
            return "--figure shows the User Guide section";
        if (!figureSection(*kind))
            return "--figure " + a.figure->toStdString() + ": no guide section shows it";
    }
    if (!nevo::app::usesWorkspaceLayout(a.size.width(), a.size.height())) {
        // The compact Batch Handoff page.
        if (a.batchJob && a.batchStep) return "--batch-job shows a job's page: leave out --batch-step";
        if ((a.batchStep || a.batchWait || a.batchJob) && (a.open || a.savedRun || a.tab || a.welcome))
            return "--batch-step, --batch-wait and --batch-job show the compact Batch Handoff page: leave "
                   "out --open, --saved-run, --tab and --welcome";
    } else if (a.batchJob) {
        return "--batch-job needs a compact --size (narrower than 900 or lower than 600 points)";
    } else if ((a.batchStep || a.batchWait) && a.page != QLatin1String("batch")) {
        return "--batch-step and --batch-wait need --page batch";
    }
    if (!QFileInfo(a.root).isDir()) return "--root " + a.root.toStdString() + " is not a folder";
    if (a.import && !QFileInfo(*a.import).isFile())
        return "--import " + a.import->toStdString() + " is not a file";
    return a;
}

int fail(const std::string& message) {
    std::cerr << "nevoscan-shot: " << message << "\n";
    return 1;
}

// The ids of the library's recordings in library order (a new window's sort: the newest import
// first).
QStringList libraryOrder(const AppModelObject& model) {
    QStringList ids;
    for (const auto& r : nevo::library::recordingsInLibraryOrder(model.model().recordings(), {}))
        ids.append(QString::fromStdString(r.id.text()));
    return ids;
}

// Calls a method of the window's workspace model by name: the first of the given signatures
// that it has. False when there is no workspace model or none of the methods.
bool callWorkspace(QObject* workspace, std::initializer_list<const char*> names, const QString& argument) {
    if (!workspace) return false;
    for (const char* name : names) {
        // A recording is named by its id, which the window takes as a QUuid; other arguments are
        // texts.
        for (const char* type : {"(QString)", "(QUuid)"}) {
            const QByteArray signature = QByteArray(name) + type;
            const int index = workspace->metaObject()->indexOfMethod(signature.constData());
            if (index < 0) continue;
            const QMetaMethod method = workspace->metaObject()->method(index);
            const bool byId = method.parameterType(0) == QMetaType::QUuid;
            const QUuid id = byId ? QUuid::fromString(argument) : QUuid();
            // A method that answers whether it opened anything is held to its answer.
            if (method.returnType() == QMetaType::Bool) {
                bool opened = false;
                const bool called = byId
                                        ? method.invoke(workspace, Qt::DirectConnection,
                                                        Q_RETURN_ARG(bool, opened), Q_ARG(QUuid, id))
                                        : method.invoke(workspace, Qt::DirectConnection,
                                                        Q_RETURN_ARG(bool, opened), Q_ARG(QString, argument));
                return called && opened;
            }
            return byId ? method.invoke(workspace, Qt::DirectConnection, Q_ARG(QUuid, id))
                        : method.invoke(workspace, Qt::DirectConnection, Q_ARG(QString, argument));
        }
    }
    return false;
}

// The objects of a class below an item: items made by loaders and repeaters are not QObject
// children of their parents, so the walk goes through the child items and each item's own
// (non-visual) children.
void collect(QQuickItem* item, const char* className, QList<QObject*>& found) {
    if (!item) return;
    if (item->inherits(className)) found.append(item);
    for (QObject* child : item->children()) {
        if (qobject_cast<QQuickItem*>(child)) continue;
        if (child->inherits(className)) found.append(child);
        // A view-model's own parts (the compact viewer's screen).
        for (QObject* part : child->children())
            if (!qobject_cast<QQuickItem*>(part) && part->inherits(className)) found.append(part);
    }
    for (QQuickItem* child : item->childItems()) collect(child, className, found);
}

QList<QObject*> objectsOf(QQuickWindow* window, const char* className) {
    QList<QObject*> found;
    collect(window->contentItem(), className, found);
    return found;
}

// The viewer screens on screen.
QList<ViewerModel*> viewersOf(QQuickWindow* window) {
    QList<ViewerModel*> viewers;
    for (QObject* object : objectsOf(window, "ViewerModel"))
        if (auto* viewer = qobject_cast<ViewerModel*>(object)) viewers.append(viewer);
    return viewers;
}

// Whether something is still loading: a Loader of the window, a popup still opening, the model's
// import, an export panel's run, or the workspace model's own busy flag when it has one.
bool stillLoading(QQuickWindow* window, const AppModelObject& model, QObject* workspace) {
    if (model.isImporting() || model.isPreparingSample()) return true;
    for (QObject* object : window->findChildren<QObject*>()) {
        if (object->inherits("QQuickLoader") && object->property("status").toInt() == 2) return true;
        // A sheet or menu still in its opening transition: its items are still moving, so a click
        // now would land where they were.
        if (object->inherits("QQuickPopup") && object->property("visible").toBool() &&
            !object->property("opened").toBool())
            return true;
    }
    // A viewer still reading its window, or its rows still being drawn.
    for (ViewerModel* viewer : viewersOf(window))
        if (viewer->paging()->isLoading()) return true;
    for (QObject* rows : objectsOf(window, "WaveformRowsItem"))
        if (!rows->property("frameCurrent").toBool()) return true;
    // An export panel still writing or saving its file, or a handoff still being generated.
    for (QObject* object : window->findChildren<QObject*>()) {
        if ((object->inherits("RecordingFilesPanelModel") ||
             object->inherits("CurrentViewExportPanelModel")) &&
            object->property("isRunning").toBool())
            return true;
        if (object->inherits("SegmentExportPanelModel") && object->property("isExporting").toBool())
            return true;
    }
    for (QObject* handoff : objectsOf(window, "ResearchHandoffPanelModel"))
        if (handoff->property("isGenerating").toBool()) return true;
    if (workspace) {
        for (const char* flag : {"isLoading", "loading"}) {
            const QVariant busy = workspace->property(flag);
            if (busy.isValid() && busy.toBool()) return true;
        }
    }
    return false;
}

// The visible item of that objectName, the popups' (menus, sheets) included: the first found.
QQuickItem* visibleItemNamed(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = visibleItemNamed(child, name)) return found;
    return nullptr;
}

// The title of the menu bar whose text is `title`.
QQuickItem* menuBarTitle(QQuickWindow* window, const QString& title) {
    for (QObject* object : objectsOf(window, "QQuickMenuBarItem")) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item && item->isVisible() && item->property("text").toString() == title) return item;
    }
    return nullptr;
}

// A left click at `at` (scene coordinates) as the pointer makes one: moved there, pressed and
// released through the window system's queue (QtTest's input), so that hover, grabs and a
// Flickable's filtering see what they see for a real pointer; two clicks are never a double-click.
void pointerClick(QQuickWindow* window, QPointF at) {
    const QPoint point = at.toPoint();
    QTest::mouseMove(window, point);
    QTest::mousePress(window, Qt::LeftButton, {}, point);
    QTest::mouseRelease(window, Qt::LeftButton, {}, point);
}

// The item a press at `at` (scene coordinates) lands on, at or below `item`: the topmost shown, enabled item
// under it that takes the left button, the items clipping their children honoured. Null over nothing.
QQuickItem* itemAt(QQuickItem* item, QPointF at) {
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0) return nullptr;
    const QPointF local = item->mapFromScene(at);
    const bool inside = item->contains(local);
    if (item->clip() && !inside) return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (QQuickItem* found = itemAt(*child, at)) return found;
    return inside && (item->acceptedMouseButtons() & Qt::LeftButton) ? item : nullptr;
}

// Scrolls every Flickable that `item` sits in so that the item's middle is in its view, as a
// user scrolls to a control before tapping it. True when one moved.
bool scrollIntoView(QQuickItem* item) {
    bool moved = false;
    for (QQuickItem* view = item->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable")) continue;
        const QPointF middle = item->mapToItem(view, QPointF(item->width() / 2, item->height() / 2));
        const auto bring = [&](qreal at, qreal extent, const char* position, const char* origin,
                               const char* content) {
            if (at >= 0 && at <= extent) return;
            const qreal least = view->property(origin).toReal();
            const qreal most = std::max(least, least + view->property(content).toReal() - extent);
            const qreal now = view->property(position).toReal();
            view->setProperty(position, std::clamp(now + at - extent / 2, least, most));
            moved = true;
        };
        bring(middle.y(), view->height(), "contentY", "originY", "contentHeight");
        bring(middle.x(), view->width(), "contentX", "originX", "contentWidth");
    }
    return moved;
}

// The item's press action, as assistive technology runs it (every compact button and switch
// has one): the item's own or, when it has none, that of the first item inside it with one.
bool pressAction(QQuickItem* item) {
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item)) {
        if (QAccessibleActionInterface* actions = accessible->actionInterface();
            actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            actions->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
    }
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](QQuickItem* child) {
        return child->isVisible() && child->isEnabled() && pressAction(child);
    });
}

// Where `item` is in the scene.
QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void settle(int milliseconds);

// A click on `item` as a user makes it: scrolled into view first, then, once it stands still, a
// press and release at its middle when a press there lands on it or on something inside it;
// otherwise (under another item, outside the window) its own press action, and the press and
// release at its middle still when it has none.
void click(QQuickWindow* window, QQuickItem* root, QQuickItem* item) {
    if (scrollIntoView(item)) settle(50);
    // A scrolled view, a sheet or a panel may still be moving it: the click waits until the item's
    // place is the same two frames in a row.
    QRectF place = sceneRect(item);
    for (int frame = 0; frame < 200; ++frame) {
        settle(20);
        const QRectF now = sceneRect(item);
        if (now == place) break;
        place = now;
    }
    const QPointF at = place.center();
    QQuickItem* hit = QRectF(QPointF(), window->size()).contains(at) ? itemAt(root, at) : nullptr;
    const bool reaches = hit && (hit == item || item->isAncestorOf(hit));
    if (reaches || !pressAction(item)) pointerClick(window, at);
}

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Whether a chart under `item` is still drawing off the GUI thread.
bool chartPending(QQuickItem* item) {
    if (const auto* chart = qobject_cast<ChartItem*>(item); chart && !chart->isDrawn()) return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), chartPending);
}

// Charts drawn off the GUI thread show their images before the grab (a minute at most).
void waitForCharts(QQuickWindow* window) {
    QElapsedTimer waited;
    waited.start();
    while (chartPending(window->contentItem()) && waited.elapsed() < 60'000) settle(20);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt Quick Controls reads "-style" and "--style" as the name of its own style: the control
    // style option is taken out before the application sees the arguments.
    QStringList given;
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        given.append(QString::fromLocal8Bit(argv[i]));
        if (std::string_view(argv[i]) == "--style" && i + 1 < argc) {
            given.append(QString::fromLocal8Bit(argv[++i]));
            continue;
        }
        kept.push_back(argv[i]);
    }
    int keptCount = static_cast<int>(kept.size());
    kept.push_back(nullptr);
    nevo::qt::prepareQmlEngineStack();
    QGuiApplication application(keptCount, kept.data());
    QGuiApplication::setApplicationName(QString::fromUtf8(EEG_NevoscanApp::windowTitle));
    QGuiApplication::setOrganizationName(QStringLiteral("EEG Nevoscan"));

    const auto parsed = parse(given);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        std::cerr << "nevoscan-shot: " << *message << "\n" << usage << "\n";
        return exitUsage;
    }
    const Arguments& args = std::get<Arguments>(parsed);

    QGuiApplication::setApplicationVersion(args.appVersion ? *args.appVersion
                                                           : nevo::qt::text(nevo::appShortVersion()));
    EEG_NevoscanApp::Options options;
    options.documents = std::filesystem::path(QDir(args.root).absolutePath().toStdString());
    options.settings = std::make_shared<nevo::InMemorySettings>();
    options.settings->setValue("appAppearance", std::string(args.dark ? "dark" : "light"));
    if (args.accent) options.settings->setValue("appAccentColor", args.accent->toStdString());
    if (args.style) options.settings->setValue("appControlStyle", args.style->toStdString());
    options.arguments = QStringList{QStringLiteral("nevoscan-shot")};
    if (!args.welcome && !args.splash) options.arguments->append(QStringLiteral("--ui-testing"));
    EEG_NevoscanApp app(options);
    if (args.splash) {
        // The splash's clock stands still T seconds after the moment it was shown.
        const auto shownAt = LaunchSplashWindow::Clock::now();
        bool started = false;
        LaunchSplashWindow splash([&started, shownAt, t = *args.splash] {
            if (!started) {
                started = true;
                return shownAt;
            }
            return shownAt + std::chrono::duration_cast<LaunchSplashWindow::Clock::duration>(
                                 std::chrono::duration<double>(t));
        });
        if (!splash.show(app.engine(), RootViewModel::launchVersionLine()) || !splash.window())
            return fail("the splash could not be shown");
        settle(600);
        const QImage shot = splash.window() ? splash.window()->grabWindow() : QImage();
        if (shot.isNull() || !shot.save(args.out, "PNG"))
            return fail("the splash's grab could not be written to " + args.out.toStdString());
        return 0;
    }
    if (!app.load()) return fail("the root window could not be loaded");
    auto* window = qobject_cast<QQuickWindow*>(app.engine().rootObjects().value(0));
    if (!window) return fail("the root is not a window");
    window->resize(args.size);
    window->show();

    // The window settles first (the shell is built, the launch steps have run), then the tab or
    // page opens and the window settles again.
    QElapsedTimer waited;
    waited.start();
    const auto settleWindow = [&](QObject* workspace) {
        do {
            settle(250);
            if (waited.elapsed() > 120'000) return false;
        } while (!window->isExposed() || stillLoading(window, *app.appModel(), workspace));
        settle(400);
        return true;
    };
    if (!settleWindow(nullptr)) return fail("loading did not finish");
    if (args.welcome && !app.rootModel()->usesWorkspaceLayout()) {
        // The compact welcome: its pager at the page.
        QQuickItem* welcome = visibleItemNamed(window->contentItem(), QStringLiteral("WelcomeIntroduction"));
        if (!welcome || !app.rootModel()->showsWelcome())
            return fail("--welcome: the welcome is not on screen (does ROOT hold recordings?)");
        welcome->setProperty("page", *args.welcome);
        settle(900);
    } else if (args.welcome) {
        QObject* card = window->findChild<QObject*>(QStringLiteral("WorkspaceWelcomeCard"));
        QObject* pages = card ? card->property("cardModel").value<QObject*>() : nullptr;
        if (!pages || !app.rootModel()->showsWelcome())
            return fail("--welcome: the welcome is not on screen (does ROOT hold recordings?)");
        for (int i = 0; i < *args.welcome; ++i) QMetaObject::invokeMethod(pages, "primary");
        settle(900);
    }
    if (args.tab) {
        QQuickItem* tabs = visibleItemNamed(window->contentItem(), QStringLiteral("MainTabView"));
        QObject* tabModel = tabs ? tabs->property("tabModel").value<QObject*>() : nullptr;
        if (!tabModel || !QMetaObject::invokeMethod(tabModel, "select", Q_ARG(QString, *args.tab)))
            return fail("--tab: the compact tab bar is not on screen");
        settle(600);
    }
    if (args.workspace) {
        QQuickItem* tabs = visibleItemNamed(window->contentItem(), QStringLiteral("MainTabView"));
        QObject* tabModel = tabs ? tabs->property("tabModel").value<QObject*>() : nullptr;
        if (!tabModel ||
            !QMetaObject::invokeMethod(tabModel, "select", Q_ARG(QString, QStringLiteral("workspace"))))
            return fail("--workspace: the compact tab bar is not on screen");
        settle(400);
        QQuickItem* tab = visibleItemNamed(window->contentItem(), QStringLiteral("MainTabPage-workspace"));
        QObject* home = tab ? tab->property("workspace").value<QObject*>() : nullptr;
        if (!home) return fail("--workspace: the Workspace tab is not on screen");
        QString page = *args.workspace == QLatin1String("excluded-windows")
                           ? QStringLiteral("excludedWindows")
                           : *args.workspace;
        QString id;
        if (page == QLatin1String("project") || page == QLatin1String("run")) {
            QMetaObject::invokeMethod(home, page == QLatin1String("run") ? "newestRunId" : "newestProjectId",
                                      Q_RETURN_ARG(QString, id));
            if (id.isEmpty()) return fail("--workspace " + page.toStdString() + ": the workspace holds none");
        }
        if (!QMetaObject::invokeMethod(tab, "open", Q_ARG(QVariant, page), Q_ARG(QVariant, id)))
            return fail("--workspace: the page could not be pushed");
        settle(900);
    }
    if (args.resultsGallery) {
        // The fixture page of every chart kind; its Export rows write into the shared figure folder.
        auto* figurePage = new PhoneFigurePageModel(window->contentItem());
        figurePage->setContent(nevo::compact::charts::samplePage());
        QQmlComponent component(&app.engine(), QUrl(QStringLiteral("qrc:/nevoscan-shot/ResultsGallery.qml")));
        if (!component.isReady())
            return fail("--gallery: the page could not be made: " + component.errorString().toStdString());
        auto* gallery = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"figurePage", QVariant::fromValue(figurePage)}, {"page", *args.resultsGallery}}));
        if (!gallery)
            return fail("--gallery: the page could not be made: " + component.errorString().toStdString());
        gallery->setParent(window->contentItem());
        gallery->setParentItem(window->contentItem());
        gallery->setZ(1000);
        gallery->setWidth(window->width());
        gallery->setHeight(window->height());
        QMetaObject::invokeMethod(gallery, "present");
        settle(900);
    }
    if (args.gallery) {
        QQmlComponent component(&app.engine(), QUrl(QStringLiteral("qrc:/nevoscan-shot/KitGallery.qml")));
        auto* gallery =
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"page", *args.gallery}}));
        if (!gallery)
            return fail("--gallery: the page could not be made: " + component.errorString().toStdString());
        gallery->setParent(window->contentItem());
        gallery->setParentItem(window->contentItem());
        gallery->setZ(1000);
        gallery->setWidth(window->width());
        gallery->setHeight(window->height());
        QMetaObject::invokeMethod(gallery, "present");
        settle(900);
    }
    QObject* workspace = app.rootModel()->workspaceModel();
    // The compact layout: --open N pushes the recording's page on the Home tab (as the library's
    // row does, through the recording to present), --pulled raises its panel, --start-analysis
    // opens its Start Analysis sheet and --saved-run K pushes the saved run's page.
    const bool compactLayout = !app.rootModel()->usesWorkspaceLayout();
    // The compact module page of --analysis: the Analysis tab in front with the --open recording
    // as its current one, and the module's row tapped, so the page opens on the tab's default
    // context (the recording's resume window, its viewer filter, its analysable channels).
    QQuickItem* compactModulePage = nullptr;
    if (compactLayout && args.analysis) {
        QQuickItem* tabs = visibleItemNamed(window->contentItem(), QStringLiteral("MainTabView"));
        QObject* tabModel = tabs ? tabs->property("tabModel").value<QObject*>() : nullptr;
        if (!tabModel ||
            !QMetaObject::invokeMethod(tabModel, "select", Q_ARG(QString, QStringLiteral("analysis"))))
            return fail("--analysis: the compact tab bar is not on screen");
        settle(300);
        QQuickItem* analysisTab = visibleItemNamed(window->contentItem(), QStringLiteral("PhoneAnalysisTab"));
        QObject* tabPage = analysisTab ? analysisTab->property("model").value<QObject*>() : nullptr;
        if (!tabPage) return fail("--analysis: the compact Analysis tab is not on screen");
        const QStringList ids = libraryOrder(*app.appModel());
        if (*args.open >= ids.size())
            return fail("--open " + std::to_string(*args.open) + ": the library holds " +
                        std::to_string(ids.size()) + " recordings");
        QMetaObject::invokeMethod(tabPage, "choose", Q_ARG(QUuid, QUuid(ids.at(*args.open))));
        QMetaObject::invokeMethod(analysisTab, "openModule", Q_ARG(QVariant, *args.analysis));
        if (!settleWindow(workspace)) return fail("loading did not finish");
        QQuickItem* stack = analysisTab->property("stack").value<QQuickItem*>();
        compactModulePage = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
        if (!compactModulePage || compactModulePage->property("routeId").toString().isEmpty())
            return fail("--analysis: no module is titled " + args.analysis->toStdString());
    } else if (compactLayout && (args.open || args.savedRun)) {
        QQuickItem* home = visibleItemNamed(window->contentItem(), QStringLiteral("PhoneHomeView"));
        if (!home) return fail("the compact Home tab is not on screen");
        if (args.open) {
            const QStringList ids = libraryOrder(*app.appModel());
            if (*args.open >= ids.size())
                return fail("--open " + std::to_string(*args.open) + ": the library holds " +
                            std::to_string(ids.size()) + " recordings");
            if (args.channels) {
                const auto id = nevo::Uuid::parse(ids.at(*args.open).toStdString());
                // A copy: storing the choice replaces the model's list while this loop would walk it.
                const std::vector<nevo::Recording> recordings = app.appModel()->model().recordings();
                for (nevo::Recording recording : recordings) {
                    if (!id || recording.id != *id) continue;
                    recording.selectedChannelIndexes.clear();
                    for (const nevo::EDFChannel& channel : recording.channels) {
                        if (static_cast<int>(recording.selectedChannelIndexes.size()) == *args.channels)
                            break;
                        if (!channel.isAnnotationChannel)
                            recording.selectedChannelIndexes.push_back(channel.index);
                    }
                    if (!app.appModel()->model().updateRecording(recording))
                        return fail("the channel choice could not be stored");
                }
            }
            app.appModel()->model().setRecordingToPresent(
                nevo::Uuid::parse(ids.at(*args.open).toStdString()));
            if (!settleWindow(workspace)) return fail("loading did not finish");
            QQuickItem* host =
                visibleItemNamed(window->contentItem(), QStringLiteral("PhoneRecordingPageHost"));
            QObject* page = host ? host->property("model").value<QObject*>() : nullptr;
            if (!page) return fail("--open: the compact recording page is not on screen");
            if (args.pulled && !QMetaObject::invokeMethod(page, "togglePanel"))
                return fail("--pulled: the recording page cannot raise its panel");
            if (args.startAnalysis) QMetaObject::invokeMethod(page, "startAnalysis");
            if (args.sheet == QLatin1String("export")) {
                QMetaObject::invokeMethod(page, "showExportChooser");
            } else if (args.sheet == QLatin1String("files")) {
                QMetaObject::invokeMethod(page, "openFiles");
            } else if (args.sheet) {
                QMetaObject::invokeMethod(page, "showSheet", Q_ARG(QString, *args.sheet));
            }
            if (args.sheet) settle(600);
            if (args.handoffStage) {
                // Generate, then wait for the result stage (and, for "result", the checksum check).
                QQuickItem* handoff =
                    visibleItemNamed(window->contentItem(), QStringLiteral("ResearchHandoffSheet"));
                QObject* sheetModel = nullptr;
                for (QQuickItem* item = handoff; item && !sheetModel; item = item->parentItem())
                    sheetModel = item->property("model").value<QObject*>();
                if (!sheetModel) {
                    for (QObject* candidate :
                         window->findChildren<QObject*>(QStringLiteral("PhoneResearchHandoffSheet")))
                        sheetModel = candidate->property("model").value<QObject*>();
                }
                if (!sheetModel) return fail("--handoff-stage: the handoff sheet is not on screen");
                // The running stage is grabbed over the whole recording with its de-identified copy,
                // long enough to be seen.
                if (args.handoffStage == QLatin1String("generate")) {
                    sheetModel->setProperty("scopeKind", QStringLiteral("Full Recording"));
                    sheetModel->setProperty("includeAnonymisedEDF", true);
                }
                QMetaObject::invokeMethod(sheetModel, "generate");
                if (args.handoffStage == QLatin1String("generate")) {
                    settle(1);
                } else {
                    for (int i = 0; i < 600; ++i) {
                        settle(100);
                        if (sheetModel->property("hasResult").toBool() &&
                            sheetModel->property("verification").toString() != QLatin1String("checking"))
                            break;
                    }
                }
            }
            if (args.viewer) {
                if (!QMetaObject::invokeMethod(page, "openViewer"))
                    return fail("--viewer: the recording page cannot open its viewer");
                if (!settleWindow(workspace)) return fail("loading did not finish");
                if (!visibleItemNamed(window->contentItem(), QStringLiteral("PhoneViewerHost")))
                    return fail("--viewer: the compact viewer is not on screen");
            }
            // The compact Prepare Signal page, pushed as the recording page's Preprocess does.
            if (args.prepare && !QMetaObject::invokeMethod(page, "openPreprocess"))
                return fail("--prepare: the recording page cannot push the Prepare Signal page");
        } else {
            std::vector<nevo::AnalysisRunRecord> runs = app.appModel()->model().analysisRuns();
            std::stable_sort(runs.begin(), runs.end(),
                             [](const auto& a, const auto& b) { return a.savedAt > b.savedAt; });
            if (*args.savedRun >= static_cast<int>(runs.size()))
                return fail("--saved-run " + std::to_string(*args.savedRun) + ": ROOT holds " +
                            std::to_string(runs.size()) + " saved runs");
            const QString id = QString::fromStdString(runs.at(*args.savedRun).id.text());
            if (!QMetaObject::invokeMethod(home, "pushSavedRun", Q_ARG(QVariant, id)))
                return fail("--saved-run: the compact Home tab cannot push the saved run");
        }
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }
    if (args.open && !compactLayout) {
        const QStringList ids = libraryOrder(*app.appModel());
        if (*args.open >= ids.size())
            return fail("--open " + std::to_string(*args.open) + ": the library holds " +
                        std::to_string(ids.size()) + " recordings");
        if (args.channels) {
            const auto id = nevo::Uuid::parse(ids.at(*args.open).toStdString());
            // A copy: storing the choice replaces the model's list while this loop would walk it.
            const std::vector<nevo::Recording> recordings = app.appModel()->model().recordings();
            for (nevo::Recording recording : recordings) {
                if (!id || recording.id != *id) continue;
                recording.selectedChannelIndexes.clear();
                for (const nevo::EDFChannel& channel : recording.channels) {
                    if (static_cast<int>(recording.selectedChannelIndexes.size()) == *args.channels) break;
                    if (!channel.isAnnotationChannel)
                        recording.selectedChannelIndexes.push_back(channel.index);
                }
                if (!app.appModel()->model().updateRecording(recording))
                    return fail("the channel choice could not be stored");
            }
        }
        if (args.analysis) {
            auto* windowModel = qobject_cast<WorkspaceWindowModel*>(workspace);
            const auto id = nevo::Uuid::parse(ids.at(*args.open).toStdString());
            const auto module = nevo::parseResearchAnalysisKind(args.analysis->toStdString());
            const nevo::Recording* found = nullptr;
            for (const nevo::Recording& recording : app.appModel()->model().recordings())
                if (id && recording.id == *id) found = &recording;
            if (!windowModel || !found || !module)
                return fail("--analysis: the window's workspace model cannot open the module");
            auto context = nevo::analysispages::analysisTabDefault(*found);
            if (args.window) {
                // A custom segment from the start: the first compute already reads it.
                context.scopeKind = nevo::ResearchScopeKind::customSegment;
                context.visibleStart = args.window->first;
                context.visibleDuration = args.window->second;
            }
            windowModel->openPage(nevo::workspace::WorkspacePageRequest::module(*module, context));
        } else if (args.startAnalysis && !args.window) {
            // As the library column's row: the recording's column beside the list.
            if (!workspace || !workspace->setProperty("selectedRecordingId", ids.at(*args.open)))
                return fail("--start-analysis: the window's workspace model cannot select the recording");
        } else if (args.prepare) {
            if (!callWorkspace(workspace, {"openPage", "openPageKey"},
                               QStringLiteral("preprocess|") + ids.at(*args.open)))
                return fail("--prepare: the window's workspace model cannot open the Prepare Signal page");
        } else if (!callWorkspace(workspace, {"openRecordingTab", "openRecording"}, ids.at(*args.open))) {
            return fail("the window's workspace model cannot open a recording tab");
        }
    }
    if (args.select) {
        const QStringList ids = libraryOrder(*app.appModel());
        if (*args.select >= ids.size())
            return fail("--select " + std::to_string(*args.select) + ": the library holds " +
                        std::to_string(ids.size()) + " recordings");
        if (!workspace || !workspace->setProperty("selectedRecordingId", ids.at(*args.select)))
            return fail("the window's workspace model cannot select a recording");
    }
    if (args.import) {
        // As the picker hands its choice over; the sheet of the staged file or CSV session opens.
        app.appModel()->importFiles({QFileInfo(*args.import).absoluteFilePath()});
        if (!settleWindow(workspace)) return fail("loading did not finish");
        if (!app.appModel()->hasPendingDraft() && !app.appModel()->hasPendingCSVImport())
            return fail("--import: " + args.import->toStdString() + " opened no panel");
    }
    if (args.page && !callWorkspace(workspace, {"openPage", "openPageKey"}, *args.page))
        return fail("the window's workspace model cannot open the page " + args.page->toStdString());
    if (args.section && !args.analysis && !callWorkspace(workspace, {"showHomeSection"}, *args.section))
        return fail("the window's workspace model cannot show the section " + args.section->toStdString());
    // In a compact window the guide opens as its cover: on the home page ("start"), an article,
    // or the article that shows the figure, scrolled to it with the step lit.
    if (compactLayout && (args.guide || args.guideSearch || args.figure)) {
        QQmlComponent component(&app.engine());
        component.setData(
            "import QtQuick\nimport Nevoscan.Compact\nItem { property alias cover: c; "
            "PhoneGuideCover { id: c } }",
            QUrl());
        auto* holder = qobject_cast<QQuickItem*>(component.create());
        if (!holder)
            return fail("the compact guide could not be made: " + component.errorString().toStdString());
        holder->setParent(window->contentItem());
        holder->setParentItem(window->contentItem());
        QObject* cover = holder->property("cover").value<QObject*>();
        std::optional<std::pair<nevo::guide::Key, int>> figure;
        std::optional<nevo::guide::Key> key;
        if (args.guide && *args.guide != QLatin1String("start")) key = compactGuideKey(*args.guide);
        if (args.figure) {
            nevo::compact::PhoneGuideFigureKind kind{};
            fromRaw(args.figure->toStdString(), kind);
            figure = compactFigureSection(kind);
            if (!figure)
                return fail("--figure " + args.figure->toStdString() + ": no compact article shows it");
            key = figure->first;
        }
        QVariant opening;
        if (key)
            opening = QVariantMap{{"mode", QString::fromStdString(std::string(toRaw(key->mode)))},
                                  {"title", QString::fromStdString(key->title)}};
        QMetaObject::invokeMethod(cover, "openOn", Q_ARG(QVariant, opening));
        settle(600);
        if (args.guideSearch) {
            QQuickItem* home = visibleItemNamed(window->contentItem(), QStringLiteral("PhoneGuidePage"));
            QObject* model = home ? home->property("model").value<QObject*>() : nullptr;
            if (!model) return fail("--guide-search: the compact guide's home page is not on screen");
            model->setProperty("query", *args.guideSearch);
            settle(400);
        }
        if (figure) {
            QQuickItem* article =
                visibleItemNamed(window->contentItem(), QStringLiteral("PhoneGuideArticle"));
            if (!article) return fail("--figure: the compact guide article is not on screen");
            QMetaObject::invokeMethod(article, "scrollToSection", Q_ARG(QVariant, figure->second));
            if (args.figureStep) {
                QObject* model = article->property("article").value<QObject*>();
                QMetaObject::invokeMethod(model, "toggleStep", Q_ARG(int, figure->second),
                                          Q_ARG(int, *args.figureStep));
            }
            settle(800);
            if (!visibleItemNamed(window->contentItem(), QStringLiteral("GuideFigure-") + *args.figure))
                return fail("--figure: the figure is not on screen");
        }
    }
    if (!compactLayout && (args.guide || args.guideSearch || args.figure) &&
        !callWorkspace(workspace, {"showHomeSection"}, QStringLiteral("User Guide")))
        return fail("the window's workspace model cannot show the User Guide");
    if (!compactLayout && (args.guide || args.guideSearch)) {
        settle(400);
        const QList<QObject*> guides = objectsOf(window, "UserGuideNavigationModel");
        if (guides.isEmpty()) return fail("the User Guide is not on screen");
        QObject* guide = guides.first();
        if (args.guide && *args.guide != QLatin1String("start"))
            QMetaObject::invokeMethod(guide, "openEntry", Q_ARG(QString, *args.guide));
        if (args.guideSearch) guide->setProperty("query", *args.guideSearch);
        settle(400);
    }
    if (!compactLayout && args.figure) {
        settle(400);
        const auto kind = nevo::enums::parse<nevo::guide::FigureKind>(args.figure->toStdString());
        const auto [entryId, section] = *figureSection(*kind);
        const QList<QObject*> guides = objectsOf(window, "UserGuideNavigationModel");
        if (guides.isEmpty()) return fail("the User Guide is not on screen");
        QMetaObject::invokeMethod(guides.first(), "openEntry", Q_ARG(QString, entryId));
        settle(400);
        QQuickItem* article = visibleItemNamed(window->contentItem(), QStringLiteral("UserGuideArticle"));
        if (!article) return fail("--figure: the guide article is not on screen");
        QMetaObject::invokeMethod(article, "jumpToSection", Q_ARG(QVariant, section));
        if (args.figureStep)
            QMetaObject::invokeMethod(article, "toggleLitStep", Q_ARG(QVariant, section),
                                      Q_ARG(QVariant, *args.figureStep), Q_ARG(QVariant, false));
        settle(600);
        if (!visibleItemNamed(window->contentItem(), QStringLiteral("UserGuideFigure-") + *args.figure))
            return fail("--figure: the figure is not on screen");
    }

    if (!settleWindow(workspace)) return fail("loading did not finish");

    QObject* batchPage = nullptr;
    if (args.page == QLatin1String("batch")) {
        const QList<QObject*> pages = objectsOf(window, "BatchHandoffViewModel");
        batchPage = pages.isEmpty() ? nullptr : pages.first();
        if (!batchPage) return fail("--page batch: no Batch Handoff page is on screen");
        const auto evaluating = [&] { return batchPage->property("isEvaluating").toBool(); };
        for (int n = 2; args.batchStep && n <= *args.batchStep; ++n) {
            while (evaluating()) settle(20);
            QMetaObject::invokeMethod(batchPage->property("steps").value<QObject*>(), "goToStep",
                                      Q_ARG(int, n));
            if (!settleWindow(workspace)) return fail("loading did not finish");
        }
        while (evaluating()) settle(20);
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }

    // ---- the compact Batch Handoff page (--batch-step, --batch-job, --batch-wait) ----
    CompactBatchHandoffModel* compactBatch = nullptr;
    // The page made here lives in this helper's context: it stays until the run ends.
    std::unique_ptr<QObject> batchPusher;
    if (compactLayout && (args.batchStep || args.batchJob || args.batchWait)) {
        QQuickItem* page = visibleItemNamed(window->contentItem(), QStringLiteral("PhoneBatchHandoffPage"));
        if (!page) {
            QQuickItem* tabs = visibleItemNamed(window->contentItem(), QStringLiteral("MainTabView"));
            QQuickItem* stack = visibleItemNamed(window->contentItem(), QStringLiteral("PhoneHomeRoot"));
            while (stack && !stack->inherits("QQuickStackView")) stack = stack->parentItem();
            if (!tabs || !stack) return fail("--batch-step: the compact Home tab is not on screen");
            QQmlComponent pusher(&app.engine());
            pusher.setData(
                "import QtQuick\nimport Nevoscan.Compact\n"
                "QtObject { property Component page: Component { PhoneBatchHandoffPage {} }\n"
                "  function push(stack, compact) { return stack.push(page, { compact: compact }) } }",
                QUrl(QStringLiteral("qrc:/nevoscan-shot/BatchPusher.qml")));
            batchPusher.reset(pusher.create());
            QVariant made;
            if (!batchPusher ||
                !QMetaObject::invokeMethod(batchPusher.get(), "push", Q_RETURN_ARG(QVariant, made),
                                           Q_ARG(QVariant, QVariant::fromValue(stack)),
                                           Q_ARG(QVariant, tabs->property("compact"))))
                return fail("--batch-step: the Batch Handoff page could not be pushed");
            page = made.value<QQuickItem*>();
            settle(600);
        }
        compactBatch = page ? page->property("batch").value<CompactBatchHandoffModel*>() : nullptr;
        if (!compactBatch || !compactBatch->ready())
            return fail("--batch-step: the compact Batch Handoff page has no batch model");
        const auto evaluated = [&] {
            while (compactBatch->isEvaluating()) settle(20);
        };
        evaluated();
        if (args.batchStep) {
            compactBatch->openPhoneNewJob();
            settle(600);
            for (int n = 2; n <= *args.batchStep; ++n) {
                evaluated();
                if (!compactBatch->phoneCanContinue()) break;
                compactBatch->phoneNext();
                settle(300);
            }
            evaluated();
        }
        if (args.batchJob) {
            if (compactBatch->finishedJobRows().empty())
                return fail("--batch-job: ROOT holds no finished batch job");
            QMetaObject::invokeMethod(page, "openJob",
                                      Q_ARG(QVariant, compactBatch->finishedJobRows().front().id));
        }
        settle(600);
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }

    QObject* analysisPage = nullptr;
    AnalysisFrameModel* analysisFrame = nullptr;
    if (args.prepare) {
        QList<QObject*> pages = objectsOf(window, "PrepareSignalPageModel");
        // The compact page holds the shared page core.
        for (QObject* compactPage : objectsOf(window, "PhonePreparePageModel"))
            pages.append(compactPage->property("core").value<QObject*>());
        auto* page = pages.isEmpty() ? nullptr : qobject_cast<PrepareSignalPageModel*>(pages.first());
        if (!page) return fail("--prepare: no Prepare Signal page is on screen");
        const auto idle = [&](const auto& busy) {
            QElapsedTimer waited;
            waited.start();
            while (busy()) {
                settle(50);
                if (waited.elapsed() > 300'000) return false;
            }
            return settleWindow(workspace);
        };
        const auto loading = [&] { return page->window()->isLoading(); };
        if (!idle(loading)) return fail("--prepare: the first window kept loading");
        page->window()->setWindowStart(args.prepare->first);
        page->window()->setWindowDuration(args.prepare->second);
        page->window()->loadWindow();
        if (!idle(loading)) return fail("--prepare: the window kept loading");
        if (!page->window()->hasWindow())
            return fail("--prepare: no window was loaded: " + page->statusText().toStdString());
        if (args.suggest) {
            page->page().suggestBadChannels();
            if (!idle([&] { return page->page().state().badChannelScanTask != nullptr; }))
                return fail("--suggest: the check kept running");
        }
        if (args.preview) {
            page->filters()->previewFilters();
            settle(300);
        }
        if (args.stretches) {
            page->ica()->findBadStretches();
            if (!idle([&] { return page->page().state().badStretchScanTask != nullptr; }))
                return fail("--stretches: the search kept running");
        }
        if (args.ica) {
            page->ica()->runICA();
            if (!idle([&] { return page->page().state().icaTask != nullptr; }))
                return fail("--ica: the fit kept running");
            if (args.icaGrid) {
                const auto& state = page->page().state();
                if (!state.icaDecomposition)
                    return fail("--ica: no decomposition: " +
                                state.icaError.value_or(page->statusText().toStdString()));
                page->ica()->selectComponent(0);
                page->ica()->setShowsComponentGrid(*args.icaGrid);
                // The maps come from a task that follows the fit, the before/after rows from
                // another.
                if (!idle([&] { return state.icaMapsPending || page->ica()->computesRows(); }))
                    return fail("--ica: the component maps never came");
            }
        }
        if (args.prepareStep) {
            const QList<QObject*> compactPages = objectsOf(window, "PhonePreparePageModel");
            if (compactPages.isEmpty())
                return fail("--prepare-step: no compact Prepare Signal page is on screen");
            compactPages.first()->setProperty("step", *args.prepareStep);
        }
        if (!settleWindow(workspace)) return fail("loading did not finish");
    } else if (compactModulePage) {
        // The compact module page's view-model (the page itself while it has none): the compute is
        // waited for while it reads `isComputing`; --view, --set and --call act on it.
        QObject* page = compactModulePage->property("model").value<QObject*>();
        if (!page) page = compactModulePage;
        analysisPage = page;
        QElapsedTimer computing;
        computing.start();
        while (page->property("isComputing").toBool()) {
            settle(50);
            if (computing.elapsed() > 300'000) return fail("--analysis: the page kept computing");
        }
        if (!settleWindow(workspace)) return fail("loading did not finish");
        if (args.view) {
            if (!page->setProperty("view", *args.view) || page->property("view").toString() != *args.view)
                return fail("--view: the page has no view " + args.view->toStdString());
            settle(300);
        }
    } else if (args.analysis) {
        // The page's view-model, a child of the page on screen.
        QList<QObject*> pages = objectsOf(window, "TimeDomainMetricsPageModel");
        pages += objectsOf(window, "PowerSpectrumPageModel");
        pages += objectsOf(window, "RecordingOverviewPageModel");
        pages += objectsOf(window, "BandPowerTimelinePageModel");
        pages += objectsOf(window, "AperiodicSpectralSlopePageModel");
        pages += objectsOf(window, "SpectrogramPageModel");
        pages += objectsOf(window, "RegionalBandPowerComparisonPageModel");
        if (pages.isEmpty())
            return fail("--analysis: no page of " + args.analysis->toStdString() + " is on screen");
        QObject* page = pages.first();
        auto* frame = qvariant_cast<AnalysisFrameModel*>(page->property("frame"));
        if (!frame) return fail("--analysis: the page has no frame");
        analysisPage = page;
        analysisFrame = frame;
        const auto computed = [&] {
            QElapsedTimer computing;
            computing.start();
            while (frame->isComputing()) {
                settle(50);
                if (computing.elapsed() > 300'000) return false;
            }
            return settleWindow(workspace);
        };
        if (!computed()) return fail("--analysis: the page kept computing");
        if (args.allChannels) {
            QMetaObject::invokeMethod(page, "selectAllChannels");
            if (!computed()) return fail("--analysis: the page kept computing");
        }
        if (args.view) {
            if (!page->setProperty("view", *args.view) || page->property("view").toString() != *args.view)
                return fail("--view: the page has no view " + args.view->toStdString());
            settle(300);
        }
        if (args.section) {
            if (*args.section == QLatin1String("Setup"))
                frame->chooseNarrowSection(QStringLiteral("setup"));
            else {
                frame->chooseWideSection(args.section->toLower());
                frame->chooseNarrowSection(args.section == QLatin1String("Parameters")
                                               ? QStringLiteral("tables")
                                               : args.section->toLower());
            }
            settle(300);
        }
        if (args.band || args.tap) {
            const QList<QObject*> plots = objectsOf(window, "PsdPlotItem");
            QObject* plot = plots.isEmpty() ? nullptr : plots.first();
            if (!plot) return fail("--band and --tap: no spectrum plot is on screen");
            if (args.band)
                QMetaObject::invokeMethod(plot, "selectBand", Q_ARG(double, args.band->first),
                                          Q_ARG(double, args.band->second));
            else
                QMetaObject::invokeMethod(plot, "tapFrequency", Q_ARG(double, *args.tap));
            settle(300);
        }
        if (auto* overview = qobject_cast<RecordingOverviewPageModel*>(page)) {
            if (args.expand) overview->setShowEachChannel(true);
            if (args.cursor) overview->page().placeCursor(*args.cursor);
            if (args.expand || args.cursor) settle(400);
        }
        if (args.state == QLatin1String("stale")) {
            QMetaObject::invokeMethod(page, "recompute");
            QMetaObject::invokeMethod(page, "cancel");
            settle(400);
        }
        if (args.state == QLatin1String("computing")) {
            // Grabbed before the compute's end can come back: the window is drawn now.
            QMetaObject::invokeMethod(page, "recompute");
        }
    } else if (args.window) {
        const QList<ViewerModel*> viewers = viewersOf(window);
        if (viewers.isEmpty()) return fail("--window: no viewer is on screen");
        ViewerModel* viewer = viewers.first();
        viewer->paging()->setWindowDuration(args.window->second);
        viewer->paging()->setWindowStart(args.window->first);
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }

    if (args.annotations) {
        // The annotation list beside the traces (and the editor of its first row), for a look at
        // them before a side panel hosts them.
        const QList<ViewerModel*> viewers = viewersOf(window);
        if (viewers.isEmpty()) return fail("--annotations: no viewer is on screen");
        AnnotationActionsModel* actions = viewers.first()->annotations()->actions();
        if (*args.annotations == QLatin1String("draft")) {
            const QSizeF area = viewers.first()->traceAreaSize();
            actions->pointDraft(104 + (area.width() - 104) * 0.4, 90.0, -1.0, QString());
            actions->setDraftText(QStringLiteral("Spike and wave"));
            settle(800);
        }
        const auto place = [&](const QUrl& url, const QVariantMap& properties) -> QQuickItem* {
            QQmlComponent component(&app.engine(), url);
            auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
            if (!item) {
                std::cerr << component.errorString().toStdString();
                return nullptr;
            }
            item->setParent(window->contentItem());
            item->setParentItem(window->contentItem());
            item->setZ(1000);
            return item;
        };
        if (*args.annotations != QLatin1String("draft")) {
            // The list shares the page's annotation actions.
            const QVariantMap properties{{"viewer", QVariant::fromValue(viewers.first())}};
            QQuickItem* list =
                place(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Viewer"),
                                             QStringLiteral("annotations/AnnotationListPanel.qml")),
                      properties);
            if (!list) return fail("--annotations: the list could not be made");
            list->setWidth(340);
            list->setHeight(window->height() - 120);
            list->setX(window->width() - 340);
            list->setY(60);
            // The page's own sheet shows the editor of the shared actions.
            if (*args.annotations == QLatin1String("editor")) {
                QObject* rows = list->property("listModel").value<QObject*>();
                if (!rows) return fail("--annotations: the list has no model");
                QMetaObject::invokeMethod(rows, "edit", Q_ARG(int, 0));
            }
        }
        settle(800);
    }
    if (args.modal) {
        const QList<ViewerModel*> viewers = viewersOf(window);
        if (viewers.isEmpty()) return fail("--modal: no viewer is on screen");
        viewers.first()->setModalFlag(*args.modal, true);
        if (!viewers.first()->modalFlag(*args.modal))
            return fail("--modal: the viewer cannot set " + args.modal->toStdString());
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }
    if (args.viewerPanel) {
        QQuickItem* host = visibleItemNamed(window->contentItem(), QStringLiteral("PhoneViewerHost"));
        QObject* viewerModel = host ? host->property("model").value<QObject*>() : nullptr;
        if (!viewerModel ||
            !QMetaObject::invokeMethod(viewerModel, "showPanel", Q_ARG(QString, *args.viewerPanel)))
            return fail("--viewer-panel: the compact viewer cannot open " + args.viewerPanel->toStdString());
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }
    if (args.inspector) {
        QQuickItem* inspector = visibleItemNamed(window->contentItem(), QStringLiteral("ViewerInspector"));
        if (!inspector) return fail("--inspector: no inspector is on screen (try a wider --size)");
        QString tab = args.inspector->left(1).toUpper() + args.inspector->mid(1);
        inspector->setProperty("tab", tab);
        if (!settleWindow(workspace)) return fail("loading did not finish");
        settle(300);
    }
    if (args.columnSheet) {
        const QList<QObject*> columns = objectsOf(window, "RecordingColumnController");
        if (columns.isEmpty()) return fail("--column-sheet: no recording column is on screen");
        columns.first()->setProperty("activeSheet", *args.columnSheet);
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }
    if (args.startAnalysis && !args.window && !compactLayout) {
        const QList<QObject*> columns = objectsOf(window, "RecordingColumnController");
        if (columns.isEmpty()) return fail("--start-analysis: no recording column is on screen");
        columns.first()->setProperty("activeSheet", QStringLiteral("startAnalysis"));
        if (!settleWindow(workspace)) return fail("loading did not finish");
    } else if (args.startAnalysis && !compactLayout) {
        // From a viewer tab: the panel over the tab with the viewer's window.
        const QList<ViewerModel*> viewers = viewersOf(window);
        if (viewers.isEmpty()) return fail("--start-analysis: no viewer is on screen");
        QQmlComponent component(&app.engine());
        component.setData(R"(
import QtQuick
import Nevoscan.Kit
import Nevoscan.ExportPanels
KitSheet {
    id: sheet
    property var workspace
    property var viewer
    property string recordingId
    sheetSize: "large"
    visible: true
    StartAnalysisPanel {
        anchors.fill: parent
        workspace: sheet.workspace
        recordingId: sheet.recordingId
        isPresented: true
        hasClose: true
        KitEnvironment.usesWorkspacePanels: true
        Component.onCompleted: model.useViewer(sheet.viewer)
        onClose: sheet.close()
        onLaunched: sheet.close()
    }
}
)",
                          QUrl(QStringLiteral("qrc:/nevoscan-shot/StartAnalysisSheet.qml")));
        QObject* sheet = component.createWithInitialProperties(
            {{"workspace", QVariant::fromValue(workspace)},
             {"viewer", QVariant::fromValue<QObject*>(viewers.first())},
             {"recordingId", libraryOrder(*app.appModel()).at(*args.open)},
             {"parent", QVariant::fromValue<QObject*>(window->contentItem())}});
        if (!sheet)
            return fail("--start-analysis: the panel could not be made: " +
                        component.errorString().toStdString());
        sheet->setParent(window);
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }
    if (args.startAnalysis && !compactLayout) {
        // --set and --call reach the panel's view-model.
        // The sheets' items hang under the window's overlay, beside its content item.
        QList<QObject*> found;
        QQuickItem* top = window->contentItem();
        while (top->parentItem()) top = top->parentItem();
        collect(top, "StartAnalysisPanelModel", found);
        for (QObject* object : window->findChildren<QObject*>())
            if (object->inherits("StartAnalysisPanelModel")) found.append(object);
        if (!found.isEmpty()) analysisPage = found.first();
        if (!analysisPage) return fail("--start-analysis: no Start Analysis panel is on screen");
    }
    if (args.analysisPicker) {
        QQmlComponent component(&app.engine());
        component.setData(R"(
import QtQuick
import Nevoscan.Kit
import Nevoscan.ExportPanels
Rectangle {
    property alias workspace: page.workspace
    property alias picker: page.picker
    color: KitPalette.workspacePageBackground
    KitEnvironment.usesWorkspacePanels: true
    AnalysisRecordingPickerPage { id: page; anchors.fill: parent }
}
)",
                          QUrl(QStringLiteral("qrc:/nevoscan-shot/AnalysisPickerPage.qml")));
        auto* page = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"workspace", QVariant::fromValue(workspace)}, {"picker", *args.analysisPicker}}));
        if (!page)
            return fail("--analysis-picker: the page could not be made: " +
                        component.errorString().toStdString());
        page->setParent(window->contentItem());
        page->setParentItem(window->contentItem());
        page->setZ(1000);
        page->setWidth(window->width());
        page->setHeight(window->height());
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }
    if (args.tools) {
        const QList<ViewerModel*> viewers = viewersOf(window);
        if (viewers.isEmpty()) return fail("--tools: no viewer with drawing tools is on screen");
        ViewerModel* viewer = viewers.first();
        ViewerToolsModel* drawing = viewer->tools();
        drawing->setCaliperVisible(true);
        drawing->setReferenceRulerVisible(true);
        drawing->toggleDrawingMode();
        settle(100);
        const QSizeF area = viewer->traceAreaSize();
        const std::vector<ViewerModel::Row> rows = viewer->rows();
        const double plot = std::max(area.width() - 104, 1.0);
        const auto event = [&](const char* phase, double x, double y) {
            drawing->drawingEvent(QString::fromLatin1(phase), x, y);
        };
        const auto strokeOn = [&](std::size_t row, double from, double to, bool wave) {
            if (row >= rows.size()) return;
            const ViewerModel::Row& r = rows.at(row);
            const double mid = r.top + r.height / 2;
            const double amplitude = r.height * 0.35;
            const int steps = 40;
            for (int i = 0; i <= steps; ++i) {
                const double f = static_cast<double>(i) / steps;
                const double x = 104 + plot * (from + (to - from) * f);
                const double y = wave ? mid + amplitude * std::sin(f * 6.2832) : mid;
                event(i == 0 ? "began" : "moved", x, y);
            }
            event("ended", 104 + plot * to, mid);
        };
        drawing->setTool(QStringLiteral("pen"));
        strokeOn(0, 0.15, 0.35, true);
        drawing->setTool(QStringLiteral("highlighter"));
        drawing->setColor(QStringLiteral("yellow"));
        strokeOn(1, 0.5, 0.7, false);
        drawing->setTool(QStringLiteral("pen"));
        drawing->setColor(QStringLiteral("red"));
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }

    if (args.savedRun && !compactLayout) {
        std::vector<nevo::AnalysisRunRecord> runs = app.appModel()->model().analysisRuns();
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto& a, const auto& b) { return a.savedAt > b.savedAt; });
        if (*args.savedRun >= static_cast<int>(runs.size()))
            return fail("--saved-run " + std::to_string(*args.savedRun) + ": ROOT holds " +
                        std::to_string(runs.size()) + " saved runs");
        auto* viewer = new SavedResultViewerModel(std::make_shared<GuiThreadExecutor>(), window);
        viewer->setRun(runs.at(*args.savedRun));
        QQmlComponent component(&app.engine());
        component.setData(R"(
import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.AnalysisPages
Rectangle {
    id: page
    property var viewer
    property string title
    color: KitPalette.workspacePageBackground
    KitEnvironment.usesWorkspacePanels: true
    KitInfoHost.collects: true
    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 12
            Row {
                spacing: 6
                Text {
                    text: page.title
                    font.pointSize: KitMetrics.pointSize(17)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceText
                }
                KitInfoMark {
                    anchors.verticalCenter: parent.verticalCenter
                    title: page.title
                    notes: page.KitInfoHost.notes
                }
            }
            SavedResultViewer { width: parent.width; model: page.viewer }
        }
    }
}
)",
                          QUrl(QStringLiteral("qrc:/nevoscan-shot/SavedRunPage.qml")));
        auto* page = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"viewer", QVariant::fromValue<QObject*>(viewer)},
             {"title", QString::fromStdString(runs.at(*args.savedRun).title)}}));
        if (!page)
            return fail("--saved-run: the page could not be made: " + component.errorString().toStdString());
        page->setParent(window->contentItem());
        page->setParentItem(window->contentItem());
        viewer->setParent(page);  // goes with the page, never before it
        page->setZ(1000);
        page->setWidth(window->width());
        page->setHeight(window->height());
        if (!settleWindow(workspace)) return fail("loading did not finish");
        QElapsedTimer rendering;
        rendering.start();
        while (viewer->overview() && viewer->overview()->isRendering() && rendering.elapsed() < 60'000)
            settle(50);
        settle(300);
    }

    if (args.legal) {
        QQmlComponent component(&app.engine());
        component.setData(R"(
import QtQuick
import Nevoscan.Kit
import Nevoscan.Settings
Rectangle {
    color: KitPalette.workspacePageBackground
    KitEnvironment.usesWorkspacePanels: true
    LegalHubView { anchors.fill: parent }
}
)",
                          QUrl(QStringLiteral("qrc:/nevoscan-shot/LegalPage.qml")));
        auto* page = qobject_cast<QQuickItem*>(component.create());
        if (!page)
            return fail("--legal: the page could not be made: " + component.errorString().toStdString());
        page->setParent(window->contentItem());
        page->setParentItem(window->contentItem());
        page->setZ(1000);
        page->setWidth(window->width());
        page->setHeight(window->height());
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }

    for (const auto& [kind, name] : args.steps) {
        if (kind == QLatin1String("set")) {
            const qsizetype at = name.indexOf(QLatin1Char('='));
            const QByteArray property = name.left(at).toUtf8();
            QString value = name.mid(at + 1);
            value.replace(QLatin1String("\\n"), QLatin1String("\n"));
            if (!analysisPage || !analysisPage->setProperty(property.constData(), value))
                return fail("--set: the page has no property " + property.toStdString());
        } else if (kind == QLatin1String("item")) {
            QQuickItem* section =
                visibleItemNamed(window->contentItem(), QStringLiteral("AnalysisSectionPage"));
            QObject* sectionModel = section ? section->property("model").value<QObject*>() : nullptr;
            if (!sectionModel || !QMetaObject::invokeMethod(sectionModel, "selectRun", Q_ARG(QString, name)))
                return fail("--item: the Analysis section is not on screen");
        } else if (kind == QLatin1String("destination")) {
            QQuickItem* section =
                visibleItemNamed(window->contentItem(), QStringLiteral("WorkspaceOverviewPage"));
            QObject* overviewModel = section ? section->property("model").value<QObject*>() : nullptr;
            if (!overviewModel ||
                !QMetaObject::invokeMethod(overviewModel, "openDestination", Q_ARG(QString, name)))
                return fail("--destination: the Workspace section is not on screen");
        } else if (kind == QLatin1String("call")) {
            if (!analysisPage || !QMetaObject::invokeMethod(analysisPage, name.toUtf8().constData()))
                return fail("--call: the page has no method " + name.toStdString());
        } else {
            // Popups (sheets, covers, alerts) hang beside the content, under the window's root.
            QQuickItem* root = window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                   : window->contentItem();
            QQuickItem* target =
                kind == QLatin1String("menu") ? menuBarTitle(window, name) : visibleItemNamed(root, name);
            if (!target)
                return fail("--" + kind.toStdString() + " " + name.toStdString() + ": nothing of that " +
                            (kind == QLatin1String("menu") ? "title" : "name") + " is on screen");
            click(window, root, target);
        }
        if (!settleWindow(workspace)) return fail("loading did not finish");
        QElapsedTimer computing;
        computing.start();
        while (analysisFrame && analysisFrame->isComputing() && computing.elapsed() < 300'000) settle(50);
        if (analysisFrame && !settleWindow(workspace)) return fail("loading did not finish");
    }

    if (compactBatch && args.batchWait) {
        QElapsedTimer running;
        running.start();
        settle(300);
        while (!compactBatch->runningJobRows().empty() && running.elapsed() < 600'000) settle(50);
        settle(600);
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }
    if (batchPage && args.batchWait) {
        QElapsedTimer running;
        running.start();
        while (batchPage->property("isGenerating").toBool() && running.elapsed() < 600'000) settle(50);
        if (!settleWindow(workspace)) return fail("loading did not finish");
    }

    waitForCharts(window);
    const QImage shot = window->grabWindow();
    if (shot.isNull() || !shot.save(args.out, "PNG"))
        return fail("the grab could not be written to " + args.out.toStdString());
    if (args.stay) {
        // Closing the window ends the run.
        QObject::connect(window, &QQuickWindow::visibleChanged, &application, [window] {
            if (!window->isVisible()) QCoreApplication::quit();
        });
        return application.exec();
    }
    return 0;
}
