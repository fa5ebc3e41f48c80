#pragma once

// The narrow layout's user guide over the shared guide's entries: its areas with their grouped
// and flagged items, the compact articles that rearrange shared sections and place illustrated
// figures, the wide titles its own topics replace (aliases) and the topics it does not offer, and
// the lookups every page of it shares (the entry for a key, the key of a title, the row title, the
// catalogue order, the search, the article of an analysis module).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compact/guide/PhoneGuideFigures.h"
#include "guide/GuideTypes.h"

namespace nevo::compact {

enum class PhoneGuideFlag {
    none,
    isNew,  // new in the current version
    phone,  // a narrow-layout topic in place of a wide one; counted as new too
    older,  // about older versions of the records; sits in a folded group
};

struct PhoneGuideItem {
    std::string title;
    PhoneGuideFlag flag = PhoneGuideFlag::none;
    std::optional<std::string> replaces;  // wide title(s), joined by " + "

    bool listsAsNew() const { return flag == PhoneGuideFlag::isNew || flag == PhoneGuideFlag::phone; }
};

struct PhoneGuideGroup {
    std::optional<std::string> title;
    std::vector<PhoneGuideItem> items;
    bool folded = false;
};

struct PhoneGuideArea {
    std::string id;
    std::string name;
    std::string icon;
    std::string summary;
    std::vector<PhoneGuideItem> guides;
    std::vector<PhoneGuideGroup> topics;
    std::vector<PhoneGuideGroup> tasks;

    std::vector<PhoneGuideItem> topicItems() const;
    std::vector<PhoneGuideItem> taskItems() const;
    std::size_t entryCount() const;
    // The (kind, item) pairs flagged new or phone: guides, then topics, then tasks.
    std::vector<std::pair<guide::Mode, PhoneGuideItem>> newEntries() const;
    // The kinds with at least one item, in the order guides, topics, tasks, with their counts.
    std::vector<std::pair<guide::Mode, std::size_t>> kinds() const;
};

struct PhoneGuideStart {
    std::string icon;
    std::string words;
    std::string title;
};

// One section of a compact article.
struct PhoneGuidePart {
    enum class Kind { shared, part, picture };
    Kind kind = Kind::shared;
    std::string title;                   // shared: the shared section's title; part and picture: the heading
    std::optional<std::string> shownAs;  // shared only: the title shown instead
    std::vector<std::string> points;     // part and picture
    std::optional<PhoneGuideFigureKind> figure;  // picture only
};

struct PhoneGuideArticle {
    std::optional<std::string> summary;
    std::vector<PhoneGuidePart> parts;

    // The compact entry built over the shared entry of the same key: fresh ids for own sections,
    // shared sections copied without their figures.
    guide::Entry entryFrom(const guide::Entry& shared) const;
};

struct PhoneGuideHit {
    guide::Entry entry;
    std::string snippet;
    bool isNew = false;
    int tier = 2;  // 0: every word in the title, 1: in the summary, 2: elsewhere

    std::string id() const { return entry.id(); }
};

struct PhoneGuideResults {
    std::vector<PhoneGuideHit> hits;  // the first rows, in rank order
    std::size_t total = 0;
};

struct PhoneGuidePlace {
    std::size_t area = 0;  // index into areas()
    PhoneGuideItem item;
};

// The catalogue: constants built on first use and kept for the process.
struct PhoneGuideCatalog {
    static const std::vector<PhoneGuideArea>& areas();
    static const PhoneGuideArea* area(std::string_view id);
    static const std::vector<PhoneGuideStart>& starts();
    static const std::vector<std::pair<guide::Key, PhoneGuideArticle>>& articles();
    static const PhoneGuideArticle* article(const guide::Key& key);
    // Wide topic title -> the narrow-layout topic that replaces it (later items win).
    static const std::vector<std::pair<std::string, std::string>>& aliases();
    static std::optional<std::string> alias(std::string_view wideTitle);
    static const std::vector<std::string>& hiddenTopics();
    static const std::vector<guide::Entry>& phoneTopicEntries();

    // The entry the guide shows for a key, or none.
    static std::optional<guide::Entry> entry(const guide::Key& key);
    // The first item of that title in catalogue order (area by area: guides, topics, tasks).
    static std::optional<guide::Key> key(std::string_view title);
    static std::string rowTitle(std::string_view title);

    static const std::vector<guide::Key>& allKeys();
    // Where a key is listed; a key listed twice takes its later place.
    static std::optional<PhoneGuidePlace> place(const guide::Key& key);
    static bool isNew(const guide::Key& key);
    static std::size_t newCount();

    // The entry text, then the step texts of its figures (strong marks removed).
    static std::string searchText(const guide::Entry& entry);
    // Every key whose entry holds every word, by tier then catalogue position.
    static std::vector<PhoneGuideHit> search(std::string_view query);
    static PhoneGuideResults searchResults(std::string_view query, std::size_t rows = 60);

    // The article of an analysis module's compact page, by the page's title.
    static std::optional<guide::Key> moduleArticleKey(std::string_view pageTitle);
};

// The home page swaps its sections for the results once the query holds more than spaces and tabs.
bool phoneGuideQueryShowsResults(std::string_view query);
// "Nothing in the guide matches “…”." with the query as typed (a long one cut after 60 characters).
std::string phoneGuideNoMatchText(std::string_view query);

}  // namespace nevo::compact
