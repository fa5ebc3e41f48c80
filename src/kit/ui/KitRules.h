#pragma once

// QML face of the kit's core rules (src/workspace/kit): every function takes and returns plain
// QML values (numbers, strings, lists and maps) and holds no state, so the components bind to it
// and the rules stay testable without a window.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class KitRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The application's short version that release tags compare with ("" when it has none).
    Q_PROPERTY(
        QString runningVersion READ runningVersion WRITE setRunningVersion NOTIFY runningVersionChanged)

public:
    // No default constructor: Qt 6.4 would make the QML singleton with it instead of create().
    explicit KitRules(QObject* parent);
    // The QML singleton: one for each engine, knowing the running version.
    static KitRules* create(QQmlEngine*, QJSEngine*);

    QString runningVersion() const { return runningVersion_; }
    void setRunningVersion(const QString& version);

    // List table. `columns`: a list of {id, title, width (number or undefined), minimumWidth,
    // dropOrder, alignment}; returns the visible ones (the same maps) in their order.
    Q_INVOKABLE QVariantList visibleColumns(const QVariantList& columns, double trailingWidth,
                                            double width) const;
    Q_INVOKABLE double requiredWidth(const QVariantList& columns, double trailingWidth) const;

    // "Mar 5, 2:07 PM" this year, "Mar 5, 2024" otherwise, in the user's locale and time zone.
    Q_INVOKABLE QString shortDate(const QDateTime& date) const;

    // {sideBySide, listWidth, listHeight}
    Q_INVOKABLE QVariantMap readerPanes(double width, double height, double listWidth) const;
    // {sideBySide, leftWidth, rightWidth}
    Q_INVOKABLE QVariantMap panelColumns(double width, double leftWidth, bool leftWidthIncludesMargins,
                                         double minimumSideBySideWidth) const;
    Q_INVOKABLE bool tableAndDetailSideBySide(double width, double minimumSideBySideWidth) const;
    Q_INVOKABLE bool createCardIsWide(double width) const;
    Q_INVOKABLE double segmentWidth(double labelWidth, double controlHeight, bool tight) const;

    Q_INVOKABLE double stepperDecreased(double value, double lower, double step) const;
    Q_INVOKABLE double stepperIncreased(double value, double upper, double step) const;
    Q_INVOKABLE bool stepperCanDecrease(double value, double lower) const;
    Q_INVOKABLE bool stepperCanIncrease(double value, double upper) const;

    // The last path component of a file URL or path.
    Q_INVOKABLE QString exportFileName(const QVariant& urlOrPath) const;
    // Where an export result is now: at the copy a Save As made (`copy`, a file URL or path), or,
    // with none, in the app's export storage.
    Q_INVOKABLE QString exportPlace(const QVariant& copy) const;
    // Show in Folder of an export's file or folder (a file URL or path): opens the folder that
    // holds it in the file manager. Empty when the desktop took it, else the sentence that says
    // nothing on this computer shows folders.
    Q_INVOKABLE QString showContainingFolder(const QVariant& urlOrPath) const;

    // Info-mark notes: lists of {id, text}.
    Q_INVOKABLE QVariantList headingNotes(const QString& info, const QVariantList& notes) const;
    Q_INVOKABLE QVariantList distinctNotes(const QString& ownID, const QString& info,
                                           const QVariantList& notes) const;

    // Column page: `place` is "root", "pushed", "standalone" or "" (not known yet); returns
    // {back: "none"|"dismiss"|"columnBack", showsClose}.
    Q_INVOKABLE QVariantMap columnPageChrome(bool isPresented, const QString& place, bool hasBackTitle,
                                             bool hasColumnBack) const;
    Q_INVOKABLE QString navigationPlace(bool inStack, int index) const;

    // Range strip.
    Q_INVOKABLE double stripDuration(double durationSeconds) const;
    Q_INVOKABLE QString stripTimeText(double seconds) const;
    Q_INVOKABLE QVariantMap stripBox(double lower, double upper, double duration,
                                     double width) const;  // {x, width}
    Q_INVOKABLE QString stripHitTest(double position, double start, double end, double duration,
                                     double width) const;
    // {start, end} after a drag of `translation` points on `part` begun at (fromStart, fromEnd).
    Q_INVOKABLE QVariantMap stripDrag(const QString& part, double fromStart, double fromEnd, double start,
                                      double end, double translation, double duration, double width) const;
    Q_INVOKABLE QVariantMap stripAdjust(double start, double end, bool increment, double duration) const;
    Q_INVOKABLE QString stripAccessibilityValue(double start, double end, double duration) const;

    // Swipe rows. `openID` "" means no row is open; returns {openID, drag}.
    Q_INVOKABLE double swipeOffset(bool isOpen, double drag) const;
    Q_INVOKABLE double swipeProgress(double offset) const;
    Q_INVOKABLE double swipeDeleteOpacity(double progress) const;
    Q_INVOKABLE double swipeDeleteScale(double progress) const;
    Q_INVOKABLE QVariantMap swipeChanged(const QString& openID, double drag, const QString& id,
                                         const QString& phase, double translation) const;
    Q_INVOKABLE bool swipeShouldBegin(double velocityX, double velocityY) const;

    // The cap height of the semibold system font at `pixelSize`: tags beside a title centre
    // themselves on its capitals.
    Q_INVOKABLE double capHeight(double pixelSize) const;

    // {kind: "none"|"new"|"version", version} for an entry added in `addedIn` (undefined: none)
    // while `runningVersion` runs (bind to the property above).
    Q_INVOKABLE QVariantMap releaseTag(const QVariant& addedIn, const QString& runningVersion) const;

signals:
    void runningVersionChanged();

private:
    QString runningVersion_;
};
