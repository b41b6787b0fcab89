#ifndef VEXOBASE_TEXT_VEXOSTRINGTOKENIZER_H
#define VEXOBASE_TEXT_VEXOSTRINGTOKENIZER_H

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// Splits a text at one separator character into a fixed list of pieces, as
// qualified option names are split at "." and paths at "\".
//
// Empty pieces are kept, so that the pieces and the separators between
// them give back the text: with ".", "a..b" is a, "" and b; "a." is a and
// ""; ".a" is "" and a. An empty text has no piece at all.
//
// The tokenizer is the dynamic array of its pieces, built once. Copies share
// it, as every dynamic array does.
class VEXOBASE_API VEXOStringTokenizer : public VEXODynamicArray<VEXOString> {
public:
  VEXOStringTokenizer(const VEXOString& text, unsigned short separator);
  // The text is decoded with the default code page first.
  VEXOStringTokenizer(const char* text, unsigned short separator);

  int GetTokenCount() const;
  // Piece i for 0 <= i < GetTokenCount(); otherwise VEXO_RESULT_FAILURE and
  // out is left alone.
  VEXOResult GetToken(int i, VEXOString& out) const;
};

#endif
