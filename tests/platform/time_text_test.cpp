/*
 * Checks the wait until the next whole second, which carries one spare millisecond (400 ms in
 * gives 600 + 1 = 601), and that two adjacent seconds give different texts.
 */
#include "platform/time_text.h"

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

TEST(TimeText, NextSecondIsWithinASecondAndNeverEarly) {
  using namespace std::chrono;
  const system_clock::time_point whole{seconds(1700000000)};
  EXPECT_EQ(MsToNextSecond(whole), 1001);
  EXPECT_EQ(MsToNextSecond(whole + milliseconds(999)), 2);
  EXPECT_EQ(MsToNextSecond(whole + milliseconds(400)), 601);
  EXPECT_FALSE(TimeText(whole).isEmpty());
  EXPECT_NE(TimeText(whole), TimeText(whole + seconds(1)));
}

}  // namespace
}  // namespace platform
