#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tablerules/HeroSpot.h"
#include "tablerules/Training.h"

namespace pushfold {

// A spot of CO with 10 BB after the ante at 9 seats (effective M point
// 12.48), over a fresh training state (empty result list, no trophy flag)
// and store, playing for the trophy named in the constructor.
class SpotFixture : public ::testing::Test {
protected:
    explicit SpotFixture(std::string trophyName) : trophyName_(std::move(trophyName)) {}

    void SetUp() override { training.setting.trophyName = trophyName_; }

    Training training;
    HeroSpot spot = HeroSpot::Take(10000, 900, 3, 9);

private:
    std::string trophyName_;
};

}  // namespace pushfold
