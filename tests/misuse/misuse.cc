// Calls that the compiler must reject. Compiled once as it stands, where
// only the well-formed calls are seen and must compile, then once for each
// MISUSE case, which must fail with a diagnostic that contains the text
// after "expect:". The printf-style functions are checked with
// -Werror=format.
#include <vexobase/diagnostics/VEXODebugEvent.h>
#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/text/VEXOString.h>
#include <vexobase/text/VEXOStringUtil.h>

void wellFormed(VEXOStreamFormatter& formatter) {
  VEXOErrorEvent::Fire("%d", 42);
  VEXOWarningEvent::Fire(100, "%s", "text");
  VEXOError::Printf("%s %s", "one", "two");
  VEXOMessageEvent counted("%d files", 3);
  VEXOMessageEvent plain("%d files", false, 3);
  VEXODebugEvent debug("%f", 1.0);
  formatter.format("%d", 7);
  int value = 0;
  VEXOStringToInteger(VEXOString("42", nullptr), value);
  VEXOString unit(static_cast<unsigned short>('a'));
  VEXOString point(0x1F600);
  bool same = unit == VEXOString("a", nullptr);
  (void)same;
}

void misuse(VEXOStreamFormatter& formatter) {
  int value = 0;
  (void)formatter;
  (void)value;
#if MISUSE == 1 // expect: format
  VEXOErrorEvent::Fire("%s", 42);
#elif MISUSE == 2 // expect: format
  VEXOWarningEvent::Fire(100, "%d", "text");
#elif MISUSE == 3 // expect: format
  VEXOError::Printf("%s %s", "one");
#elif MISUSE == 4 // expect: format
  VEXOMessageEvent counted("%s files", 3);
#elif MISUSE == 5 // expect: format
  VEXOMessageEvent plain("%d files", false, "three");
#elif MISUSE == 6 // expect: format
  VEXODebugEvent debug("%f", 1);
#elif MISUSE == 7 // expect: format
  formatter.format("%d", "seven");
#elif MISUSE == 8 // expect: VEXOString
  VEXOStringToInteger(42, value);
#elif MISUSE == 9 // expect: VEXOString
  VEXOString unit = 'a';
#elif MISUSE == 10 // expect: VEXOString
  bool same = VEXOString("a", nullptr) == 'a';
#endif
}
