/*
 * Turns the shared guide into the narrow one and answers lookups and searches over it. The areas
 * are flattened once into a list in catalogue order, and from it come the keys, each entry's place
 * and the search index. A key becomes a page in entry(): the narrow guide's own topics are tried
 * first, then the shared entry, reshaped by its article if it has one. The lists built here are
 * function statics made on first use and unchanged afterwards, so pointers into them stay valid; a
 * builder must not call its own function again, directly or through another.
 */
#include "compact/guide/PhoneGuideCatalog.h"

#include <algorithm>
#include <map>

#include "guide/GuideContent.h"
#include "guide/GuideSearch.h"

namespace nevo::compact {

using guide::Entry;
using guide::Key;
using guide::Mode;

namespace {

// The full shared title that aliases() puts in for any replaced title beginning with Style:, so
// the areas can name it in short.
constexpr std::string_view kStyleTitle = "Style: Solid or Glass Buttons, Switches and Notes";

std::vector<PhoneGuideItem> itemsOf(const std::vector<PhoneGuideGroup>& groups) {
    std::vector<PhoneGuideItem> out;
    for (const PhoneGuideGroup& group : groups) out.insert(out.end(), group.items.begin(), group.items.end());
    return out;
}

// Every listing of the catalogue in its order: area by area, guides, topics, tasks.
struct Listing {
    Key key;
    // An index into PhoneGuideCatalog::areas(), not an area's id.
    std::size_t area = 0;
    PhoneGuideItem item;
};
const std::vector<Listing>& listings() {
    static const std::vector<Listing> built = [] {
        std::vector<Listing> out;
        const std::vector<PhoneGuideArea>& areas = PhoneGuideCatalog::areas();
        // Each listing is made in place: GCC 12 at -O3 takes the braced temporaries' strings for
        // uninitialised.
        const auto add = [&out](Mode mode, std::size_t area, const PhoneGuideItem& item) {
            Listing& listing = out.emplace_back();
            listing.key.mode = mode;
            listing.key.title = item.title;
            listing.area = area;
            listing.item = item;
        };
        for (std::size_t a = 0; a < areas.size(); ++a) {
            for (const PhoneGuideItem& item : areas[a].guides) add(Mode::guide, a, item);
            // topicItems() and taskItems() return new vectors that live only as long as their
            // loop, so a listing keeps a copy of the item and not a pointer to it.
            for (const PhoneGuideItem& item : areas[a].topicItems()) add(Mode::topics, a, item);
            for (const PhoneGuideItem& item : areas[a].taskItems()) add(Mode::tasks, a, item);
        }
        return out;
    }();
    return built;
}

// Drops each pair of asterisks and keeps a single one: "**Bad** or **Keep**" becomes "Bad or
// Keep", and "a***b" becomes "a*b".
std::string withoutStrongMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

bool isHidden(std::string_view title) {
    const std::vector<std::string>& hidden = PhoneGuideCatalog::hiddenTopics();
    return std::find(hidden.begin(), hidden.end(), title) != hidden.end();
}

}  // namespace

// ---- areas ----------------------------------------------------------------------------------

std::vector<PhoneGuideItem> PhoneGuideArea::topicItems() const {
    return itemsOf(topics);
}
std::vector<PhoneGuideItem> PhoneGuideArea::taskItems() const {
    return itemsOf(tasks);
}

// An item that stands in two groups is counted twice, because the groups are joined without
// looking for repeats.
std::size_t PhoneGuideArea::entryCount() const {
    return guides.size() + topicItems().size() + taskItems().size();
}

std::vector<std::pair<Mode, PhoneGuideItem>> PhoneGuideArea::newEntries() const {
    std::vector<std::pair<Mode, PhoneGuideItem>> out;
    for (const PhoneGuideItem& item : guides)
        if (item.listsAsNew()) out.emplace_back(Mode::guide, item);
    for (const PhoneGuideItem& item : topicItems())
        if (item.listsAsNew()) out.emplace_back(Mode::topics, item);
    for (const PhoneGuideItem& item : taskItems())
        if (item.listsAsNew()) out.emplace_back(Mode::tasks, item);
    return out;
}

// Kinds without entries are left out: three guides, no topics and two tasks give two rows, guide 3
// and tasks 2.
std::vector<std::pair<Mode, std::size_t>> PhoneGuideArea::kinds() const {
    std::vector<std::pair<Mode, std::size_t>> out;
    const std::pair<Mode, std::size_t> all[] = {
        {Mode::guide, guides.size()}, {Mode::topics, topicItems().size()}, {Mode::tasks, taskItems().size()}};
    for (const auto& kind : all)
        if (kind.second > 0) out.push_back(kind);
    return out;
}

const PhoneGuideArea* PhoneGuideCatalog::area(std::string_view id) {
    for (const PhoneGuideArea& area : areas())
        if (area.id == id) return &area;
    return nullptr;
}

// ---- articles -------------------------------------------------------------------------------

Entry PhoneGuideArticle::entryFrom(const Entry& shared) const {
    // Copying the whole entry keeps everything but the sections and, where the article has one,
    // the summary.
    Entry out = shared;
    out.sections.clear();
    for (const PhoneGuidePart& part : parts) {
        switch (part.kind) {
            case PhoneGuidePart::Kind::shared: {
                const auto found =
                    std::find_if(shared.sections.begin(), shared.sections.end(),
                                 [&](const guide::Section& s) { return s.title == part.title; });
                // Leaves the switch, not the loop: the part is skipped and the next one follows.
                if (found == shared.sections.end()) break;
                guide::Section copy = *found;
                copy.figure.reset();
                // Only the copy is renamed, after the lookup by the original title.
                if (part.shownAs) copy.title = *part.shownAs;
                out.sections.push_back(std::move(copy));
                break;
            }
            case PhoneGuidePart::Kind::part:
            case PhoneGuidePart::Kind::picture: {
                guide::Section section;
                // A new id on every call, so the same article resolved twice differs in the ids of
                // its own sections, while copied shared sections keep theirs.
                section.id = Uuid::random();
                section.title = part.title;
                section.points = part.points;
                if (part.figure) section.figure = sharedFigureKind(*part.figure);
                out.sections.push_back(std::move(section));
                break;
            }
        }
    }
    if (summary) out.summary = *summary;
    return out;
}

const PhoneGuideArticle* PhoneGuideCatalog::article(const Key& key) {
    for (const auto& [articleKey, article] : articles())
        if (articleKey == key) return &article;
    return nullptr;
}

// ---- aliases and the entry lookup -----------------------------------------------------------

const std::vector<std::pair<std::string, std::string>>& PhoneGuideCatalog::aliases() {
    static const std::vector<std::pair<std::string, std::string>> built = [] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const PhoneGuideArea& area : areas()) {
            for (const PhoneGuideItem& item : area.topicItems()) {
                if (!item.replaces) continue;
                std::string_view rest = *item.replaces;
                // One item may replace several wide titles, joined by " + ". For "A + B" the first
                // pass takes "A" and cuts four characters, the title and the separator; the second
                // finds no separator, takes "B" and ends.
                while (true) {
                    const std::size_t plus = rest.find(" + ");
                    const std::string_view piece = rest.substr(0, plus);
                    const std::string wide(piece.starts_with("Style:") ? kStyleTitle : piece);
                    const auto found = std::find_if(out.begin(), out.end(),
                                                    [&](const auto& row) { return row.first == wide; });
                    // A wide title named by two items leads to the later one, and each wide title
                    // has one row.
                    if (found != out.end())
                        found->second = item.title;
                    else
                        out.emplace_back(wide, item.title);
                    if (plus == std::string_view::npos) break;
                    rest.remove_prefix(plus + 3);
                }
            }
        }
        return out;
    }();
    return built;
}

