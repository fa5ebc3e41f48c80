// nevoscan-probe keymap [--viewer] [--tabs N]: prints the menu bar's command table as JSON, one
// object per item in menu order: {menu, group, title, command, argument, key (portable, "" for
// none), plain, enabled, submenu}. The table is the one a window publishes with its workspace at
// Home (tabCount N, 1 unless given) and, with --viewer, a viewer tab in front that can compare.
// Native key texts are Qt's and are checked in the Qt tests; the probe links no Qt.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "commands/AppCommandTable.h"

namespace {

int runKeymap(const std::vector<std::string>& args) {
    nevo::app::AppCommandState state;
    nevo::app::WorkspaceCommandState workspace;
    workspace.tabCount = 1;
    bool viewer = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--viewer") {
            viewer = true;
        } else if (args[i] == "--tabs" && i + 1 < args.size()) {
            const std::string& text = args[++i];
            int n = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (error != std::errc() || end != text.data() + text.size() || n < 1) {
                std::cerr << "usage: nevoscan-probe keymap [--viewer] [--tabs N] (N: 1, 2, 3, ...)\n";
                return probe::exitUsage;
            }
            workspace.tabCount = n;
        } else {
            std::cerr << "usage: nevoscan-probe keymap [--viewer] [--tabs N]\n";
            return probe::exitUsage;
        }
    }
    workspace.availability = nevo::workspace::commandAvailability(
        viewer ? nevo::workspace::SelectedTabCase::recording : nevo::workspace::SelectedTabCase::home);
    state.workspace = workspace;
    if (viewer) {
        nevo::ViewerCommandFlags flags;
        flags.canCompare = true;
        state.viewer = flags;
    }
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : nevo::app::appCommandItems(state)) {
        items.push_back({{"menu", std::string(nevo::app::appMenuTitle(item.menu))},
                         {"group", item.group},
                         {"title", item.title},
                         {"command", item.command},
                         {"argument", item.argument},
                         {"key", std::string(item.key)},
                         {"plain", item.isPlainKey},
                         {"enabled", item.isEnabled},
                         {"submenu", item.isSubmenu}});
    }
    std::cout << items.dump(1) << "\n";
    return 0;
}

const probe::Registration keymap("keymap", runKeymap,
                                 "keymap [--viewer] [--tabs N]   (the menu bar's command table as JSON)");

}  // namespace
