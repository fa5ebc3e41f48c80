#pragma once

// The view-model of one guide page: its navigation state (trail, query, areas column, search
// filters), the hits and the areas column as list models, and what the start page, the area and
// new-topics pages and the article show, as values for QML.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "guide/GuideNavigation.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"

struct UserGuideHitRow {
    QString id;
    QString kind;  // "Guide", "Topic", "Task"
    QString title;
    QString area;  // "" without one
    QString addedIn;
    QString snippet;
    QString snippetHtml;
    bool chosen = false;
    int index = 0;
    bool operator==(const UserGuideHitRow&) const = default;
};

struct UserGuideColumnRow {
    QString key;
    QString type;  // "area", "entry", "showAll"
    QString area;
    QString title;
    QString symbol;
    int count = 0;
    bool expanded = false;
    bool highlighted = false;
    bool dimmed = false;
    QString entryId;
    QString rowIdentifier;
    bool current = false;
    bool isNew = false;
    bool operator==(const UserGuideColumnRow&) const = default;
};

class UserGuideNavigationModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString runningVersion READ runningVersion WRITE setRunningVersion NOTIFY versionChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY versionChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY searchChanged)
    Q_PROPERTY(QString placeKind READ placeKind NOTIFY
                   placeChanged)  // "start", "area", "newTopics", "entry", "search"
    Q_PROPERTY(QString placeArea READ placeArea NOTIFY placeChanged)
    Q_PROPERTY(QString placeEntryId READ placeEntryId NOTIFY placeChanged)
    Q_PROPERTY(bool placeEntryExists READ placeEntryExists NOTIFY placeChanged)
    Q_PROPERTY(int trailCount READ trailCount NOTIFY placeChanged)
    Q_PROPERTY(QStringList trail READ trail NOTIFY placeChanged)
    Q_PROPERTY(QString listMode READ listMode WRITE setListMode NOTIFY placeChanged)
    Q_PROPERTY(QString resultMode READ resultMode WRITE setResultMode NOTIFY searchChanged)
    Q_PROPERTY(QString resultArea READ resultArea WRITE setResultArea NOTIFY searchChanged)
    Q_PROPERTY(int chosenResult READ chosenResult WRITE setChosenResult NOTIFY searchChanged)
    Q_PROPERTY(int hitCount READ hitCount NOTIFY searchChanged)
    Q_PROPERTY(int shownHitCount READ shownHitCount NOTIFY searchChanged)
    Q_PROPERTY(QString resultsTitle READ resultsTitle NOTIFY searchChanged)
    Q_PROPERTY(QString noResultsText READ noResultsText NOTIFY searchChanged)
    Q_PROPERTY(RecordListModel* hits READ hitList CONSTANT)
    Q_PROPERTY(RecordListModel* column READ columnList CONSTANT)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY appearanceChanged)
    Q_PROPERTY(int totalEntryCount READ totalEntryCount CONSTANT)
    Q_PROPERTY(QVariantList jobs READ jobs CONSTANT)
    Q_PROPERTY(QVariantList featuredNewTopics READ featuredNewTopics NOTIFY versionChanged)
    Q_PROPERTY(QVariantList newTopics READ newTopics NOTIFY versionChanged)

public:
    explicit UserGuideNavigationModel(QObject* parent = nullptr);
    ~UserGuideNavigationModel() override;

    // The guide new models read (tests give a content set of their own); the shipped one by default.
    static void setDefaultGuide(std::shared_ptr<const nevo::guide::Guide> guide);

    QString runningVersion() const { return runningVersion_; }
    void setRunningVersion(const QString& version);
    QString currentVersion() const;
    QString query() const;
    void setQuery(const QString& query);
    QString placeKind() const;
    QString placeArea() const;
    QString placeEntryId() const;
    bool placeEntryExists() const;
    int trailCount() const { return static_cast<int>(nav_.trail.size()); }
    QStringList trail() const;
    QString listMode() const;
    void setListMode(const QString& mode);
    QString resultMode() const;
    void setResultMode(const QString& mode);
    QString resultArea() const;
    void setResultArea(const QString& area);
    int chosenResult() const { return nav_.chosenResult; }
    void setChosenResult(int index);
    int hitCount() const { return static_cast<int>(nav_.hits.size()); }
    int shownHitCount() const;
    QString resultsTitle() const;
    QString noResultsText() const;
    RecordListModel* hitList() { return &hits_; }
    RecordListModel* columnList() { return &column_; }
    bool dark() const { return dark_; }
    void setDark(bool dark);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& colour);
    int totalEntryCount() const;
    QVariantList jobs() const;
    QVariantList featuredNewTopics() const;
    QVariantList newTopics() const;

    // Starts building the figures' sample data in the background (once per process); the guide
    // page calls it when it shows.
    Q_INVOKABLE void prepareFigures();
    Q_INVOKABLE void openArea(const QString& area);
    Q_INVOKABLE void openEntry(const QString& entryId);
    Q_INVOKABLE void openNewTopics();
    Q_INVOKABLE void openChosenHit();
    Q_INVOKABLE bool hasChosenHit() const;
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goToGuideStart();
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void moveChosen(int step);
    Q_INVOKABLE int hitCountFor(const QString& mode) const;
    // The areas column.
    Q_INVOKABLE void toggleArea(const QString& area);
    Q_INVOKABLE void chooseArea(const QString& area);
    Q_INVOKABLE void showAllInArea(const QString& area);
    // The row of an entry in the areas column; -1 when it is not listed.
    Q_INVOKABLE int columnRowOf(const QString& entryId) const { return column_.indexOf("entry:" + entryId); }
    // The pages.
    Q_INVOKABLE QVariantMap areaPage(const QString& area) const;
    Q_INVOKABLE QVariantMap article(const QString& entryId, const QColor& keyFill,
                                    const QColor& keyText) const;
    // A point as rich text with its key caps (escaped; caps show the platform's key names).
    Q_INVOKABLE QString pointHtml(const QString& text, const QColor& keyFill, const QColor& keyText) const;
    // A cap's text as this platform names it ("⌘F" reads "Ctrl+F").
    Q_INVOKABLE QString nativeKey(const QString& label) const;
    Q_INVOKABLE QString highlightedSnippet(const QString& snippet, const QStringList& words) const;

signals:
    void placeChanged();
    void searchChanged();
    void versionChanged();
    void appearanceChanged();

private:
    void refresh();
    QVariantMap entryItem(const nevo::guide::Entry& entry) const;

    std::shared_ptr<const nevo::guide::Guide> guide_;
    nevo::guide::Navigation nav_;
    QString runningVersion_;
    bool dark_ = false;
    QColor textColor_ = QColor(0x1C, 0x1D, 0x21);
    RecordList<UserGuideHitRow> hits_;
    RecordList<UserGuideColumnRow> column_;
    PropertyNotices notices_{
        this,
        {&UserGuideNavigationModel::placeChanged, &UserGuideNavigationModel::searchChanged,
         &UserGuideNavigationModel::versionChanged, &UserGuideNavigationModel::appearanceChanged}};
};
