/*
 * Keeps a colour as four floats with a validity flag derived from them. The constructors and
 * setters all end in Assign, the short versions after scaling in AssignShorts, and Assign finishes
 * by recomputing the flag. Out-of-range components are stored as given and only make the colour
 * invalid. Getters return the stored values without looking at the flag, so callers who care must
 * ask IsValid.
 */
#include <vexobase/modeldata/VEXORGBColor.h>

#include <cmath>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/values/VEXOValue.h>

namespace {

constexpr float kNoAlpha = -1.0f;
constexpr double kTolerance = 0.0001;

// For example, 51 becomes 0.2 and 255 becomes 1. Values outside 0 to 255 are not clamped.
float fromShort(short value) { return static_cast<float>(value) / 255.0f; }

bool inUnitRange(float value) { return value >= 0.0f && value <= 1.0f; }

bool near(float a, float b) { return std::fabs(a - b) < kTolerance; }

// The integer part of a float as the processor converts it: a value
// outside the 32-bit range, or NaN, gives the "integer indefinite"
// 0x80000000.
std::int32_t truncate(float value) {
  // Converting an out-of-range float to an integer is undefined in C++, so it is caught first. The
  // negated test also catches NaN, for which both comparisons are false.
  if (!(value > -2147483648.0f && value < 2147483648.0f))
    return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

} // namespace

VEXORGBColor::VEXORGBColor() : red(kNoAlpha), green(kNoAlpha), blue(kNoAlpha), alpha(kNoAlpha), valid(false) {}

// The default constructor sets alpha to -1 first, so a negative alpha argument leaves the colour
// without one.
VEXORGBColor::VEXORGBColor(short r, short g, short b, short a) : VEXORGBColor() { AssignShorts(r, g, b, a); }

VEXORGBColor::VEXORGBColor(float r, float g, float b, float a) : VEXORGBColor() { Assign(r, g, b, a); }

VEXORGBColor::~VEXORGBColor() = default;

bool VEXORGBColor::IsValid() const { return valid; }

void VEXORGBColor::SetRGB(short r, short g, short b, short a) { AssignShorts(r, g, b, a); }

void VEXORGBColor::SetRGBA(const float rgba[4]) { Assign(rgba[0], rgba[1], rgba[2], rgba[3]); }

void VEXORGBColor::SetRGBA(const short rgba[4]) { AssignShorts(rgba[0], rgba[1], rgba[2], rgba[3]); }

void VEXORGBColor::GetRGBA(float rgba[4]) const {
  rgba[0] = red;
  rgba[1] = green;
  rgba[2] = blue;
  rgba[3] = alpha;
}

void VEXORGBColor::GetRGBA(short rgba[4]) const {
  const float components[4] = {red, green, blue, alpha};
  // Truncation means 0.5 gives 127, from 127.5, not 128.
  for (int i = 0; i < 4; ++i)
    rgba[i] = static_cast<short>(truncate(components[i] * 255.0f));
}

void VEXORGBColor::GetRGBA(float& r, float& g, float& b, float& a) const {
  r = red;
  g = green;
  b = blue;
  a = alpha;
}

void VEXORGBColor::GetRGB(float rgb[3]) const {
  rgb[0] = red;
  rgb[1] = green;
  rgb[2] = blue;
}

bool VEXORGBColor::operator==(const VEXORGBColor& other) const {
  return near(red, other.red) && near(green, other.green) && near(blue, other.blue) && near(alpha, other.alpha);
}

bool VEXORGBColor::operator!=(const VEXORGBColor& other) const {
  const auto apart = [](float a, float b) { return std::fabs(a - b) >= kTolerance; };
  return valid != other.valid || apart(red, other.red) || apart(green, other.green) || apart(blue, other.blue) ||
         apart(alpha, other.alpha);
}

// The integer mix of the values, Thomas Wang's 32-bit integer hash.
std::uint32_t VEXORGBColor::hashCode() const {
  // For red 1, green 0.5, blue 0 and no alpha the sum is 3.5 + 1 + 0 - 17 = -12.5, so -12 is
  // hashed.
  return VEXOValue::GetHashCode(truncate(green * 7 + red + blue * 13 + alpha * 17));
}

void VEXORGBColor::SetValidity() {
  // The exact comparison with -1 works because that value is stored unrounded. NaN fails every
  // range test.
  valid = inUnitRange(red) && inUnitRange(green) && inUnitRange(blue) && (inUnitRange(alpha) || alpha == kNoAlpha);
}

void VEXORGBColor::AssignShorts(short r, short g, short b, short a) {
  // Any negative short alpha is passed on as -1, which Assign takes as no new alpha.
  Assign(fromShort(r), fromShort(g), fromShort(b), a >= 0 ? fromShort(a) : kNoAlpha);
}

// A negative alpha keeps the stored one.
void VEXORGBColor::Assign(float r, float g, float b, float a) {
  red = r;
  green = g;
  blue = b;
  if (a >= 0.0f)
    alpha = a;
  SetValidity();
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXORGBColor& color) {
  // The formatter belongs to the caller, so its number format is saved here and put back before
  // returning.
  const char* previous = f.setDoubleFormat("%.2f");
  f << "Color[" << static_cast<double>(color.red) << ";" << static_cast<double>(color.green) << ";"
    << static_cast<double>(color.blue);
  if (color.alpha != kNoAlpha)
    f << ";" << static_cast<double>(color.alpha);
  f << "]";
  f.setDoubleFormat(previous);
  return f;
}

void DeleteVEXOObject(VEXORGBColor*& color) {
  delete color;
  color = nullptr;
}
