// A fixture that puts every game variable back to its start value, so a test
// can set variables, call one operation and check variables.
#pragma once

#include <gtest/gtest.h>

void reset_all_game_state();

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_all_game_state(); }
};
