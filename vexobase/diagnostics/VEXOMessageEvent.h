#ifndef VEXOBASE_DIAGNOSTICS_VEXOMESSAGEEVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXOMESSAGEEVENT_H

#include <cstdarg>
#include <type_traits>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>

// A message for the user, level 50, written as "Message : " and the text,
// or as the text alone when it is not prefixed.
class VEXOBASE_API VEXOMessageEvent : public VEXODiagnosticEvent {
public:
  // Formats the message by the printf rules; prefixed.
  VEXOMessageEvent(const char* format, ...);
  // Formats the arguments that follow `prefixed`.
  VEXOMessageEvent(const char* format, bool prefixed, ...);
  // Keeps `message` as it stands, without formatting; the third argument
  // has no effect.
  VEXOMessageEvent(const char* message, bool prefixed, bool);

  // Calls that pass arguments to be formatted would otherwise reach the
  // wrong constructor: a number or a pointer converts to bool better than
  // it matches "...", so a format's first argument would become `prefixed`,
  // and one after `prefixed` would select the unformatted form, leaving the
  // format short of an argument. These two forms take such calls and
  // format all the arguments: prefixed when no bool follows the format.
  template <class First, class... Rest,
            std::enable_if_t<!std::is_same_v<std::decay_t<First>, bool>, int> = 0>
  VEXOMessageEvent(const char* format, First first, Rest... rest)
      : VEXOMessageEvent(FormatArguments(), true, format, first, rest...) {}
  template <class First, class... Rest,
            std::enable_if_t<!std::is_same_v<std::decay_t<First>, bool>, int> = 0>
  VEXOMessageEvent(const char* format, bool prefixed, First first, Rest... rest)
      : VEXOMessageEvent(FormatArguments(), prefixed, format, first, rest...) {}

  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  // Sends a prefixed VEXOMessageEvent to the bus in force; a null format
  // sends nothing.
  static void Fire(const char* format, ...);

protected:
  VEXOMessageEvent(va_list args, const char* format);
  VEXOMessageEvent(const VEXOMessageEvent& other);

  // True when the line begins with "Message : ".
  bool prefixed;

private:
  struct FormatArguments {};
  VEXOMessageEvent(FormatArguments, bool prefixed, const char* format, ...);
};

#endif
