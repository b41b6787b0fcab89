#ifndef VEXOBASE_OPTIONS_VEXOOPTIONSARRAY_H
#define VEXOBASE_OPTIONS_VEXOOPTIONSARRAY_H

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/options/VEXOOption.h>

// A plain array of options. Copies share storage, as every dynamic array
// does; the last owner destroys the options.
class VEXOBASE_API VEXOOptionsArray : public VEXODynamicArray<VEXOOption> {
public:
  VEXOOptionsArray();
  ~VEXOOptionsArray() override;

  // Destroys the options and empties the array.
  void Callback() override;
};

#endif
