#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>

namespace {

// The Type 1 file of the same face costs the program a quarter of a mebibyte
// at start, parsed into memory by FreeType.
TEST(Fonts, TheChanceryIsReadFromItsOpenTypeFileWhereThereIsOne) {
  if (QFontDatabase::hasFamily("Monotype Corsiva")) GTEST_SKIP() << "the classic face is installed";
  if (!QFontDatabase::families().contains("Z003 [UKWN]")) GTEST_SKIP() << "no OpenType Z003";
  const QRawFont raw = QRawFont::fromFont(platform::ChanceryFont(19));
  EXPECT_EQ(raw.familyName().toStdString(), "Z003 [UKWN]");
  EXPECT_FALSE(raw.fontTable("CFF ").isEmpty()) << "the Type 1 file was taken";
  EXPECT_EQ(raw.pixelSize(), 19);
}

}  // namespace