std::optional<std::string> PhoneGuideCatalog::alias(std::string_view wideTitle) {
    for (const auto& [wide, compact] : aliases())
        if (wide == wideTitle) return compact;
    return std::nullopt;
}

const std::vector<Entry>& PhoneGuideCatalog::phoneTopicEntries() {
    return guide::Guide::shipped().phoneTopicEntries();
}

std::optional<Entry> PhoneGuideCatalog::entry(const Key& key) {
    // A topic may be asked for by its wide title, so the alias is applied before the narrow topics
    // are searched. A match is returned as it is, figures included.
    if (key.mode == Mode::topics) {
        const std::string title = alias(key.title).value_or(key.title);
        for (const Entry& topic : phoneTopicEntries())
            if (topic.title == title) return topic;
        // Must come after the narrow topics and before the shared guide: a hidden title can still
        // open a narrow topic of that name, but never falls through to the shared entry.
        if (isHidden(title)) return std::nullopt;
    }
    // Here the key is used as it was given, without the alias. An article is only reached when the
    // shared guide has an entry under the same key.
    const Entry* shared = guide::Guide::shipped().entry(key);
    if (!shared) return std::nullopt;
    if (const PhoneGuideArticle* compact = article(key)) return compact->entryFrom(*shared);
    Entry out = *shared;
    for (guide::Section& section : out.sections) section.figure.reset();
    return out;
}

