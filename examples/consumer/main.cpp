// Folds the outcomes of a few translation steps the way a translator does
// and prints what the library makes of them.
#include <vexobase/VEXOBase.h>

#include <cstdio>
#include <string_view>

int main() {
  VEXOResult result = VEXO_RESULT_SUCCESS;
  result &= VEXOResult(VEXO_RESULT_NO_ENTITY_TO_TRANSLATE);
  result &= VEXOResult(VEXO_RESULT_PARTIAL_SUCCESS);
  const VEXOString name(std::string_view("caf\xC3\xA9.stp"));
  std::printf("VEXOBase %s (C++ %ld): folded result \"%s\" for %s, exit status %d\n", VEXOBASE_VERSION_STRING,
              static_cast<long>(__cplusplus), result.GetMessage(), name.toUTF8().c_str(), result.GetReturnCode());
  return result.IsPartialSuccess() ? 0 : 1;
}
