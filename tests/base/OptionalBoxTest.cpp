#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/OptionalBox.h"

using namespace nevo;

// A box behaves as std::optional does: a copy is a value of its own, equality is by value, and it
// converts both ways.
TEST(OptionalBox, CopiesComparesAndConvertsAsAnOptional) {
    OptionalBox<std::vector<std::string>> empty;
    EXPECT_FALSE(empty.has_value());
    EXPECT_TRUE(empty == std::nullopt);
    EXPECT_THROW((void)empty.value(), std::bad_optional_access);
    EXPECT_EQ(empty.value_or(std::vector<std::string>{"x"}), std::vector<std::string>{"x"});

    OptionalBox<std::vector<std::string>> box = std::vector<std::string>{"Fp1"};
    OptionalBox<std::vector<std::string>> copy = box;
    copy->push_back("Fp2");
    EXPECT_EQ(box->size(), 1u);  // the copy owns its value
    EXPECT_FALSE(box == copy);
    EXPECT_FALSE(box == empty);
    EXPECT_TRUE(empty == OptionalBox<std::vector<std::string>>());

    box = copy;
    EXPECT_TRUE(box == copy);
    const auto& same = box;
    box = same;  // self-assignment keeps the value
    EXPECT_EQ(box->size(), 2u);

    const std::optional<std::vector<std::string>> asOptional = box;
    EXPECT_EQ(asOptional, (std::vector<std::string>{"Fp1", "Fp2"}));
    OptionalBox<std::vector<std::string>> back = asOptional;
    EXPECT_TRUE(back == box);

    OptionalBox<std::vector<std::string>> moved = std::move(back);
    EXPECT_TRUE(moved == box);
    moved.reset();
    EXPECT_FALSE(moved);
    moved.emplace(3, "O1");
    EXPECT_EQ(moved->size(), 3u);
}
