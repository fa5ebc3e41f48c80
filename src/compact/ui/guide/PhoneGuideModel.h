#pragma once

// The narrow guide as QML reads it: one model per cover with the home page's lists (start
// shortcuts, areas, the new count), the search and its result rows, and makers of the area, the
// new-in and the article pages' models. Every text that goes into rich text is escaped first and
// only strong runs become markup; the query is echoed as plain text.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <memory>
#include <optional>
#include <set>

#include "compact/guide/PhoneGuideArticle.h"
#include "compact/guide/PhoneGuideCatalog.h"
#include "kit/ui/RecordList.h"

// One row of a guide list: an article link, a group or kind header, or a folded group's opener.
struct PhoneGuideListRow {
    QString key;         // unique within its list
    QString kind;        // "link", "header", "kind", "older", "area", "start", "new", "welcome"
    QString title;       // shown (row title, header title)
    QString richTitle;   // the title escaped for rich text
    QString detail;      // snippet under a hit
    QString identifier;  // accessibility identifier / objectName
    QString mode;        // the linked entry's mode word ("Guide", "Topics", "Tasks")
    QString entryTitle;  // the linked entry's own title
    QString icon;
    QString value;  // trailing value or count
    bool isNew = false;
    bool first = false;  // first row of its card (no separator above)
    bool last = false;   // last row of its card
    bool operator==(const PhoneGuideListRow&) const = default;
};

namespace phone_guide_qt {
RecordList<PhoneGuideListRow>* makeRowList(QObject* parent);
// A text as rich text: escaped, strong runs in the given colour and weight.
QString richWords(const QString& words, const QString& strongColour);
QString escaped(const QString& text);
// An article link row: the row title shown, the entry's own title kept for the link.
PhoneGuideListRow linkRow(const QString& key, nevo::guide::Mode mode, const std::string& title, bool isNew,
                          const QString& identifier, const QString& detail);
// "Topics" or "topics".
bool parseMode(const QString& word, nevo::guide::Mode& mode);
}  // namespace phone_guide_qt

class PhoneGuideAreaModel;
class PhoneGuideArticleModel;

class PhoneGuideModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("compact/ui/guide/PhoneGuideAreaModel.h")
    Q_MOC_INCLUDE("compact/ui/guide/PhoneGuideArticleModel.h")
    Q_PROPERTY(RecordListModel* starts READ starts CONSTANT)
    Q_PROPERTY(RecordListModel* areas READ areas CONSTANT)
    Q_PROPERTY(RecordListModel* newRows READ newRows CONSTANT)
    Q_PROPERTY(int areaCount READ areaCount CONSTANT)
    Q_PROPERTY(int newCount READ newCount CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY queryChanged)
    Q_PROPERTY(RecordListModel* results READ results CONSTANT)
    Q_PROPERTY(int resultTotal READ resultTotal NOTIFY queryChanged)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY queryChanged)

public:
    explicit PhoneGuideModel(QObject* parent = nullptr);

    RecordListModel* starts() const { return starts_; }
    RecordListModel* areas() const { return areas_; }
    RecordListModel* newRows() const { return newRows_; }
    int areaCount() const;
    int newCount() const;
    QString query() const { return query_; }
    void setQuery(const QString& query);
    bool showsResults() const;
    RecordListModel* results() const { return results_; }
    int resultTotal() const { return static_cast<int>(resultTotal_); }
    QString noMatchText() const;

    // Whether the guide has an entry for the key (a help button with an unknown key is hidden).
    Q_INVOKABLE static bool hasEntry(const QString& mode, const QString& title);
    // The area page's and the article page's models, each a child of `owner`.
    Q_INVOKABLE PhoneGuideAreaModel* makeArea(const QString& id, QObject* owner);
    Q_INVOKABLE PhoneGuideArticleModel* makeArticle(const QString& mode, const QString& title,
                                                    QObject* owner);
    // The article of an analysis module's page, as {mode, title}, or an empty map.
    Q_INVOKABLE static QVariantMap moduleArticleKey(const QString& pageTitle);
    Q_INVOKABLE static QString richWords(const QString& words, const QString& strongColour) {
        return phone_guide_qt::richWords(words, strongColour);
    }

    // A figure kind's caption, design width and steps: {caption, designWidth, steps, numbers}.
    Q_INVOKABLE static QVariantMap figure(const QString& kind);
    // The badges over a picture from the marks its items register (UserGuideMark), in picture
    // units: [{number, x, y, diameter, ring, fontSize, isLit, hx, hy, hw, hh, hr, hl}].
    Q_INVOKABLE static QVariantList badges(const QString& kind, QQuickItem* picture, int lit, double scale);
    Q_INVOKABLE static double figureScale(double available, double designWidth) {
        return nevo::compact::phoneFigureScale(available, designWidth);
    }

signals:
    void queryChanged();

private:
    RecordList<PhoneGuideListRow>* starts_;
    RecordList<PhoneGuideListRow>* areas_;
    RecordList<PhoneGuideListRow>* newRows_;
    RecordList<PhoneGuideListRow>* results_;
    QString query_;
    std::size_t resultTotal_ = 0;
};

// The guide's rules for QML (`PhoneGuideRules.hasEntry(…)` and the like): the lookups and texts
// the views call without a model of their own.
class PhoneGuideRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool hasEntry(const QString& mode, const QString& title) const {
        return PhoneGuideModel::hasEntry(mode, title);
    }
    Q_INVOKABLE QVariantMap moduleArticleKey(const QString& pageTitle) const {
        return PhoneGuideModel::moduleArticleKey(pageTitle);
    }
    Q_INVOKABLE QString richWords(const QString& words, const QString& strongColour) const {
        return phone_guide_qt::richWords(words, strongColour);
    }
    Q_INVOKABLE QVariantMap figure(const QString& kind) const { return PhoneGuideModel::figure(kind); }
    Q_INVOKABLE QVariantList badges(const QString& kind, QQuickItem* picture, int lit, double scale) const {
        return PhoneGuideModel::badges(kind, picture, lit, scale);
    }
    Q_INVOKABLE double figureScale(double available, double designWidth) const {
        return nevo::compact::phoneFigureScale(available, designWidth);
    }
    Q_INVOKABLE QString shownVersion(const QString& addedIn, const QString& currentVersion) const;
    // A picture's time box text for a number of seconds, as the Start Analysis panel's boxes write it.
    Q_INVOKABLE QString timeBoxText(double seconds) const;
};
