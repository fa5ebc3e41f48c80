#include "export/handoff/UltimateBatchHandoff.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "base/Files.h"
#include "base/Sha256.h"
#include "base/json/Json.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ResearchHandoffErrors.h"
#include "export/handoff/BatchIndexFiles.h"
#include "export/handoff/BatchRecordingsFixture.h"
#include "export/handoff/HandoffIntegrity.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;
using nevo::testing::BatchRecordings;

json::Json readJSON(const fs::path& file) {
    return json::parse(*files::readWholeFile(file));
}

BatchResearchHandoffManifest readManifest(const fs::path& root) {
    return json::decode<BatchResearchHandoffManifest>(readJSON(root / "batch-manifest.json"));
}

std::vector<BatchHandoffItemStatus> statuses(const std::vector<BatchResearchHandoffItem>& items) {
    std::vector<BatchHandoffItemStatus> out;
    for (const auto& i : items) out.push_back(i.status);
    return out;
}

ResearchHandoffBundleOptions quickOptions() {
    ResearchHandoffBundleOptions options;
    options.includePSDAnalysis = false;
    options.includeAnonymisedEDFCopy = true;  // a batch child never carries one
    return options;
}

// One run of the generator over `windows`, with the recordings' own loader.
struct BatchRun {
    BatchRecordings& data;
    fs::path root;
    std::optional<BatchHandoffPreflightResult> preflight = BatchHandoffPreflightResult{};
    std::vector<BatchResearchHandoffItem> previous = {};
    ResearchHandoffBundleOptions options = quickOptions();
    BatchWindowInputLoader loader = {};
    std::vector<BatchResearchHandoffItem> checkpoints = {};
    std::function<void(const BatchResearchHandoffItem&)> onCheckpoint = {};

    ResearchExportArtifact operator()(const std::vector<BatchHandoffWindowDefinition>& windows,
                                      const CancellationToken& cancel = {}) {
        BatchWindowInputLoader load = loader;
        if (!load)
            load = [this](const BatchHandoffWindowDefinition& w, const CancellationToken& c) {
                return data.load(w, c);
            };
        return generateUltimateBatchHandoff(
            data.recordings, windows, BatchHandoffWindowMode::manualList,
            windows.empty() ? 0 : windows.front().startSeconds, 2, BatchHandoffSourceMode::raw,
            BatchHandoffChannelMode::commonChannels, preflight, root, previous, options,
            [this](const BatchResearchHandoffItem& item) {
                checkpoints.push_back(item);
                if (onCheckpoint) onCheckpoint(item);
            },
            load, cancel);
    }
};

// Every regular, visible file below the root but the index itself, relative and sorted.
std::vector<std::string> visibleFiles(const fs::path& root) {
    std::vector<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path().filename().string().front() == '.') {
            ADD_FAILURE() << "hidden entry left behind: " << it->path();
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (it->is_regular_file() && relative != "batch-checksums.json") out.push_back(relative);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The index lists exactly the visible files, each with its digest and size.
void expectChecksumIndexCoversTheFolder(const fs::path& root) {
    const auto index = json::decode<ResearchHandoffChecksumIndex>(readJSON(root / "batch-checksums.json"));
    EXPECT_EQ(index.algorithm, "SHA-256");
    EXPECT_EQ(index.note, "batch-checksums.json excludes its own file hash to avoid a circular checksum.");
    std::vector<std::string> listed;
    for (const auto& e : index.files) {
        listed.push_back(e.path);
        EXPECT_EQ(e.sha256, Sha256::fileHex(root / e.path)) << e.path;
        EXPECT_EQ(e.byteCount, static_cast<std::int64_t>(fs::file_size(root / e.path))) << e.path;
    }
    EXPECT_EQ(listed, visibleFiles(root));
    for (const char* required : {"batch-manifest.json", "recordings.tsv", "windows.tsv", "batch_index.csv",
                                 "README.md", "warnings.txt", "scripts/load_all_mne.py",
                                 "scripts/verify_checksums.py", "scripts/requirements.txt"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), required), listed.end()) << required;
}

