#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include <locale.h>

#include <vexobase/stream/VEXOOutputStream.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/Gk_String.h>
#include <vexobase/text/VEXOString.h>
#include <vexobase/values/VEXOValue.h>

#include <support/StringText.h>

namespace {

using Handle = VEXOStreamFormatter::VEXOStreamFormatterObjectHandle;

class VEXOStreamFormatterTest : public ::testing::Test {
protected:
  std::string written() const { return out.contents(); }
  std::string take() {
    std::string text = out.contents();
    out = VEXOStringOutputStream();
    return text;
  }

  VEXOStringOutputStream out;
  VEXOStreamFormatter f{&out};
};

// Opens the protected state to the tests that need it.
class OpenFormatter : public VEXOStreamFormatter {
public:
  using VEXOStreamFormatter::VEXOStreamFormatter;
  void setTrim(int flag) { trimTrailingZeros = flag; }
  const char* pattern() const { return exponentPattern; }
};

class CountingStream : public VEXOOutputStream {
public:
  void write(const char* const, int) override {}
  void flush() override { ++flushes; }
  void close() override {}
  int flushes = 0;
};

// Reference for the default double output, written independently of the
// library: printf "%#.15G", then the zeros at the end of the mantissa go,
// keeping one digit after the point.
std::string referenceDouble(double value) {
  char text[128];
  std::snprintf(text, sizeof text, "%#.15G", value);
  std::string s = text;
  const std::size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  const std::string exponent = e == std::string::npos ? "" : s.substr(e);
  const std::size_t point = mantissa.find('.');
  if (point != std::string::npos) {
    while (mantissa.size() > point + 2 && mantissa.back() == '0')
      mantissa.pop_back();
  }
  return mantissa + exponent;
}

} // namespace

TEST_F(VEXOStreamFormatterTest, DoublesLoseTrailingZerosButKeepOneDigit) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.0, "1.0"},
      {2.0, "2.0"},
      {0.5, "0.5"},
      {0.125, "0.125"},
      {-0.0, "-0.0"},
      {0.0, "0.0"},
      {100.0, "100.0"},
      {-42.25, "-42.25"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e20, "1.0E+20"},
      {-1.5e-7, "-1.5E-07"},
      {1e-5, "1.0E-05"},
      {1e-4, "0.0001"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e15, "1.0E+15"},
      // Fifteen digits before the point leave none after it to trim.
      {1e14, "100000000000000."},
      {1.7976931348623157e308, "1.79769313486232E+308"},
      {5e-324, "4.94065645841247E-324"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases) {
    f << c.value;
    EXPECT_EQ(c.text, take()) << c.value;
  }
  f << std::nan("");
  EXPECT_NE(std::string::npos, take().find("NAN"));
}

// A property test: many doubles of every magnitude against the reference.
TEST_F(VEXOStreamFormatterTest, DoublesMatchPrintfWithTrimming) {
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    double value;
    if (i % 2 == 0) {
      // Any bit pattern: every exponent, subnormals, infinities, NaNs.
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (std::isnan(value))
        continue;
    } else {
      // Short decimals, where the trimming does most of its work.
      value = std::round(unit(random) * 1e6) / 1e3 * std::pow(10.0, exponent(random));
    }
    f << value;
    ASSERT_EQ(referenceDouble(value), take()) << value;
  }
}

// The default settings write doubles without printf; any other format goes
// through printf. The same format text at another address takes the printf
// road, so the two can be held against each other.
class DefaultDoublePathTest : public ::testing::Test {
protected:
  // Keeps the text of the latest write, without allocating once it has grown.
  class LastWrite : public VEXOOutputStream {
  public:
    void write(const char* const data, int length) override {
      text.assign(data, static_cast<std::size_t>(length));
    }
    void flush() override {}
    void close() override {}
    std::string text;
  };

  void SetUp() override {
    static const char kSameFormat[] = "%#.15G";
    slow.setDoubleFormat(kSameFormat);
  }

  // The default output of value, checked against the printf road.
  const std::string& both(double value) {
    fast << value;
    slow << value;
    return fastOut.text;
  }

  LastWrite fastOut;
  LastWrite slowOut;
  VEXOStreamFormatter fast{&fastOut};
  VEXOStreamFormatter slow{&slowOut};
};

