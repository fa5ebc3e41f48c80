#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "export/engine/StreamedExportFile.h"
#include "model/edf/EDFHeader.h"

namespace nevo {
namespace {

using Streamed = ResearchExportEngine::StreamedExportFile;
namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    return files::readWholeFile(path).value_or("<missing>");
}

TEST(StreamedExportFile, MovesOnlyACompleteFileIntoPlace) {
    const files::ScopedTempDirectory dir("streamed");
    const fs::path target = dir.path() / "out.csv";
    {
        Streamed file(target);
        EXPECT_EQ(file.workingPath(), dir.path() / "out.csv.partial");
        file.write("a,b\n");
        file.write("1,2\n");
        EXPECT_FALSE(fs::exists(target));
        file.finish({});
    }
    EXPECT_EQ(read(target), "a,b\n1,2\n");
    EXPECT_FALSE(fs::exists(dir.path() / "out.csv.partial"));

    // Left without finishing: nothing stays.
    {
        Streamed abandoned(dir.path() / "gone.csv");
        abandoned.write("x");
    }
    EXPECT_FALSE(fs::exists(dir.path() / "gone.csv"));
    EXPECT_FALSE(fs::exists(dir.path() / "gone.csv.partial"));

    // Cancelled at the end: the flushed file is removed, not moved.
    CancellationSource source;
    source.cancel();
    {
        Streamed cancelled(dir.path() / "late.csv");
        cancelled.write("x");
        EXPECT_THROW(cancelled.finish(source.token()), CancelledError);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "late.csv"));
    EXPECT_FALSE(fs::exists(dir.path() / "late.csv.partial"));
}

TEST(StreamedExportFile, NeverTakesOverAnotherFile) {
    const files::ScopedTempDirectory dir("streamed");
    // A working file that can't be created is the signal read error.
    try {
        Streamed missing(dir.path() / "no-such-folder" / "out.csv");
        ADD_FAILURE() << "a working file in a missing folder must fail";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
    }
    // A working file of that name already there is neither reused nor removed.
    files::writeAtomically(dir.path() / "busy.csv.partial", "someone else's");
    EXPECT_THROW(Streamed(dir.path() / "busy.csv"), ImportError);
    EXPECT_EQ(read(dir.path() / "busy.csv.partial"), "someone else's");
    // The move never replaces an existing target.
    files::writeAtomically(dir.path() / "taken.csv", "kept");
    {
        Streamed file(dir.path() / "taken.csv");
        file.write("new");
        EXPECT_THROW(file.finish({}), files::FileError);
    }
    EXPECT_EQ(read(dir.path() / "taken.csv"), "kept");
    EXPECT_FALSE(fs::exists(dir.path() / "taken.csv.partial"));
}

}  // namespace
}  // namespace nevo
