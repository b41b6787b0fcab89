#ifndef VEXOBASE_MATH_GK_UNIT_H
#define VEXOBASE_MATH_GK_UNIT_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/Gk_String.h>

// A length unit of the older kit, carried as a value: the number of
// millimetres in one unit, and a name. A default unit is "unset" with the
// value -1. Two units are equal when their values agree within FuzzReal;
// the names are not compared.
class VEXOBASE_API Gk_Unit {
public:
  Gk_Unit();
  Gk_Unit(const char* name, double millimetres);
  Gk_Unit(const Gk_Unit& other);
  Gk_Unit& operator=(const Gk_Unit& other);

  double getValue() const { return value_; }
  Gk_ROString getName() const;
  bool operator==(const Gk_Unit& other) const;
  // A name other than "unset" and a positive value.
  bool IsSet() const;
  // The factor that turns a length in this unit into one in `other`.
  double mapTo(const Gk_Unit& other) const;

  // The common units, built before any client code runs. The imperial
  // values are the products in double arithmetic (foot = 12 x 25.4, ...),
  // not the nearest doubles of the exact lengths.
  static const Gk_Unit meter;
  static const Gk_Unit inch;
  static const Gk_Unit cm;
  static const Gk_Unit mm;
  static const Gk_Unit foot;
  static const Gk_Unit yard;
  static const Gk_Unit mile;
  static const Gk_Unit mils;
  static const Gk_Unit micr;
  static const Gk_Unit deci;
  static const Gk_Unit km;
  static const Gk_Unit uinch;

private:
  double value_;
  Gk_String name_;
};

#endif
