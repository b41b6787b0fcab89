/*
 * Turns result codes into exit statuses and texts, and folds the outcomes of several steps into
 * one code. Both folds change the left-hand result in place and choose by class of outcome, not by
 * the numeric value of the code. The order of their tests matters, because the classes overlap.
 */
#include <vexobase/core/VEXOResult.h>

int VEXOResult::GetReturnCode() const {
  if (IsSuccess())
    return 0;
  if (GetDomain() != 0)
    return 1;
  // File Not Found, 0x0100000D, exits with 13.
  return static_cast<int>(GetNumber());
}

const char* VEXOResult::GetMessage() const {
  switch (code_) {
  case VEXO_RESULT_SUCCESS:
    return "Success";
  case VEXO_RESULT_PARTIAL_SUCCESS:
    return "Partial Success";
  case VEXO_RESULT_NO_ENTITY_TO_TRANSLATE:
    return "No Entity to Translate";
  case VEXO_RESULT_NO_TRANSLATABLE_GEOMETRY:
    return "No translatable geometry";
  case VEXO_RESULT_FAILURE:
    return "Failure";
  case VEXO_RESULT_ERROR_ENCOUNTERED:
    return "Error Encountered";
  case VEXO_RESULT_NOT_SUPPORTED:
    return "Not supported";
  case VEXO_RESULT_NOT_IMPLEMENTED:
    return "Method is not implemented";
  case VEXO_RESULT_UNEXPECTED_ERROR:
    return "Unexpected Error";
  case VEXO_RESULT_INVALID_COMPONENT:
    return "Invalid Component";
  case VEXO_RESULT_INVALID_OBJECT:
    return "Invalid Object";
  case VEXO_RESULT_INVALID_ARGUMENT:
    return "Invalid Argument";
  case VEXO_RESULT_FILE_NOT_FOUND:
    return "File Not Found";
  case VEXO_RESULT_FILE_OPEN_ERROR:
    return "File Open Error";
  case VEXO_RESULT_FILE_SAVE_ERROR:
    return "File Save Error";
  case VEXO_RESULT_FILE_ENCRYPTED:
    return "File is encrypted";
  case VEXO_RESULT_MODEL_EXCEEDS_BOX:
    return "Model size exceeds valid box";
  case VEXO_RESULT_MODEL_SMALLER_THAN_BOX:
    return "Model size is smaller than the valid box";
  case VEXO_RESULT_INVALID_WRITE_UNIT:
    return "File write unit is invalid";
  case VEXO_RESULT_UNSUPPORTED_FILE_VERSION:
    return "File version is not supported";
  case VEXO_RESULT_INVALID_FILE:
    return "Invalid file";
  case VEXO_RESULT_ABORTED:
    return "Aborted";
  case VEXO_RESULT_UNDETERMINED:
    return "Undetermined";
  default:
    return "Unknown Result";
  }
}

namespace {

// Severity ranks of the successes and of undetermined for the AND fold.
// Determined failures are handled before ranking.
int andRank(const VEXOResult& r) {
  // The rank does not follow the code's number: partial success (1) folded with 3 stays 1, as rank
  // 4 beats rank 3.
  if (r.IsUndetermined())
    return 5;
  if (r.IsPartialSuccess())
    return 4;
  if (r == VEXO_RESULT_NO_TRANSLATABLE_GEOMETRY)
    return 3;
  if (r == VEXO_RESULT_NO_ENTITY_TO_TRANSLATE)
    return 2;
  return 1; // 0 and the other complete successes
}

} // namespace

// Start a fold from a success: a default-constructed result is undetermined and stays so when
// successes are folded in.
VEXOResult& VEXOResult::operator&=(VEXOResult other) {
  // Tested before the determined failures, since Not Implemented is one of them and would
  // otherwise stay for good.
  if (*this == VEXO_RESULT_NOT_IMPLEMENTED) {
    code_ = other.code_;
    return *this;
  }
  if (IsDeterminedFailure())
    return *this;
  if (other.IsDeterminedFailure()) {
    code_ = other.code_;
    return *this;
  }
  // Equal ranks keep the current code, except that 0 takes the incoming
  // complete success only when that is 2 or 3 (ranked above).
  if (andRank(other) > andRank(*this))
    code_ = other.code_;
  return *this;
}

// Returns a copy, unlike the AND fold, so a second fold chained onto the returned value does not
// reach this object.
VEXOResult VEXOResult::operator|=(VEXOResult other) {
  if (IsCompleteSuccess()) {
    if (!other.IsCompleteSuccess())
      code_ = VEXO_RESULT_PARTIAL_SUCCESS;
  } else if (IsPartialSuccess()) {
    // stays partial
  } else if (IsUndetermined()) {
    // Only a complete success lifts undetermined to partial; an incoming partial success leaves it
    // undetermined.
    if (other.IsCompleteSuccess())
      code_ = VEXO_RESULT_PARTIAL_SUCCESS;
    else if (other.IsDeterminedFailure())
      code_ = other.code_;
  } else if (other.IsSuccess()) { // a determined failure meets a success
    // Here a partial success is enough, so Failure folded with code 1 gives 1, while of two
    // failures the first stays.
    code_ = VEXO_RESULT_PARTIAL_SUCCESS;
  }
  return *this;
}
