// The legal pages' view-model: the documents of the hub, the chosen document's rows, and the links
// this build has (a missing one hides its control). The compact pages' own part is PhoneLegalModel.
#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <QtQml/qqmlregistration.h>

#include "settings/LegalDocuments.h"

namespace nevo::app {

class LegalHubModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{title, systemImage, identifier}] in the hub's order; identifier "LegalDocument-" + title.
    Q_PROPERTY(QVariantList documents READ documents CONSTANT)
    Q_PROPERTY(QString chosenTitle READ chosenTitle NOTIFY chosenChanged)
    Q_PROPERTY(QString openInBrowserTitle READ openInBrowserTitle NOTIFY chosenChanged)
    Q_PROPERTY(bool hasWebPage READ hasWebPage CONSTANT)
    // [{kind: "blank" | "title" | "section" | "bullet" | "paragraph", text}] of the chosen document.
    Q_PROPERTY(QVariantList bodyRows READ bodyRows NOTIFY chosenChanged)
    Q_PROPERTY(bool hasContact READ hasContact CONSTANT)
    Q_PROPERTY(QString contactAddress READ contactAddress CONSTANT)
    Q_PROPERTY(QString contactHelp READ contactHelp CONSTANT)
    Q_PROPERTY(QString contactAccessibleName READ contactAccessibleName CONSTANT)

public:
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit LegalHubModel(QObject* parent = nullptr);
    // Tests give their own links and opener; the defaults are the build's links and the desktop's.
    LegalHubModel(legal::LegalLinks links, UrlOpener opener, QObject* parent = nullptr);

    QVariantList documents() const;
    QString chosenTitle() const;
    QString openInBrowserTitle() const;
    bool hasWebPage() const { return links_.hasWebsite(); }
    QVariantList bodyRows() const { return rowsOf(chosenTitle()); }
    bool hasContact() const { return links_.hasSupport(); }
    QString contactAddress() const;
    QString contactHelp() const;
    QString contactAccessibleName() const;

    // Chooses the document titled `title`; another title changes nothing.
    Q_INVOKABLE void choose(const QString& title);
    // The rows of the document titled `title` (the compact page's body), empty for another title.
    Q_INVOKABLE QVariantList rowsOf(const QString& title) const;
    Q_INVOKABLE QString openInBrowserTitleOf(const QString& title) const;
    // Opens the web page of the chosen document, or of the one titled `title`; nothing without one.
    Q_INVOKABLE void openInBrowser();
    Q_INVOKABLE void openInBrowserOf(const QString& title);
    // Opens the mail application at the support address; nothing without one.
    Q_INVOKABLE void writeToSupport();

signals:
    void chosenChanged();

protected:
    // {title, systemImage, identifier}: identifier is `prefix` + title.
    static QVariantMap documentEntry(legal::AppLegalDocument document, std::string_view symbol,
                                     const QString& prefix);
    // The kind of a row named `name` (see bodyRows); another name is a paragraph.
    static legal::LegalLineKind kindNamed(const QString& name);

private:
    void open(const std::optional<std::string>& url);

    legal::LegalLinks links_;
    UrlOpener opener_;
    legal::AppLegalDocument chosen_ = legal::AppLegalDocument::privacyPolicy;
};

}  // namespace nevo::app