// Compares titles only, so when a guide and a topic share one, the listing that comes first in
// catalogue order decides the mode.
std::optional<Key> PhoneGuideCatalog::key(std::string_view title) {
    for (const Listing& listing : listings())
        if (listing.key.title == title) return listing.key;
    return std::nullopt;
}

// Changes only the text of the row; lookups still need the original title. Titles outside this
// table go through the shared guide's own rule.
std::string PhoneGuideCatalog::rowTitle(std::string_view title) {
    static const std::pair<std::string_view, std::string_view> rows[] = {
        {"Recording Detail", "The Recording's Page"},
        {"Viewer Multi-Function Button", "Selected Rows: Analyze, Only These and Colour"},
        {"How do Analysis pages use Controls / Figures / Tables & Export?",
         "How do Analysis pages use Figures, Tables and Parameters?"},
        {"Use Controls / Figures / Tables & Export", "Use Figures, Tables and Parameters"},
    };
    for (const auto& [from, to] : rows)
        if (from == title) return std::string(to);
    return guide::guideShownTitle(title);
}

// ---- catalogue order ------------------------------------------------------------------------

const std::vector<Key>& PhoneGuideCatalog::allKeys() {
    static const std::vector<Key> built = [] {
        std::vector<Key> out;
        for (const Listing& listing : listings()) out.push_back(listing.key);
        return out;
    }();
    return built;
}

std::optional<PhoneGuidePlace> PhoneGuideCatalog::place(const Key& key) {
    const std::vector<Listing>& all = listings();
    // Walks backwards, so a key listed in several areas is placed in the last of them.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->key == key) return PhoneGuidePlace{it->area, it->item};
    return std::nullopt;
}

bool PhoneGuideCatalog::isNew(const Key& key) {
    const std::optional<PhoneGuidePlace> found = place(key);
    return found && found->item.listsAsNew();
}

std::size_t PhoneGuideCatalog::newCount() {
    std::size_t count = 0;
    // Counted area by area, so a new entry listed in two areas counts twice.
    for (const PhoneGuideArea& area : areas()) count += area.newEntries().size();
    return count;
}

// ---- search ---------------------------------------------------------------------------------

std::string PhoneGuideCatalog::searchText(const Entry& entry) {
    std::string text = guide::guideSearchText(entry);
    for (const guide::Section& section : entry.sections) {
        // The steps drawn in a figure are not among the section's points, so they are added here,
        // without their strong marks, for search to find. The line break before each keeps the
        // last word of one step apart from the first of the next.
        if (!section.figure) continue;
        const std::optional<PhoneGuideFigureKind> kind = phoneFigureKind(*section.figure);
        if (!kind) continue;
        for (std::string_view step : phoneGuideFigure(*kind).steps) {
            text += '\n';
            text += withoutStrongMarks(step);
        }
    }
    return text;
}

