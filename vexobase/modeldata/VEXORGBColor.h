#ifndef VEXOBASE_MODELDATA_VEXORGBCOLOR_H
#define VEXOBASE_MODELDATA_VEXORGBCOLOR_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

class VEXOStreamFormatter;

// A colour of an entity: red, green and blue from 0 to 1 and an optional
// alpha from 0 to 1, where -1 means that the colour has no alpha. Shorts
// count from 0 to 255 and are divided by 255.
//
// The colour is valid when red, green and blue lie in [0, 1] and alpha in
// [0, 1] or is -1; every setter recomputes the flag. A negative alpha given
// to a setter keeps the stored one (a constructor then has none).
//
// Comparisons allow 0.0001 per component. == ignores the validity flags and
// != does not, so two colours that differ only in their flags are both ==
// and !=. The text form is Color[r;g;b] or Color[r;g;b;a] with two decimals
// and trailing zeros trimmed: Color[1.0;0.5;0.0].
class VEXOBASE_API VEXORGBColor : public VEXOAllocated {
public:
  // All components -1, not valid.
  VEXORGBColor();
  VEXORGBColor(short red, short green, short blue, short alpha);
  VEXORGBColor(float red, float green, float blue, float alpha);
  // Copy the components and the flag.
  VEXORGBColor(const VEXORGBColor& other) = default;
  VEXORGBColor& operator=(const VEXORGBColor& other) = default;

  virtual bool IsValid() const;
  virtual void SetRGB(short red, short green, short blue, short alpha);
  virtual void SetRGBA(const float rgba[4]);
  virtual void SetRGBA(const short rgba[4]);
  virtual void GetRGBA(float rgba[4]) const;
  // Each component times 255, truncated toward zero; no alpha gives -255.
  virtual void GetRGBA(short rgba[4]) const;
  virtual void GetRGBA(float& red, float& green, float& blue, float& alpha) const;
  virtual void GetRGB(float rgb[3]) const;
  virtual ~VEXORGBColor();

  bool operator==(const VEXORGBColor& other) const;
  bool operator!=(const VEXORGBColor& other) const;

  // Thomas Wang's integer hash of the integer part of
  // green * 7 + red + blue * 13 + alpha * 17.
  std::uint32_t hashCode() const;

  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXORGBColor& color);

protected:
  // Recomputes the validity flag from the components.
  void SetValidity();

  float red;
  float green;
  float blue;
  float alpha;
  bool valid;

private:
  // The setters' work, without calling the overridable ones.
  void Assign(float r, float g, float b, float a);
  void AssignShorts(short r, short g, short b, short a);
};

VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXORGBColor& color);

// Deletes the colour, if any, and sets the pointer to null.
VEXOBASE_API void DeleteVEXOObject(VEXORGBColor*& color);

#endif
