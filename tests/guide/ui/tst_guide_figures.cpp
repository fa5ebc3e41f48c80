// The guide's live figures on screen, offscreen.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "app/ui/QmlTypes.h"
#include "kit/ui/UserGuideMark.h"

namespace {

QQuickItem* find(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

}  // namespace

class GuideFiguresTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;

    QQuickItem* show(const QByteArray& body) {
        QQmlComponent component(&engine_);
        component.setData(
            "import QtQuick\nimport QtQuick.Window\nimport Nevoscan.Workspace 1.0\n"
            "import \"qrc:/guide/ui/qml/figures\"\n"
            "Window { width: 900; height: 700; visible: true\n" +
                body + "\n}",
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_) qWarning() << component.errorString();
        return window_ ? window_->contentItem() : nullptr;
    }

private slots:
    void initTestCase() { registerNevoscanQmlTypes(); }
    void cleanup() { window_.reset(); }

    // The pictures' shared foot: the "Sample data" tag, and a prominent button that is the target
    // of the foot's mark, under a rule across the whole row.
    void footRowCarriesTheTagAndTheMarkedButton() {
        QQuickItem* root = show(
            "UserGuideFigureFoot { objectName: \"foot\"; width: 500; button: \"Save\"; "
            "mark: \"save\" }");
        QVERIFY(root);
        QQuickItem* foot = find(root, QStringLiteral("foot"));
        QVERIFY(foot);
        QVERIFY(find(foot, QStringLiteral("UserGuideSampleTag")));
        QQuickItem* rule = find(foot, QStringLiteral("UserGuideFigureFootRule"));
        QCOMPARE(rule->width(), 500.0);
        QCOMPARE(rule->height(), 1.0);
        QQuickItem* button = find(foot, QStringLiteral("Save"));
        QVERIFY(button);
        QVERIFY(button->property("isProminent").toBool());
        const auto spots = UserGuideMark::collect(foot);
        QCOMPARE(spots.size(), 1u);
        QCOMPARE(spots[0].mark, QStringLiteral("save"));
        QCOMPARE(spots[0].bounds,
                 button->mapRectToItem(foot, QRectF(0, 0, button->width(), button->height())));
        // The button sits at the row's end, the tag at its start.
        QCOMPARE(spots[0].bounds.right(), 500.0);
        QCOMPARE(find(foot, QStringLiteral("UserGuideSampleTag"))->mapToItem(foot, QPointF(0, 0)).x(), 0.0);
    }
};

QTEST_MAIN(GuideFiguresTest)
#include "tst_guide_figures.moc"
