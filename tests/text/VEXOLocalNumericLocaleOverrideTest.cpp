/*
 * Checks that the guard object puts LC_NUMERIC at "C" while it lives, nested or alone, and that
 * the outermost one gives back the locale set before it.
 */
#include <vexobase/text/VEXOLocalNumericLocaleOverride.h>

#include <clocale>
#include <string>

#include <gtest/gtest.h>

TEST(VEXOLocalNumericLocaleOverride, SwitchesToCAndRestores) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "C.UTF-8") == nullptr)
    GTEST_SKIP() << "no C.UTF-8 locale";
  // The name is copied, since a later setlocale call may overwrite the returned storage.
  const std::string outer = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(outer, "C");
  {
    VEXOLocalNumericLocaleOverride guard;
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    {
      VEXOLocalNumericLocaleOverride nested;
      EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  }
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), outer);
  std::setlocale(LC_NUMERIC, before.c_str());
}
