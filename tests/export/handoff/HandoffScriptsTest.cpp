/*
 * Checks the loader and verifier scripts as plain text, without running Python or MATLAB. The
 * tests pin the opening lines, search for calls that would evaluate data as code, and compare the
 * batch loader with the MNE loader it is built from. Changing a script's wording can therefore
 * fail a test even when its behaviour stays the same.
 */
#include "export/handoff/HandoffScripts.h"

#include <gtest/gtest.h>

#include <string>

namespace nevo::handoff {
namespace {

// Moves on by one character after a hit, so overlapping matches count: "aa" occurs twice in "aaa".
std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(HandoffScripts, OpenWithTheirFixedHeads) {
    EXPECT_TRUE(kMneLoaderScript.starts_with(
        "#!/usr/bin/env python3\n\"\"\"EEG Nevoscan v2: strict checksum, identity, units and sample-grid "
        "validation.\nStatic downstream loader. Import load_bundle(root) to obtain a real MNE RawArray.\n"));
    EXPECT_TRUE(
        kEeglabLoaderScript.starts_with("% EEG Nevoscan schema 2.0: strict loading into EEGLAB in common "
                                        "microvolts.\n% Execute in MATLAB with "
                                        "EEGLAB installed; no runtime code is downloaded.\n"));
    EXPECT_TRUE(kVerifyChecksumsScript.starts_with("#!/usr/bin/env python3\n"));
    EXPECT_EQ(kPythonRequirementsText, "mne\nnumpy\n");
}

// Nothing read from a folder is ever run as code: no evaluating call in any loader.
TEST(HandoffScripts, NeverEvaluateWhatTheyRead) {
    // A plain substring search, so a hit inside a comment or a longer name counts too: "eval("
    // already matches "feval(", but not "evalin(".
    for (const std::string_view word : {"eval(", "evalin(", "feval(", "str2num(", "str2func(", "assignin("})
        EXPECT_EQ(count(kEeglabLoaderScript, word), 0u) << word;
    for (const std::string_view word : {"eval(", "exec(", "pickle", "subprocess", "__import__("}) {
        EXPECT_EQ(count(kMneLoaderScript, word), 0u) << word;
        EXPECT_EQ(count(kVerifyChecksumsScript, word), 0u) << word;
    }
}

TEST(HandoffScripts, TheBatchLoaderIsTheMneLoaderWithItsOwnMainBlock) {
    const std::string batch = batchMneLoaderScript();
    const std::string_view guard = "if __name__ == \"__main__\":";
    // The last guard marks where the main block begins; the text before it is the part both
    // loaders share.
    const std::size_t cut = kMneLoaderScript.rfind(guard);
    ASSERT_NE(cut, std::string_view::npos);
    EXPECT_EQ(batch.substr(0, cut), kMneLoaderScript.substr(0, cut));
    // A single guard shows that the main block was replaced, not followed by a second one.
    EXPECT_EQ(count(batch, guard), 1u);
    // Searching from the cut onwards ties both messages to the batch loader's own main block.
    EXPECT_NE(batch.find("missing batch manifest checksum", cut), std::string::npos);
    EXPECT_NE(batch.find("Loaded verified Research Handoff RawArray objects: ", cut), std::string::npos);
}

}  // namespace
}  // namespace nevo::handoff
