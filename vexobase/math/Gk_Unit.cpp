/*
 * Defines the common length units and converts between units through millimetres. Equality and
 * conversion need only the two stored values; the name matters to getName and IsSet alone.
 */
#include <vexobase/math/Gk_Unit.h>

#include <cmath>
#include <cstring>

#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>

namespace {

// A compile-time constant, so it has its value before the units below are constructed from it:
// foot is 304.8, yard 914.4.
constexpr double kFootInMillimetres = 12 * 25.4;

} // namespace

// All twelve live in this one translation unit and depend only on Gk_String,
// so their construction order is the order below.
const Gk_Unit Gk_Unit::meter("meter", 1000.0);
const Gk_Unit Gk_Unit::inch("inch", 25.4);
const Gk_Unit Gk_Unit::cm("cm", 10.0);
const Gk_Unit Gk_Unit::mm("mm", 1.0);
const Gk_Unit Gk_Unit::foot("foot", kFootInMillimetres);
const Gk_Unit Gk_Unit::yard("yard", 3 * kFootInMillimetres);
const Gk_Unit Gk_Unit::mile("mile", 5280 * kFootInMillimetres);
const Gk_Unit Gk_Unit::mils("mils", 0.0254);
const Gk_Unit Gk_Unit::micr("micron", 0.001);
const Gk_Unit Gk_Unit::deci("decimeter", 100.0);
const Gk_Unit Gk_Unit::km("km", 1000000.0);
const Gk_Unit Gk_Unit::uinch("microinch", 0.0254 / 1000);

Gk_Unit::Gk_Unit() : value_(-1.0), name_("unset") {}

Gk_Unit::Gk_Unit(const char* name, double millimetres) : value_(millimetres), name_(name) {}

Gk_Unit::Gk_Unit(const Gk_Unit& other) = default;

Gk_Unit& Gk_Unit::operator=(const Gk_Unit& other) = default;

Gk_ROString Gk_Unit::getName() const { return Gk_ROString(static_cast<const char*>(name_)); }

bool Gk_Unit::operator==(const Gk_Unit& other) const {
  return Gk_Func::equal(value_, other.value_, Gk_Def::FuzzReal);
}

bool Gk_Unit::IsSet() const {
  // A null name passes the name test, so the value alone then decides.
  const char* name = name_;
  return (name == nullptr || std::strcmp(name, "unset") != 0) && value_ > 0.0;
}

// From inch to cm this is 25.4 / 10 = 2.54; fabs drops the sign that the -1 of an unset unit would
// bring.
double Gk_Unit::mapTo(const Gk_Unit& other) const { return std::fabs(value_ / other.value_); }
