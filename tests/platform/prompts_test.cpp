#include "platform/prompts.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/conversions.h"
#include "platform/time_text.h"

namespace platform {
namespace {

TEST(WithFullStop, AddsOnlyAfterCharactersSortingAfterTheDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"Disk full", "Disk full."},
      {"I/O error 5", "I/O error 5."},
      {"done.", "done."},
      {"what?", "what?."},
      {"a-", "a-"},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"(x)", "(x)"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(WithFullStop(in), out) << in;
}

struct Recorder : QtPrompts {
  QStringList errors;
  void Error(QWidget*, const QString& t) override { errors << t; }
};

TEST(RunHandler, ShowsWhatEscapesAndKeepsWhatWasDone) {
  Recorder r;
  int steps = 0;
  RunHandler(r, nullptr, [&] {
    ++steps;
    model::StrToInt("abc");
    ++steps;
  });
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(r.errors, QStringList{"'abc' is not a valid integer value."});
  RunHandler(r, nullptr, [&] { ++steps; });
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(r.errors.size(), 1);
}

TEST(TimeText, NextSecondIsWithinASecondAndNeverEarly) {
  using namespace std::chrono;
  const system_clock::time_point whole{seconds(1700000000)};
  EXPECT_EQ(MsToNextSecond(whole), 1001);
  EXPECT_EQ(MsToNextSecond(whole + milliseconds(999)), 2);
  EXPECT_EQ(MsToNextSecond(whole + milliseconds(400)), 601);
  EXPECT_FALSE(TimeText(whole).isEmpty());
}

}  // namespace
}  // namespace platform
