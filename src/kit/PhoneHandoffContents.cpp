/*
 * Describes the contents of a hand-off folder: its files, readable labels for the names it knows,
 * the total size and a short day and time text. phoneHandoffFiles walks the folder, and its
 * entries can go straight to phoneHandoffBytes, while the labels need only the names. File system
 * errors shorten the result and are not reported to the caller.
 */
#include "kit/PhoneHandoffContents.h"

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>
#include <set>
#include <system_error>

#include "base/Text.h"

namespace fs = std::filesystem;

namespace nevo::kit {

std::vector<PhoneHandoffFile> phoneHandoffFiles(const fs::path& folder) {
    std::vector<PhoneHandoffFile> out;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec);
    if (ec) return out;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        // A failed step ends the walk, and the files found so far are still returned.
        if (ec) break;
        std::error_code entryError;
        // symlink_status looks at the link itself, so a link to a file is left out.
        const auto status = it->symlink_status(entryError);
        if (entryError || !fs::is_regular_file(status)) continue;
        std::error_code sizeError;
        const auto size = it->file_size(sizeError);
        // A file whose size cannot be read stays in the list with 0 bytes. Only the last path part
        // is kept, so files in different subfolders can share a name.
        out.push_back({it->path().filename().string(), sizeError ? 0 : static_cast<std::int64_t>(size)});
    }
    return out;
}

std::vector<std::string> phoneHandoffLabels(const std::vector<std::string>& names) {
    const std::set<std::string> set(names.begin(), names.end());
    const auto startsWith = [&](std::string_view head) {
        return std::any_of(set.begin(), set.end(), [&](const std::string& n) { return n.starts_with(head); });
    };
    // Only the name's ending is lowercased, so the tail passed in must already be lower case.
    const auto endsWithFolded = [&](std::string_view tail) {
        return std::any_of(set.begin(), set.end(), [&](const std::string& n) {
            if (n.size() < tail.size()) return false;
            std::string end = n.substr(n.size() - tail.size());
            std::transform(end.begin(), end.end(), end.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return end == tail;
        });
    };
    static const std::pair<std::string_view, std::string_view> exact[] = {
        {"selected-window-long.csv", "Signal CSV"},
        {"channels.tsv", "channels.tsv"},
        {"events.tsv", "events.tsv"},
        {"load_mne.py", "MNE loader"},
        {"load_eeglab.m", "EEGLAB loader"},
        {"README.md", "README.md"},
        {"provenance.json", "Processing history"},
        {"checksums.json", "Checksums"}};
    std::vector<std::string> out;
    // Labels follow the order of the table, not that of the names, and these names must match in
    // case.
    for (const auto& [name, label] : exact)
        if (set.count(std::string(name))) out.emplace_back(label);
    if (startsWith("waveform")) out.emplace_back("Waveform image");
    if (startsWith("psd")) out.emplace_back("PSD results");
    if (startsWith("preprocessing-report")) out.emplace_back("Preprocessing report");
    if (endsWithFolded(".edf") || endsWithFolded(".bdf")) out.emplace_back("De-identified copy");
    return out;
}

std::int64_t phoneHandoffBytes(const std::vector<PhoneHandoffFile>& files) {
    std::int64_t total = 0;
    // A negative size counts as 0, so it cannot reduce the total.
    for (const auto& f : files) total += std::max<std::int64_t>(f.bytes, 0);
    return total;
}

// Days are compared as calendar days in the chosen zone, not as spans of 24 hours: 23:50 seen at
// 00:10 reads as yesterday. An empty timeZone means the system's default zone.
std::string phoneHandoffDayTimeText(Timestamp date, Timestamp now, const std::string& timeZone) {
    std::unique_ptr<icu::TimeZone> zone(
        timeZone.empty() ? icu::TimeZone::createDefault()
                         : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("en_GB");
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone->clone(), locale, status));
    if (U_FAILURE(status)) return {};
    const auto dayOf = [&](Timestamp t) {
        // ICU counts time in milliseconds, hence the factor of 1000.
        calendar->setTime(static_cast<UDate>(t.unixSeconds()) * 1000.0, status);
        return std::tuple(calendar->get(UCAL_YEAR, status), calendar->get(UCAL_DAY_OF_YEAR, status));
    };
    const auto day = dayOf(date);
    const auto today = dayOf(now);
    calendar->setTime(static_cast<UDate>(now.unixSeconds()) * 1000.0, status);
    // Stepping the calendar back handles the turn of the year: from 1 January it reaches the last
    // day of the year before, where day of year minus one would give 0.
    calendar->add(UCAL_DATE, -1, status);
    const auto yesterday =
        std::tuple(calendar->get(UCAL_YEAR, status), calendar->get(UCAL_DAY_OF_YEAR, status));

    const auto formatted = [&](const char* pattern, const icu::Locale& in) {
        UErrorCode s = U_ZERO_ERROR;
        icu::SimpleDateFormat format(icu::UnicodeString(pattern), in, s);
        if (U_FAILURE(s)) return std::string();
        format.setTimeZone(*zone);
        icu::UnicodeString out;
        format.format(static_cast<UDate>(date.unixSeconds()) * 1000.0, out);
        return text::utf8(out);
    };
    std::string prefix;
    if (day == today)
        prefix = "today ";
    else if (day == yesterday)
        prefix = "yesterday ";
    else
        prefix = formatted("MMM d", icu::Locale("en_US")) + " ";
    // An older or future date gives a text such as "Mar 5 14:30", with no year.
    return prefix + formatted("HH:mm", locale);
}

}  // namespace nevo::kit