namespace {

// The catalogue as the search reads it, made once: every listed key that has an entry, in catalogue
// order, with its search text, title and summary folded for the word test.
struct SearchedEntry {
    Key key;
    Entry entry;
    std::u16string text, title, summary;
};

const std::vector<SearchedEntry>& searchedEntries() {
    static const std::vector<SearchedEntry> entries = [] {
        std::vector<SearchedEntry> out;
        for (const Key& key : PhoneGuideCatalog::allKeys()) {
            // Indexes the page as the narrow guide shows it, so a shared section its article
            // leaves out is not searched.
            std::optional<Entry> found = PhoneGuideCatalog::entry(key);
            if (!found) continue;
            SearchedEntry e{key, std::move(*found), {}, {}, {}};
            e.text = guide::guideFoldedText(PhoneGuideCatalog::searchText(e.entry));
            e.title = guide::guideFoldedText(e.entry.title);
            e.summary = guide::guideFoldedText(e.entry.summary);
            out.push_back(std::move(e));
        }
        return out;
    }();
    return entries;
}

struct Ranked {
    int tier;
    // Points into the static list of searchedEntries(), which outlives every ranking.
    const SearchedEntry* entry;
};

// The entries holding every word, by tier then catalogue position.
std::vector<Ranked> rankedEntries(const std::vector<std::string>& words) {
    const guide::GuideQueryWords query(words);
    std::vector<Ranked> kept;
    for (const SearchedEntry& e : searchedEntries()) {
        if (!query.heldBy(e.text)) continue;
        // Tier 0 has every word in the title, tier 1 every word in the summary, tier 2 the rest.
        // Words divided between title and summary therefore give tier 2.
        kept.push_back({query.heldBy(e.title) ? 0 : query.heldBy(e.summary) ? 1 : 2, &e});
    }
    // The entries are in catalogue order already: a stable sort by tier keeps it within a tier.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Ranked& a, const Ranked& b) { return a.tier < b.tier; });
    return kept;
}

PhoneGuideHit hitOf(const Ranked& ranked, const std::vector<std::string>& words) {
    PhoneGuideHit hit;
    hit.entry = ranked.entry->entry;
    hit.snippet = guide::guideSnippet(hit.entry, words);
    hit.isNew = PhoneGuideCatalog::isNew(ranked.entry->key);
    hit.tier = ranked.tier;
    return hit;
}

}  // namespace

std::vector<PhoneGuideHit> PhoneGuideCatalog::search(std::string_view query) {
    const std::vector<std::string> words = guide::guideQueryWords(query);
    // A query without words gives no hits, not the whole catalogue.
    if (words.empty()) return {};
    std::vector<PhoneGuideHit> out;
    for (const Ranked& ranked : rankedEntries(words)) out.push_back(hitOf(ranked, words));
    return out;
}

PhoneGuideResults PhoneGuideCatalog::searchResults(std::string_view query, std::size_t rows) {
    PhoneGuideResults results;
    const std::vector<std::string> words = guide::guideQueryWords(query);
    if (words.empty()) return results;
    // Snippets only for the rows shown; the total counts every hit.
    const std::vector<Ranked> ranked = rankedEntries(words);
    // Taken before the cut: 40 matches with 8 rows give 8 hits and a total of 40.
    results.total = ranked.size();
    for (std::size_t i = 0; i < ranked.size() && i < rows; ++i)
        results.hits.push_back(hitOf(ranked[i], words));
    return results;
}

// Finds the article behind a module page. Four page titles are mapped by hand, because their
// article is a guide or has another title. Any other is tried as a topic of the same title and
// returned only if entry() can open it.
std::optional<Key> PhoneGuideCatalog::moduleArticleKey(std::string_view pageTitle) {
    if (pageTitle == "Spectrogram") return Key{Mode::guide, "Spectrogram"};
    if (pageTitle == "Recording Overview") return Key{Mode::guide, "Recording Overview"};
    if (pageTitle == "Time-Frequency Analysis") return Key{Mode::topics, "Frequency Analysis Modules"};
    if (pageTitle == "Band Power Timeline")
        return Key{Mode::topics, "Band Power Time Course by Channel Group"};
    Key key{Mode::topics, std::string(pageTitle)};
    if (entry(key)) return key;
    return std::nullopt;
}

bool phoneGuideQueryShowsResults(std::string_view query) {
    return query.find_first_not_of(" \t") != std::string_view::npos;
}

std::string phoneGuideNoMatchText(std::string_view query) {
    return "Nothing in the guide matches “" + guide::guideShownQuery(query) + "”.";
}

}  // namespace nevo::compact
