/*
 * Splits an input stream into tokens at a changeable set of white-space characters and converts
 * them to numbers, characters, strings or properties. The token methods run through readToken(),
 * which collects characters in the shared scratch buffer, and token() then cuts off the leading
 * white space counted in skipped. Finding the end of a token takes reading one character too far,
 * so the stream must be able to take it back through add().
 */
#include <vexobase/exchange/Gk_Source.h>

#include <cstring>

#include <vexobase/containers/VEXOProperties.h>
#include <vexobase/stream/VEXOInputStream.h>
#include <vexobase/text/VEXOString.h>
#include <vexobase/text/VEXOStringTokenizer.h>
#include <vexobase/values/VEXOValue.h>

Gk_Source::WhiteSpace::WhiteSpace(const char* text) : mask(0) {
  if (text == nullptr)
    return;
  const int n = static_cast<int>(std::strlen(text));
  chars = Gk_String(text, n);
  // The mask gathers the bits set in any of the characters: for a space (0x20) and a line feed
  // (0x0A) it is 0x2A, so 'A' (0x41) cannot be in the set, while a double quote (0x22) still needs
  // the search in contains().
  for (int i = 0; i < n; ++i)
    mask = static_cast<unsigned char>(mask | static_cast<unsigned char>(text[i]));
}

Gk_Source::WhiteSpace::~WhiteSpace() = default;

bool Gk_Source::WhiteSpace::contains(char c) const {
  return chars.len() > 0 &&
         std::memchr(static_cast<const char*>(chars), c, static_cast<std::size_t>(chars.len())) != nullptr;
}

Gk_Source::Gk_Source(VEXOInputStream* stream, bool keepFirst) : stream(stream), keepFirst(keepFirst) {}

Gk_Source::~Gk_Source() = default;

void Gk_Source::install(VEXOInputStream* newStream) { stream = newStream; }

Gk_Source::WhiteSpace Gk_Source::setWhiteSpace(const WhiteSpace& w) {
  WhiteSpace previous = whiteSpace;
  whiteSpace = w;
  return previous;
}

void Gk_Source::skipWhite() {
  int c;
  while ((c = stream->readChar()) != -1)
    if (!whiteSpace.isSpace(static_cast<char>(c))) {
      stream->add(static_cast<char>(c));
      return;
    }
}

bool Gk_Source::isEmpty() {
  skipWhite();
  return stream->available() < 1;
}

// Leading white space that is skipped stays in scratch, so that peek() can give it back. For "  ab
// c" scratch becomes "  ab" and skipped 2. DropWhitespace removes at most one white character, so
// a second one leaves the token empty; KeepAny takes the first character whatever it is.
void Gk_Source::readToken(Lead lead, int& skipped) {
  scratch.clear();
  skipped = 0;
  int c = stream->readChar();
  if (lead == Lead::SkipWhitespace) {
    for (; c != -1 && whiteSpace.isSpace(static_cast<char>(c)); c = stream->readChar(), ++skipped)
      scratch.append(static_cast<char>(c));
  } else if (c != -1 && (lead == Lead::KeepAny || whiteSpace.isSpace(static_cast<char>(c)))) {
    if (lead == Lead::KeepAny)
      scratch.append(static_cast<char>(c));
    c = stream->readChar();
  }
  for (; c != -1; c = stream->readChar()) {
    if (whiteSpace.isSpace(static_cast<char>(c))) {
      stream->add(static_cast<char>(c));
      return;
    }
    scratch.append(static_cast<char>(c));
  }
}

Gk_String Gk_Source::token(int skipped) const {
  const int n = scratch.len() - skipped;
  return n > 0 ? Gk_String(static_cast<const char*>(scratch) + skipped, n) : Gk_String();
}

Gk_String Gk_Source::next() {
  int skipped = 0;
  readToken(Lead::SkipWhitespace, skipped);
  return token(skipped);
}

Gk_String Gk_Source::nextString() {
  int skipped = 0;
  readToken(keepFirst ? Lead::DropWhitespace : Lead::SkipWhitespace, skipped);
  Gk_String text = token(skipped);
  // The terminator counts in the length, so "ab" has length 3 while an empty token stays at 0.
  if (text.len() > 0)
    text.append('\0');
  return text;
}

