#ifndef VEXOBASE_EXCHANGE_GK_SOURCE_H
#define VEXOBASE_EXCHANGE_GK_SOURCE_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/Gk_String.h>

class VEXOInputStream;
class VEXOProperties;

// Reads whitespace-separated tokens and numbers from an input stream, with
// a set of whitespace characters chosen by the caller. A new source has no
// whitespace at all: until a set is installed, the rest of the stream is
// one token.
//
//   Gk_Source source(&stream, false);
//   source.setWhiteSpace(Gk_Source::WhiteSpace(" \t\n"));
//   int count = 0;
//   double scale = 0;
//   source >> count >> scale;
//
// Reading a token reads one character past it, the delimiter, and gives it
// back to the stream (add), so the stream must take bytes back; peek()
// gives back everything it read. The stream is not owned.
class VEXOBASE_API Gk_Source : public VEXOAllocated {
public:
  // A set of whitespace characters. Testing a character is one AND for most
  // characters: one that shares no bit with any whitespace character is
  // never whitespace, and only the others are looked up.
  class VEXOBASE_API WhiteSpace : public VEXOAllocated {
  public:
    // The characters of the text; none for null.
    WhiteSpace(const char* chars = nullptr);
    WhiteSpace(const WhiteSpace& other) = default;
    WhiteSpace& operator=(const WhiteSpace& other) = default;
    ~WhiteSpace();

    bool isSpace(char c) const { return (static_cast<unsigned char>(c) & mask) != 0 && contains(c); }

  private:
    bool contains(char c) const;

    // The characters, without terminator, and the OR of all of them.
    Gk_String chars;
    unsigned char mask;
  };

  // With keepFirst, nextString() takes its first character whatever it is.
  Gk_Source(VEXOInputStream* stream, bool keepFirst);
  Gk_Source(const Gk_Source& other) = default;
  Gk_Source& operator=(const Gk_Source& other) = default;
  virtual ~Gk_Source();

  void install(VEXOInputStream* stream);
  VEXOInputStream* top() const { return stream; }
  VEXOInputStream* operator->() const { return stream; }

  // Installs a copy of w; answers the set it replaces.
  WhiteSpace setWhiteSpace(const WhiteSpace& w);
  const WhiteSpace& getWhiteSpace() const { return whiteSpace; }

  // Drops whitespace; the first other character is given back.
  void skipWhite();
  // After skipWhite(): nothing is left (the stream's available() is below 1).
  bool isEmpty();

  // The next token: whitespace before it dropped, the whitespace after it
  // given back. Empty when only whitespace is left.
  Gk_String next();
  // As next(), the text followed by a terminator that its length counts.
  // With keepFirst, the first character read starts the token even when it
  // is whitespace: it is then dropped and the token starts right after it.
  Gk_String nextString();
  // The first character read whatever it is, then the characters up to the
  // next whitespace, which is given back. With the line feed as the only
  // whitespace, every call after the first answers the line feed that
  // ended the previous line and the next line's text.
  Gk_String nextLine();
  // The next token, leaving the stream where it was.
  Gk_String peek();
  // Reads tokens until one matches pattern (Gk_ROString::matchPathPattern)
  // and answers it; empty when the stream runs out first.
  Gk_ROString matchPattern(const Gk_ROString& pattern);

private:
  // How the first character read is taken: whitespace before the token
  // skipped (next), one character dropped when it is whitespace
  // (nextString with keepFirst), or kept whatever it is (nextLine).
  enum class Lead { SkipWhitespace, DropWhitespace, KeepAny };

  // Reads the next token into scratch, after the whitespace skipped before
  // it (its count in skipped); the delimiter is given back.
  void readToken(Lead lead, int& skipped);
  // The token of the last readToken, without terminator.
  Gk_String token(int skipped) const;

  VEXOInputStream* stream;
  WhiteSpace whiteSpace;
  Gk_String scratch;
  bool keepFirst;
};

// Numbers from the next token, read by the Gk_ROString readers: int and
// long from intValue (left alone when there is no token), the unsigned
// types from uIntValue, float and double from realValue, char the token's
// first character (left alone when there is none).
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, int& value);
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, long& value);
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, unsigned int& value);
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, unsigned long& value);
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, float& value);
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, double& value);
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, char& value);
// The next nextString() with its terminator into the caller's buffer, which
// must hold it; the buffer is left alone when the text is empty.
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, char*& buffer);
// Lines name=value until the source is empty, each line one token with
// "\r" and "\n" as whitespace (the source's own set is put back after). A
// line that splits at "=" into exactly two pieces sets that property to the
// value of the second (Set(name, value)); every other line is skipped.
VEXOBASE_API Gk_Source& operator>>(Gk_Source& source, VEXOProperties& properties);

#endif
