#include <vexobase/text/VEXOStringAsciiCharUtil.h>

#include <vexobase/core/VEXOMemoryManager.h>

VEXOStringAsciiCharUtil::VEXOStringAsciiCharUtil(const VEXOString& text, bool substitute, char substituteChar)
    : buffer_(nullptr) {
  int size = text.getConvertToMBCSSize(VEXOString::CODEPAGE_NAME_ASCII);
  if (size <= 0)
    return;
  buffer_ = static_cast<char*>(VEXOMemoryManager::Allocate(static_cast<std::size_t>(size)));
  // The buffer holds what the conversion wrote, an empty text when it failed.
  if (buffer_ != nullptr)
    (void)text.convertToMBCS(buffer_, size, VEXOString::CODEPAGE_NAME_ASCII, substitute, substituteChar);
}

VEXOStringAsciiCharUtil::~VEXOStringAsciiCharUtil() { VEXOMemoryManager::Deallocate(buffer_); }
