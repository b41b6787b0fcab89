/*
 * Stores file properties as key and value rows, one table per model, and prints them as text.
 * SelectModel picks the table that the Set, Get and AddSection calls then work on, adding empty
 * tables when the index lies past the end. The header owns its tables through raw pointers, so
 * copying clones each one and every removal goes through DropModelsFrom. Section headings share
 * the tables with ordinary rows and are told apart by a key cell without text.
 */
#include <vexobase/exchange/VEXOFileHeader.h>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>

namespace {

// char16_t and unsigned short are both 16 bits wide here, so the cast changes only the pointer
// type.
VEXOString Key(const char16_t* text) { return VEXOString(reinterpret_cast<const unsigned short*>(text)); }

// Text for a dump line: US-ASCII with "*" for what it cannot hold.
class AsciiText {
public:
  explicit AsciiText(const VEXOString& text) : ascii_(text, true, '*') {}
  operator const char*() const {
    // A null must not reach the "%s" that formats the key, hence the empty string instead.
    const char* text = ascii_;
    return text != nullptr ? text : "";
  }

private:
  VEXOStringAsciiCharUtil ascii_;
};

} // namespace

// Built from UTF-16 (no converter needed) before every initialiser of
// default priority, in this library or in its callers.
const VEXOString VEXOFileHeader::FILE_NAME __attribute__((init_priority(101))) = Key(u"File Name");
// Lower numbers are initialised first, and 101 is the lowest not reserved for the implementation.
// Within this file, equal priorities run in the order written.
const VEXOString VEXOFileHeader::MODIFICATION_DATE __attribute__((init_priority(101))) = Key(u"Modification Date");
const VEXOString VEXOFileHeader::AUTHOR __attribute__((init_priority(101))) = Key(u"Author");
const VEXOString VEXOFileHeader::ORGANIZATION __attribute__((init_priority(101))) = Key(u"Organization");
const VEXOString VEXOFileHeader::SOURCE_SYSTEM __attribute__((init_priority(101))) = Key(u"Source System");
const VEXOString VEXOFileHeader::VERSION __attribute__((init_priority(101))) = Key(u"Version");
const VEXOString VEXOFileHeader::UNITS __attribute__((init_priority(101))) = Key(u"Units");
const VEXOString VEXOFileHeader::COMMENT __attribute__((init_priority(101))) = Key(u"Comment");
const VEXOString VEXOFileHeader::TOLERANCE __attribute__((init_priority(101))) = Key(u"Tolerance");
const VEXOString VEXOFileHeader::DOCUMENT_TYPE __attribute__((init_priority(101))) = Key(u"Document Type");
const VEXOString VEXOFileHeader::FORMAT_TYPE __attribute__((init_priority(101))) = Key(u"Format Type");
const VEXOString VEXOFileHeader::CONFIGURATIONS_COUNT __attribute__((init_priority(101))) =
    Key(u"Configurations Count");
const VEXOString VEXOFileHeader::ACTIVE_CONFIGURATION __attribute__((init_priority(101))) =
    Key(u"Active Configuration");
const VEXOString VEXOFileHeader::CONFIGURATIONS __attribute__((init_priority(101))) = Key(u"Configurations");

// One empty table from the start makes index 0 usable without a SelectModel call.
VEXOFileHeader::VEXOFileHeader() : models(), current(0) { models.add(new VEXOTable()); }

VEXOFileHeader::VEXOFileHeader(const VEXOFileHeader& other) : VEXOAllocated(), models(), current(0) {
  *this = other;
}

VEXOFileHeader& VEXOFileHeader::operator=(const VEXOFileHeader& other) {
  if (this == &other)
    return *this;
  // All tables are cloned before any of the old ones is deleted, so a clone that throws leaves
  // this header as it was; the handler frees the clones made so far.
  VEXODynamicArray<VEXOTable*> copies;
  try {
    for (int i = 0; i < other.models.size(); ++i)
      copies.add(new VEXOTable(*other.models[i]));
  } catch (...) {
    for (int i = 0; i < copies.size(); ++i)
      delete copies[i];
    throw;
  }
  DropModelsFrom(0);
  models = copies;
  current = other.current;
  return *this;
}

