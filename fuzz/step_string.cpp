// Decodes arbitrary bytes as an ISO 10303-21 string body and checks the
// result against a model built from the one-directive readers, step by step
// as the decoding is defined: find the first "\S\" or "\X2\", decode that
// directive alone, and go on after it until one does not decode. Then checks
// that re-encoding a decoded text without backslashes gives it back.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <vexobase/text/VEXOStringISO1030321Converter.h>

namespace {

void require(bool condition) {
  if (!condition)
    std::abort();
}

std::u16string units(const VEXOString& s) {
  std::u16string out;
  for (int i = 0; i < s.length(); ++i)
    out.push_back(static_cast<char16_t>(s.charAt(i)));
  return out;
}

std::u16string plain(const std::string& bytes) { return units(VEXOString(bytes.c_str())); }

std::u16string model(const std::string& body) {
  const std::size_t latin = body.find("\\S\\");
  const std::size_t group = body.find("\\X2\\");
  if (latin == std::string::npos && group == std::string::npos)
    return plain(body);
  std::size_t at = 0;
  std::size_t length = 0;
  VEXOString decoded;
  bool ok = false;
  if (latin < group) {
    at = latin;
    length = 4;
    VEXOStringISO8859Reader reader(body.c_str() + at);
    ok = reader.GetResult(decoded).IsSuccess();
  } else {
    at = group;
    const std::size_t close = body.find("\\X0\\", group + 4);
    if (close != std::string::npos) {
      length = close + 4 - at;
      VEXOStringISO10646Reader reader(body.substr(at, length).c_str());
      ok = reader.GetResult(decoded).IsSuccess();
    }
  }
  if (!ok)
    return plain(body);
  return plain(body.substr(0, at)) + units(decoded) + model(body.substr(at + length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));

  VEXOStringISO1030321Reader reader;
  VEXOString decoded;
  require(reader.ConvertFromASCII(body.c_str(), decoded) == VEXO_RESULT_SUCCESS);
  const std::u16string text = units(decoded);
  require(text == model(body));

  if (text.empty() || text.find(u'\\') != std::u16string::npos)
    return 0;
  VEXOStringISO1030321Writer writer;
  const char* encoded = nullptr;
  require(writer.ConvertToASCII(decoded, encoded) == VEXO_RESULT_SUCCESS);
  require(encoded != nullptr);
  for (const char* c = encoded; *c != '\0'; ++c)
    require(static_cast<unsigned char>(*c) < 0x80);
  VEXOString again;
  require(reader.ConvertFromASCII(encoded, again) == VEXO_RESULT_SUCCESS);
  require(units(again) == text);
  return 0;
}
