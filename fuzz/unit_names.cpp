// Unit names and factors against the table of units: reading a unit from
// text (any case by the default case folding, the whole text only) against
// a model that folds the text and the spellings, for mangled spellings and
// any text; names, display names and factors of any 32-bit unit value; the
// unit of any factor; and Gk_Unit built from any name and value.

#include <cmath>
#include <cstring>
#include <string>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>
#include <vexobase/math/Gk_Unit.h>
#include <vexobase/math/VEXOUnit.h>
#include <vexobase/text/VEXOString.h>

#include "FuzzSupport.h"

namespace {

// Ties an accepted spelling to the numeric value its VEXOUnit must have. That number is also the
// index into kNames and kFactors, so the three tables must stay in step.
struct Spelling {
  const char* text;
  int unit;
};

// Every spelling the reader accepts, first match first.
const Spelling kSpellings[] = {
    {"UNKNOWN", 0}, {"NANOMETER", 2},  {"nm", 2},  {"MODEL UNIT", 1}, {"model", 1},      {"MICROMETER", 3},
    {"micr", 3},    {"MILLIMETER", 4}, {"mm", 4},  {"CENTIMETER", 5}, {"cm", 5},         {"DECIMETER", 6},
    {"deci", 6},    {"METER", 7},      {"m", 7},   {"INCH", 8},       {"in", 8},         {"FOOT", 9},
    {"ft", 9},      {"MILE", 10},      {"KM", 11}, {"kilometer", 11}, {"MILLIINCH", 12}, {"MICROINCH", 13},
};

// Indexed by unit value, 0 to 13. Entry 1 has no blank here, while the display name and the
// accepted spelling are "MODEL UNIT"; checkUnit treats that value apart.
const char* const kNames[] = {"UNKNOWN",    "MODELUNIT", "NANOMETER", "MICROMETER", "MILLIMETER",
                              "CENTIMETER", "DECIMETER", "METER",     "INCH",       "FOOT",
                              "MILE",       "KM",        "MILLIINCH", "MICROINCH"};

const double kFoot = 12 * 0.0254;
// Metres per unit, by unit value. The first two entries only hold the places of units that have no
// length. checkUnit compares with ==, so writing a product as a rounded literal could change the
// last bit and fail.
const double kFactors[] = {0,   0,      1e-9,  1e-6,         0.001,  0.01,    0.1,
                           1.0, 0.0254, kFoot, 5280 * kFoot, 1000.0, 2.54e-5, 2.54e-8};

// Look-alikes of the letters of the names: the Kelvin sign, dotted and
// dotless i, fullwidth forms, a long s, a soft hyphen, a blank.
const char16_t kOddUnits[] = {0x212A, 0x0130, 0x0131, 0xFF2D, 0xFF4D, 0x017F, 0x00AD, ' ', 0x00CB, 0x039C};

// Folding can change the length: U+0130 becomes an i and a combining dot. The length is therefore
// read after the fold.
std::u16string folded(const std::u16string& text) {
  icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  s.foldCase(U_FOLD_CASE_DEFAULT);
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::u16string widen(const char* text) { return std::u16string(text, text + std::strlen(text)); }

// A spelling with its letters in any case, some replaced or added; or any
// units at all.
std::u16string readText(FuzzInput& in) {
  std::u16string text;
  // One text in four is free: 0 to 11 units from 1 to 0x3000, so it holds neither a zero, which
  // would end the string early, nor a surrogate.
  if (in.byte() % 4 == 0) {
    const int length = in.byte() % 12;
    for (int i = 0; i < length; ++i)
      text.push_back(static_cast<char16_t>(in.take<std::uint16_t>() % 0x3000 + 1));
    return text;
  }
  const char* spelling = kSpellings[in.byte() % (sizeof kSpellings / sizeof kSpellings[0])].text;
  for (const char* p = spelling; *p != 0; ++p) {
    // Of the 256 byte values, half set the letter's case, a quarter put a look-alike in its place,
    // an eighth keep it and an eighth add a letter after it.
    const std::uint8_t b = in.byte();
    if (b < 0x80)
      text.push_back(static_cast<char16_t>(b % 2 ? std::toupper(*p) : std::tolower(*p)));
    else if (b < 0xC0)
      text.push_back(kOddUnits[b % (sizeof kOddUnits / sizeof kOddUnits[0])]);
    else if (b < 0xE0)
      text.push_back(static_cast<char16_t>(*p));
    else
      text += {static_cast<char16_t>(*p), static_cast<char16_t>('a' + b % 26)};
  }
  return text;
}

// Both sides are folded, so a Kelvin sign followed by "m" equals "KM" and gives 11. Equality
// covers the whole text; an empty or longer text gives -1.
int modelUnitOf(const std::u16string& text) {
  const std::u16string key = folded(text);
  for (const Spelling& s : kSpellings) {
    if (folded(widen(s.text)) == key)
      return s.unit;
  }
  return -1;
}

void checkText(const std::u16string& text) {
  // 77 is no unit's value, so a refused text must be seen to leave the output alone.
  VEXOUnit unit = static_cast<VEXOUnit>(77);
  const int expected = modelUnitOf(text);
  const VEXOResult result = VEXOUnitValue::GetUnitFromString(unit, toString(text));
  require(result.IsSuccess() == (expected >= 0));
  require(unit == (expected >= 0 ? expected : 77));
}

void checkUnit(std::int32_t value) {
  const VEXOUnit unit = static_cast<VEXOUnit>(value);
  // Values 0 and 1 have names but no length, which is why the two ranges differ.
  const bool known = value >= 0 && value <= 13;
  const bool length = value >= 2 && value <= 13;

  VEXOString name("kept");
  // For 0 and 1 the call reports failure and yet writes the name; only an unknown value leaves
  // "kept".
  require(GetUnitName(unit, name).IsSuccess() == length);
  require(unitsOf(name) == (known ? widen(kNames[value]) : u"kept"));
  VEXOString shown("kept");
  VEXOUnitValue::GetUnitAsString(unit, shown);
  require(unitsOf(shown) == (!known ? u"kept" : value == 1 ? u"MODEL UNIT" : widen(kNames[value])));
  if (known) {
    VEXOUnit back = VEXOUnitUnknown;
    require(VEXOUnitValue::GetUnitFromString(back, shown).IsSuccess() && back == unit);
  }

  // Unlike the names, the factor is overwritten on failure: it must become 0, and the preset -1
  // shows whether it did.
  double factor = -1;
  require(GetUnitScaleFactor(unit, factor).IsSuccess() == length);
  require(factor == (length ? kFactors[value] : 0.0));

  Gk_Unit g("kept", 5.0);
  require(GetGkUnitFromVEXOUnit(unit, g).IsSuccess() == length);
  require(std::string(static_cast<const char*>(g.getName())) == (length ? kNames[value] : "kept"));
  // Gk_Unit counts in millimetres, hence the 1000: an inch is 0.0254 * 1000.
  require(g.getValue() == (length ? kFactors[value] * 1000 : 5.0));
  if (length) {
    VEXOUnit back = VEXOUnitUnknown;
    require(GetVEXOUnitFromGkUnit(g, back).IsSuccess() && back == unit);
  }
}

// The tolerances are absolute and strict, and the ranges do not overlap. A positive factor near no
// entry, such as 0.5, succeeds as unit 0; zero and negatives are refused with -1. NaN fails every
// comparison, so it also ends as 0.
int modelUnitOfFactor(double x) {
  struct Near {
    double c;
    double tolerance;
    int unit;
  };
  const Near table[] = {{1e-9, 1e-10, 2},     {1e-6, 1e-10, 3},  {0.001, 1e-10, 4},  {0.01, 1e-10, 5},
                        {1.0, 1e-5, 7},       {0.1, 1e-5, 6},    {1000.0, 1e-5, 11}, {2.54e-8, 1e-10, 13},
                        {2.54e-5, 1e-10, 12}, {0.0254, 1e-5, 8}, {kFoot, 1e-5, 9},   {5280 * kFoot, 1e-5, 10}};
  for (const Near& n : table) {
    if (std::fabs(x - n.c) < n.tolerance)
      return n.unit;
  }
  return x <= 0 ? -1 : 0;
}

void checkFactor(double x) {
  VEXOUnit unit = static_cast<VEXOUnit>(77);
  const int expected = modelUnitOfFactor(x);
  require(GetVEXOUnit(x, unit).IsSuccess() == (expected >= 0));
  require(unit == (expected >= 0 ? expected : 77));
}

// The value may be any double, so NaN is allowed for wherever results are compared.
void checkGkUnit(const std::string& name, double millimetres, const Gk_Unit& other) {
  const Gk_Unit unit(name.c_str(), millimetres);
  require(std::string(static_cast<const char*>(unit.getName())) == name);
  require(unit.getValue() == millimetres || (std::isnan(millimetres) && std::isnan(unit.getValue())));
  require(unit.IsSet() == (name != "unset" && millimetres > 0));
  const Gk_Unit copy(unit);
  // A copy need not equal its source: the answer must be whatever the fuzzy comparison says of the
  // value against itself, which matters for NaN.
  require((copy == unit) == Gk_Func::equal(millimetres, millimetres, Gk_Def::FuzzReal));
  // The names differ here, yet only the values decide equality.
  require((unit == other) == Gk_Func::equal(millimetres, other.getValue(), Gk_Def::FuzzReal));
  const double mapped = unit.mapTo(other);
  // The ratio loses its sign: -50 against a unit of 25 gives 2.
  const double expected = std::fabs(millimetres / other.getValue());
  require(mapped == expected || (std::isnan(mapped) && std::isnan(expected)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256)
    return 0;
  FuzzInput in(data, size);
  // An even byte keeps to 0 to 15, which covers each known unit and the two values just past the
  // last.
  checkUnit(in.byte() % 2 ? in.take<std::int32_t>() : in.byte() % 16);
  checkFactor(in.take<double>());
  const Gk_Unit* const common[] = {&Gk_Unit::meter, &Gk_Unit::inch, &Gk_Unit::mm,  &Gk_Unit::mile,
                                   &Gk_Unit::uinch, &Gk_Unit::km,   &Gk_Unit::micr};
  const Gk_Unit& other = *common[in.byte() % 7];
  const double millimetres = in.take<double>();
  std::string name = in.piece(8);
  // The constructor takes a C string, so a name with a zero inside could not come back whole.
  name = name.substr(0, name.find('\0'));
  // Random bytes would hardly ever spell "unset", the name that makes IsSet() false even for a
  // positive value.
  checkGkUnit(in.byte() % 8 == 0 ? std::string("unset") : name, millimetres, other);
  // readText takes at least one byte each time, so the loop uses up the input.
  while (!in.empty())
    checkText(readText(in));
  return 0;
}
