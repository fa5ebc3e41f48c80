// The wide Send Feedback page in an offscreen window over its view-model: it loads without a QML
// warning, shows the not-configured group when there is no endpoint, stands Contact beside
// Device from 580 points of column width and over it below, and the editor shows the cut text.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "kit/ui/QmlModuleFiles.h"
#include "settings/feedback/Feedback.h"
#include "settings/ui/FeedbackFormModel.h"
#include "settings/ui/FeedbackService.h"
#include "base/Settings.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"

namespace {

// Walks the visual tree depth first and returns the first match that is visible. In Qt Quick
// `isVisible()` is also false under a hidden ancestor, so a null result means "not on screen",
// whether the item is absent or merely hidden. The tests rely on that to check that something is
// not shown.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (auto* child : root->childItems())
        if (auto* found = findItem(child, name)) return found;
    return nullptr;
}

}  // namespace

class SendFeedbackPageTest : public QObject {
    Q_OBJECT

    nevo::InMemorySettings settings_;
    // Declared in order of dependence: the form holds a reference to the service, and the page's
    // bindings read the form. Implicit destruction runs in reverse, which matches the order in
    // `cleanup()`.
    std::unique_ptr<FeedbackService> service_;
    std::unique_ptr<FeedbackFormModel> form_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> page_;
    QList<QQmlError> warnings_;

    // Builds the whole stack afresh for one width, from the service up to an exposed window. Tests
    // may read `form_`, `page_` and `item()` only after it has run.
    void show(int width) {
        service_ = std::make_unique<FeedbackService>(settings_);
        form_ = std::make_unique<FeedbackFormModel>(
            *service_, false,
            FeedbackFormModel::DeviceTexts{[] { return "Debian GNU/Linux 12 (bookworm)"; },
                                           [] { return "X1"; }});
        // The `unique_ptr` owns the form. Marking it C++-owned keeps the QML garbage collector
        // from ever deleting it, which would lead to a double delete.
        QQmlEngine::setObjectOwnership(form_.get(), QQmlEngine::CppOwnership);
        engine_ = std::make_unique<QQmlEngine>();
        // Connected before the component is created, so that warnings raised while the first
        // bindings are evaluated are collected as well.
        connect(engine_.get(), &QQmlEngine::warnings, this,
                [this](const QList<QQmlError>& w) { warnings_ << w; });
        QQmlComponent component(engine_.get(),
                                nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Settings"),
                                                       QStringLiteral("SendFeedbackPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The form goes in as an initial property, so it is there before the page's bindings first
        // run; set afterwards, they would start out with a null form and could warn.
        page_.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"form", QVariant::fromValue<QObject*>(form_.get())}})));
        QVERIFY2(page_, qPrintable(component.errorString()));
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(width, 1000);
        // Sets only the visual parent. The object is still owned by `page_`, which is why
        // `cleanup()` destroys it explicitly.
        page_->setParentItem(window_->contentItem());
        // The page does not follow the window by itself, so it gets the same size. Its width is
        // what the column rule is tested with.
        page_->setSize(QSizeF(width, 1000));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    QQuickItem* item(const QString& name) { return findItem(window_->contentItem(), name); }

