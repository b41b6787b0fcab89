#include <vexobase/text/VEXOStringTokenizer.h>

VEXOStringTokenizer::VEXOStringTokenizer(const VEXOString& text, unsigned short separator) {
  const int length = text.length();
  if (length <= 0)
    return;
  int begin = 0;
  for (;;) {
    // indexOf also sees the terminator at length(): a separator of 0 must
    // not make a piece past the end.
    const int next = text.indexOf(separator, begin);
    if (next < 0 || next >= length) {
      add(text.substring(begin));
      return;
    }
    add(text.substring(begin, next));
    begin = next + 1;
  }
}

VEXOStringTokenizer::VEXOStringTokenizer(const char* text, unsigned short separator)
    : VEXOStringTokenizer(VEXOString(text), separator) {}

int VEXOStringTokenizer::GetTokenCount() const { return size(); }

VEXOResult VEXOStringTokenizer::GetToken(int i, VEXOString& out) const {
  if (i < 0 || i >= size())
    return VEXO_RESULT_FAILURE;
  out = (*this)[i];
  return VEXO_RESULT_SUCCESS;
}
