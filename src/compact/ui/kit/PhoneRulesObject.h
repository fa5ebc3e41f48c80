#pragma once

// The compact kit's behaviour for QML (singleton `PhoneRules` of Nevoscan.Compact): the swipe row
// and the swipe back, sheet heights and sheet headers, the name prompt, progress texts, the step
// switch, spoken texts and identifiers, the welcome's pages and the tab bar's tabs.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

class PhoneRulesObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhoneRules)
    QML_SINGLETON
    Q_PROPERTY(qreal swipeBackDelay READ swipeBackDelay CONSTANT)
    Q_PROPERTY(int shareTries READ shareTries CONSTANT)
    // [{raw, title, symbol, identifier}] of the tab bar, in order.
    Q_PROPERTY(QVariantList mainTabs READ mainTabs CONSTANT)

public:
    explicit PhoneRulesObject(QObject* parent = nullptr);
    static PhoneRulesObject* create(QQmlEngine*, QJSEngine*);

    qreal swipeBackDelay() const;
    int shareTries() const;
    static QVariantList mainTabs();

    // ---- the swipe row ----
    Q_INVOKABLE qreal swipeOffset(bool isOpen, qreal drag) const;
    Q_INVOKABLE qreal swipeReveal(qreal offset) const;
    Q_INVOKABLE qreal swipeDeleteOpacity(qreal reveal) const;
    Q_INVOKABLE qreal swipeDeleteScale(qreal reveal) const;
    // One report ("moved", "ended", "cancelled") of the swipe on row `id`: {openID ("" for none),
    // drag}.
    Q_INVOKABLE QVariantMap swipeChanged(const QString& openID, qreal drag, const QString& id,
                                         const QString& phase, qreal translation) const;
    Q_INVOKABLE bool swipeTapCloses(const QString& openID, const QString& id) const;
    Q_INVOKABLE bool swipeBackMayBegin(int pages, qreal secondsSincePageShown) const;

    // ---- sheets and prompts ----
    // undefined for an absent value.
    Q_INVOKABLE qreal fittedSheetHeight(const QVariant& measuredContent, const QVariant& screenHeight) const;
    Q_INVOKABLE qreal fullSheetHeight(const QVariant& top, const QVariant& screenHeight) const;
    // "menu", "cancel" or "none"; "confirm", "guide" or "none".
    Q_INVOKABLE QString sheetLeading(bool hasMenu, bool hasCancelTitle) const;
    Q_INVOKABLE QString sheetTrailing(bool hasConfirmTitle, bool hasConfirmAction,
                                      bool hasGuideArticle) const;
    Q_INVOKABLE qreal sheetHeaderHeight(bool compact) const;
    Q_INVOKABLE qreal sheetHeaderTopPadding(bool compact) const;
    Q_INVOKABLE bool nameCanSave(const QString& text) const;

    // ---- texts ----
    // undefined: in progress.
    Q_INVOKABLE QString progressValueText(const QVariant& fraction) const;
    Q_INVOKABLE qreal progressFraction(qreal fraction) const;
    // "current", "finished" or "upcoming"; and the step's spoken value.
    Q_INVOKABLE QString stepLook(bool isCurrent, bool isFinished) const;
    Q_INVOKABLE QString stepSpokenValue(bool isCurrent, bool isFinished) const;
    Q_INVOKABLE QString groupSpokenValue(bool isOpen) const;
    Q_INVOKABLE QString infoMarkLabel(const QVariant& title) const;
    Q_INVOKABLE QString numberBoxLabel(const QString& text, const QVariant& spoken) const;
    Q_INVOKABLE QString numberBoxValue(const QString& text, const QVariant& unit,
                                       const QVariant& spoken) const;
    // The given identifier, or the stem and the title.
    Q_INVOKABLE QString identifier(const QVariant& given, const QString& stem, const QString& title) const;

    // ---- the welcome ----
    // {pictureHeight, pictureTop, scrolls} of the first body layout that fits.
    Q_INVOKABLE QVariantMap welcomeBody(qreal available, qreal heightLarge, qreal heightSmall) const;
    Q_INVOKABLE QVariantMap welcomeBodyLayout(const QString& body) const;  // "large", "small", "scrolling"
    Q_INVOKABLE qreal welcomeMarkSide(qreal pictureHeight) const;
    Q_INVOKABLE bool welcomeIsLastPage(int pageID, int pageCount) const;
    Q_INVOKABLE QString welcomePrimaryTitle(bool isLast) const;
    Q_INVOKABLE QString welcomePrimaryIdentifier(bool isLast) const;
    Q_INVOKABLE QString welcomeMarksLabel(int pageID, int pageCount) const;

    // ---- the launch curtain ----
    // [{value, to, startMs, durationMs, easing}] of the curtain's intro once shown, and of a tap.
    Q_INVOKABLE QVariantList curtainIntro(bool reduceMotion) const;
    Q_INVOKABLE QVariantList curtainSkip() const;
    // "Version " and the application's short version.
    Q_INVOKABLE QString launchVersionLine() const;
};