TEST_F(DefaultDoublePathTest, BoundaryCasesMatchPrintf) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double cases[] = {
      0.0,
      1.0,
      0.5,
      0.1,
      1.0 / 3.0,
      2.0 / 3.0,
      10.0,
      100.0,
      2.5,
      1.25,
      1.125,
      // The switch between fixed and exponent form, and digits that round
      // across it.
      1e-5,
      1e-4,
      9.99999999999999e-6,
      9.999999999999995e-6,
      9.9999999999999995e-5,
      1e14,
      1e15,
      9.9999999999999995e14,
      999999999999999.0,
      999999999999999.5,
      999999999999999.4,
      123456789012345.0,
      12345678901234.5,
      123456789012345.6,
      100000000000000.5,
      // Ties of the sixteenth digit, exact in binary: round half to even.
      1000000000000005.0,
      1000000000000015.0,
      1000000000000025.0,
      std::ldexp(1.0, -22),
      std::ldexp(1.0, 53),
      std::ldexp(1.0, 63),
      std::ldexp(1.0, -30),
      1e22,
      1e23,
      1e-300,
      1e300,
      // Limits and subnormals.
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(),
      std::nextafter(std::numeric_limits<double>::min(), 0.0),
      std::numeric_limits<double>::epsilon(),
      4.9406564584124654e-320,
      infinity,
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::signaling_NaN(),
  };
  for (double base : cases) {
    for (double sign : {1.0, -1.0}) {
      const double value = std::copysign(base, sign);
      // The value itself and its neighbours, a few units in the last place away.
      double below = value;
      double above = value;
      for (int step = 0; step < 4; ++step) {
        for (double v : {below, above}) {
          both(v);
          ASSERT_EQ(slowOut.text, fastOut.text) << std::hexfloat << v;
          if (!std::isnan(v)) {
            ASSERT_EQ(referenceDouble(v), fastOut.text) << std::hexfloat << v;
          }
        }
        below = std::nextafter(below, -infinity);
        above = std::nextafter(above, infinity);
      }
    }
  }
  // Spot checks of what the road without printf must add back.
  EXPECT_EQ("123456789012345.", both(123456789012345.0));
  EXPECT_EQ("1.0E+15", both(9.9999999999999995e14));
  // printf's own spelling where rounding carries 999999999999999.5 and up
  // into exponent form: no digit after the point.
  EXPECT_EQ("1.E+15", both(999999999999999.875));
  EXPECT_EQ("-1.E+15", both(-999999999999999.5));
  EXPECT_EQ("100000000000000.", both(std::nextafter(1e14, 0.0)));
  EXPECT_EQ("0.0001", both(9.9999999999999995e-5));
  EXPECT_EQ("-0.0", both(-0.0));
  EXPECT_EQ("1.0E+15", both(1000000000000005.0));
  EXPECT_EQ("1.00000000000002E+15", both(1000000000000015.0));
  EXPECT_EQ("4.94065645841247E-324", both(5e-324));
  EXPECT_EQ("-INF", both(-infinity));
  EXPECT_EQ("NAN", both(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ("-NAN", both(-std::numeric_limits<double>::quiet_NaN()));
}

// Rounding that carries into one more digit, at every power of ten: the
// neighbours of 10^k and of 9.999999999999995 * 10^k.
TEST_F(DefaultDoublePathTest, CarriesAtEveryPowerOfTenMatchPrintf) {
  for (int k = -325; k <= 309; ++k) {
    for (const char* pattern : {"1E%d", "9.999999999999995E%d", "-9.9999999999999995E%d"}) {
      char text[48];
      std::snprintf(text, sizeof text, pattern, k);
      double below = std::strtod(text, nullptr);
      double above = below;
      for (int step = 0; step < 24; ++step) {
        for (double v : {below, above}) {
          both(v);
          ASSERT_EQ(slowOut.text, fastOut.text) << std::hexfloat << v;
        }
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
      }
    }
  }
}

TEST_F(DefaultDoublePathTest, RandomDoublesMatchPrintf) {
  std::mt19937_64 random(20240602);
  std::uniform_int_distribution<int> digits(1, 17);
  std::uniform_int_distribution<int> exponent(-330, 310);
  for (int i = 0; i < 2000000; ++i) {
    double value;
    if (i % 2 == 0) {
      // Any bit pattern: every exponent, subnormals, infinities, NaNs.
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
    } else {
      // The double nearest a decimal of 1 to 17 digits: short ones are the
      // trimming's work, long ones round at the fifteenth digit.
      char text[48];
      const std::uint64_t mantissa = random() % static_cast<std::uint64_t>(std::pow(10.0, digits(random)));
      std::snprintf(text, sizeof text, "%s%lluE%d", i % 4 == 1 ? "-" : "",
                    static_cast<unsigned long long>(mantissa), exponent(random));
      value = std::strtod(text, nullptr);
    }
    both(value);
    ASSERT_EQ(slowOut.text, fastOut.text) << std::hexfloat << value;
  }
}

TEST_F(DefaultDoublePathTest, DoubleToStringTakesTheSameRoad) {
  std::mt19937_64 random(20240603);
  for (int i = 0; i < 2000; ++i) {
    double value;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    both(value);
    ASSERT_EQ(slowOut.text, ascii(VEXOStreamFormatter::DoubleToString(value))) << std::hexfloat << value;
  }
}

// Under a locale whose decimal point is not ".", printf's text, trimmed at
// that point, is the output of every road.
TEST_F(DefaultDoublePathTest, LocaleDecimalPointIsHonoured) {
  locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
  if (comma == static_cast<locale_t>(nullptr))
    GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine (scripts/setup makes it)";
  const locale_t previous = uselocale(comma);
  EXPECT_EQ("1,5", both(1.5));
  EXPECT_EQ(slowOut.text, fastOut.text);
  EXPECT_EQ("1,0E+20", both(1e20));
  EXPECT_EQ("1,5", ascii(VEXOStreamFormatter::DoubleToString(1.5)));
  uselocale(previous);
  freelocale(comma);
  EXPECT_EQ("1.5", both(1.5));
}

TEST_F(VEXOStreamFormatterTest, DoubleToStringIsTheDefaultOutput) {
  for (double value : {0.5, 2.0, 1e20, -1.25e-9, 1e14, 3.14159265358979}) {
    VEXOStringOutputStream stream;
    {
      VEXOStreamFormatter defaults(&stream);
      defaults << value;
    }
    EXPECT_EQ(std::string(stream.contents()), ascii(VEXOStreamFormatter::DoubleToString(value)));
  }
}

TEST_F(VEXOStreamFormatterTest, IntegersAndCharactersUseTheirFormats) {
  f << 42;
  EXPECT_EQ("42", take());
  f << -7 << ' ' << 4000000000u << ' ' << -9000000000L << ' ' << 18000000000000000000ul << 'x';
  EXPECT_EQ("-7 4000000000 -9000000000 18000000000000000000x", take());

  const char* previous = f.setIntFormat("%05d");
  EXPECT_STREQ("%d", previous);
  EXPECT_STREQ("%u", f.setUIntFormat("[%u]"));
  EXPECT_STREQ("%ld", f.setLongFormat("%+ld"));
  EXPECT_STREQ("%lu", f.setULongFormat("%lx"));
  f << 42 << 7u << 5L << 255ul;
  EXPECT_EQ("00042[7]+5ff", take());
  f.InitializeFormats();
  f << 42 << 7u << 5L << 255ul;
  EXPECT_EQ("4275255", take());
}

TEST_F(VEXOStreamFormatterTest, SetDoubleFormatReturnsThePreviousOne) {
  const char* previous = f.setDoubleFormat("%.2f");
  EXPECT_STREQ("%#.15G", previous);
  f << 0.5 << ';' << 1.0 << ';' << 0.0;
  EXPECT_EQ("0.5;1.0;0.0", take()); // trimming still applies
  EXPECT_STREQ("%.2f", f.setDoubleFormat(previous));
  f << 0.5;
  EXPECT_EQ("0.5", take());
}

// A lowercase exponent is not split off by the pattern "E"; the trimming
// leaves such a number whole instead of eating the exponent's zeros.
TEST_F(VEXOStreamFormatterTest, LowercaseExponentsAreNotTrimmed) {
  f.setDoubleFormat("%.3e");
  f << 1.5 << ' ' << 100.0;
  EXPECT_EQ("1.500e+00 1.000e+02", take());
  f.setDoubleFormat("%.4G");
  f << 1.5e30;
  EXPECT_EQ("1.5E+30", take());
}

TEST(VEXOStreamFormatter, TrimmingFollowsTheFlagAndThePattern) {
  VEXOStringOutputStream out;
  OpenFormatter f(&out);
  f.setTrim(0);
  f << 2.0;
  EXPECT_STREQ("2.00000000000000", out.contents());
  f.SetTrailingZerosRemovalFormat();
  f << ' ' << 2.0;
  EXPECT_STREQ("2.00000000000000 2.0", out.contents());

  // A format without 'G' keeps the pattern; one with 'G' sets "E" again.
  EXPECT_STREQ("E", f.pattern());
  f.setDoubleFormat("%.3f");
  EXPECT_STREQ("E", f.pattern());
  f.setTrim(0);
  f.InitializeFormats();
  f << ' ' << 0.25;
  EXPECT_STREQ("2.00000000000000 2.0 0.25", out.contents());
}

TEST(VEXOStreamFormatter, NullStreamWritesNothingUntilOneIsInstalled) {
  VEXOStreamFormatter f(nullptr);
  VEXOString name("name");
  VEXOValue value(3);
  f << 'c' << 1 << 2u << 3L << 4ul << 5.0 << "text" << name << value << static_cast<const void*>(&f)
    << static_cast<const void*>(nullptr) << f.margin << f.blank << f.endl
    << f.empty << f.format("%d", 1) << f.define(7L) << Gk_String("gk") << Gk_ROString("ro");
  VEXOStringOutputStream out;
  EXPECT_EQ(nullptr, f.installOutputStream(&out));
  f << "now " << 1;
  EXPECT_STREQ("now 1", out.contents());
  EXPECT_EQ(&out, f.installOutputStream(nullptr));
  f << "gone";
  EXPECT_STREQ("now 1", out.contents());
}

TEST_F(VEXOStreamFormatterTest, TextsAndStrings) {
  f << "plain" << static_cast<const char*>(nullptr) << '|';
  f << VEXOString("caf\xc3\xa9", "UTF-8") << '|' << VEXOString() << '|';
  f << VEXOString("a\xe2\x80\x8b"
                  "b",
                  "UTF-8")
    << '|';
  f << Gk_String("gk") << Gk_String() << Gk_String("raw!", 3) << '|';
  Gk_ROString ro("prefix.rest");
  ro.offset(7);
  f << ro << Gk_ROString();
  EXPECT_EQ("plain|caf_||a_b|gkraw|rest", written());
}

TEST_F(VEXOStreamFormatterTest, PointersInHexAndNullAsNULL) {
  f << static_cast<const void*>(nullptr);
  EXPECT_EQ("NULL", take());
  const void* p = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x1234abcd));
  f << p;
  EXPECT_EQ("0x1234abcd", take());
  int local = 0;
  f << &local; // any object pointer
  char expected[32];
  std::snprintf(expected, sizeof expected, "%#lx",
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(&local)));
  EXPECT_EQ(expected, take());
}

