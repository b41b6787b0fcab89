/*
 * Stores a layer filter as an owned, possibly null name, a flag, a kind and a list of layer
 * numbers. Set checks its arguments before it touches any member, then swaps in a newly built
 * list. Each change of name passes through ReplaceName, which keeps the rule that a stored name is
 * never empty. The getters copy values out through their parameters and report a missing name or
 * layer by their result.
 */
#include <vexobase/modeldata/VEXOLayerFilterC.h>

#include <vexobase/text/VEXOString.h>

VEXOLayerFilterC::VEXOLayerFilterC() : name(nullptr), current(false), kind(eDefaultLayerFilter), layers() {}

// The default constructor runs first, so Set finds a null name that ReplaceName can delete.
VEXOLayerFilterC::VEXOLayerFilterC(int count, const int* layerArray, const VEXOString& filterName, bool isCurrent,
                                   eLayerFilterType filterKind)
    : VEXOLayerFilterC() {
  // Arguments that Set refuses leave the default filter, which is what
  // a constructor can report.
  (void)Set(count, layerArray, filterName, isCurrent, filterKind);
}

VEXOLayerFilterC::VEXOLayerFilterC(const VEXOLayerFilterC& other)
    : name(nullptr), current(other.current), kind(other.kind), layers(other.layers) {
  // The name is copied, not shared, because each filter deletes its own. It must be null before
  // this call, which deletes the old pointer.
  ReplaceName(other.name);
}

VEXOLayerFilterC& VEXOLayerFilterC::operator=(const VEXOLayerFilterC& other) {
  if (this != &other) {
    current = other.current;
    kind = other.kind;
    ReplaceName(other.name);
    layers = other.layers;
  }
  return *this;
}

VEXOLayerFilterC::~VEXOLayerFilterC() { delete name; }

VEXOResult VEXOLayerFilterC::Set(int count, const int* layerArray, const VEXOString& filterName, bool isCurrent,
                                 eLayerFilterType filterKind) {
  // A negative count fails both halves, whatever the array. So do 3 with a null array and 0 with a
  // non-null one.
  const bool consistent = (count > 0 && layerArray != nullptr) || (count == 0 && layerArray == nullptr);
  if (!consistent)
    return VEXO_RESULT_FAILURE;
  // New storage, so that a copy sharing the old list keeps its layers.
  VEXODynamicArray<int> fresh;
  fresh.reserve(count);
  for (int i = 0; i < count; ++i)
    fresh.add(layerArray[i]);
  layers = fresh;
  ReplaceName(&filterName);
  current = isCurrent;
  kind = filterKind;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::GetLayerAt(int i, int& layer) const {
  if (i < 0 || i >= layers.size()) {
    layer = -1;
    return VEXO_RESULT_FAILURE;
  }
  layer = layers[i];
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::GetNumLayers(int& count) const {
  count = layers.size();
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::IsCurrent(bool& isCurrent) const {
  isCurrent = current;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::GetLayerFilterType(eLayerFilterType& filterKind) const {
  filterKind = kind;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::IsALLLayerFilter(bool& all) const {
  // Looks at the kind alone; Set does not compare the kind with the layer list, so this says
  // nothing about how many layers are stored.
  all = kind == eALLLayerFilter;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::GetName(VEXOString& filterName) const {
  if (name == nullptr)
    return VEXO_RESULT_FAILURE;
  filterName = *name;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::SetName(const VEXOString& filterName) {
  // Unlike Set, which accepts an empty name and drops the old one, this refuses it and keeps the
  // old one.
  if (filterName.length() == 0)
    return VEXO_RESULT_FAILURE;
  ReplaceName(&filterName);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::SetCurrent(bool isCurrent) {
  current = isCurrent;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLayerFilterC::SetLayerFilterType(eLayerFilterType filterKind) {
  kind = filterKind;
  return VEXO_RESULT_SUCCESS;
}

void VEXOLayerFilterC::ReplaceName(const VEXOString* filterName) {
  // The copy is made before the old name is deleted, so the old name survives if the allocation
  // throws, and filterName may even refer to it.
  VEXOString* copy = filterName != nullptr && filterName->length() > 0 ? new VEXOString(*filterName) : nullptr;
  delete name;
  name = copy;
}
