// vexo step decode|encode [TEXT|-]: the string bodies of ISO 10303-21
// exchange files (STEP physical files).

#include "ToolSupport.h"

#include <vexobase/text/VEXOString.h>
#include <vexobase/text/VEXOStringISO1030321Converter.h>

#include <cstring>
#include <iostream>

namespace {

const char kStepHelp[] = "usage: vexo step decode [TEXT|-]\n"
                         "       vexo step encode [TEXT|-]\n"
                         "\n"
                         "decode  TEXT is the body of a string of an ISO 10303-21 file (without its\n"
                         "        enclosing apostrophes): 7-bit text in which \\S\\c stands for the\n"
                         "        character c + 128 of ISO 8859-1 and \\X2\\hhhh...\\X0\\ for UTF-16\n"
                         "        code units in hex. Prints the text as UTF-8. Other directives\n"
                         "        (\\X\\, \\X4\\, \\P.\\, \\\\) and doubled apostrophes stay as they are,\n"
                         "        and so does the rest of a body from a directive that does not\n"
                         "        decode on.\n"
                         "encode  TEXT is UTF-8; prints the body, every run of characters outside\n"
                         "        ASCII written as one \\X2\\...\\X0\\ group.\n"
                         "\n"
                         "Without TEXT, or with '-', each line of standard input is one TEXT, and\n"
                         "each result is printed on a line of its own. Quote TEXT for the shell:\n"
                         "vexo step decode 'caf\\S\\i' prints cafe with an acute accent.\n"
                         "\n"
                         "exit status:\n"
                         "  0       every TEXT converted\n"
                         "  1       a TEXT to decode has bytes outside 7-bit ASCII, or a TEXT to\n"
                         "          encode is not UTF-8 (its result is printed all the same)\n"
                         "  64      usage error: no direction, an unknown one, more than one TEXT\n";

bool isSevenBit(std::string_view text) {
  for (const char c : text) {
    // Plain char may be signed; without the cast, byte 0xE9 would be negative and pass as
    // seven-bit.
    if (static_cast<unsigned char>(c) >= 0x80)
      return false;
  }
  return true;
}

// One conversion per body; the converters keep their buffer from one body
// to the next.
class Converter {
public:
  explicit Converter(bool decode) : decode_(decode) {}

  // Prints the result of one body; false when the body was not as the
  // direction wants it.
  bool Convert(std::string_view text) {
    // Both directions print the result before they judge the text, so a bad body still yields its
    // output.
    if (decode_) {
      VEXOString decoded;
      (void)reader_.ConvertFromASCII(std::string(text).c_str(), decoded);
      std::printf("%s\n", decoded.toUTF8().c_str());
      return isSevenBit(text);
    }
    // Encoding judges its input by a round trip through VEXOString. A lone byte 0xE9 comes back as
    // the three bytes EF BF BD, so the comparison at the end fails.
    const VEXOString unicode(text);
    const char* encoded = nullptr;
    (void)writer_.ConvertToASCII(unicode, encoded);
    // %s needs a real string, so a null result is printed as an empty line.
    std::printf("%s\n", encoded != nullptr ? encoded : "");
    // Ill-formed UTF-8 has become U+FFFD and does not come back unchanged.
    return unicode.toUTF8() == text;
  }

private:
  bool decode_;
  VEXOStringISO1030321Reader reader_;
  VEXOStringISO1030321Writer writer_;
};

int runStep(int count, char** arguments) {
  std::vector<const char*> words;
  // No flags and at most two words are accepted. A lone "-" passes as a word, but any other
  // argument that begins with "-" is refused, so such a TEXT has to come through standard input.
  const std::string problem = parseArguments(count, arguments, {}, 2, words);
  if (!problem.empty())
    return usageError("step", problem);
  if (words.empty())
    return usageError("step", "expected decode or encode");
  const bool decode = std::strcmp(words[0], "decode") == 0;
  if (!decode && std::strcmp(words[0], "encode") != 0)
    return usageError("step", std::string("expected decode or encode, got '") + words[0] + "'");
  Converter converter(decode);
  const char* what = decode ? "is not 7-bit text" : "is not UTF-8";
  // One bad TEXT clears this for good while the loop goes on, so a later good line does not hide
  // the failure.
  bool clean = true;
  if (words.size() == 2 && std::strcmp(words[1], "-") != 0) {
    if (!converter.Convert(words[1])) {
      std::fprintf(stderr, "vexo step: the TEXT %s\n", what);
      clean = false;
    }
  } else {
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
      // getline removes only the line feed; the carriage return of a CRLF line end would otherwise
      // be converted as part of the text.
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      if (!converter.Convert(line)) {
        // Standard output may still hold the result in its buffer; flushing first keeps the
        // message behind it when both streams go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "vexo step: line %ld %s\n", number, what);
        clean = false;
      }
    }
  }
  return clean ? 0 : kFailed;
}

} // namespace

// The name has to match the "step" given to usageError, which builds the hint 'vexo step --help'
// from it.
const Command kStepCommand = {"step", kStepHelp, runStep};