// Two recordings, three windows; the run is cancelled through the token as soon as the first child
// is checkpointed, then resumed with the generated items the job kept.
TEST(UltimateBatchHandoff, ACancelledBatchResumesWithItsVerifiedChildrenAndEndsVerified) {
    BatchRecordings data;
    const files::ScopedTempDirectory dir("ultimate-batch");
    const fs::path root = dir.path() / "job" / "batch";
    const std::vector<BatchHandoffWindowDefinition> windows = {
        data.window(1, "w1", 0, 2), data.window(1, "w2", 4, 2.5), data.window(2, "w1", 1, 3)};

    CancellationSource first;
    BatchRun run1{data, root};
    run1.preflight.reset();  // computed over the recordings
    run1.onCheckpoint = [&](const BatchResearchHandoffItem&) { first.cancel(); };
    const ResearchExportArtifact partial = run1(windows, first.token());
    EXPECT_EQ(partial.title, "Ultimate Research Handoff Package");
    EXPECT_EQ(partial.url, root);
    const BatchResearchHandoffManifest m1 = readManifest(root);
    EXPECT_EQ(m1.packageKind, "full-batch-child-handoff-package-partial");
    EXPECT_EQ(statuses(m1.items),
              (std::vector{BatchHandoffItemStatus::generated, BatchHandoffItemStatus::cancelled,
                           BatchHandoffItemStatus::cancelled}));
    EXPECT_EQ(m1.items, run1.checkpoints);
    EXPECT_EQ(m1.items[1].warnings.back(), "Not started because batch generation was cancelled.");
    EXPECT_EQ(std::make_tuple(m1.generatedChildBundleCount, m1.cancelledChildBundleCount,
                              m1.estimatedChildBundleCount),
              std::make_tuple(1, 2, 3));
    EXPECT_EQ(data.loadCount(), 1);
    // The completion is not cut short by the cancellation.
    expectChecksumIndexCoversTheFolder(root);

    const BatchResearchHandoffItem child1 = m1.items[0];
    ASSERT_TRUE(child1.bundleRelativePath && child1.checksum);
    EXPECT_EQ(*child1.bundleRelativePath, "bundles/QVR-REC1_w1");
    const fs::path child1Manifest = root / *child1.bundleRelativePath / "metadata/manifest.json";
    const auto child1Written = fs::last_write_time(child1Manifest);

    BatchRun run2{data, root};
    run2.preflight.reset();
    for (const auto& item : m1.items)
        if (item.status == BatchHandoffItemStatus::generated) run2.previous.push_back(item);
    run2(windows);
    const BatchResearchHandoffManifest m2 = readManifest(root);
    EXPECT_EQ(m2.packageKind, "full-batch-child-handoff-package");
    EXPECT_EQ(statuses(m2.items), std::vector<BatchHandoffItemStatus>(3, BatchHandoffItemStatus::generated));
    EXPECT_EQ(m2.items[0], child1);  // the same item, id included
    EXPECT_EQ(data.loads[windows[0].recordingId.text() + "|w1"], 1);
    EXPECT_EQ(data.loadCount(), 3);
    EXPECT_EQ(fs::last_write_time(child1Manifest), child1Written);
    std::set<std::string> folders;
    for (const auto& item : m2.items) {
        ASSERT_TRUE(item.bundleRelativePath);
        folders.insert(*item.bundleRelativePath);
        EXPECT_EQ(item.manifestRelativePath, *item.bundleRelativePath + "/metadata/manifest.json");
        EXPECT_EQ(item.checksum, Sha256::fileHex(root / *item.manifestRelativePath));
        EXPECT_TRUE(verifyHandoffIntegrity(root / *item.bundleRelativePath));
    }
    EXPECT_EQ(folders,
              (std::set<std::string>{"bundles/QVR-REC1_w1", "bundles/QVR-REC1_w2", "bundles/QVR-REC2_w1"}));
    expectChecksumIndexCoversTheFolder(root);

    // The child carries the window's and the comparability warnings, and never an EDF copy.
    const auto childManifest =
        json::decode<ResearchHandoffManifest>(readJSON(root / "bundles/QVR-REC2_w1/metadata/manifest.json"));
    for (const auto& w : batchComparabilityWarnings())
        EXPECT_NE(std::find(childManifest.warnings.begin(), childManifest.warnings.end(), w),
                  childManifest.warnings.end());
    EXPECT_FALSE(fs::exists(root / "bundles/QVR-REC2_w1/raw"));
    const std::string index = *files::readWholeFile(root / "batch_index.csv");
    // Only the children of this run have sample cells; the reused one has none.
    EXPECT_NE(index.find(",128,Fp1:384; Cz:384,bundles/QVR-REC2_w1,generated,"), std::string::npos) << index;
    EXPECT_NE(index.find(",,,bundles/QVR-REC1_w1,generated,"), std::string::npos) << index;
}

