/*
 * Owns one UTF-16 buffer per object: the constructor has it allocated and filled, and the
 * destructor releases it.
 */
#include <vexobase/text/VEXOStringUnicodeWCharUtil.h>

#include <vexobase/text/VEXOStringUtil.h>

VEXOStringUnicodeWCharUtil::VEXOStringUnicodeWCharUtil(const VEXOString& text) : buffer_(nullptr) {
  (void)VEXOStringToWideChars(text, buffer_); // a failed conversion leaves it null
}

VEXOStringUnicodeWCharUtil::~VEXOStringUnicodeWCharUtil() { (void)VEXOReleaseWideChars(buffer_); }
