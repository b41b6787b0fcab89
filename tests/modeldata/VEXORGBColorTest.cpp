/*
 * Checks a colour kept as four float components and a validity flag, where an alpha of -1 means
 * that there is none. The tests build colours from shorts in 0 to 255 or from floats in 0 to 1,
 * then read them back as numbers, text, hash and comparison results. Constructors and setters work
 * out the flag from the components, while copies take it over as it is. A subclass writes the
 * protected fields directly to reach states that the public constructors do not produce.
 */
#include <vexobase/modeldata/VEXORGBColor.h>

#include <gtest/gtest.h>

#include <string>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>
#include <vexobase/values/VEXOValue.h>

namespace {

struct Components {
  float r, g, b, a;
};

Components components(const VEXORGBColor& color) {
  Components c{};
  color.GetRGBA(c.r, c.g, c.b, c.a);
  return c;
}

// Formats into a stream held in memory and copies the characters into the returned string before
// the stream goes out of scope.
std::string text(const VEXORGBColor& color) {
  VEXOStringOutputStream out;
  VEXOStreamFormatter f(&out);
  f << color;
  return out.contents();
}

// Lets a test set the components and the flag apart from each other.
class RawColor : public VEXORGBColor {
public:
  // Skips what the public constructor does, namely turning a negative alpha into -1 and working
  // out the flag, so flag and components may contradict each other.
  RawColor(float r, float g, float b, float a, bool isValid) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
    valid = isValid;
  }
  // Makes the inherited validity check callable from a test.
  void Recompute() { SetValidity(); }
};