// A resumed run stopped at any one of its last writes, as a crash would stop it, never leaves an
// index that does not cover the folder; and the run clears what an earlier killed run left in the
// package (an empty temporary file of an atomic write, a child's staging folder).
TEST(UltimateBatchHandoff, AResumedRunStoppedAtItsLastWritesNeverLeavesAStaleIndex) {
    BatchRecordings data;
    const std::vector<BatchHandoffWindowDefinition> windows = {data.window(1, "w1", 0, 2),
                                                               data.window(2, "w1", 1, 3)};
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        const files::ScopedTempDirectory dir("ultimate-stopped");
        const fs::path root = dir.path() / "batch";
        CancellationSource first;
        BatchRun run1{data, root};
        run1.onCheckpoint = [&](const BatchResearchHandoffItem&) { first.cancel(); };
        run1(windows, first.token());
        const std::string stale = ".recordings.tsv.tmp-" + Uuid::random().text();
        std::ofstream(root / stale).close();
        fs::create_directories(root / "bundles" / ".partial-0123abcd" / "metadata");

        BatchRun run2{data, root};
        for (const auto& item : readManifest(root).items)
            if (item.status == BatchHandoffItemStatus::generated) run2.previous.push_back(item);
        int batchWrites = 0;
        bool stopped = false;
        {
            const files::testing::ScopedSystemCalls injected(
                {.rename = [&](const fs::path&, const fs::path& to) {
                    const fs::path folder = to.parent_path();
                    if (folder != root && folder != root / "scripts") return 0;
                    return ++batchWrites >= stopAt ? EIO : 0;
                }});
            try {
                run2(windows);
            } catch (const files::FileError&) {
                stopped = true;
            }
        }
        const BatchResearchHandoffManifest manifest = readManifest(root);
        if (fs::exists(root / "batch-checksums.json")) expectChecksumIndexCoversTheFolder(root);
        if (stopped) continue;
        EXPECT_EQ(manifest.packageKind, "full-batch-child-handoff-package");
        EXPECT_EQ(statuses(manifest.items),
                  std::vector<BatchHandoffItemStatus>(2, BatchHandoffItemStatus::generated));
        EXPECT_FALSE(fs::exists(root / stale));
        EXPECT_FALSE(fs::exists(root / "bundles" / ".partial-0123abcd"));
        EXPECT_GT(stopAt, 5);
        break;
    }
}

// What a package folder may hold whenever a run stops, a kill included: no hidden entry (no
// temporary file of a write, no staging folder of a child), a manifest, complete or marked
// partial, and either no index or one that covers the folder, the manifest included. False with a
// message otherwise.
::testing::AssertionResult holdsOnlyAPackage(const fs::path& root) {
    std::vector<std::string> visible;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (it->path().filename().string().front() == '.')
            return ::testing::AssertionFailure() << "hidden entry " << relative;
        if (it->is_regular_file() && relative != "batch-checksums.json") visible.push_back(relative);
    }
    std::sort(visible.begin(), visible.end());
    if (!fs::exists(root / "batch-manifest.json")) return ::testing::AssertionFailure() << "no manifest";
    (void)readManifest(root);
    if (!fs::exists(root / "batch-checksums.json")) return ::testing::AssertionSuccess();
    const auto index = json::decode<ResearchHandoffChecksumIndex>(readJSON(root / "batch-checksums.json"));
    std::vector<std::string> listed;
    for (const auto& e : index.files) {
        listed.push_back(e.path);
        if (!fs::exists(root / e.path)) return ::testing::AssertionFailure() << "the index lists " << e.path;
        if (e.sha256 != Sha256::fileHex(root / e.path))
            return ::testing::AssertionFailure() << "the index has another digest for " << e.path;
    }
    if (listed != visible) return ::testing::AssertionFailure() << "the index does not list the folder";
    return ::testing::AssertionSuccess();
}

