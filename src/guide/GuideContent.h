#pragma once

// The guide's content as built lists: the content files read into records, the records put in
// the order of the three record lists (with the derived links and sections), the platform wording
// step that makes the entries, the catalogue of the nine areas and the area index.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "guide/GuideContentFiles.h"
#include "guide/GuideTypes.h"

namespace nevo::guide {

// The content files read: each list's records (split files joined in name order), the shared
// sections by key, the records of each file as written (shared sections put in), and what could
// not be read (a file that is not JSON, a field of the wrong type, an unknown figure or shared key).
struct ContentSet {
    std::map<std::string, std::vector<Record>> lists;  // "UserGuideTopic.reliability" -> records
    std::map<std::string, std::vector<Record>> files;  // "UserGuideTopic.numbered-01-17" -> records
    std::map<std::string, Section> shared;
    std::vector<std::string> problems;

    bool has(const std::string& list) const { return lists.count(list) != 0; }
    const std::vector<Record>& list(const std::string& name) const;
};
ContentSet readContent(std::span<const ContentFile> files);

// The name of the list a content file belongs to: "UserGuideTopic.numbered-01-17.json" and
// "UserGuideTopic.numbered.json" both give "UserGuideTopic.numbered".
std::string listNameOfFile(std::string_view fileName);

// The files every complete guide has, by list name, in the order the lists are assembled.
std::span<const std::string_view> expectedLists();

// The task the reliability rule links a task of the main list to: unchanged when the task
// already has links or its title holds none of the rule's words.
Record addingReliabilityLink(const Record& task, const std::vector<Record>& reliabilityTasks);

// The reworded prose of a summary or point: the screen-name table, the system-name table when the
// text holds "iOS", the desktop's device words, then pointer wording.
std::string guideWording(std::string_view text);
// The shown form of an area's or an entry's title (the title itself stays the entry's key): the
// tablet-and-desktop pair left out where it qualifies a title ("Library on iPad and Mac: …" reads
// "Library: …"), the area named after them "This computer", then the prose rewording.
std::string guideShownTitle(std::string_view title);

using Catalogue = std::array<std::vector<std::string>, 3>;  // by Mode

class Guide {
public:
    // The shipped guide, built once on first use from the embedded files.
    static const Guide& shipped();
    // A guide of any content set (tests give their own).
    static std::shared_ptr<const Guide> build(const ContentSet& content);

    // The record lists, in the order the pages read them, before the wording step.
    const std::vector<Record>& workflowRecords() const { return workflowRecords_; }
    const std::vector<Record>& topicRecords() const { return topicRecords_; }
    const std::vector<Record>& taskRecords() const { return taskRecords_; }

    const std::vector<Entry>& entries(Mode mode) const { return entries_[static_cast<std::size_t>(mode)]; }
    // The narrow layout's own topics ("UserGuideTopic.phone"), worded like the topics; no area of
    // this guide lists them and entry() never finds them.
    const std::vector<Entry>& phoneTopicEntries() const { return phoneTopicEntries_; }
    const Entry* entry(const Key& key) const;
    const Entry* entry(const Reference& reference) const { return entry(reference.key()); }
    // Guide:…, Topics:…, Tasks:… as an entry's id gives it.
    const Entry* entryById(std::string_view id) const;

    const Catalogue& catalogue(Area area) const { return catalogue_[static_cast<std::size_t>(area)]; }
    std::optional<Area> area(const Key& key) const;
    // Position (from 0) of the first title equal to the key's in its area's list for its mode.
    std::optional<std::size_t> position(const Key& key) const;
    // The entries of an area's list for a mode, titles without an entry left out.
    std::vector<const Entry*> areaEntries(Area area, Mode mode) const;
    std::size_t totalEntryCount() const;

private:
    std::vector<Record> workflowRecords_, topicRecords_, taskRecords_;
    std::array<std::vector<Entry>, 3> entries_;
    std::vector<Entry> phoneTopicEntries_;
    std::array<Catalogue, 9> catalogue_;
    std::map<std::pair<int, std::string>, Area> index_;
};

// The eight fixed titles of the iPad and Mac area's topics; the ninth, the website application's
// topic, is read from its record when the catalogue is built.
Catalogue fixedCatalogue(Area area);

}  // namespace nevo::guide
