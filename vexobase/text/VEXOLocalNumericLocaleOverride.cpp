/*
 * The constructor stores the name of the current LC_NUMERIC locale and only then selects "C"; the
 * destructor turns the stored name back into a char string and selects that locale again.
 */
#include <vexobase/text/VEXOLocalNumericLocaleOverride.h>

#include <clocale>

#include <vexobase/text/VEXOStringAsciiCharUtil.h>

VEXOLocalNumericLocaleOverride::VEXOLocalNumericLocaleOverride() {
  // Without a saved name the destructor could not undo the switch, so "C" is not selected then.
  if (SaveCurrentNumericLocale().IsSuccess())
    (void)InitializeNumericLocale(); // a refused "C" leaves the locale as it was
}

VEXOLocalNumericLocaleOverride::~VEXOLocalNumericLocaleOverride() {
  // A destructor has no one to tell that the saved locale was refused.
  (void)RestoreNumericLocale();
}

VEXOResult VEXOLocalNumericLocaleOverride::SaveCurrentNumericLocale() {
  const char* name = std::setlocale(LC_NUMERIC, nullptr);
  if (name == nullptr || *name == 0)
    return VEXO_RESULT_FAILURE;
  // A later setlocale call may overwrite the string behind name, so it is copied before "C" is
  // selected.
  savedLocale_ = VEXOString(name, VEXOString::CODEPAGE_NAME_ASCII);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLocalNumericLocaleOverride::InitializeNumericLocale() {
  return std::setlocale(LC_NUMERIC, "C") != nullptr ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOLocalNumericLocaleOverride::RestoreNumericLocale() {
  // The length is 0 when no name was saved and -1 when the string holds no text.
  if (savedLocale_.length() <= 0)
    return VEXO_RESULT_FAILURE;
  VEXOStringAsciiCharUtil name(savedLocale_);
  const char* text = name;
  if (text == nullptr || std::setlocale(LC_NUMERIC, text) == nullptr)
    return VEXO_RESULT_FAILURE;
  return VEXO_RESULT_SUCCESS;
}
