// The table of formats: each suffix finds its own row, and each row's reader
// and writer are the pair of one format.
#include "formats/format_table.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/network_file.h"
#include "tests/formats/format_testing.h"

namespace formats {
namespace {

TEST(FormatTable, EverySuffixFindsItsOwnRowAndNoOther) {
  ASSERT_EQ(Formats().front(), &kNetworkFile);
  for (const Format* f : Formats()) {
    ASSERT_FALSE(f->suffixes.empty());
    ASSERT_NE(f->write, nullptr) << f->suffixes.front();
    for (const std::string& suffix : f->suffixes) EXPECT_EQ(FormatWithSuffix(suffix), f) << suffix;
  }
  EXPECT_EQ(FormatWithSuffix("rbv"), &kNetworkFile);
  EXPECT_EQ(FormatWithSuffix("dot"), &kDot);
  EXPECT_EQ(kDot.read, nullptr) << "DOT is only written";
  for (const char* other : {"", "RBV", "png", "svg", "xml", "rb", "graphml.gz"}) {
    EXPECT_EQ(FormatWithSuffix(other), nullptr) << other;
  }
}

// The network file keeps no tree marks; the others keep them too.
TEST(FormatTable, EachReaderReadsBackWhatItsWriterWrites) {
  for (const Format* f : Formats()) {
    if (f->read == nullptr) continue;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      const model::Network net = testing::RandomNetwork(seed, static_cast<int>(seed * 19 % 99) + 1);
      const model::Network back = f->read(f->write(net));
      EXPECT_EQ(FormatNetwork(back), FormatNetwork(net)) << f->suffixes.front() << " seed " << seed;
      if (f != &kNetworkFile) {
        EXPECT_EQ(back, net) << f->suffixes.front() << " seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace formats
