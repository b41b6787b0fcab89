#include <vexobase/options/VEXOOptionsArray.h>

VEXOOptionsArray::VEXOOptionsArray() = default;

VEXOOptionsArray::~VEXOOptionsArray() = default;

void VEXOOptionsArray::Callback() { clear(); }
