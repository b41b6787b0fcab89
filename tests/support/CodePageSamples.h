#ifndef VEXOBASE_TESTS_SUPPORT_CODEPAGESAMPLES_H
#define VEXOBASE_TESTS_SUPPORT_CODEPAGESAMPLES_H

#include <string>

// Well-formed texts in the code pages the string tests go through: single
// bytes, multi-byte and stateful encodings, each with the UTF-16 text it
// decodes to and encodes back from.
struct CodePageSample {
  const char* codepage;
  const char* bytes;
  std::u16string text;
};

inline const CodePageSample kCodePageSamples[] = {
    {"UTF-8", "a\xCE\xB1\xE4\xB8\xAD", u"a\u03B1\u4E2D"},
    {"ISO-8859-1", "\xE9t\xE9", u"\u00E9t\u00E9"},
    {"windows-1252", "\x80 \x93q\x94", u"\u20AC \u201Cq\u201D"},
    {"Shift_JIS", "\x82\xA0\x82\xA2", u"\u3042\u3044"},
    {"ISO-2022-JP", "\x1B$B$\"\x1B(B", u"\u3042"},
};

#endif
