// Reading a translator's options:
//
//   read_options translator.ini
//
// The host reads an option file into a VEXOOptions set and hands it to the
// translator; the translator looks each of its switches up by its
// qualified name "<translator>.<direction>.<switch>" and reads the value
// in the type it needs. Options read from a file hold text, converted when
// read; the environment variable "VEXO" + the option's name overrides a
// value (VEXOMyFormat.Read.Tolerance=0.5).

#include <vexobase/VEXOBase.h>

#include <cstdio>

namespace {

// A translator's lookup: the most specific stored option answers, the
// exact qualifier before "*", so "MyFormat.Read.Units" finds "*.Read.Units".
const VEXOOption* findSwitch(const VEXOOptions& options, const char* name) {
  VEXOOption* option = nullptr;
  (void)options.GetOption(VEXOString((std::string("MyFormat.Read.") + name).c_str()), option);
  return option;
}

// A number with a default: GetValue converts the text, and with true it
// lets the environment override it first.
double numberOr(const VEXOOptions& options, const char* name, double fallback, std::string& from) {
  const VEXOOption* option = findSwitch(options, name);
  double value = fallback;
  VEXOString stored;
  if (option == nullptr || option->GetValue(value, true).IsFailure() || option->GetName(stored).IsFailure()) {
    from = "the default";
    return fallback;
  }
  from = "from " + stored.toUTF8();
  return value;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OPTIONS.ini\n", argv[0]);
    return 2;
  }
  // What the host does: one option set from the file. A file with a syntax
  // error adds nothing and gives VEXO_RESULT_FAILURE.
  VEXOOptions options;
  VEXOResult result = options.ReadFromFile(VEXOString(argv[1]));
  if (result.IsFailure()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], result.GetMessage());
    return result.GetReturnCode();
  }

  // What the translator does with it.
  std::string from;
  const double tolerance = numberOr(options, "Tolerance", 0.001, from);
  std::printf("tolerance %g (%s)\n", tolerance, from.c_str());

  VEXOString units;
  const VEXOOption* unitsOption = findSwitch(options, "Units");
  VEXOString unitsName;
  if (unitsOption != nullptr && unitsOption->GetValue(units).IsSuccess() &&
      unitsOption->GetName(unitsName).IsSuccess())
    std::printf("units %s (from %s)\n", units.toUTF8().c_str(), unitsName.toUTF8().c_str());

  // Booleans read "On"/"Off", "Yes"/"No", "True"/"False".
  bool stitch = false;
  if (const VEXOOption* option = findSwitch(options, "Stitch"))
    result &= option->GetValue(stitch);
  std::printf("stitch %s\n", stitch ? "on" : "off");

  const double gap = numberOr(options, "MaximumGap", 0.05, from);
  std::printf("maximum gap %g (%s)\n", gap, from.c_str());

  // VEXOOptionUtils gives plain values and throws when the text does not
  // convert; a null option gives the getter's default (false here).
  try {
    std::printf("heal %d\n", VEXOOptionUtils::GetBoolValue(findSwitch(options, "Heal")));
  } catch (const Gk_Exception& e) {
    std::printf("heal: %s\n", e.token());
  }
  return result.GetReturnCode();
}
