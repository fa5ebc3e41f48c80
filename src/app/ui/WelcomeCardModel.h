#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "app/WelcomeIntroduction.h"

// The wide welcome card's state for QML: the pages it is given, the page shown, and what its
// buttons read and do. The card never hides itself; its presenter reacts to the two signals.
class WelcomeCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList pages READ pages WRITE setPages NOTIFY pagesChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    // The page drawn (the page limited to the last one), or an empty map without pages.
    Q_PROPERTY(QVariantMap shownPage READ shownPage NOTIFY pageChanged)
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY pageChanged)
    Q_PROPERTY(QString primaryIdentifier READ primaryIdentifier NOTIFY pageChanged)
    Q_PROPERTY(QString dotsLabel READ dotsLabel NOTIFY pageChanged)

public:
    explicit WelcomeCardModel(QObject* parent = nullptr);

    QVariantList pages() const { return pages_; }
    void setPages(const QVariantList& pages);
    int page() const { return state_.page(); }
    QVariantMap shownPage() const;
    int shownIndex() const { return state_.shownPage(); }
    int pageCount() const { return state_.pageCount(); }
    QString primaryTitle() const;
    QString primaryIdentifier() const;
    QString dotsLabel() const;

    // The primary button (Return): the next page, or importRequested on the last page.
    Q_INVOKABLE void primary();
    // "Skip" (Escape): finishRequested.
    Q_INVOKABLE void skip();
    // Back to the first page (the welcome is shown again).
    Q_INVOKABLE void restart();

signals:
    void pagesChanged();
    void pageChanged();
    void importRequested();
    void finishRequested();

private:
    QVariantList pages_;
    nevo::app::WelcomeCardState state_{0};
};