VEXOFileHeader::~VEXOFileHeader() { DropModelsFrom(0); }

// Deletes from the end down to count tables: with three models and count 1, index 2 goes, then
// index 1. Lower indices keep their tables.
void VEXOFileHeader::DropModelsFrom(int count) {
  while (models.size() > count) {
    delete models[models.size() - 1];
    models.removeAt(models.size() - 1);
  }
}

VEXOResult VEXOFileHeader::ResizeModels(int count) {
  if (count < 0)
    return VEXO_RESULT_INVALID_ARGUMENT;
  while (models.size() < count)
    models.add(new VEXOTable());
  DropModelsFrom(count);
  return VEXO_RESULT_SUCCESS;
}

int VEXOFileHeader::GetModelsCount() const { return models.size(); }

VEXOResult VEXOFileHeader::SelectModel(int index) {
  if (index < 0)
    return VEXO_RESULT_INVALID_ARGUMENT;
  // Selecting index 3 when one model exists resizes to 4, so empty tables appear at 1 and 2 as
  // well. The current index changes only once the resize has succeeded.
  if (index >= models.size()) {
    const VEXOResult grown = ResizeModels(index + 1);
    if (grown.IsFailure())
      return grown;
  }
  current = index;
  return VEXO_RESULT_SUCCESS;
}

int VEXOFileHeader::GetCount() const { return Current().GetRowsCount(); }

VEXOResult VEXOFileHeader::Set(const VEXOString& key, const VEXOString& value) {
  return Set(key, VEXOValue(value));
}

VEXOResult VEXOFileHeader::Set(const VEXOString& key, const VEXOValue& value) {
  const VEXOValue keyValue(key);
  return Current().Set(&keyValue, &value, nullptr);
}

VEXOResult VEXOFileHeader::AddSection(const VEXOString& name) {
  // The key cell stays unset and the name goes into the value cell; operator<< later recognises
  // the heading by this.
  const VEXOValue heading;
  const VEXOValue nameValue(name);
  return Current().Set(&heading, &nameValue, nullptr);
}

VEXOResult VEXOFileHeader::Get(const VEXOString& key, VEXOValue& value) const {
  VEXOValue keyValue(key);
  return Current().Get(&keyValue, &value, nullptr);
}

VEXOResult VEXOFileHeader::Get(const VEXOString& key, VEXOString& value) const {
  VEXOValue found;
  const VEXOResult result = Get(key, found);
  // The key was found: a value without a text form leaves value as it was.
  if (result.IsSuccess())
    (void)found.GetValue(value);
  return result;
}

VEXOResult VEXOFileHeader::Get(int row, VEXOString& key, VEXOValue& value) const {
  VEXOValue keyValue;
  VEXOResult result = Current().Get(row, &keyValue, &value, nullptr);
  // A row whose key has no text fails here although value is already filled; operator<< depends on
  // that to print headings.
  if (result.IsSuccess())
    result &= keyValue.GetValue(key);
  return result;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOFileHeader& header) {
  for (int row = 0, rows = header.GetCount(); row < rows; ++row) {
    VEXOString key;
    VEXOValue value;
    if (header.Get(row, key, value).IsSuccess()) {
      // A key whose value is unset writes no value text.
      VEXOString text;
      const bool hasText = value.GetValue(text).IsSuccess();
      // The AsciiText temporaries live until the end of the whole statement, so their pointers
      // hold through the chain. "Author" is padded with 18 spaces to 24 columns; a longer key is
      // not cut.
      f << f.format("%-24s : ", static_cast<const char*>(AsciiText(key)))
        << static_cast<const char*>(AsciiText(hasText ? text : VEXOString())) << f.endl;
    } else if (key.length() == 0 && value.IsValid()) {
      f << value << f.endl;
    }
  }
  return f;
}