private slots:
    void initTestCase() { KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light")); }
    // Runs after every test function and every data row. The page goes first because its bindings
    // use the engine and the form; the service goes after the form that refers to it.
    void cleanup() {
        page_.reset();
        window_.reset();
        engine_.reset();
        form_.reset();
        service_.reset();
        warnings_.clear();
    }

    // The column is 32 points narrower than the page: 612 gives 580 and still stands side by side,
    // 611 gives 579 and stacks. 1032 would give 1000, which the cap brings down to 820.
    void theDetailsStandSideBySideFrom580PointsOfColumn_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::addRow("column 1000 wide, capped at 820") << 1032 << true;
        QTest::addRow("column 580") << 612 << true;
        QTest::addRow("column 579") << 611 << false;
    }
    void theDetailsStandSideBySideFrom580PointsOfColumn() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        show(width);
        QCOMPARE(form_->formWidth(), std::min(820.0, width - 32.0));
        QCOMPARE(form_->sideBySide(), sideBySide);
        QQuickItem* contact = item(QStringLiteral("FeedbackContactEmail"));
        QQuickItem* version = item(QStringLiteral("FeedbackSystemVersion"));
        QVERIFY(contact && version);
        // The two fields may have different parents, so their own `x` and `y` cannot be compared.
        // Scene coordinates give them a common origin.
        const QPointF contactAt = contact->mapToScene(QPointF(0, 0));
        const QPointF versionAt = version->mapToScene(QPointF(0, 0));
        // The margins of 100 and 20 points are loose on purpose of the check: they tell beside
        // from below without fixing the exact spacing.
        if (sideBySide)
            QVERIFY(versionAt.x() > contactAt.x() + 100);
        else
            QVERIFY(versionAt.y() > contactAt.y() + 20);
        // The message can be built even when the check passes, so the conditional keeps `first()`
        // from being called on an empty list.
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
    }

    void notConfiguredTheFormStaysEditableWithSendDisabledAndTheEditorShowsTheCut() {
        show(1000);
        QVERIFY(item(QStringLiteral("FeedbackNotConfigured")));
        QVERIFY(item(QStringLiteral("FeedbackPrivacyReminder")));
        QVERIFY(!item(QStringLiteral("FeedbackCancelButton")));  // neither presented nor in a column
        QQuickItem* editor = item(QStringLiteral("FeedbackMessage"));
        QVERIFY(editor);
        // Writes through the editor, not the model, to cover both directions: the 6000 characters
        // reach the form, which keeps 5000, and the shortened text must come back into the editor.
        editor->setProperty("text", QString(6000, QLatin1Char('m')));
        QCOMPARE(form_->count(), 5000);
        QCOMPARE(editor->property("text").toString().size(), 5000);
        // With a message and a well-formed address in place, an incomplete form no longer explains
        // a disabled Send button; the missing endpoint does.
        form_->setContactEmail(QStringLiteral("reader@example.org"));
        QVERIFY(!item(QStringLiteral("FeedbackSendButton"))->isEnabled());
        // The error line counts as found only while it is visible, so this shows that the
        // malformed address brought it up.
        form_->setContactEmail(QStringLiteral("no address"));
        QVERIFY(item(QStringLiteral("FeedbackContactEmailError")));
        // Optional output for looking at the page by eye: nothing is saved when the variable is
        // unset or empty. At this point the picture holds the full editor and the address error.
        if (const QByteArray folder = qgetenv("NEVOSCAN_SCREENSHOT_DIR"); !folder.isEmpty())
            window_->grabWindow().save(QString::fromLocal8Bit(folder) + QStringLiteral("/send-feedback.png"));
        QCOMPARE(form_->systemVersion(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
    }

    void cancelRunsTheColumnsStepBack() {
        service_ = std::make_unique<FeedbackService>(settings_);
        form_ = std::make_unique<FeedbackFormModel>(
            *service_, false, FeedbackFormModel::DeviceTexts{[] { return "Debian"; }, [] { return "X1"; }});
        QQmlEngine::setObjectOwnership(form_.get(), QQmlEngine::CppOwnership);
        engine_ = std::make_unique<QQmlEngine>();
        QQmlComponent component(engine_.get());
        // Compiles the QML from the string. The URL serves as the base for relative names and as
        // the name in error messages; no such file has to exist.
        component.setData(R"(
import QtQuick
import Nevoscan.Settings
Item {
    id: column
    property var form
    property int backs: 0
    property var workspaceColumnBack: ({ title: "Settings", action: function () { column.backs += 1 } })
    SendFeedbackPage { width: 900; height: 900; form: column.form }
}
)",
                          QUrl(QStringLiteral("qrc:/tests/FeedbackColumn.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // Here `page_` holds the outer column item, not the feedback page, so `backs` can be read
        // from it below.
        page_.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"form", QVariant::fromValue<QObject*>(form_.get())}})));
        QVERIFY(page_);
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(900, 900);
        page_->setParentItem(window_->contentItem());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QQuickItem* cancel = item(QStringLiteral("FeedbackCancelButton"));
        QVERIFY(cancel);
        // Emits the signal directly, without a mouse position. On the same thread the handler has
        // finished when the call returns, so the count can be compared at once.
        QMetaObject::invokeMethod(cancel, "clicked");
        QCOMPARE(page_->property("backs").toInt(), 1);
    }
};

NEVOSCAN_QTEST_MAIN(SendFeedbackPageTest)
#include "tst_send_feedback_page.moc"