TEST_F(VEXOStreamFormatterTest, ValuesPrintByTheirType) {
  f << VEXOValue(2.0) << ' ' << VEXOValue(12) << ' ' << VEXOValue(true) << ' ' << VEXOValue(false) << ' '
    << VEXOValue("text") << ' ' << VEXOValue() << '|';
  EXPECT_EQ("2.0 12 1 0 text |", written());
}

TEST_F(VEXOStreamFormatterTest, LayoutObjects) {
  f << "a" << f.blank << "b" << f.empty << f.endl;
  EXPECT_EQ("a b\n", take());

  f.margin->incr();
  f.margin->incr();
  f << f.margin << "x";
  EXPECT_EQ("        x", take());
  for (int i = 0; i < 18; ++i)
    f.margin->incr();
  f << f.margin;
  EXPECT_EQ(std::string(80, ' '), take());
  for (int i = 0; i < 23; ++i)
    f.margin->decr();
  f << f.margin << "|";
  EXPECT_EQ("|", take()); // below zero: no indentation, no lower bound
  f.margin->incr();
  f << f.margin << "|";
  EXPECT_EQ("|", take());

  const VEXOStreamFormatter::VEXOStreamFormatterObject* none = nullptr;
  f << none << "end";
  EXPECT_EQ("end", take());
}

