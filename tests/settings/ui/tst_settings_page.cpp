// The wide Settings page offscreen over its view-model: the column rule at the 700-point edge,
// the nine swatches (none marked while gold is stored) writing the accent, the privacy and
// keyboard boxes' lines, the Help rows opening their pages and a new first-page token bringing
// the first page back, and the Updates box disabled without a plug-in; never a QML warning.

#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <memory>

#include "kit/ui/QmlModuleFiles.h"
#include "settings/ui/FeedbackFormModel.h"
#include "settings/ui/FeedbackService.h"
#include "settings/ui/SettingsPageModel.h"
#include "settings/ui/WebsiteUpdater.h"
#include "base/Settings.h"
#include "kit/ui/KitEnvironment.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"

using Look = SettingsPageModel::Look;

namespace {

// Appends matches in depth-first order, parents before children. A hidden item is left out, but
// its children are still walked. `seen` stops an object from being counted twice, which matters
// because some tests compare the number of matches.
void collect(QObject* root, const QString& name, QList<QQuickItem*>& out, QSet<QObject*>& seen) {
    if (!root || seen.contains(root)) return;
    seen.insert(root);
    auto* item = qobject_cast<QQuickItem*>(root);
    if (item && root->objectName() == name && item->isVisible()) out.append(item);
    if (item)
        for (QQuickItem* child : item->childItems()) collect(child, name, out, seen);
}

// Starts each search with an empty `seen` set, so the result reflects the tree at that moment. The
// pointers are not owned and may dangle once the page is replaced; search again after navigating.
QList<QQuickItem*> named(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    QSet<QObject*> seen;
    collect(root, name, out, seen);
    return out;
}

// Returns the first match or null, so it serves both as a lookup and as a test of presence.
// Several items of one name are not reported; use `named()` where the number matters.
QQuickItem* one(QQuickItem* root, const QString& name) {
    const auto found = named(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

// Clicks the centre of the item through the window, so the event takes the normal delivery path
// and a covered or disabled item does not react. The item must not be null and its centre must lie
// inside the window.
void tap(QQuickWindow* window, QQuickItem* item) {
    QTest::mouseClick(window, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

}  // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT

    QMap<Look, QString> looks_;
    // Logs every write in order, while `looks_` keeps just the latest value. Only the log can show
    // that a tap wrote nothing or wrote twice.
    QList<QPair<Look, QString>> writes_;
    nevo::InMemorySettings settings_;
    std::unique_ptr<FeedbackService> service_;
    std::unique_ptr<FeedbackFormModel> form_;
    std::unique_ptr<WebsiteUpdater> updater_;
    std::unique_ptr<SettingsPageModel> model_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> page_;
    QList<QQmlError> warnings_;

    // Builds the stack and returns the page, or null when creation or exposure fails. Callers wrap
    // it in `QVERIFY`, so the test stops there instead of going on with a missing window.
    QQuickItem* show(qreal width, qreal height = 900) {
        service_ = std::make_unique<FeedbackService>(settings_);
        form_ = std::make_unique<FeedbackFormModel>(
            *service_, false,
            FeedbackFormModel::DeviceTexts{[] { return "Debian GNU/Linux 12"; }, [] { return "X1"; }});
        // No file exists at this path, so the page always runs against an updater without a
        // plug-in.
        updater_ = std::make_unique<WebsiteUpdater>(QStringLiteral("/nonexistent/FreshetUpdater.so"));
        // The model reads and writes the looks through these two functions, so the test's map
        // takes the place of stored settings. The writer looks up `model_` when it is called, by
        // which time the assignment is done.
        model_ = std::make_unique<SettingsPageModel>(
            SettingsPageModel::LookAccess{[this](Look l) { return looks_.value(l); },
                                          [this](Look l, const QString& raw) {
                                              writes_.append({l, raw});
                                              looks_[l] = raw;
                                              // Comes after the map is updated: the model reads
                                              // its values from `looks_`, so telling it earlier
                                              // would have it pick up the old choice.
                                              model_->lookDidChange();
                                          }},
            updater_.get(), form_.get());
        QQmlEngine::setObjectOwnership(model_.get(), QQmlEngine::CppOwnership);
        engine_ = std::make_unique<QQmlEngine>();
        connect(engine_.get(), &QQmlEngine::warnings, this,
                [this](const QList<QQmlError>& w) { warnings_ << w; });
        QQmlComponent component(engine_.get(),
                                nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Settings"),
                                                       QStringLiteral("WorkspaceSettingsPage.qml")));
        page_.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(model_.get())},
                                                   {"versionTitle", "EEG Nevoscan 1.2.0"}})));
        if (!page_) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        window_ = std::make_unique<QQuickWindow>();
        // The window stays 1300 wide whatever the page width, leaving room for the widest page of
        // 1280, so that taps on it land inside.
        window_->resize(1300, int(height));
        KitEnvironment::qmlAttachedProperties(page_.get())->setUsesWorkspacePanels(true);
        page_->setParentItem(window_->contentItem());
        // The width under test is set on the page because an item takes fractions such as 699.5,
        // while a window has whole sizes only.
        page_->setSize(QSizeF(width, height));
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) return nullptr;
        return page_.get();
    }
    QQuickItem* item(const QString& name) { return one(window_->contentItem(), name); }
    QString firstWarning() const { return warnings_.isEmpty() ? QString() : warnings_.first().toString(); }