TEST(VEXORGBColorTest, ConstructionValidityAndText) {
  struct Case {
    const char* what;
    VEXORGBColor color;
    Components expected;
    bool valid;
    // The text has at most two decimals and leaves alpha out when there is none. It does not
    // reveal validity: 256 / 255 is about 1.004, which prints as 1.0 although the colour is
    // invalid.
    const char* text;
  };
  const Case cases[] = {
      {"default", VEXORGBColor(), {-1, -1, -1, -1}, false, "Color[-1.0;-1.0;-1.0]"},
      {"shorts without alpha",
       VEXORGBColor(short(255), short(128), short(0), short(-1)),
       {1, 128 / 255.0f, 0, -1},
       true,
       "Color[1.0;0.5;0.0]"},
      {"shorts with alpha",
       VEXORGBColor(short(0), short(51), short(255), short(255)),
       {0, 0.2f, 1, 1},
       true,
       "Color[0.0;0.2;1.0;1.0]"},
      {"floats", VEXORGBColor(0.2f, 0.4f, 0.6f, 0.8f), {0.2f, 0.4f, 0.6f, 0.8f}, true, "Color[0.2;0.4;0.6;0.8]"},
      {"red above 1", VEXORGBColor(1.5f, 0.0f, 0.0f, 0.0f), {1.5f, 0, 0, 0}, false, "Color[1.5;0.0;0.0;0.0]"},
      {"negative alpha is none", VEXORGBColor(0.0f, 0.0f, 0.0f, -0.5f), {0, 0, 0, -1}, true, "Color[0.0;0.0;0.0]"},
      {"blue below 0",
       VEXORGBColor(0.0f, 0.0f, -0.25f, 1.0f),
       {0, 0, -0.25f, 1},
       false,
       "Color[0.0;0.0;-0.25;1.0]"},
      {"alpha above 1", VEXORGBColor(1.0f, 1.0f, 1.0f, 1.01f), {1, 1, 1, 1.01f}, false, "Color[1.0;1.0;1.0;1.01]"},
      {"short above 255",
       VEXORGBColor(short(256), short(0), short(0), short(0)),
       {256 / 255.0f, 0, 0, 0},
       false,
       "Color[1.0;0.0;0.0;0.0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Components got = components(c.color);
    // Compares with a tolerance of a few float steps, because quotients such as 51 / 255 need not
    // equal the literal 0.2f bit for bit.
    EXPECT_FLOAT_EQ(got.r, c.expected.r);
    EXPECT_FLOAT_EQ(got.g, c.expected.g);
    EXPECT_FLOAT_EQ(got.b, c.expected.b);
    EXPECT_FLOAT_EQ(got.a, c.expected.a);
    EXPECT_EQ(c.color.IsValid(), c.valid);
    EXPECT_EQ(text(c.color), c.text);
  }
}

TEST(VEXORGBColorTest, SettersKeepTheStoredAlphaWhenGivenANegativeOne) {
  VEXORGBColor color(0.1f, 0.2f, 0.3f, 0.5f);
  // The integers are divided by 255, so 255 becomes 1.0, while the negative alpha leaves the
  // stored 0.5 in place.
  color.SetRGB(255, 0, 0, -1);
  EXPECT_FLOAT_EQ(components(color).r, 1.0f);
  EXPECT_FLOAT_EQ(components(color).a, 0.5f);

  // Any of the tried negative values, here -3.0 and below -2, means "keep the alpha"; it need not
  // be exactly -1.
  const float floats[4] = {0.0f, 1.0f, 0.0f, -3.0f};
  color.SetRGBA(floats);
  EXPECT_FLOAT_EQ(components(color).g, 1.0f);
  EXPECT_FLOAT_EQ(components(color).a, 0.5f);

  const short shorts[4] = {0, 0, 255, -2};
  color.SetRGBA(shorts);
  EXPECT_FLOAT_EQ(components(color).b, 1.0f);
  EXPECT_FLOAT_EQ(components(color).a, 0.5f);

  // Zero is a real alpha, fully transparent, and must replace the stored 0.5.
  const short withAlpha[4] = {0, 0, 0, 0};
  color.SetRGBA(withAlpha);
  EXPECT_FLOAT_EQ(components(color).a, 0.0f);
}

TEST(VEXORGBColorTest, SettersRecomputeValidity) {
  VEXORGBColor color;
  ASSERT_FALSE(color.IsValid());
  // A default colour has no alpha, which a negative one keeps.
  color.SetRGB(10, 20, 30, -1);
  EXPECT_TRUE(color.IsValid());
  // One component out of range, here green at 2.0, is enough to make the colour invalid.
  const float outOfRange[4] = {0.5f, 2.0f, 0.5f, 0.5f};
  color.SetRGBA(outOfRange);
  EXPECT_FALSE(color.IsValid());
  // Both ends of the range count as valid.
  const float bounds[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  color.SetRGBA(bounds);
  EXPECT_TRUE(color.IsValid());

  // An alpha of -0.5 cannot come from the public constructor, which would store -1. The flag
  // starts out true so that Recompute has to clear it.
  RawColor raw(0.5f, 0.5f, 0.5f, -0.5f, true);
  raw.Recompute();
  EXPECT_FALSE(raw.IsValid()) << "alpha is either -1 or within [0, 1]";
}

TEST(VEXORGBColorTest, GettersWriteEveryForm) {
  const VEXORGBColor color(short(255), short(128), short(0), short(-1));
  // Filled with 9, which no component equals, so an element left unwritten would show.
  float rgb[3] = {9, 9, 9};
  color.GetRGB(rgb);
  EXPECT_FLOAT_EQ(rgb[0], 1.0f);
  EXPECT_FLOAT_EQ(rgb[1], 128 / 255.0f);
  EXPECT_FLOAT_EQ(rgb[2], 0.0f);
  float rgba[4] = {};
  color.GetRGBA(rgba);
  EXPECT_FLOAT_EQ(rgba[3], -1.0f);
  short shorts[4] = {};
  color.GetRGBA(shorts);
  EXPECT_EQ(shorts[0], 255);
  // 128 / 255 * 255 has to come back as 128 even though the conversion truncates.
  EXPECT_EQ(shorts[1], 128);
  EXPECT_EQ(shorts[2], 0);
  // A missing alpha is scaled like the other components, -1 * 255 = -255, so a caller has to test
  // for a negative value and not for -1.
  EXPECT_EQ(shorts[3], -255);

  // Times 255, truncated toward zero.
  short truncated[4] = {};
  VEXORGBColor(0.999f, 0.5f, 0.0039f, 0.0f).GetRGBA(truncated);
  // 0.999 * 255 = 254.745 gives 254, 0.5 * 255 = 127.5 gives 127, and 0.0039 * 255 = 0.9945 gives
  // 0.
  EXPECT_EQ(truncated[0], 254);
  EXPECT_EQ(truncated[1], 127);
  EXPECT_EQ(truncated[2], 0);
  EXPECT_EQ(truncated[3], 0);
}

TEST(VEXORGBColorTest, ComparisonsAllowAToleranceAndOnlyInequalitySeesTheFlags) {
  const VEXORGBColor base(0.5f, 0.5f, 0.5f, 0.5f);
  struct Case {
    const char* what;
    VEXORGBColor other;
    bool equal;
    bool unequal;
  };
  // A difference of 0.00005 still counts as equal and one of 0.0002 does not, so the tolerance
  // lies between them. A missing alpha is compared as -1 and so differs from 0.5.
  const Case cases[] = {
      {"same", VEXORGBColor(0.5f, 0.5f, 0.5f, 0.5f), true, false},
      {"within the tolerance", VEXORGBColor(0.50005f, 0.5f, 0.49995f, 0.5f), true, false},
      {"red apart", VEXORGBColor(0.5002f, 0.5f, 0.5f, 0.5f), false, true},
      {"alpha apart", VEXORGBColor(0.5f, 0.5f, 0.5f, 0.6f), false, true},
      {"no alpha", VEXORGBColor(0.5f, 0.5f, 0.5f, -1.0f), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both operators are checked for each case because neither is simply the opposite of the
    // other.
    EXPECT_EQ(base == c.other, c.equal);
    EXPECT_EQ(base != c.other, c.unequal);
  }

  // Same components, other flag: both equal and unequal.
  const RawColor valid(0.5f, 0.5f, 0.5f, 0.5f, true);
  const RawColor invalid(0.5f, 0.5f, 0.5f, 0.5f, false);
  EXPECT_TRUE(valid == invalid);
  EXPECT_TRUE(valid != invalid);
}

TEST(VEXORGBColorTest, CopiesCarryComponentsAndFlag) {
  // Red at 2.0 is out of range yet flagged valid, so a copy that worked out the flag again would
  // come out invalid.
  const RawColor source(2.0f, 0.0f, 0.0f, -1.0f, true);
  VEXORGBColor copy(source);
  EXPECT_TRUE(copy.IsValid()) << "the flag is copied, not recomputed";
  VEXORGBColor assigned;
  assigned = source;
  EXPECT_TRUE(assigned.IsValid());
  EXPECT_FLOAT_EQ(components(assigned).r, 2.0f);
}

TEST(VEXORGBColorTest, HashMixesTheTruncatedWeightedSum) {
  struct Case {
    VEXORGBColor color;
    int sum;
  };
  // Red, green, blue and alpha weigh 1, 7, 13 and 17. The sum is truncated once at the end: 0.3 *
  // 38 = 11.4 gives 11, whereas truncating each product first would give 0 + 2 + 3 + 5 = 10.
  const Case cases[] = {
      {VEXORGBColor(1.0f, 1.0f, 1.0f, 1.0f), 1 + 7 + 13 + 17},
      // 0.5 * 7 - 17 = -13.5: toward zero, not down.
      {VEXORGBColor(0.0f, 0.5f, 0.0f, -1.0f), -13},
      {VEXORGBColor(0.0f, 0.0f, 0.0f, 0.0f), 0},
      {VEXORGBColor(0.3f, 0.3f, 0.3f, 0.3f), 11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.color.hashCode(), VEXOValue::GetHashCode(c.sum)) << c.sum;
  EXPECT_EQ(VEXORGBColor(0.0f, 0.0f, 0.0f, 0.0f).hashCode(), 0u);
  // A sum beyond 32 bits hashes as the processor's "integer indefinite".
  EXPECT_EQ(VEXORGBColor(1e30f, 0.0f, 0.0f, 0.0f).hashCode(), VEXOValue::GetHashCode(INT32_MIN));
}

TEST(VEXORGBColorTest, TextFormRestoresTheFormattersDoubleFormat) {
  VEXOStringOutputStream out;
  VEXOStreamFormatter f(&out);
  // The colour prints 0.126 as 0.13 with its own two-decimal format, while the 0.125 on either
  // side keeps all three decimals.
  f << 0.125 << " " << VEXORGBColor(0.126f, 1.0f, 0.0f, -1.0f) << " " << 0.125;
  EXPECT_STREQ(out.contents(), "0.125 Color[0.13;1.0;0.0] 0.125");

  const char* custom = "%.3e";
  f.setDoubleFormat(custom);
  f << VEXORGBColor(0.0f, 0.0f, 0.0f, -1.0f);
  // setDoubleFormat hands back the format it replaces. The comparison is between pointers, so the
  // colour must have restored the very same string and not an equal one.
  EXPECT_EQ(f.setDoubleFormat(nullptr), custom);
}

TEST(VEXORGBColorTest, DeleteNullsThePointer) {
  VEXORGBColor* color = new VEXORGBColor(0.1f, 0.2f, 0.3f, -1.0f);
  DeleteVEXOObject(color);
  EXPECT_EQ(color, nullptr);
  // The first call left the pointer null, so this one covers deleting a null pointer.
  DeleteVEXOObject(color);
  EXPECT_EQ(color, nullptr);
}

} // namespace
