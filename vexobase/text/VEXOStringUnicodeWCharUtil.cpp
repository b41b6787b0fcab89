/*
 * Owns one wide copy for the object's lifetime, so pointers obtained from it dangle after
 * destruction.
 */
#include <vexobase/text/VEXOStringUnicodeWCharUtil.h>

#include <vexobase/text/VEXOStringUtil.h>

VEXOStringUnicodeWCharUtil::VEXOStringUnicodeWCharUtil(const VEXOString& text) : buffer_(nullptr) {
  VEXOStringToWideChars(text, buffer_);
}

VEXOStringUnicodeWCharUtil::~VEXOStringUnicodeWCharUtil() { VEXOReleaseWideChars(buffer_); }
