#ifndef VEXOBASE_OPTIONS_VEXOCFGFILE_H
#define VEXOBASE_OPTIONS_VEXOCFGFILE_H

#include <cstdio>

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/Gk_String.h>
#include <vexobase/text/VEXOString.h>

class VEXOFilePath;

// One key line of a configuration file: the key's name and its values, the
// text after the separator cut at every ",", in file order.
//
// Copies share the list of values.
class VEXOBASE_API VEXOCfgFileKey : public VEXOAllocated {
public:
  // The name is 8-bit text in the default code page.
  explicit VEXOCfgFileKey(const char* name);
  virtual ~VEXOCfgFileKey();

  const VEXOString& GetName() const { return name; }
  int GetNumValues() const { return values.size(); }
  // Value i; the empty string when there is no value i.
  VEXOString GetValue(int i) const;
  // The values joined by ",", exactly as they stood after the separator.
  VEXOString GetAllValues() const;
  // 8-bit text in the default code page.
  void AppendValue(const char* text);

private:
  VEXOString name;
  VEXODynamicArray<VEXOString> values;
};

// A section of a configuration file: its name ("" for the keys before the
// first header) and its keys in file order. Two keys may share a name.
//
// The section owns its keys. Copies share the list; when a section deletes
// its keys their slots become null, which every look-up skips, so a key is
// deleted once however many copies there are.
class VEXOBASE_API VEXOCfgFileSection : public VEXOAllocated {
public:
  explicit VEXOCfgFileSection(const char* name);
  virtual ~VEXOCfgFileSection();

  const Gk_String& GetSectionName() const { return name; }
  int GetNumKeys() const { return keys.size(); }
  // Key i; null when there is no key i.
  VEXOCfgFileKey* GetKey(int i) const;
  // The first key of that name (compared exactly), or null.
  VEXOCfgFileKey* findKey(const char* name) const;
  // Always a new key, appended, even when one of that name exists.
  VEXOCfgFileKey* createKey(const char* name);

private:
  Gk_String name;
  VEXODynamicArray<VEXOCfgFileKey*> keys;
};

// Reads INI-like configuration files into sections of keys with lists of
// text values, and answers typed queries by key, value index and section.
//
//   # comment            ; comment
//   key = value          the unnamed section, before the first header
//   [Section]            later keys belong to Section
//   list = 1, 2,3,       four values: "1", " 2", "3", ""
//   path: C:\dir         ":" separates when the line has no "="
//
// Lines are read in pieces of at most 1023 characters (a longer line is
// several lines) and stripped of tabs, blanks, carriage returns and line
// feeds at both ends. There are no trailing comments, quotes or escapes.
// Section and key names compare exactly, case included; a later header of a
// section continues it.
//
// A syntax error does not stop reading: it is recorded as a message, and
// Load reports VEXO_RESULT_FAILURE at the end when the object holds any
// message, also one recorded by an earlier load or a rejected query.
// Sections, keys and messages accumulate over loads; messages are never
// cleared. In the queries a null section means the unnamed one; a missing
// section or key answers false without a message.
//
// Assignment shares the other file's lists; a section deleted by one of the
// sharers leaves a null slot that every look-up skips. Not synchronised.
class VEXOBASE_API VEXOCfgFile : public VEXOAllocated {
public:
  // Messages are formatted into a buffer of this size: a message that
  // quotes a whole 1023-character line fits, a longer text is cut.
  static constexpr int kMessageSize = 2048;

  VEXOCfgFile();
  virtual ~VEXOCfgFile();
  VEXOCfgFile& operator=(const VEXOCfgFile& other);

  // VEXO_RESULT_INVALID_ARGUMENT for an invalid path, VEXO_RESULT_FILE_OPEN_ERROR
  // when it does not open for reading as a file; otherwise as Load(FILE*).
  VEXOResult Load(const VEXOFilePath& path);
  // Reads the stream to its end into the sections already present. A null
  // stream gives VEXO_RESULT_INVALID_ARGUMENT.
  VEXOResult Load(std::FILE* file);

  bool ExistKey(const char* key, const char* section = nullptr) const;
  // Number of values of the first key of that name; 0 when it is missing.
  int GetArraySize(const char* key, const char* section = nullptr) const;
  // True when the key exists; out is value index, the empty string when the
  // key has no such value.
  bool GetString(const char* key, VEXOString& out, int index = 0, const char* section = nullptr) const;

  // The typed queries: true, and out written, only for accepted text;
  // otherwise the message of the query is recorded with the key's name
  // (a missing value is empty text, and so rejected too).
  //   GetInt      an integer of int's range: optional sign, then decimal
  //               digits ("010" is octal) or "0x" and hexadecimal digits
  //   GetDouble   optional sign, digits with one optional point, optional
  //               exponent
  //   GetBool     "true" or "false", in any case
  //   GetLogical  "TRUE" or "FALSE" in any case, or an integer 0 or 1;
  //               out is 1 or 0
  bool GetInt(const char* key, int& out, int index = 0, const char* section = nullptr);
  bool GetDouble(const char* key, double& out, int index = 0, const char* section = nullptr);
  bool GetBool(const char* key, bool& out, int index = 0, const char* section = nullptr);
  bool GetLogical(const char* key, int& out, int index = 0, const char* section = nullptr);

  // The integer rule of GetInt: an optional sign, then decimal digits or
  // "0x" and hexadecimal digits, and nothing more, of a value within int
  // (C strtol, base 0: a leading 0 is octal). out is written only then.
  static bool ReadInteger(const char* text, int& out);

  int GetErrorCount() const { return errors.size(); }
  // Message i, null when there is no message i.
  const char* GetErrorMessage(int i) const;

  // The first section of that name (null: the unnamed one), or null.
  VEXOCfgFileSection* findSection(const char* name) const;

protected:
  VEXOCfgFileSection* createSection(const char* name);
  void flagError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Removes the tabs, blanks, carriage returns and line feeds at both ends.
  static void removeWhiteSpaces(char* text);

private:
  VEXOCfgFile(const VEXOCfgFile&) = delete;

  void parseLine(char* line, long number, VEXOCfgFileSection*& current);
  // The value of the query as text, or null when the key is missing.
  const VEXOCfgFileKey* valueFor(const char* key, int index, const char* section, VEXOString& text) const;
  // A typed query: the value as US-ASCII text, accepted by read, or the
  // message recorded with the key's name. Used in one source only: never
  // exported.
  template <class T>
  VEXOBASE_LOCAL bool query(const char* key, int index, const char* section, const char* message,
                            bool (*read)(const char*, T&), T& out);

  VEXODynamicArray<VEXOCfgFileSection*> sections;
  VEXODynamicArray<Gk_String> errors;
};

#endif
