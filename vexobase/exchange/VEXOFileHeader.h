#ifndef VEXOBASE_EXCHANGE_VEXOFILEHEADER_H
#define VEXOBASE_EXCHANGE_VEXOFILEHEADER_H

#include <cstdint>

#include <vexobase/containers/VEXOTable.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>
#include <vexobase/values/VEXOValue.h>

class VEXOStreamFormatter;

// The descriptive header of a translated file (file name, author, source
// system, units, tolerance, ...) as ordered key/value rows, optionally
// grouped under section headings, once per model when a file holds several
// models (configurations). Readers fill it while reading:
//
//   header.AddSection("General");
//   header.Set(VEXOFileHeader::FILE_NAME, "part.stp");
//   header.SelectModel(1);   // the rows of the second configuration
//
// Each model is a VEXOTable of (key, value) rows keyed by the key text;
// setting a key again replaces its row. A heading is a row with an unset
// key and the section name as value; headings are never replaced. Every
// row operation works on the current model. Copies are deep.
//
// The class has no virtual destructor: it is not deleted through a pointer
// to a base.
class VEXOBASE_API VEXOFileHeader : public VEXOAllocated {
public:
  // The predefined keys. They exist before any other static initialiser
  // can read them.
  static const VEXOString FILE_NAME;            // "File Name"
  static const VEXOString MODIFICATION_DATE;    // "Modification Date"
  static const VEXOString AUTHOR;               // "Author"
  static const VEXOString ORGANIZATION;         // "Organization"
  static const VEXOString SOURCE_SYSTEM;        // "Source System"
  static const VEXOString VERSION;              // "Version"
  static const VEXOString UNITS;                // "Units"
  static const VEXOString COMMENT;              // "Comment"
  static const VEXOString TOLERANCE;            // "Tolerance"
  static const VEXOString DOCUMENT_TYPE;        // "Document Type"
  static const VEXOString FORMAT_TYPE;          // "Format Type"
  static const VEXOString CONFIGURATIONS_COUNT; // "Configurations Count"
  static const VEXOString ACTIVE_CONFIGURATION; // "Active Configuration"
  static const VEXOString CONFIGURATIONS;       // "Configurations"

  // One empty model, the current one.
  VEXOFileHeader();
  VEXOFileHeader(const VEXOFileHeader& other);
  VEXOFileHeader& operator=(const VEXOFileHeader& other);
  ~VEXOFileHeader();

  virtual int GetModelsCount() const;
  // Makes model index current, appending empty models up to it.
  // VEXO_RESULT_INVALID_ARGUMENT (and no change) for a negative index.
  virtual VEXOResult SelectModel(int index);

  // The key text and the value of a row, headings included.
  // VEXO_RESULT_INVALID_ARGUMENT for a row outside 0 .. GetCount() - 1; a
  // heading, whose key is unset, answers a failure with its value set.
  virtual VEXOResult Get(int row, VEXOString& key, VEXOValue& value) const;
  // The value of a key as text, or as it is stored. VEXO_RESULT_FAILURE
  // when the key has no row.
  virtual VEXOResult Get(const VEXOString& key, VEXOString& value) const;
  virtual VEXOResult Get(const VEXOString& key, VEXOValue& value) const;
  // Replaces the row of the key, or appends one.
  virtual VEXOResult Set(const VEXOString& key, const VEXOString& value);
  virtual VEXOResult Set(const VEXOString& key, const VEXOValue& value);
  // Appends a section heading.
  virtual VEXOResult AddSection(const VEXOString& name);
  // The rows of the current model, headings included.
  virtual int GetCount() const;

  // A text value in the default code page (a literal would otherwise fit
  // both overloads above).
  VEXOResult Set(const VEXOString& key, const char* value) { return Set(key, VEXOString(value)); }

private:
  // Appends empty models or removes models from the end until there are
  // count; the current index is kept. VEXO_RESULT_INVALID_ARGUMENT for a
  // negative count.
  VEXOResult ResizeModels(int count);
  void DropModelsFrom(int count);
  VEXOTable& Current() const { return *models[current]; }

  // Owned, in model order.
  VEXODynamicArray<VEXOTable*> models;
  std::int32_t current;
};

// The rows of the current model, one line each: a key and its value as
// "%-24s : " and the value text (non-ASCII characters as "*"), a heading as
// its name.
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOFileHeader& header);

#endif
