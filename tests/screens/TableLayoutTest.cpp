#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/TemplateLoader.h"
#include "framework/FrameworkComponents.h"
#include "screens/ScreenComponents.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

// The dealer button is a disc; a seat's cards and plate are boxes and its
// position mark a disc. Each must stay clear of the button at every seat.
enum class Outline { Box, Round };

struct Part {
    std::string name;
    Vector2 center;
    Vector2 size;
    Outline outline;
};

Part SeatPart(Node& seat, const std::string& name, Outline outline) {
    Node& node = seat.Find(name);
    const Vector3& at = node.GetLocalPosition();
    return {name, {at.x, at.y}, node.GetComponent<Sprite>()->GetSize(), outline};
}

// How far the button disc at `center` with `radius` stays off the part
// (negative: they overlap).
float Clearance(Vector2 center, float radius, const Part& part) {
    const float dx = center.x - part.center.x;
    const float dy = center.y - part.center.y;
    if (part.outline == Outline::Round) {
        return std::hypot(dx, dy) - radius - part.size.x / 2;
    }
    const float outX = std::max(std::abs(dx) - part.size.x / 2, 0.0f);
    const float outY = std::max(std::abs(dy) - part.size.y / 2, 0.0f);
    return std::hypot(outX, outY) - radius;
}

// Each game screen in its regular and its compact (phone) form.
class TableLayoutTest : public ::testing::TestWithParam<std::tuple<const char*, bool>> {
protected:
    void SetUp() override {
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterScreenComponents(ComponentRegistry::Global());
        TemplateLoader::Global().SetCompact(std::get<1>(GetParam()));
        screen = TemplateLoader::Global().Instantiate(std::get<0>(GetParam()));
        ASSERT_NE(screen, nullptr);
    }
    std::unique_ptr<Node> screen;
};

TEST_P(TableLayoutTest, DealerButtonLeavesEverySeatsCardsPlateAndPositionVisible) {
    const Node& buttons = screen->Find("Button");
    const Node& seats = screen->Find("Player");
    // The seat and button tables share one set of units.
    ASSERT_EQ(buttons.GetLocalScale(), seats.GetLocalScale());
    ASSERT_EQ(buttons.GetLocalPosition().x, seats.GetLocalPosition().x);
    ASSERT_EQ(buttons.GetLocalPosition().y, seats.GetLocalPosition().y);

    Node& seat = screen->Find("Player/Base");
    const Part parts[] = {SeatPart(seat, "Hand1", Outline::Box), SeatPart(seat, "Hand2", Outline::Box),
                          SeatPart(seat, "PlayerBase", Outline::Box),
                          SeatPart(seat, "PlayerIconBase", Outline::Round)};
    Node& button = screen->Find("Button/DealerButton");
    const float radius = button.GetComponent<Sprite>()->GetSize().x / 2;
    const int32_t count = Setting{}.playerCount;
    for (const auto& [seatId, seatAt] : Setting::playerPosition.at(count)) {
        const TablePoint& buttonAt = Setting::buttonImagePosition.at(count).at(seatId);
        const Vector2 relative{buttonAt.x - seatAt.x, buttonAt.y - seatAt.y};
        for (const Part& part : parts) {
            EXPECT_GE(Clearance(relative, radius, part), 0)
                << "button at seat " << seatId << " on " << part.name;
        }
    }

    // Smaller z is in front; a tie would leave it to tree order.
    EXPECT_LT(buttons.GetLocalPosition().z + button.GetLocalPosition().z,
              seats.GetLocalPosition().z + seat.GetLocalPosition().z);
}

INSTANTIATE_TEST_SUITE_P(BothGameScreens, TableLayoutTest,
                         ::testing::Combine(::testing::Values("Layout/Game/Layout_Game",
                                                              "Layout/4Answer/Layout_4Answer"),
                                            ::testing::Bool()));

}  // namespace
}  // namespace pushfold

namespace pushfold {
namespace {

// A fault in a compact form must not wait for a phone to show: every shipped
// screen and part builds in both forms.
TEST(ShippedTemplates, EveryOneBuildsInBothForms) {
    RegisterFrameworkComponents(ComponentRegistry::Global());
    RegisterScreenComponents(ComponentRegistry::Global());
    std::size_t built = 0;
    for (const std::filesystem::path& root : Resources::Global().GetRoots()) {
        for (const char* folder : {"Layout", "Parts"}) {
            if (!std::filesystem::is_directory(root / folder)) {
                continue;
            }
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
                if (entry.path().extension() != ".json") {
                    continue;
                }
                std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
                for (const bool compact : {false, true}) {
                    TemplateLoader::Global().SetCompact(compact);
                    const auto made = TemplateLoader::Global().TryInstantiate(path);
                    EXPECT_TRUE(made) << path << (compact ? " (compact)" : "") << ": "
                                      << (made ? "" : made.failure().what);
                }
                ++built;
            }
        }
    }
    EXPECT_GT(built, 0u) << "no templates found";
}

}  // namespace
}  // namespace pushfold
