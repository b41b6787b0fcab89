// vexo result CODE: what a result code means, and its exit status.

#include "ToolSupport.h"

#include <vexobase/core/VEXOResult.h>

#include <charconv>
#include <cstdint>

namespace {

const char kResultHelp[] = "usage: vexo result CODE\n"
                           "\n"
                           "Explains a 32-bit result code: its criticity, domain, number, message and\n"
                           "return code. CODE is hex with 0x (0x0100000B) or decimal (16777227), from\n"
                           "0 to 0xFFFFFFFF; negative numbers are refused.\n"
                           "\n"
                           "exit status:\n"
                           "  0       the code is a success (complete or partial)\n"
                           "  1-125   the code's return code, except 64: the number (bits 0-15) of a\n"
                           "          failure in domain 0, or 1 for a failure in another domain\n"
                           "  1       a failure whose return code cannot be told by an exit status:\n"
                           "          0, 64 or above 125 (\"return code:\" shows it)\n"
                           "  64      usage error: no CODE, more than one, or a CODE that is not a\n"
                           "          32-bit number\n";

// Reads a code as written on the command line: 0x... in hex, otherwise
// decimal, nothing else around the digits. Gives an empty text on success
// and otherwise what is wrong with it.
std::string parseCode(std::string_view text, std::uint32_t& code) {
  const std::string quoted = "'" + std::string(text) + "'";
  if (!text.empty() && text[0] == '-')
    return quoted + " is negative: codes go from 0 to 0xFFFFFFFF (write -1 as 0xFFFFFFFF)";
  // The size is checked first, so a lone "0" stays decimal; a bare "0x" counts as hex and then
  // fails below for want of digits.
  const bool hex = text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  std::string_view digits = hex ? text.substr(2) : text;
  std::uint64_t value = 0;
  const char* last = digits.data() + digits.size();
  // Parsing into 64 bits leaves room to see values just above the 32-bit range: 4294967296 parses
  // without an error and is refused by the comparison with UINT32_MAX. from_chars skips no blanks
  // and takes no plus sign, so " 5" and "+5" are refused as well.
  const auto [end, error] = std::from_chars(digits.data(), last, value, hex ? 16 : 10);
  // A number too large even for 64 bits is kept apart from bad syntax. from_chars still moves end
  // past all the digits, so with other characters behind them the syntax message wins.
  const bool tooLarge = error == std::errc::result_out_of_range;
  if (digits.empty() || end != last || (error != std::errc() && !tooLarge))
    return quoted + " is not a code in hex (0x...) or decimal";
  if (tooLarge || value > UINT32_MAX)
    return quoted + " is out of range: codes go from 0 to 0xFFFFFFFF";
  code = static_cast<std::uint32_t>(value);
  return {};
}

int runResult(int count, char** arguments) {
  if (count != 1) {
    return usageError("result", count == 0 ? std::string("expected a CODE (for example 0x0100000B)")
                                           : "expected one CODE, got " + std::to_string(count) + " arguments");
  }
  std::uint32_t code = 0;
  const std::string problem = parseCode(arguments[0], code);
  if (!problem.empty())
    return usageError("result", problem);
  // The cast through 32 signed bits carries the top bit into a wider long: 0xFFFFFFFF becomes -1
  // instead of 4294967295.
  VEXOResult result(static_cast<long>(static_cast<std::int32_t>(code)));
  // This can differ from the return code printed below: a failure with return code 64 or 200 exits
  // with 1.
  const int status = exitStatusOf(result);
  std::printf("code:        0x%08X\n", static_cast<unsigned>(code));
  std::printf("criticity:   %u\n", result.GetCriticity());
  std::printf("domain:      %u\n", result.GetDomain());
  std::printf("number:      %u\n", result.GetNumber());
  std::printf("message:     %s\n", result.GetMessage());
  std::printf("return code: %d\n", result.GetReturnCode());
  std::printf("exit status: %d\n", status);
  return status;
}

} // namespace

// The extern declaration in ToolSupport.h gives this object external linkage, which a const at
// namespace scope would otherwise lack.
const Command kResultCommand = {"result", kResultHelp, runResult};