TEST(VEXOStreamFormatter, CopiesShareTheLayoutObjects) {
  VEXOStringOutputStream out;
  VEXOStreamFormatter first(&out);
  VEXOStreamFormatter copy(first);
  copy.margin->incr();
  first << first.margin << "indented" << first.endl;
  EXPECT_STREQ("    indented\n", out.contents());
  EXPECT_TRUE(copy.margin == first.margin);
  EXPECT_TRUE(copy.endl == first.endl);

  VEXOStringOutputStream other;
  VEXOStreamFormatter assigned(&other);
  assigned.setIntFormat("%x");
  assigned = first;
  assigned << 255;
  EXPECT_STREQ("    indented\n255", out.contents()); // the stream and formats come along
  EXPECT_TRUE(assigned.margin == first.margin);
  EXPECT_EQ(3, first.margin->GetReferenceCount());
}

TEST(VEXOStreamFormatter, DestructionFlushesTheStream) {
  CountingStream stream;
  { VEXOStreamFormatter f(&stream); }
  EXPECT_EQ(1, stream.flushes);
  { VEXOStreamFormatter f(nullptr); }
}

TEST_F(VEXOStreamFormatterTest, DefineAndReferWriteThroughTheDumpingFormatter) {
  Handle n = f.define(42L);
  Handle r = f.refer(42L);
  Handle p = f.define(static_cast<const void*>(nullptr));
  Handle q = f.refer(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0xbeef)));
  EXPECT_TRUE(n.IsLastCall());
  f << n << ' ' << r << ' ' << p << ' ' << q;
  EXPECT_EQ("42 42 NULL 0xbeef", take());
  f.setLongFormat("<%ld>");
  f << n;
  EXPECT_EQ("<42>", take());
}

