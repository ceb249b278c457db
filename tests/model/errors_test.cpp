// What a message shows of bytes from outside: itself, never a terminal's or
// a layout's command, and every byte that is not text as an escape.
#include <gtest/gtest.h>

#include <string>

#include "model/errors.h"

namespace model {
namespace {

TEST(Printable, EscapesWhatIsNotPlainTextAndKeepsTheRest) {
  const struct {
    std::string in, shown;
  } cases[] = {
      {"plain.rbv", "plain.rbv"},
      {"сеть 1.rbv", "сеть 1.rbv"},
      {"a\\b", "a\\b"},
      {"", ""},
      {"bad\xff\xfe.rbv", "bad\\xFF\\xFE.rbv"},
      // A terminal's title and clear-screen commands.
      {"\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"n1\nforged line", "n1\\x0Aforged line"},
      {"tab\tcr\rdel\x7f", "tab\\x09cr\\x0Ddel\\x7F"},
      {"\xc2\x85next", "\\u0085next"},
      {"ab\xe2\x80\xae"
       "cd",
       "ab\\u202Ecd"},
      {"\xe2\x81\xa6x\xe2\x81\xa9\xe2\x80\x8f\xd8\x9c", "\\u2066x\\u2069\\u200F\\u061C"},
      {"\xe2\x80\xa8", "\\u2028"},
      // Not UTF-8: overlong, a surrogate, past U+10FFFF, cut short.
      {"\xc0\xaf", "\\xC0\\xAF"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"end\xe2\x80", "end\\xE2\\x80"},
      {"\xf0\x9f\x99\x82", "\xf0\x9f\x99\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.in), c.shown) << c.in;
}

}  // namespace
}  // namespace model
