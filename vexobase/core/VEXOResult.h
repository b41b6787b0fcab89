#ifndef VEXOBASE_CORE_VEXORESULT_H
#define VEXOBASE_CORE_VEXORESULT_H

#include <cstdint>
#include <type_traits>

#include <vexobase/core/VEXOExport.h>

// The library is built once with VEXOBASE_NODISCARD (CI does), which makes
// every result it drops without a word a compiler warning: its own code
// handles each result or discards it with a (void) cast. Hosts see the
// plain type, so that calls made for their effect stay quiet.
// (g++ takes no [[nodiscard]] beside __attribute__, so that build spells
// VEXOBASE_API as an attribute too.)
#if defined(VEXOBASE_NODISCARD)
#define VEXOBASE_RESULT_CLASS [[nodiscard, gnu::visibility("default")]]
#else
#define VEXOBASE_RESULT_CLASS VEXOBASE_API
#endif

// The result codes the library defines. A code packs a number (bits 0-15),
// a domain (bits 16-23, 0 for every code of this library) and a criticity
// (bits 24-27: 0 success, 1 failure, 2 aborted, 3 undetermined).
inline constexpr long VEXO_RESULT_SUCCESS = 0x00000000L;
inline constexpr long VEXO_RESULT_PARTIAL_SUCCESS = 0x00000001L;
inline constexpr long VEXO_RESULT_NO_ENTITY_TO_TRANSLATE = 0x00000002L;
inline constexpr long VEXO_RESULT_NO_TRANSLATABLE_GEOMETRY = 0x00000003L;
inline constexpr long VEXO_RESULT_FAILURE = 0x01000001L;
inline constexpr long VEXO_RESULT_ERROR_ENCOUNTERED = 0x01000002L;
inline constexpr long VEXO_RESULT_NOT_SUPPORTED = 0x01000004L;
inline constexpr long VEXO_RESULT_NOT_IMPLEMENTED = 0x01000005L;
inline constexpr long VEXO_RESULT_UNEXPECTED_ERROR = 0x01000007L;
inline constexpr long VEXO_RESULT_NO_VALUE = 0x01000008L;
inline constexpr long VEXO_RESULT_INVALID_COMPONENT = 0x01000009L;
inline constexpr long VEXO_RESULT_INVALID_OBJECT = 0x0100000AL;
inline constexpr long VEXO_RESULT_INVALID_ARGUMENT = 0x0100000BL;
inline constexpr long VEXO_RESULT_FILE_NOT_FOUND = 0x0100000DL;
inline constexpr long VEXO_RESULT_FILE_OPEN_ERROR = 0x0100000EL;
inline constexpr long VEXO_RESULT_FILE_SAVE_ERROR = 0x0100000FL;
inline constexpr long VEXO_RESULT_FILE_ENCRYPTED = 0x01000010L;
inline constexpr long VEXO_RESULT_MODEL_EXCEEDS_BOX = 0x01000011L;
inline constexpr long VEXO_RESULT_MODEL_SMALLER_THAN_BOX = 0x01000012L;
inline constexpr long VEXO_RESULT_INVALID_WRITE_UNIT = 0x01000013L;
inline constexpr long VEXO_RESULT_UNSUPPORTED_FILE_VERSION = 0x01000014L;
inline constexpr long VEXO_RESULT_INVALID_FILE = 0x01000015L;
inline constexpr long VEXO_RESULT_ABORTED = 0x02000003L;
inline constexpr long VEXO_RESULT_UNDETERMINED = 0x03000006L;

// The outcome of an operation: a 32-bit code passed and returned by value.
//
// Outcomes of many steps fold into one: `&=` when every step must work (the
// most severe outcome wins and the first determined failure stays), `|=`
// when any step may (one success among failures gives partial success).
class VEXOBASE_RESULT_CLASS VEXOResult {
public:
  // A result that nobody set is undetermined, not a success.
  VEXOResult() : code_(static_cast<std::int32_t>(VEXO_RESULT_UNDETERMINED)) {}
  VEXOResult(long code) : code_(static_cast<std::int32_t>(code)) {}
  VEXOResult(const VEXOResult&) = default;
  VEXOResult& operator=(const VEXOResult&) = default;
  VEXOResult& operator=(long code) {
    code_ = static_cast<std::int32_t>(code);
    return *this;
  }

  operator long() const { return code_; }
  bool operator==(long code) const { return code_ == static_cast<std::int32_t>(code); }
  bool operator!=(long code) const { return !(*this == code); }
  // Two results compare their codes (without this, C++20's reversed
  // candidates make `a == b` ambiguous).
  bool operator==(const VEXOResult& other) const { return code_ == other.code_; }
  bool operator!=(const VEXOResult& other) const { return code_ != other.code_; }
  // Integer operands of other types (`r == 0`) would otherwise be ambiguous
  // between these members and the built-in comparison through operator long.
  template <class Int, std::enable_if_t<std::is_integral<Int>::value, int> = 0>
  bool operator==(Int code) const {
    return *this == static_cast<long>(code);
  }
  template <class Int, std::enable_if_t<std::is_integral<Int>::value, int> = 0>
  bool operator!=(Int code) const {
    return *this != static_cast<long>(code);
  }

  unsigned int GetCriticity() const { return (static_cast<std::uint32_t>(code_) >> 24) & 0x0Fu; }
  unsigned int GetDomain() const { return (static_cast<std::uint32_t>(code_) >> 16) & 0xFFu; }
  unsigned int GetNumber() const { return static_cast<std::uint32_t>(code_) & 0xFFFFu; }

  bool IsSuccess() const { return GetCriticity() == 0; }
  bool IsFailure() const { return GetCriticity() != 0; }
  bool IsPartialSuccess() const { return code_ == VEXO_RESULT_PARTIAL_SUCCESS; }
  bool IsCompleteSuccess() const { return IsSuccess() && !IsPartialSuccess(); }
  bool IsUndetermined() const { return code_ == VEXO_RESULT_UNDETERMINED; }
  bool IsDeterminedFailure() const { return IsFailure() && !IsUndetermined(); }

  // A process exit status: 0 for any success, 1 for a code of another
  // domain, otherwise the number (so Invalid Argument exits with 11).
  int GetReturnCode() const;
  static int GetReturnCode(bool failed) { return failed ? 1 : 0; }
  static const char* GetOKKOString(bool ok) { return ok ? "OK" : "KO"; }

  // English text of the code; "Unknown Result" for codes without one.
  const char* GetMessage() const;

  // AND fold: the more severe value wins, in the order determined failure,
  // undetermined, partial success, 3, 2, other complete successes; the first
  // determined failure stays, except that Not Implemented always yields to
  // the incoming code.
  VEXOResult& operator&=(VEXOResult other);
  // OR fold: one success and one non-success give partial success; see the
  // definition for the two asymmetric cells of undetermined.
  VEXOResult operator|=(VEXOResult other);

private:
  std::int32_t code_;
};

#endif
