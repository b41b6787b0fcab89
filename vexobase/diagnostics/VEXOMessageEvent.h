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
  // The type of the `prefixed` arguments: a bool that takes nothing but a
  // bool. A number or a pointer converts to plain bool better than it
  // matches "...", so with plain bool a format's first argument would become
  // `prefixed`, and one after `prefixed` would select the unformatted form,
  // leaving the format short of an argument. Neither converts to this, so
  // such calls reach the formatting constructors, which the compiler checks
  // against their formats.
  class Bool {
  public:
    template <class T, std::enable_if_t<std::is_same_v<T, bool>, int> = 0>
    constexpr Bool(T value) : value_(value) {}
    constexpr operator bool() const { return value_; }

  private:
    bool value_;
  };

  // Formats the message by the printf rules; prefixed.
  VEXOMessageEvent(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Formats the arguments that follow `prefixed`.
  VEXOMessageEvent(const char* format, Bool prefixed, ...) __attribute__((format(printf, 2, 4)));
  // Keeps `message` as it stands, without formatting; the third argument
  // has no effect.
  VEXOMessageEvent(const char* message, Bool prefixed, Bool);

  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  // Sends a prefixed VEXOMessageEvent to the bus in force; a null format
  // sends nothing.
  static void Fire(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
  VEXOMessageEvent(va_list args, const char* format) __attribute__((format(printf, 3, 0)));
  VEXOMessageEvent(const VEXOMessageEvent& other);

  // True when the line begins with "Message : ".
  bool prefixed;
};

#endif
