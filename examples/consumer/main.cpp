// Folds the outcomes of a few translation steps the way a translator does
// and prints what the library makes of them.
#include <vexobase/VEXOBase.h>

#include <cstdio>

int main() {
  VEXOResult result = VEXO_RESULT_SUCCESS;
  result &= VEXOResult(VEXO_RESULT_NO_ENTITY_TO_TRANSLATE);
  result &= VEXOResult(VEXO_RESULT_PARTIAL_SUCCESS);
  std::printf("VEXOBase %s: folded result \"%s\", exit status %d\n", VEXOBASE_VERSION_STRING,
              result.GetMessage(), result.GetReturnCode());
  return result.IsPartialSuccess() ? 0 : 1;
}
