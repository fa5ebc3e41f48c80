// The compact Research Handoff sheet's check of a saved package of about SIZE MB: the store's
// check of every file against the record's checksums, run on a worker thread as the sheet runs
// it (off the GUI thread), timed from the request to the answer. Also the compact viewer's
// annotation filter over COUNT annotations, one keystroke at a time (the matches and their rows,
// as the Annotations panel lists them). The saved package stays under DOCUMENTS; a SHA256SUMS
// file beside it lets `sha256sum -c` check the same files for the peer. Prints one JSON object.
//
//     bench_compact_handoff DOCUMENTS SIZE_MB ROUNDS [COUNT]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "compact/viewer/PhoneViewerAnnotations.h"
#include "model/research/LocalExportRecord.h"
#include "store/DurableExportStore.h"

namespace fs = std::filesystem;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// `bytes` of a cheap pseudo-random stream, so that no two files hash alike.
void writeFile(const fs::path& path, std::size_t bytes, std::uint64_t seed) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    std::vector<std::uint64_t> block(1 << 17);
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::size_t written = 0; written < bytes;) {
        for (auto& v : block) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            v = x;
        }
        const std::size_t n = std::min(bytes - written, block.size() * sizeof(std::uint64_t));
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
        written += n;
    }
}

std::vector<nevo::ReviewAnnotation> annotations(int count) {
    static const char* words[] = {
        "Spike",     "Eyes closed", "Eyes open",    "Artefact",         "Sleep spindle",
        "K-complex", "Movement",    "Photic 10 Hz", "Hyperventilation", "Électrode"};
    std::vector<nevo::ReviewAnnotation> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        nevo::ReviewAnnotation a;
        a.id = nevo::Uuid::random();
        a.onsetSeconds = i * 1.7;
        a.text = std::string(words[i % 10]) + " " + std::to_string(i);
        a.origin = i % 7 == 0 ? nevo::ReviewAnnotation::Origin::added : nevo::ReviewAnnotation::Origin::file;
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_compact_handoff DOCUMENTS SIZE_MB ROUNDS [COUNT]\n");
        return 64;
    }
    const fs::path documents = argv[1];
    const std::size_t megabytes = static_cast<std::size_t>(std::max(1, std::atoi(argv[2])));
    const int rounds = std::max(1, std::atoi(argv[3]));
    const int count = argc > 4 ? std::max(1, std::atoi(argv[4])) : 20000;

    // A package as the handoff writes one: a few large signal files and many small ones.
    fs::remove_all(documents);
    const fs::path produced = documents / "produced" / "Research Handoff";
    const std::size_t bytes = megabytes * 1000 * 1000;
    const int large = 20;
    std::size_t total = 0;
    for (int i = 0; i < large; ++i) {
        const std::size_t size = bytes / large;
        writeFile(produced / "data" / ("signal-part-" + std::to_string(i) + ".csv"), size, i + 1);
        total += size;
    }
    for (int i = 0; i < 40; ++i) {
        writeFile(produced / "metadata" / ("sidecar-" + std::to_string(i) + ".tsv"), 4096, 1000 + i);
        total += 4096;
    }
    nevo::LocalExportRecord record;
    record.id = nevo::Uuid::random();
    record.title = "Research Handoff";
    record.exportType = "Research Handoff";
    record.createdAt = nevo::Timestamp::now();
    const nevo::store::DurableExportStore store(documents);
    const nevo::LocalExportRecord saved = store.saveProduced(record, produced);
    fs::remove_all(documents / "produced");
    const fs::path folder = store.resolveAssetURL(saved);
    {
        std::ofstream sums(documents / "SHA256SUMS");
        for (const auto& [relative, digest] : *saved.integrity) sums << digest << "  " << relative << "\n";
    }

    std::vector<double> verify;
    bool verified = true;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        auto answer = std::async(std::launch::async, [&] { return store.verify(saved); });
        try {
            verified = verified && answer.get() == folder;
        } catch (...) {
            verified = false;
        }
        verify.push_back(seconds(start));
    }

    // Typing "spike" and taking it back, as the Annotations panel filters.
    const nevo::compact::PhoneAnnotationIndex index(annotations(count));
    const std::set<nevo::Uuid> hidden;
    std::vector<std::string> keys;
    const std::string word = "spike";
    for (std::size_t n = 1; n <= word.size(); ++n) keys.push_back(word.substr(0, n));
    for (std::size_t n = word.size() - 1; n > 0; --n) keys.push_back(word.substr(0, n));
    keys.push_back("");
    std::vector<double> filter;
    std::size_t listed = 0;
    for (int r = 0; r < rounds; ++r)
        for (const std::string& key : keys) {
            const auto start = std::chrono::steady_clock::now();
            const auto matches = index.matches(nevo::compact::PhoneAnnotationScope::all, key);
            std::size_t rows = 0;
            for (std::size_t position : matches) rows += index.row(position, hidden).text.size() > 0 ? 1 : 0;
            filter.push_back(seconds(start) * 1000);
            listed = std::max(listed, rows);
        }

    std::printf("{\"bytes\": %zu, \"files\": %zu, \"folder\": \"%s\", \"verified\": %s, \"verifyS\": [",
                total, saved.integrity->size(), folder.string().c_str(), verified ? "true" : "false");
    for (std::size_t i = 0; i < verify.size(); ++i) std::printf("%s%.4f", i ? ", " : "", verify[i]);
    std::printf("], \"annotations\": %d, \"listed\": %zu, \"filterMs\": [", count, listed);
    for (std::size_t i = 0; i < filter.size(); ++i) std::printf("%s%.4f", i ? ", " : "", filter[i]);
    std::printf("]}\n");
    return verified ? 0 : 1;
}
