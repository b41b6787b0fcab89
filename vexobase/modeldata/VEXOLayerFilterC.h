#ifndef VEXOBASE_MODELDATA_VEXOLAYERFILTERC_H
#define VEXOBASE_MODELDATA_VEXOLAYERFILTERC_H

#include <cstdint>

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>

class VEXOString;

// A named set of layer numbers, in the order given, with a kind and a
// current flag: the layer filters that translators move between formats.
// Kind 0 is a filter over all layers; the meaning of the other kinds (the
// default 2 among them) is given by the formats that use them.
//
// A filter may have no name: an empty name is never stored. Copies share
// the layer list until one of them is Set again.
class VEXOBASE_API VEXOLayerFilterC : public VEXOAllocated {
public:
  enum eLayerFilterType : std::int32_t {
    eALLLayerFilter = 0,
    eDefaultLayerFilter = 2,
  };

  // No name, not current, kind 2, no layers.
  VEXOLayerFilterC();
  // As Set; arguments that Set refuses leave the default filter.
  VEXOLayerFilterC(int count, const int* layers, const VEXOString& name, bool current, eLayerFilterType kind);
  VEXOLayerFilterC(const VEXOLayerFilterC& other);
  VEXOLayerFilterC& operator=(const VEXOLayerFilterC& other);
  ~VEXOLayerFilterC();

  // The count layers of the array, the name (none when empty), the flag
  // and the kind. VEXO_RESULT_FAILURE, nothing changed, unless count > 0
  // with an array or count 0 without one.
  VEXOResult Set(int count, const int* layers, const VEXOString& name, bool current, eLayerFilterType kind);

  // VEXO_RESULT_FAILURE and layer -1 when i is not below the number of
  // layers.
  VEXOResult GetLayerAt(int i, int& layer) const;
  VEXOResult GetNumLayers(int& count) const;
  VEXOResult IsCurrent(bool& current) const;
  VEXOResult GetLayerFilterType(eLayerFilterType& kind) const;
  // Whether the kind is 0.
  VEXOResult IsALLLayerFilter(bool& all) const;
  // VEXO_RESULT_FAILURE, name unchanged, when the filter has none.
  VEXOResult GetName(VEXOString& name) const;

  // An empty name gives VEXO_RESULT_FAILURE and changes nothing.
  VEXOResult SetName(const VEXOString& name);
  VEXOResult SetCurrent(bool current);
  VEXOResult SetLayerFilterType(eLayerFilterType kind);

private:
  // Replaces the name; an empty one leaves none.
  void ReplaceName(const VEXOString* name);

  VEXOString* name;
  bool current;
  eLayerFilterType kind;
  VEXODynamicArray<int> layers;
};

#endif
