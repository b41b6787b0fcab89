#ifndef VEXOBASE_OPTIONS_VEXOOPTIONS_H
#define VEXOBASE_OPTIONS_VEXOOPTIONS_H

#include <cstdint>
#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/options/VEXOOption.h>
#include <vexobase/text/VEXOString.h>

class VEXOCfgFile;
class VEXOOptionToken;
class VEXOStreamFormatter;

// The set of options handed to a translation: copies of options stored under
// their names, found by name with qualifiers.
//
// A name is a path of at most seven pieces separated by "." whose last piece
// is the switch and whose leading pieces are qualifiers, for instance a
// translator and a direction: "XStep.Read.Tol". A stored qualifier "*" serves
// every qualifier at its position, and a name without qualifiers stands for
// "*" at every position. A lookup prefers the more specific option: at each
// position the exact qualifier before "*", earlier positions before later
// ones. With "*.Read.Tol" and "XStep.Read.Tol" stored, "XStep.Read.Tol" finds
// the second, "XIges.Read.Tol" the first and "Tol" neither; with only "Tol"
// stored, "A.B.Tol" finds it. Pieces compare ignoring case.
//
// Adding an option under a name already stored (ignoring case) replaces its
// value, name spelling and private flag; its type stays. Size() counts the
// successful additions, replacements included, since construction or
// RemoveAll. Names of more than seven pieces are refused with
// VEXO_RESULT_INVALID_ARGUMENT.
//
// The set keeps one enumeration position: InitEnumeration, the dumps,
// AddOptions (on the source) and RemoveAll restart it; adding options during
// an enumeration leaves its further course undefined. Not synchronised.
class VEXOBASE_API VEXOOptions : public VEXOAllocated {
public:
  // The most pieces a name may have: six qualifiers and the switch.
  static constexpr int kMaxPieces = 7;

  VEXOOptions();
  virtual ~VEXOOptions();
  VEXOOptions(const VEXOOptions&) = delete;
  VEXOOptions& operator=(const VEXOOptions&) = delete;

  // Stores a copy of the option, or assigns it to the stored option of the
  // same name. A null option or an empty name gives
  // VEXO_RESULT_INVALID_ARGUMENT, an untyped option VEXO_RESULT_NO_VALUE.
  VEXOResult AddOption(const VEXOOption* option);
  VEXOResult AddOption(const VEXOOption& option);
  // An option of that name with that first value.
  VEXOResult AddOption(const VEXOString& name, int value);
  VEXOResult AddOption(const VEXOString& name, double value);
  VEXOResult AddOption(const VEXOString& name, bool value);
  VEXOResult AddOption(const VEXOString& name, const VEXOString& value);
  // 8-bit text in the default code page.
  VEXOResult AddOption(const VEXOString& name, const char* value);
  // A string option holding the text without the double quotes at its ends.
  VEXOResult AddOptionParseValue(const VEXOString& name, const VEXOString& text);
  // Every option of other, or with replace false only those whose name is
  // not stored here yet. Always VEXO_RESULT_SUCCESS.
  VEXOResult AddOptions(VEXOOptions& other, bool replace);

  // The best stored option for the name; out is null and the result
  // VEXO_RESULT_FAILURE when there is none, VEXO_RESULT_INVALID_ARGUMENT for
  // an empty name or one of more than seven pieces. The option stays owned
  // by the set.
  VEXOResult GetOption(const VEXOString& name, VEXOOption*& out) const;
  // An option stored under exactly the option's name (ignoring case),
  // without falling back to "*".
  bool HasOption(VEXOOption& option) const;

  VEXOResult InitEnumeration();
  // The next stored option, in a fixed order that is not alphabetical; at
  // the end out is null and the result VEXO_RESULT_FAILURE.
  VEXOResult GetNext(VEXOOption*& out);
  int Size() const { return count; }
  VEXOResult RemoveAll();

  // Adds the keys before the first section header of a configuration file
  // as string options (AddOptionParseValue of the key and its values joined
  // by ","). An empty path or a null file gives VEXO_RESULT_INVALID_ARGUMENT,
  // a file that does not open VEXO_RESULT_FILE_OPEN_ERROR; a file with any
  // syntax error VEXO_RESULT_FAILURE and adds nothing. Otherwise success,
  // whatever the single additions gave.
  VEXOResult ReadFromFile(const VEXOString& path);
  VEXOResult ReadFromFile(std::FILE* file);

  // For every option: name, " = ", value, end of line. An empty value
  // prints as "\"\"".
  VEXOResult DumpOptions(VEXOStreamFormatter& formatter);
  // The header, one line per option by lineFormat (two "%s": the name and
  // the value, in US-ASCII), then the footer, on the information channel.
  // A null header or footer is left out.
  void Dump(const char* header, const char* lineFormat, const char* footer) const;

private:
  // Defined and used in one source only: never exported.
  template <class T>
  VEXOBASE_LOCAL VEXOResult AddValue(const VEXOString& name, const T& value);
  VEXOResult AddFrom(const VEXOCfgFile& file);
  // The next option of the enumeration, whatever the object's constness:
  // the position is the walk's, not the set's content.
  VEXOOption* Next() const;

  VEXOOptionToken* root;
  mutable VEXOOptionToken* position;
  std::int32_t count;
};

#endif