// A resumed run killed with SIGKILL at a moment that moves on in each round, over the whole of its
// time (its writes into the package slowed a little, so kills land in them too): the package holds
// only what a finished or a marked-partial one holds, so its temporary files were elsewhere; and
// the next run ends it complete and verified.
TEST(UltimateBatchHandoff, AKilledRunLeavesOnlyAPackageThatTheNextRunCompletes) {
    BatchRecordings data;
    const std::vector<BatchHandoffWindowDefinition> windows = {
        data.window(1, "w1", 0, 2), data.window(1, "w2", 4, 2), data.window(2, "w1", 1, 3)};
    // Read in this process: the child only writes.
    std::map<std::string, BatchResearchHandoffInput> inputs;
    for (const auto& w : windows) inputs[w.recordingId.text() + w.windowId] = data.load(w, {});
    const BatchWindowInputLoader preloaded = [&inputs](const BatchHandoffWindowDefinition& w,
                                                       const CancellationToken&) {
        return inputs.at(w.recordingId.text() + w.windowId);
    };
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 24;
    double runSeconds = 0;  // how long the resumed run takes, from the first round (not killed)
    int killedRounds = 0;
    for (int round = -1; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const files::ScopedTempDirectory dir("ultimate-kill");
        const fs::path root = dir.path() / "batch";
        // The earlier run: cancelled after its first child (a partial package with its index), or
        // complete over the first window only (a complete one).
        CancellationSource first;
        BatchRun run1{data, root};
        run1.loader = preloaded;
        const bool fromPartial = round % 2 == 0;
        if (fromPartial) run1.onCheckpoint = [&](const BatchResearchHandoffItem&) { first.cancel(); };
        run1(fromPartial ? windows : std::vector{windows[0]}, first.token());
        std::vector<BatchResearchHandoffItem> previous;
        for (const auto& item : readManifest(root).items)
            if (item.status == BatchHandoffItemStatus::generated) previous.push_back(item);

        const auto started = Clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const files::testing::ScopedSystemCalls slow(
                {.rename = [&root](const fs::path&, const fs::path& to) {
                    if (to.string().starts_with(root.string()))
                        std::this_thread::sleep_for(std::chrono::microseconds(1500));
                    return 0;
                }});
            BatchRun run2{data, root};
            run2.loader = preloaded;
            run2.previous = previous;
            try {
                run2(windows);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        if (round >= 0) {
            const double at = runSeconds * (round + 0.5) / kRounds;
            std::this_thread::sleep_until(started + std::chrono::duration<double>(at));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const double tookSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        if (round < 0) runSeconds = tookSeconds;
        if (WIFSIGNALED(status)) {
            ++killedRounds;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            // A run that finished before its kill was faster than the first (a busy machine slowed
            // that one): later kills are spread over the quicker run.
            runSeconds = std::min(runSeconds, tookSeconds);
        }
        EXPECT_TRUE(holdsOnlyAPackage(root));

        BatchRun run3{data, root};
        run3.loader = preloaded;
        for (const auto& item : readManifest(root).items)
            if (item.status == BatchHandoffItemStatus::generated) run3.previous.push_back(item);
        if (run3.previous.empty()) run3.previous = previous;
        run3(windows);
        EXPECT_EQ(readManifest(root).packageKind, "full-batch-child-handoff-package");
        EXPECT_TRUE(holdsOnlyAPackage(root));
        expectChecksumIndexCoversTheFolder(root);
    }
    EXPECT_GT(killedRounds, kRounds / 2);
    // What the killed runs left is in the exports' temporary folder, which every launch empties.
    files::emptySharedTempFolder("exports");
}

// What the package's own checker (its scripts/verify_checksums.py, run by Python) says of the
// folder; success when the folder holds no index for it to check.
::testing::AssertionResult indexPassesItsOwnCheck(const fs::path& root) {
    if (!fs::exists(root / "batch-checksums.json")) return ::testing::AssertionSuccess();
    const fs::path output = root.parent_path() / "verify-output.txt";
    const std::string command = "/usr/bin/python3 '" + (root / "scripts/verify_checksums.py").string() +
                                "' > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string said = files::readWholeFile(output).value_or("");
    fs::remove(output);
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the package's checker fails: " << said;
}

// Whether `path` is the folder or lies below it.
bool isWithin(const std::string& path, const std::string& folder) {
    return path == folder || path.starts_with(folder + "/");
}

// A resumed run killed at each of its steps on the package in turn (just before each rename into,
// out of or inside it, and each flush of a file or folder of it), resumed from a package that an
// earlier run left partial and from one it completed: whenever the folder holds an index, the
// package's own checker passes over it, and it holds nothing but a package.
TEST(UltimateBatchHandoff, ARunKilledAtAnyStepNeverLeavesAnIndexThatFailsItsOwnCheck) {
    if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "/usr/bin/python3 is not installed";
    BatchRecordings data;
    const std::vector<BatchHandoffWindowDefinition> windows = {data.window(1, "w1", 0, 2),
                                                               data.window(2, "w1", 1, 3)};
    std::map<std::string, BatchResearchHandoffInput> inputs;
    for (const auto& w : windows) inputs[w.recordingId.text() + w.windowId] = data.load(w, {});
    const BatchWindowInputLoader preloaded = [&inputs](const BatchHandoffWindowDefinition& w,
                                                       const CancellationToken&) {
        return inputs.at(w.recordingId.text() + w.windowId);
    };
    const files::ScopedTempDirectory dir("ultimate-kill-steps");
    for (const bool fromPartial : {true, false}) {
        SCOPED_TRACE(fromPartial ? "resumed from a partial package" : "resumed from a complete package");
        // The earlier run: cancelled after its first child, or complete over the first window.
        const fs::path earlier = dir.path() / (fromPartial ? "earlier-partial" : "earlier-complete");
        CancellationSource first;
        BatchRun run1{data, earlier};
        run1.loader = preloaded;
        if (fromPartial) run1.onCheckpoint = [&](const BatchResearchHandoffItem&) { first.cancel(); };
        run1(fromPartial ? windows : std::vector{windows[0]}, first.token());
        ASSERT_TRUE(indexPassesItsOwnCheck(earlier));
        std::vector<BatchResearchHandoffItem> previous;
        for (const auto& item : readManifest(earlier).items)
            if (item.status == BatchHandoffItemStatus::generated) previous.push_back(item);
        ASSERT_EQ(previous.size(), 1u);

        int killedRuns = 0;
        for (int killAt = 1;; ++killAt) {
            SCOPED_TRACE(killAt);
            const fs::path root = dir.path() / "batch";
            fs::remove_all(root);
            fs::copy(earlier, root, fs::copy_options::recursive);
            const std::string package = fs::canonical(root).string();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int steps = 0;
                const auto step = [&](bool onThePackage) {
                    if (onThePackage && ++steps == killAt) ::raise(SIGKILL);
                };
                const files::testing::ScopedSystemCalls killing(
                    {.fsync =
                         [&](int fd) {
                             char link[4096];
                             const std::string self = "/proc/self/fd/" + std::to_string(fd);
                             const ssize_t n = ::readlink(self.c_str(), link, sizeof link);
                             step(n > 0 && isWithin(std::string(link, static_cast<std::size_t>(n)), package));
                             return ::fsync(fd);
                         },
                     .rename =
                         [&](const fs::path& from, const fs::path& to) {
                             step(isWithin(from.string(), package) || isWithin(to.string(), package));
                             return 0;
                         }});
                BatchRun run2{data, package};
                run2.loader = preloaded;
                run2.previous = previous;
                try {
                    run2(windows);
                } catch (...) {
                    ::_exit(3);
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(indexPassesItsOwnCheck(root));
            EXPECT_TRUE(holdsOnlyAPackage(root));
            if (!WIFSIGNALED(status)) {
                // Every step of the run came before this one: it ran to its end.
                ASSERT_TRUE(WIFEXITED(status));
                EXPECT_EQ(WEXITSTATUS(status), 0);
                EXPECT_EQ(readManifest(root).packageKind, "full-batch-child-handoff-package");
                expectChecksumIndexCoversTheFolder(root);
                break;
            }
            ASSERT_EQ(WTERMSIG(status), SIGKILL);
            ++killedRuns;
        }
        EXPECT_GT(killedRuns, 10);
    }
    files::emptySharedTempFolder("exports");
}

// Windows that are never generated, and windows whose input fails, each in its own way; none
// leaves a folder behind.
TEST(UltimateBatchHandoff, WindowsThatAreNotGeneratedAreSettledByTheirOutcome) {
    BatchRecordings data;
    const files::ScopedTempDirectory dir("ultimate-batch");
    BatchRun run{data, dir.path() / "batch"};
    std::vector<BatchHandoffWindowDefinition> windows = {
        data.window(1, "skip", 0, 1),    data.window(2, "blocked", 0, 1), data.window(1, "gone", 0, 1),
        data.window(1, "foreign", 0, 1), data.window(1, "empty", 0, 1),   data.window(1, "stop", 0, 1),
        data.window(1, "after", 0, 1)};
    windows[0].status = BatchHandoffItemStatus::skipped;
    windows[2].warnings = {"own, \"quoted\" warning"};
    BatchHandoffPreflightResult preflight;
    preflight.issues = {
        {Uuid::random(), BatchHandoffIssueSeverity::blocked, windows[1].recordingId, std::nullopt,
         "Recording is not available."},
        {Uuid::random(), BatchHandoffIssueSeverity::blocked, std::nullopt, std::string("gone"),
         "A finding naming only a window blocks nothing."},
        {Uuid::random(), BatchHandoffIssueSeverity::warning, windows[2].recordingId, std::string("gone"),
         "Different window durations can produce different sample counts."}};
    run.preflight = preflight;
    std::map<std::string, int> calls;
    run.loader = [&](const BatchHandoffWindowDefinition& w, const CancellationToken& c) {
        ++calls[w.windowId];
        if (w.windowId == "gone") throw files::FileError("The file could not be read.");
        if (w.windowId == "stop") throw CancelledError();
        BatchResearchHandoffInput input = data.load(w, c);
        if (w.windowId == "foreign") input.window.windowId = "other";
        if (w.windowId == "empty") input.context.traces.clear();
        return input;
    };
    run(windows);
    const BatchResearchHandoffManifest m = readManifest(run.root);
    using S = BatchHandoffItemStatus;
    EXPECT_EQ(statuses(m.items), (std::vector{S::skipped, S::skipped, S::failed, S::failed, S::failed,
                                              S::cancelled, S::cancelled}));
    const std::string missing =
        "Research Handoff generation failed: Select a research window with at least one signal channel "
        "before generating a Research Handoff.";
    const std::vector<std::vector<std::string>> warnings = {
        {},
        {"Skipped because Check Before Export found a blocking issue for this item."},
        {"own, \"quoted\" warning", "Research Handoff generation failed: The file could not be read."},
        {missing},
        {missing},
        {"This Research Handoff was cancelled before its final folder was completed."},
        {"Not started because batch generation was cancelled."}};
    for (std::size_t i = 0; i < warnings.size(); ++i) EXPECT_EQ(m.items[i].warnings, warnings[i]) << i;
    // The loader runs only for windows that are to be generated, never after the cancellation.
    EXPECT_EQ(calls, (std::map<std::string, int>{{"gone", 1}, {"foreign", 1}, {"empty", 1}, {"stop", 1}}));
    EXPECT_EQ(m.packageKind, "full-batch-child-handoff-package-partial");
    EXPECT_EQ(
        std::make_tuple(m.estimatedChildBundleCount, m.skippedChildBundleCount, m.failedChildBundleCount,
                        m.cancelledChildBundleCount, m.generatedChildBundleCount),
        std::make_tuple(6, 2, 3, 2, 0));
    EXPECT_EQ(m.preflight, preflight);
    EXPECT_TRUE(fs::is_empty(run.root / "bundles"));
    const std::string warningsText = *files::readWholeFile(run.root / "warnings.txt");
    EXPECT_TRUE(warningsText.starts_with("Ultimate Research Handoff Package warnings\n\n"));
    EXPECT_NE(warningsText.find("\n- QVR-REC1/gone: own, \"quoted\" warning"), std::string::npos);
    EXPECT_NE(warningsText.find("\n- Recording is not available."), std::string::npos);
    // A preflight message equal to a comparability line is listed once.
    const std::string line = "\n- Different window durations can produce different sample counts.";
    EXPECT_EQ(warningsText.find(line), warningsText.rfind(line));
    expectChecksumIndexCoversTheFolder(run.root);
    EXPECT_EQ(run.checkpoints, m.items);
}

TEST(UltimateBatchHandoff, EdgeRunsWithoutChildren) {
    BatchRecordings data;
    const files::ScopedTempDirectory dir("ultimate-batch");
    {  // No window at all: every root file, every count 0, a full package.
        BatchRun run{data, dir.path() / "empty"};
        run({});
        const BatchResearchHandoffManifest m = readManifest(run.root);
        EXPECT_TRUE(m.items.empty());
        EXPECT_EQ(m.packageKind, "full-batch-child-handoff-package");
        EXPECT_EQ(m.schemaVersion, "1.1");
        EXPECT_EQ(m.comparabilityWarnings, batchComparabilityWarnings());
        EXPECT_EQ(m.selectedRecordingsCount, 2);
        EXPECT_FALSE(m.includePSD);
        EXPECT_TRUE(fs::is_directory(run.root / "bundles"));
        EXPECT_EQ(*files::readWholeFile(run.root / "scripts/requirements.txt"), "mne\nnumpy\n");
        expectChecksumIndexCoversTheFolder(run.root);
    }
    {  // A batch-wide blocking finding skips every window that is not reused.
        BatchRun run{data, dir.path() / "blocked"};
        BatchHandoffPreflightResult preflight;
        preflight.issues = {
            {Uuid::random(), BatchHandoffIssueSeverity::blocked, std::nullopt, std::nullopt, "x"}};
        run.preflight = preflight;
        run({data.window(1, "a", 0, 1), data.window(2, "b", 0, 1)});
        EXPECT_EQ(statuses(readManifest(run.root).items),
                  std::vector<BatchHandoffItemStatus>(2, BatchHandoffItemStatus::skipped));
        EXPECT_EQ(data.loadCount(), 0);
    }
    {  // A checkpoint that fails ends the batch at once: the package stays marked partial.
        BatchRun run{data, dir.path() / "checkpoint"};
        run.onCheckpoint = [](const BatchResearchHandoffItem&) {
            throw files::FileError("could not save batch checkpoint");
        };
        std::vector<BatchHandoffWindowDefinition> windows = {data.window(1, "a", 0, 1),
                                                             data.window(1, "b", 0, 1)};
        windows[0].status = windows[1].status = BatchHandoffItemStatus::skipped;
        EXPECT_THROW(run(windows), files::FileError);
        EXPECT_EQ(run.checkpoints.size(), 1u);
        EXPECT_TRUE(fs::is_directory(run.root / "scripts"));
        EXPECT_EQ(readManifest(run.root).packageKind, "full-batch-child-handoff-package-partial");
        EXPECT_TRUE(readManifest(run.root).items.empty());
        EXPECT_FALSE(fs::exists(run.root / "batch-checksums.json"));
        EXPECT_FALSE(fs::exists(run.root / "README.md"));
    }
}

// An earlier child stands again only while its stored path stays inside the batch and its manifest
// and files are as they were; otherwise the window is generated again under its folder name.
TEST(UltimateBatchHandoff, AnEarlierChildIsReusedOnlyWhileItStillVerifies) {
    BatchRecordings data;
    const files::ScopedTempDirectory dir("ultimate-batch");
    BatchRun run{data, dir.path() / "batch"};
    const std::vector<BatchHandoffWindowDefinition> windows = {data.window(1, "w1", 0, 2)};
    run(windows);
    const BatchResearchHandoffItem earlier = readManifest(run.root).items.at(0);
    ASSERT_EQ(earlier.status, BatchHandoffItemStatus::generated);
    EXPECT_TRUE(batchChildIsReusable(earlier, run.root));

    fs::create_directories(dir.path() / "outside");
    fs::copy(run.root / *earlier.bundleRelativePath, dir.path() / "outside" / "child",
             fs::copy_options::recursive);
    fs::create_directory_symlink(dir.path() / "outside" / "child", run.root / "bundles" / "link");
    const std::vector<std::pair<std::string, std::function<void(BatchResearchHandoffItem&)>>> refused = {
        {"no path", [](BatchResearchHandoffItem& i) { i.bundleRelativePath.reset(); }},
        {"no checksum", [](BatchResearchHandoffItem& i) { i.checksum.reset(); }},
        {"other checksum", [](BatchResearchHandoffItem& i) { i.checksum = std::string(64, '0'); }},
        {"dots",
         [](BatchResearchHandoffItem& i) { i.bundleRelativePath = "bundles/../batch/bundles/QVR-REC1_w1"; }},
        {"absolute",
         [&](BatchResearchHandoffItem& i) {
             i.bundleRelativePath = (run.root / "bundles/QVR-REC1_w1").string();
         }},
        {"link out of the batch", [](BatchResearchHandoffItem& i) { i.bundleRelativePath = "bundles/link"; }},
        {"the root", [](BatchResearchHandoffItem& i) { i.bundleRelativePath = "."; }},
    };
    for (const auto& [name, change] : refused) {
        BatchResearchHandoffItem item = earlier;
        change(item);
        EXPECT_FALSE(batchChildIsReusable(item, run.root)) << name;
    }
    fs::remove(run.root / "bundles" / "link");
    CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_FALSE(batchChildIsReusable(earlier, run.root, cancelled.token()));

    // A changed file of the child: generated again, the new folder replacing the old under its name.
    files::writeAtomically(run.root / *earlier.bundleRelativePath / "README.md", std::string("edited"));
    EXPECT_FALSE(batchChildIsReusable(earlier, run.root));
    BatchRun again{data, run.root};
    again.previous = {earlier};
    again(windows);
    const BatchResearchHandoffItem now = readManifest(run.root).items.at(0);
    EXPECT_EQ(now.status, BatchHandoffItemStatus::generated);
    EXPECT_NE(now.id, earlier.id);
    EXPECT_EQ(now.bundleRelativePath, earlier.bundleRelativePath);
    EXPECT_EQ(data.loadCount(), 2);
    EXPECT_TRUE(batchChildIsReusable(now, run.root));
    expectChecksumIndexCoversTheFolder(run.root);
}

// Two windows whose folder names clean to the same text get two folders; a Raw window is built
// from the recording alone even when its input carries a run.
TEST(UltimateBatchHandoff, ChildFoldersAreUniqueAndRawWindowsCarryNoRun) {
    BatchRecordings data;
    const files::ScopedTempDirectory dir("ultimate-batch");
    BatchRun run{data, dir.path() / "batch"};
    PreprocessingRun stale;
    stale.name = "Stale run";
    stale.inputContract = PreprocessingInputContract{};
    run.loader = [&](const BatchHandoffWindowDefinition& w, const CancellationToken& c) {
        BatchResearchHandoffInput input = data.load(w, c);
        input.preprocessingRun = stale;
        return input;
    };
    run({data.window(1, "a b", 0, 1), data.window(1, "a-b", 2, 1)});
    const BatchResearchHandoffManifest m = readManifest(run.root);
    ASSERT_EQ(statuses(m.items), std::vector<BatchHandoffItemStatus>(2, BatchHandoffItemStatus::generated));
    EXPECT_EQ(m.items[0].bundleRelativePath, "bundles/QVR-REC1_a-b");
    EXPECT_EQ(m.items[1].bundleRelativePath, "bundles/QVR-REC1_a-b-2");
    for (const auto& item : m.items) {
        const auto child =
            json::decode<ResearchHandoffManifest>(readJSON(run.root / *item.manifestRelativePath));
        EXPECT_FALSE(child.preprocessingRunId.has_value());
        EXPECT_EQ(child.dataSource.kind, AnalysisDataSourceKind::raw);
    }
    // A child's temporary folder is gone once it is placed.
    for (const auto& e : fs::directory_iterator(temporaryDirectory()))
        EXPECT_EQ(e.path().filename().string().find("QVR-REC1-research-handoff"), std::string::npos)
            << e.path();
}

TEST(UltimateBatchHandoff, BatchIndexCsvAndReadmeTexts) {
    const files::ScopedTempDirectory dir("batch-texts");
    BatchHandoffWindowDefinition window;
    window.recordingId = nevo::testing::fixedId(7);
    window.windowId = "w,1";
    window.preprocessingRunId = nevo::testing::fixedId(9);
    BatchResearchHandoffItem withRun = batchItem(window, BatchHandoffItemStatus::failed);
    withRun.recordingAnonymizedId = "QVR-7";
    withRun.windowStartSeconds = 1.0 / 3;
    withRun.windowDurationSeconds = 30;
    withRun.preprocessingRunId.reset();  // taken from the window definition
    withRun.sourceMode = BatchHandoffSourceMode::specificPreparedRun;
    withRun.selectedChannels = {"Fp1", "Cz"};
    withRun.warnings = {"one, two", "say \"x\""};
    BatchResearchHandoffItem plain = withRun;
    plain.windowId = "w2";
    plain.status = BatchHandoffItemStatus::generated;
    plain.bundleRelativePath = "bundles/QVR-7_w2";
    plain.warnings.clear();
    std::map<std::string, BatchResearchHandoffIndexSummary> summaries{
        {batchItemKey(plain.recordingId, std::string("w2")), {256, "Fp1:512; Cz:512"}}};
    writeBatchIndexCSV({window}, {withRun, plain}, summaries, dir.path() / "batch_index.csv");
    const std::string id = window.recordingId.text();
    EXPECT_EQ(
        *files::readWholeFile(dir.path() / "batch_index.csv"),
        "recording_id,anonymized_id,window_id,start_seconds,duration_seconds,source,preprocessing_run_id,"
        "channels,sample_rate_hz,sample_count_per_channel,bundle_relative_path,status,warnings\n" +
            id + ",QVR-7,\"w,1\",0.333333333,30,Specific preprocessing run," +
            window.preprocessingRunId->text() + ",Fp1; Cz,,,,failed,\"one, two | say \"\"x\"\"\"\n" + id +
            ",QVR-7,w2,0.333333333,30,Specific preprocessing run,,Fp1; Cz,256,Fp1:512; Cz:512,"
            "bundles/QVR-7_w2,generated,");

    BatchResearchHandoffManifest manifest;
    manifest.exportType = "Ultimate Research Handoff Package";
    manifest.comparabilityWarnings.clear();
    writeBatchReadme(manifest, dir.path() / "README.md");
    const std::string bare = *files::readWholeFile(dir.path() / "README.md");
    const std::string heading = "# EEG Nevoscan Ultimate Research Handoff Package";
    const std::string safety = "\n\n## Safety Boundary\n\n" + std::string(kResearchHandoffDisclaimer);
    ASSERT_TRUE(bare.starts_with(heading));
    ASSERT_TRUE(bare.ends_with("- No additional warnings recorded." + safety));
    EXPECT_EQ(bare.size() - heading.size() - safety.size() -
                  std::string("- No additional warnings recorded.").size(),
              1175u);  // the fixed block, which names no platform: "The app does not execute these scripts"
    EXPECT_NE(bare.find("\n\n## Comparability\n\n- No additional"), std::string::npos);

    manifest.preflight.issues = {{Uuid::random(), BatchHandoffIssueSeverity::warning, {}, {}, "Check this."}};
    manifest.comparabilityWarnings = batchComparabilityWarnings();
    writeBatchReadme(manifest, dir.path() / "README.md");
    const std::string full = *files::readWholeFile(dir.path() / "README.md");
    EXPECT_NE(
        full.find("## Comparability\n\n- Check this.\n- Different window durations can produce different "
                  "sample counts.\n"),
        std::string::npos);
    EXPECT_NE(
        full.find("- Spectral slope remains exploratory numeric output, not biological interpretation." +
                  safety),
        std::string::npos);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
