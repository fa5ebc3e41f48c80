#pragma once

// Test doubles and comparisons for figures: a Surface that records what is drawn (with text
// measured by a fixed rule, so positions are predictable), and PNG goldens compared by pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "figures/FigureFiles.h"
#include "figures/Surface.h"

namespace nevo::figures::testing {

struct DrawnText {
    std::string text;
    Point at;
    Font font;
    Colour colour;
    bool shadowed = false;
};

struct DrawnPath {
    Path path;
    Colour colour;
    std::optional<StrokeStyle> stroke;  // absent for a fill
    double opacity = 1;
};

struct DrawnImage {
    Image image;
    Rect destination;
    bool interpolate = true;
};

// Text is 0.5 x size per byte wide and 1.2 x size tall, ascent 0.9 x size.
class RecordingSurface final : public Surface {
public:
    std::vector<DrawnText> texts;
    std::vector<DrawnPath> paths;
    std::vector<DrawnImage> images;
    std::vector<Rect> clips;

    void save() override { opacity_.push_back(opacity_.back()); }
    void restore() override {
        if (opacity_.size() > 1) opacity_.pop_back();
    }
    void translate(double, double) override {}
    void scale(double, double) override {}
    void clip(const Rect& rect) override { clips.push_back(rect); }
    void clip(const Path&) override {}
    void setOpacity(double opacity) override { opacity_.back() = opacity; }
    void fill(const Path& path, const Colour& colour) override {
        paths.push_back({path, colour, std::nullopt, opacity_.back()});
    }
    void fillLinearGradient(const Path& path, Point, Point, const std::vector<GradientStop>& stops) override {
        paths.push_back(
            {path, stops.empty() ? Colour{} : stops.front().colour, std::nullopt, opacity_.back()});
    }
    void stroke(const Path& path, const Colour& colour, const StrokeStyle& style) override {
        paths.push_back({path, colour, style, opacity_.back()});
    }
    FontMetrics metrics(const Font& font) override {
        return {0.9 * font.size, 0.3 * font.size, 1.2 * font.size};
    }
    TextSize measure(std::string_view text, const Font& font) override {
        return {0.5 * font.size * static_cast<double>(text.size()), 1.2 * font.size};
    }
    void drawText(std::string_view text, Point topLeft, const Font& font, const Colour& colour,
                  const std::optional<TextShadow>& shadow) override {
        texts.push_back({std::string(text), topLeft, font, colour, shadow.has_value()});
    }
    void drawImage(const Image& image, const Rect& destination, bool interpolate) override {
        images.push_back({image, destination, interpolate});
    }

    const DrawnText* text(const std::string& t) const {
        for (const auto& d : texts)
            if (d.text == t) return &d;
        return nullptr;
    }
    std::vector<std::string> textsIn(const Colour& colour, const Font& font) const {
        std::vector<std::string> out;
        for (const auto& d : texts)
            if (d.colour == colour && d.font == font) out.push_back(d.text);
        return out;
    }
    std::vector<const DrawnPath*> strokesIn(const Colour& colour) const {
        std::vector<const DrawnPath*> out;
        for (const auto& p : paths)
            if (p.stroke && p.colour == colour) out.push_back(&p);
        return out;
    }

private:
    std::vector<double> opacity_{1.0};
};

// The goldens live beside this file (the build names sources by their absolute paths).
inline std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "data" / name;
}

// Compares a PNG with the golden of that name: same size, and no more than `maxOff` of the pixels
// differ by more than `tolerance` in a channel. With NEVOSCAN_UPDATE_GOLDENS=1 the golden is
// written instead (then look at it before committing it).
inline void expectMatchesGolden(const std::string& png, const std::string& name, int tolerance = 32,
                                double maxOff = 0.0005) {
    const std::filesystem::path path = goldenPath(name);
    if (const char* update = std::getenv("NEVOSCAN_UPDATE_GOLDENS"); update && std::string(update) == "1") {
        std::ofstream out(path, std::ios::binary);
        out << png;
        ASSERT_TRUE(out.good()) << "could not write " << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "golden missing: " << path;
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto expected = decodePng(bytes.str());
    const auto actual = decodePng(png);
    ASSERT_TRUE(expected && actual);
    ASSERT_EQ(actual->width, expected->width);
    ASSERT_EQ(actual->height, expected->height);
    std::size_t off = 0;
    for (std::size_t i = 0; i < actual->bytes.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(int(actual->bytes[i + c]) - int(expected->bytes[i + c])) > tolerance) {
                ++off;
                break;
            }
        }
    }
    const double pixels = static_cast<double>(actual->width * actual->height);
    EXPECT_LE(static_cast<double>(off), maxOff * pixels) << off << " pixels differ from " << path;
}

}  // namespace nevo::figures::testing