Gk_String Gk_Source::nextLine() {
  int skipped = 0;
  // Reading ends at the next character of the current white-space set, so a line with spaces in it
  // comes whole only if the set has no space.
  readToken(Lead::KeepAny, skipped);
  return token(skipped);
}

Gk_String Gk_Source::peek() {
  int skipped = 0;
  readToken(Lead::SkipWhitespace, skipped);
  Gk_String text = token(skipped);
  // readToken() has already given back the character that ended the token, so scratch now lands in
  // front of it.
  if (scratch.len() > 0)
    stream->add(scratch);
  return text;
}

Gk_ROString Gk_Source::matchPattern(const Gk_ROString& pattern) {
  // Tokens that do not match are consumed; an empty token means the input has ended.
  for (Gk_String t = next(); t.len() > 0; t = next()) {
    const Gk_ROString candidate(t, t.len());
    if (candidate.matchPathPattern(pattern))
      return candidate;
  }
  return Gk_ROString("");
}

namespace {

// The next token as the number readers see it; empty when there is none.
Gk_ROString nextToken(Gk_Source& source) {
  const Gk_String t = source.next();
  return t.len() > 0 ? Gk_ROString(t, t.len()) : Gk_ROString("");
}

// int and long are read only from a token that is there.
template <class Integer>
Gk_Source& readInteger(Gk_Source& source, Integer& value) {
  const Gk_String t = source.next();
  if (t.len() > 0)
    value = Gk_ROString(t, t.len()).intValue();
  return source;
}

} // namespace

Gk_Source& operator>>(Gk_Source& source, int& value) { return readInteger(source, value); }

Gk_Source& operator>>(Gk_Source& source, long& value) { return readInteger(source, value); }

Gk_Source& operator>>(Gk_Source& source, unsigned int& value) {
  // Unlike int and long, the value is assigned even when no token is left.
  value = nextToken(source).uIntValue();
  return source;
}

Gk_Source& operator>>(Gk_Source& source, unsigned long& value) {
  value = nextToken(source).uIntValue();
  return source;
}

Gk_Source& operator>>(Gk_Source& source, float& value) {
  value = static_cast<float>(nextToken(source).realValue());
  return source;
}

Gk_Source& operator>>(Gk_Source& source, double& value) {
  value = nextToken(source).realValue();
  return source;
}

Gk_Source& operator>>(Gk_Source& source, char& value) {
  const Gk_String t = source.next();
  if (t.len() > 0)
    value = t[0];
  return source;
}

Gk_Source& operator>>(Gk_Source& source, char*& buffer) {
  const Gk_String text = source.nextString();
  // Without a token the buffer keeps its old content.
  if (text.len() > 1)
    std::memcpy(buffer, static_cast<const char*>(text), static_cast<std::size_t>(text.len()));
  return source;
}

Gk_Source& operator>>(Gk_Source& source, VEXOProperties& properties) {
  // With line ends as the only white space, next() returns a line with its spaces, and blank lines
  // are skipped. The old set is put back after the loop, whichever way it ends.
  const Gk_Source::WhiteSpace previous = source.setWhiteSpace(Gk_Source::WhiteSpace("\r\n"));
  while (!source.isEmpty()) {
    const Gk_String line = source.next();
    // A stream that claims more while it has nothing to read ends here.
    if (line.len() == 0)
      break;
    const VEXOStringTokenizer pieces(static_cast<const char*>(line.subset(0, line.len())), '=');
    VEXOString name;
    VEXOString value;
    if (pieces.GetTokenCount() == 2 && pieces.GetToken(0, name).IsSuccess() &&
        pieces.GetToken(1, value).IsSuccess()) {
      // A property the set refuses is left out, like a line that makes
      // none: the reading goes on with the next line.
      const VEXOResult set = properties.Set(name, VEXOValue(value));
      static_cast<void>(set);
    }
  }
  source.setWhiteSpace(previous);
  return source;
}
