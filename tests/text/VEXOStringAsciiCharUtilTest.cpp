/*
 * Checks the conversion of a VEXOString to ASCII text, where é and 中 each give one substitute,
 * counted by character and not by UTF-8 byte.
 */
#include <vexobase/text/VEXOStringAsciiCharUtil.h>

#include <gtest/gtest.h>

TEST(VEXOStringAsciiCharUtil, SubstitutesWhatAsciiCannotHold) {
  VEXOString text("Caf\xC3\xA9 \xE4\xB8\xAD!", "UTF-8");
  EXPECT_STREQ(VEXOStringAsciiCharUtil(text, true, '_'), "Caf_ _!");
  EXPECT_STREQ(VEXOStringAsciiCharUtil(text, true, '?'), "Caf? ?!");
  // Without substitution the converter's own byte stays.
  EXPECT_STREQ(VEXOStringAsciiCharUtil(text), "Caf\x1A \x1A!");
  EXPECT_STREQ(VEXOStringAsciiCharUtil(VEXOString()), "");
}