TEST_F(VEXOStreamFormatterTest, FormatObjectsShowTheLatestText) {
  Handle first = f.format("%s=%d", "a", 1);
  f << first;
  EXPECT_EQ("a=1", take());
  Handle second = f.format("%05.1f", 2.5);
  f << first << ' ' << second;
  EXPECT_EQ("002.5 002.5", take());

  const std::string longText(600, 'x');
  f << f.format("%s", longText.c_str());
  EXPECT_EQ(std::string(511, 'x'), take());
  f << f.format(nullptr);
  EXPECT_EQ("", take());
}

// The buffer of format belongs to the calling thread.
TEST(VEXOStreamFormatterConcurrency, FormatBuffersArePerThread) {
  VEXOStringOutputStream out;
  VEXOStreamFormatter f(&out);
  Handle mine = f.format("main %d", 1);
  std::thread other([] {
    VEXOStringOutputStream theirs;
    VEXOStreamFormatter g(&theirs);
    for (int i = 0; i < 1000; ++i)
      g << g.format("worker %d", i) << 0.5;
  });
  other.join();
  f << mine;
  EXPECT_STREQ("main 1", out.contents());
}

// Formatters on different threads share nothing but the process.
TEST(VEXOStreamFormatterConcurrency, FormattersOnSeveralThreads) {
  std::string results[4];
  std::thread threads[4];
  for (int t = 0; t < 4; ++t) {
    threads[t] = std::thread([t, &results] {
      VEXOStringOutputStream out;
      VEXOStreamFormatter f(&out);
      for (int i = 0; i < 200; ++i)
        f << f.margin << f.format("%d:", t) << i * 0.5 << f.endl;
      results[t] = out.contents();
    });
  }
  for (auto& thread : threads)
    thread.join();
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(0u, results[t].find(std::to_string(t) + ":0.0\n" + std::to_string(t) + ":0.5\n"));
}

// A derived formatter sees every text through its own dump overloads, the
// layout objects' texts included.
TEST(VEXOStreamFormatter, DerivedFormattersReplaceTheTextOutput) {
  class Upper : public VEXOStreamFormatter {
  public:
    using VEXOStreamFormatter::VEXOStreamFormatter;

  protected:
    void dump(const char* text) override {
      std::string upper = text != nullptr ? text : "";
      for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      VEXOStreamFormatter::dump(upper.c_str());
    }
  };
  VEXOStringOutputStream out;
  Upper f(&out);
  f.margin->incr();
  f << f.margin << "abc" << VEXOString("de") << f.format("%s", "fg") << f.endl << 1.5;
  EXPECT_STREQ("    ABCDEFG\n1.5", out.contents());
}
