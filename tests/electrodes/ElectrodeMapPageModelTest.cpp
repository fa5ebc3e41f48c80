/*
 * Checks which content the electrode page shows for a recording: the head, shafts, a request for
 * placement, or nothing. Small helpers build a recording from labels and, for one case, a layout
 * for the same labels. Rows are derived from that recording before the model is made, so channels
 * and rows agree. The outcome then depends on the channel names and on whether the layout holds
 * positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "electrodes/ElectrodeMapPageModel.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using Content = ElectrodeMapPageModel::Content;

Recording recordingWith(const std::vector<std::string>& labels) {
    Recording r = testing::minimalRecording();
    r.channels.clear();
    for (std::size_t i = 0; i < labels.size(); ++i)
        r.channels.push_back(testing::channel(static_cast<std::int64_t>(i), labels[i]));
    return r;
}

// The points form a ring on the unit sphere, since 0.6² + 0.8² = 1. Steps of 0.5 radians never
// land on an earlier angle, so even 64 labels get distinct directions.
RecordingElectrodeLayout layoutFor(const std::vector<std::string>& labels) {
    RecordingElectrodeLayout layout;
    double angle = 0;
    for (const auto& label : labels) {
        RecordingElectrodeLayout::Position p;
        p.label = label;
        p.x = std::cos(angle) * 0.6;
        p.y = std::sin(angle) * 0.6;
        p.z = 0.8;
        angle += 0.5;
        layout.positions.push_back(p);
    }
    return layout;
}

ElectrodeMapPageModel modelOf(const Recording& r) {
    return ElectrodeMapPageModel::make(r, ElectrodeMapRow::rows(r));
}

TEST(ElectrodeMapPageModelTest, ContentByLayoutAndGuess) {
    // A1 and A2 are also ear names, yet 64 labels of this numbering must not be taken for a head.
    std::vector<std::string> biosemi;
    for (int i = 1; i <= 32; ++i) biosemi.push_back("A" + std::to_string(i));
    for (int i = 1; i <= 32; ++i) biosemi.push_back("B" + std::to_string(i));

    struct Case {
        std::string name;
        std::vector<std::string> labels;
        bool placed;
        Content content;
    };
    const std::vector<Case> cases = {
        {"10-20 names", {"Fp1", "Fp2", "C3", "C4", "O1", "O2", "Cz"}, false, Content::head},
        {"BioSemi numbering asks for a cap", biosemi, false, Content::place},
        {"the same once placed", biosemi, true, Content::head},
        {"depth contacts", {"LA1", "LA2", "LA3", "LA4", "LA5", "LA6"}, false, Content::shafts},
        {"no channels", {}, false, Content::nothing},
        {"only unknown names", {"Foo", "Bar"}, false, Content::place},
    };
    for (const auto& c : cases) {
        Recording r = recordingWith(c.labels);
        if (c.placed) r.electrodeLayout = layoutFor(c.labels);
        const auto model = modelOf(r);
        EXPECT_EQ(model.content, c.content) << c.name;
        EXPECT_EQ(model.unplacedLabels, model.guess.unplaced) << c.name;
    }

    // A layout without positions is no layout; the guess ignores channels without a calibration.
    Recording r = recordingWith(biosemi);
    // The optional is set here but its position list is empty, so the result must match the
    // unplaced case.
    r.electrodeLayout = RecordingElectrodeLayout{};
    EXPECT_EQ(modelOf(r).content, Content::place);
    Recording named = recordingWith({"C3", "C4", "Bad"});
    // Equal limits leave no physical range, which makes the calibration invalid.
    named.channels[2].physicalMin = named.channels[2].physicalMax;
    const auto model = modelOf(named);
    EXPECT_TRUE(std::none_of(model.guess.unplaced.begin(), model.guess.unplaced.end(),
                             [](const auto& l) { return l == "Bad"; }));
    EXPECT_TRUE(model.map.isProjected);  // names are placed on the head model's positions
}

}  // namespace
}  // namespace nevo
