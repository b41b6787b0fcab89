/*
 * Checks that the wrapper hands out a zero-terminated UTF-16 copy of a string, with a surrogate
 * pair for the character beyond 16 bits.
 */
#include <vexobase/text/VEXOStringUnicodeWCharUtil.h>

#include <gtest/gtest.h>

TEST(VEXOStringUnicodeWCharUtil, HoldsAUtf16Copy) {
  VEXOString text("a\xCE\xB1\xF0\x9F\x98\x80", "UTF-8");
  VEXOStringUnicodeWCharUtil copy(text);
  const unsigned short* units = copy;
  ASSERT_NE(units, nullptr);
  const unsigned short expected[] = {'a', 0x3B1, 0xD83D, 0xDE00, 0};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(units[i], expected[i]) << i;
  EXPECT_TRUE(VEXOString(units).equals(text));

  // Braces are needed here: with parentheses the line would declare a function.
  VEXOStringUnicodeWCharUtil empty{VEXOString()};
  ASSERT_NE(static_cast<const unsigned short*>(empty), nullptr);
  EXPECT_EQ(static_cast<const unsigned short*>(empty)[0], 0);
}
