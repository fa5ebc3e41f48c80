// nevoscan-probe feedback-text: reads a JSON array of texts on standard input and prints, for
// each, {"characters": user-perceived characters, "trimmedCharacters": the same of the trimmed
// text, "validEmail": the contact address check, "cut": the first 5000 characters}.
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "settings/feedback/Feedback.h"

namespace {

int runFeedbackText(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::cerr << "usage: nevoscan-probe feedback-text < [\"text\", ...]\n";
        return probe::exitUsage;
    }
    const std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const nlohmann::json texts = nlohmann::json::parse(bytes);
    nlohmann::json out = nlohmann::json::array();
    for (const auto& entry : texts) {
        const std::string text = entry.get<std::string>();
        namespace fb = nevo::feedback;
        out.push_back({{"characters", fb::characterCount(text)},
                       {"trimmedCharacters", fb::characterCount(fb::trimmed(text))},
                       {"validEmail", fb::isValidEmail(text)},
                       {"cut", fb::firstCharacters(text, fb::messageCharacterLimit)}});
    }
    std::cout << out.dump() << "\n";
    return 0;
}

const probe::Registration registration("feedback-text", runFeedbackText, "feedback-text < TEXTS.json");

}  // namespace
