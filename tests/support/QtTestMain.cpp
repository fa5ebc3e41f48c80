/*
 * Maps test names to entry functions. Each test file registers itself while static objects are
 * initialised, before main() runs; main() then looks up its first argument and hands over to that
 * one test, whose result becomes the exit code.
 */
#include "support/QtTestMain.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "kit/ui/QmlEngineStack.h"

namespace {

// A function-local static is built on first use, so registration works whatever order the test
// files are initialised in.
std::map<std::string, nevo::test::QtTestMain>& registry() {
    static std::map<std::string, nevo::test::QtTestMain> tests;
    return tests;
}

}  // namespace

bool nevo::test::registerQtTest(const char* file, QtTestMain main) {
    std::string name(file);
    // "tests/viewer/ui/tst_a.cpp" becomes "tst_a". A name already taken keeps its first entry, and
    // the call returns false.
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    return registry().emplace(name, main).second;
}

int main(int argc, char* argv[]) {
    nevo::qt::prepareQmlEngineStack();
    const auto found = argc >= 2 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest arguments]; its tests:\n", argv[0]);
        for (const auto& [name, run] : registry()) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test sees the program's name and the arguments after its own name.
    std::vector<char*> arguments{argv[0]};
    // For "prog tst_a -v2" argc is 3, and the test gets 2 arguments, "prog" and "-v2", then the
    // closing null.
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}
