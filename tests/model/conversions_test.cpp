/*
 * Checks that decimal text becomes a 32-bit integer and back, and that text which is not wholly
 * such a number is refused.
 */
#include "model/conversions.h"

#include <gtest/gtest.h>

#include "model/errors.h"

namespace model {
namespace {

TEST(StrToInt, Accepts) {
  // Both 32-bit limits are accepted, and leading zeros do not count against the range: the last
  // row is 42.
  const std::pair<const char*, std::int32_t> cases[] = {{"0", 0},
                                                        {"007", 7},
                                                        {"-15", -15},
                                                        {"+3", 3},
                                                        {"2147483647", 2147483647},
                                                        {"-2147483648", INT32_MIN},
                                                        {"00000000000000000042", 42}};
  for (auto [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << text;
}

TEST(StrToInt, RejectsWithTheText) {
  for (const char* text : {"", "-", "+", "2147483648", "-2147483649", "99999999999999999999", "1 ",
                           " 1", "1a", "0x10", "\t5", "--1", "1.5"}) {
    // The error is caught here because its kind and text are checked too, the text being the whole
    // input.
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::NotAnInteger) << text;
      EXPECT_EQ(e.text(), text);
    }
  }
}

TEST(IntToStr, PlainDecimal) {
  EXPECT_EQ(IntToStr(7), "7");
  EXPECT_EQ(IntToStr(-12), "-12");
  // INT32_MIN has no positive counterpart in 32 bits, so negating it before conversion would
  // overflow.
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace model