private slots:
    void initTestCase() { KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light")); }
    // Runs before every test and data row. The looks are restored here because tests change them,
    // by a tap or by storing gold, and `cleanup()` leaves the map alone.
    void init() {
        looks_ = {{Look::accent, "blue"}, {Look::appearance, "system"}, {Look::controlStyle, "solid"}};
        writes_.clear();
    }
    // Tears down from the user to the used: page and engine before the model they bind to, the
    // model before the updater and form it holds as raw pointers, and the form before its service.
    void cleanup() {
        page_.reset();
        window_.reset();
        engine_.reset();
        model_.reset();
        updater_.reset();
        form_.reset();
        service_.reset();
        warnings_.clear();
    }

    // 699.5 lies just below the edge and would count as 700 if the width were rounded, so this row
    // shows that the comparison uses the fraction.
    void theColumnsStandSideBySideFrom700Points_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::addRow("699.5") << 699.5 << false;
        QTest::addRow("700") << 700.0 << true;
        QTest::addRow("1280") << 1280.0 << true;
    }
    void theColumnsStandSideBySideFrom700Points() {
        QFETCH(qreal, width);
        QFETCH(bool, sideBySide);
        QVERIFY(show(width));
        QVERIFY(SettingsPageModel::usesTwoColumns(0));  // before the first measurement
        // The page reports its measured width possibly only after an event-loop pass. Waiting for
        // it keeps the positions below from being read off an earlier layout.
        QTRY_COMPARE(page_->property("pageWidth").toReal(), width);
        QQuickItem* left = item(QStringLiteral("SettingsLeftColumn"));
        QQuickItem* right = item(QStringLiteral("SettingsRightColumn"));
        QVERIFY(left && right);
        const QPointF l = left->mapToScene({0, 0});
        const QPointF r = right->mapToScene({0, 0});
        // Side by side, both columns start at the same height with at least 16 points between
        // them, less half a point for rounding: a left column ending at x 342 needs the right one
        // at 357.5 or beyond. Stacked, they share the left edge with a gap of at least 14.
        if (sideBySide) {
            QCOMPARE(r.y(), l.y());
            QVERIFY(r.x() >= l.x() + left->width() + 16 - 0.5);
        } else {
            QCOMPARE(r.x(), l.x());
            QVERIFY(r.y() >= l.y() + left->height() + 14 - 0.5);
        }
        QVERIFY2(warnings_.isEmpty(), qPrintable(firstWarning()));
    }

    // Nine swatches, system first and never gold; with gold stored none is marked, and a tap
    // writes the swatch's accent, which then carries the check.
    void theAccentSwatchesShowTheChoiceAndWriteIt() {
        // Stored before `show()`, so the model meets the unlisted value on its first read and not
        // through a change.
        looks_[Look::accent] = "gold";
        QVERIFY(show(1280));
        const QStringList raws = {"system", "blue",   "purple", "pink",    "red",
                                  "orange", "yellow", "green",  "graphite"};
        for (const QString& raw : raws) QVERIFY2(item("AccentColor-" + raw), qPrintable(raw));
        QVERIFY(!item("AccentColor-gold"));
        QVERIFY(named(window_->contentItem(), "AccentColorCheck").isEmpty());
        tap(window_.get(), item("AccentColor-purple"));
        // Compares the whole log, so a second write or a write to another look would fail too.
        QCOMPARE(writes_, (QList<QPair<Look, QString>>{{Look::accent, "purple"}}));
        const auto checks = named(window_->contentItem(), "AccentColorCheck");
        QCOMPARE(checks.size(), 1);
        // The check must be a direct child of its swatch; this is how the test tells which swatch
        // carries it.
        QCOMPARE(checks.first()->parentItem()->objectName(), QStringLiteral("AccentColor-purple"));
        // The chosen accent again writes nothing.
        tap(window_.get(), item("AccentColor-purple"));
        QCOMPARE(writes_.size(), 1);
        tap(window_.get(), item("Appearance-dark"));
        tap(window_.get(), item("ControlStyle-glass"));
        // `mid(1)` skips the purple write at index 0, leaving the two taps on the other groups in
        // the order they were made.
        QCOMPARE(writes_.mid(1),
                 (QList<QPair<Look, QString>>{{Look::appearance, "dark"}, {Look::controlStyle, "glass"}}));
        QVERIFY2(warnings_.isEmpty(), qPrintable(firstWarning()));
    }

    // The fifth statement has no line under it; every shortcut row has one, and the keys are this
    // platform's names.
    void thePrivacyAndKeyboardBoxesDrawTheirLines() {
        QVERIFY(show(1280));
        QCOMPARE(named(window_->contentItem(), "SettingsStatementLine").size(), 4);
        const QVariantList shortcuts = model_->shortcuts();
        QCOMPARE(shortcuts.size(), 10);
        QCOMPARE(shortcuts.at(1).toMap().value("keys").toString(), QStringLiteral("Ctrl+1 to Ctrl+9"));
        QCOMPARE(shortcuts.at(7).toMap().value("keys").toString(),
                 QStringLiteral("Ctrl+Alt+Z, Ctrl+Shift+Backspace"));
        // The Mac's Control is this desktop's Super key: no row calls it Meta.
        QStringList keys;
        // Gathers the keys of all rows, so the two checks below do not depend on where a row
        // stands.
        for (const QVariant& row : shortcuts) keys << row.toMap().value("keys").toString();
        QVERIFY2(keys.contains(QStringLiteral("Super+Ctrl+= and Super+Ctrl+-")),
                 qPrintable(keys.join(QLatin1Char(0x7C))));
        QVERIFY2(!keys.join('|').contains(QStringLiteral("Meta")), qPrintable(keys.join('|')));
        // One cap per row, not per combination: the row at index 7 names two combinations and
        // still counts once.
        QCOMPARE(named(window_->contentItem(), "SettingsKeyCap").size(), 10);
    }

    // Send Feedback and Legal replace the first page; a new token brings it back at its top, and
    // a token equal to the one the page was made with does nothing.
    void theHelpRowsOpenTheirPagesAndANewTokenReturns() {
        QVERIFY(show(1280, 600));
        QVERIFY(item("SettingsPage"));
        tap(window_.get(), item("SettingsSendFeedbackRow"));
        QTRY_VERIFY(item("SendFeedbackPage"));
        // The lookup sees only visible items, so the first page may be gone or just hidden behind
        // the opened one.
        QVERIFY(!item("SettingsPage"));
        // Its header's way back returns to the first page.
        tap(window_.get(), item("WorkspaceColumnPageBack"));
        QTRY_VERIFY(item("SettingsPage"));
        tap(window_.get(), item("SettingsSendFeedbackRow"));
        QTRY_VERIFY(item("SendFeedbackPage"));
        // It is the change of the token that brings the first page back. Each step therefore uses
        // a new number, since setting an equal value changes nothing.
        page_->setProperty("firstPageToken", 1);
        QTRY_VERIFY(item("SettingsPage"));
        // `path` lists the pages opened over the first one; returning by token must empty it, not
        // just show the first page.
        QCOMPARE(page_->property("path").toList().size(), 0);
        tap(window_.get(), item("SettingsLegalRow"));
        QTRY_VERIFY(item("LegalPage"));
        QVERIFY(item("WorkspaceColumnPageBack"));
        page_->setProperty("firstPageToken", 2);
        QTRY_VERIFY(item("SettingsPage"));
        // Looked up again after the return, as an earlier pointer might belong to a page that has
        // since been replaced.
        QQuickItem* first = item("SettingsPage");
        first->setProperty("contentY", 200);
        page_->setProperty("firstPageToken", 3);
        // Compared without waiting: with the first page already showing, the new token must move
        // it to the top at once, from 200 to 0, with no animation.
        QCOMPARE(first->property("contentY").toReal(), 0.0);
        QVERIFY2(warnings_.isEmpty(), qPrintable(firstWarning()));
    }

    // Starts the updater after the page is shown, so the failed start must leave the bound
    // controls as they are. Both stay visible, or `item()` would return null, but they are
    // disabled and the switch reads off.
    void withoutThePlugInTheUpdatesControlsAreDisabled() {
        QVERIFY(show(1280));
        updater_->start();
        QQuickItem* toggle = item("SettingsAutomaticUpdatesSwitch");
        QQuickItem* check = item("SettingsCheckForUpdatesButton");
        QVERIFY(toggle && check);
        QVERIFY(!toggle->isEnabled() && !check->isEnabled());
        QVERIFY(!toggle->property("checked").toBool());
    }
};

NEVOSCAN_QTEST_MAIN(SettingsPageTest)
#include "tst_settings_page.moc"
