/*
 * Gives QML the legal documents as lists and texts and sends each link to one opener. Titles serve
 * as keys: QML hands a title back, and documentTitled turns it into a document before anything is
 * read or opened. The chosen document is the only state that changes after construction, and only
 * choose changes it.
 */
#include "settings/ui/LegalHubModel.h"

#include <QDesktopServices>

#include "kit/ui/QtConversions.h"

namespace nevo::app {

namespace {

// These strings are the "kind" values of the body rows, and kindNamed searches by the same
// strings, so the two directions stay in step. A paragraph leaves the switch for the final return,
// which also gives a value outside the enum a name.
QString kindName(legal::LegalLineKind kind) {
    switch (kind) {
        case legal::LegalLineKind::blank:
            return QStringLiteral("blank");
        case legal::LegalLineKind::title:
            return QStringLiteral("title");
        case legal::LegalLineKind::section:
            return QStringLiteral("section");
        case legal::LegalLineKind::bullet:
            return QStringLiteral("bullet");
        case legal::LegalLineKind::paragraph:
            break;
    }
    return QStringLiteral("paragraph");
}

}  // namespace

// The prefix keeps identifiers of the same document apart: one title becomes "LegalDocument-" +
// title in the hub and "PhoneLegal-" + title in the compact rows.
QVariantMap LegalHubModel::documentEntry(legal::AppLegalDocument document, std::string_view symbol,
                                         const QString& prefix) {
    const QString title = qt::text(legal::title(document));
    return {{QStringLiteral("title"), title},
            {QStringLiteral("systemImage"), qt::text(symbol)},
            {QStringLiteral("identifier"), prefix + title}};
}

// Paragraph is absent from the list because it is the fallback. A new kind must be added here as
// well as in kindName, or its name would come back as a paragraph.
legal::LegalLineKind LegalHubModel::kindNamed(const QString& name) {
    for (auto kind : {legal::LegalLineKind::blank, legal::LegalLineKind::title, legal::LegalLineKind::section,
                      legal::LegalLineKind::bullet})
        if (kindName(kind) == name) return kind;
    return legal::LegalLineKind::paragraph;
}

LegalHubModel::LegalHubModel(QObject* parent)
    : LegalHubModel(
          legal::buildLegalLinks(), [](const QUrl& url) { QDesktopServices::openUrl(url); }, parent) {}

LegalHubModel::LegalHubModel(legal::LegalLinks links, UrlOpener opener, QObject* parent)
    : QObject(parent), links_(std::move(links)), opener_(std::move(opener)) {}

QVariantList LegalHubModel::documents() const {
    QVariantList out;
    for (legal::AppLegalDocument document : legal::allLegalDocuments)
        out.append(documentEntry(document, legal::systemImage(document), QStringLiteral("LegalDocument-")));
    return out;
}

QString LegalHubModel::chosenTitle() const {
    return qt::text(legal::title(chosen_));
}

QString LegalHubModel::openInBrowserTitle() const {
    return qt::text(legal::openInBrowserTitle(chosen_));
}

QString LegalHubModel::contactAddress() const {
    return qt::text(links_.supportAddress);
}

QString LegalHubModel::contactHelp() const {
    // The test keeps a build without a support address from showing a bare "Write to ".
    return hasContact() ? QStringLiteral("Write to ") + contactAddress() : QString();
}

QString LegalHubModel::contactAccessibleName() const {
    return hasContact() ? QStringLiteral("Contact: ") + contactAddress() : QString();
}

void LegalHubModel::choose(const QString& title) {
    const auto document = legal::documentTitled(qt::stdText(title));
    // An unknown title and the document already chosen both leave without a signal, so
    // chosenChanged tells of a real change.
    if (!document || *document == chosen_) return;
    // Stored before the signal, because bindings read the title and rows again while it is
    // emitted.
    chosen_ = *document;
    emit chosenChanged();
}

QVariantList LegalHubModel::rowsOf(const QString& title) const {
    const auto document = legal::documentTitled(qt::stdText(title));
    QVariantList out;
    if (!document) return out;
    for (const legal::LegalLine& line : legal::legalLines(legal::bodyText(*document, links_)))
        out.append(QVariantMap{{QStringLiteral("kind"), kindName(line.kind)},
                               {QStringLiteral("text"), qt::text(line.text)}});
    return out;
}

QString LegalHubModel::openInBrowserTitleOf(const QString& title) const {
    const auto document = legal::documentTitled(qt::stdText(title));
    return document ? qt::text(legal::openInBrowserTitle(*document)) : QString();
}

void LegalHubModel::openInBrowser() {
    open(legal::webURL(chosen_, links_));
}

// Leaves the chosen document as it is, unlike choose.
void LegalHubModel::openInBrowserOf(const QString& title) {
    if (const auto document = legal::documentTitled(qt::stdText(title)))
        open(legal::webURL(*document, links_));
}

void LegalHubModel::writeToSupport() {
    open(legal::contactMailURL(links_));
}

void LegalHubModel::open(const std::optional<std::string>& url) {
    // An empty std::function throws when called, so a missing opener is tested along with a
    // missing link.
    if (url && opener_) opener_(QUrl(qt::text(*url)));
}

}  // namespace nevo::app

#include "moc_LegalHubModel.cpp"
