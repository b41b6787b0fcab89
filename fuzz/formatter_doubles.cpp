// The formatter's double output over any bit patterns (NaNs, infinities,
// subnormals, signed zeros) against the printf route: snprintf with the
// format, then the trailing zeros of the mantissa removed down to one digit
// after the point. The default format takes the formatter's fast path, so
// each value is also printed through a format of the caller's, which goes
// through printf itself; VEXOStringFromDouble must give the default text.

#include <cstdio>
#include <string>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>
#include <vexobase/text/VEXOStringUtil.h>

#include "FuzzSupport.h"

namespace {

std::string printfRoute(const char* format, double value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  std::string printed(text);
  const std::size_t exponent = printed.find('E');
  std::string mantissa = printed.substr(0, exponent);
  const std::string rest = exponent == std::string::npos ? std::string() : printed.substr(exponent);
  const std::size_t point = mantissa.find('.');
  if (point != std::string::npos) {
    while (mantissa.size() > point + 2 && mantissa.back() == '0')
      mantissa.pop_back();
  }
  return mantissa + rest;
}

std::string formatted(const char* format, double value) {
  VEXOStringOutputStream stream;
  {
    VEXOStreamFormatter f(&stream);
    if (format != nullptr)
      f.setDoubleFormat(format);
    f << value;
  }
  return stream.contents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  for (int i = 0; i < 16 && !in.empty(); ++i) {
    const double value = in.take<double>();
    const std::string expected = printfRoute("%#.15G", value);
    require(formatted(nullptr, value) == expected);
    const VEXOString text = VEXOStringFromDouble(value);
    require(text.length() == static_cast<int>(expected.size()));
    for (int k = 0; k < text.length(); ++k)
      require(text.charAt(k) == static_cast<unsigned char>(expected[static_cast<std::size_t>(k)]));
    require(formatted("%#.6G", value) == printfRoute("%#.6G", value));
    require(formatted("%.17G", value) == printfRoute("%.17G", value));
  }
  return 0;
}
