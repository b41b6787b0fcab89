#ifndef VEXOBASE_CONTAINERS_VEXOTABLE_H
#define VEXOBASE_CONTAINERS_VEXOTABLE_H

#include <cstdarg>
#include <cstdint>

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/values/VEXOValue.h>

// A small in-memory table of rows of typed values, with a hash index on
// the key column (column 0). Rows are stored and read through argument
// lists of VEXOValue pointers ended by a null pointer:
//
//   VEXOValue key("Author"), value("J. Smith");
//   table.Set(&key, &value, nullptr);      // replaces the row of "Author"
//   VEXOValue k("Author"), v;
//   if (table.Get(&k, &v, nullptr) == VEXO_RESULT_SUCCESS) ...
//   table.Get(0, &k, &v, nullptr);          // by row number
//
// Rows may differ in length; a row too short to have a key column is
// stored without an index entry. The index names, for each key, the row
// stored last with it. A copy has its own rows and index. Shared through
// reference counting; not synchronised.
class VEXOBASE_API VEXOTable : public VEXOReferenceCount {
public:
  VEXOTable();
  VEXOTable(const VEXOTable& other);
  ~VEXOTable() override;

  // Appends a row of copies of the values. The key value is entered into
  // the index with the new row's number, replacing an earlier entry of the
  // same key (whose row stays, reachable by number only).
  // VEXO_RESULT_SUCCESS.
  virtual VEXOResult Add(const VEXOValue* value...);
  // Stores a row of copies of the values: when its key value is valid and
  // already indexed, the row of that key is replaced; otherwise the row is
  // appended and a valid key value is indexed. VEXO_RESULT_SUCCESS.
  virtual VEXOResult Set(const VEXOValue* value...);
  // Assigns the values of the row, in order, to the given values until the
  // terminating null or the row's end. VEXO_RESULT_INVALID_ARGUMENT for a
  // row outside 0 .. GetRowsCount() - 1.
  virtual VEXOResult Get(int row, VEXOValue* value...) const;
  // A lookup by key: the argument at the key column's position is the key.
  // Assigns the values of its row, in order, to all the given values (the
  // key's included) until the terminating null or the row's end.
  // VEXO_RESULT_FAILURE when the table is empty, the arguments end before
  // the key column or the key is not indexed.
  virtual VEXOResult Get(VEXOValue* value...);
  virtual int GetRowsCount() const;

  // The read by row number on a table that is not const; without it,
  // Get(0, ...) would be ambiguous with the lookup by key.
  VEXOResult Get(int row, VEXOValue* value...);

protected:
  using Row = VEXODynamicArray<VEXOValue>;

  // Each row holds one value per column, in the order given.
  VEXODynamicArray<Row> rows;
  // Key value -> number of the row it names.
  VEXOHashMap<VEXOValue, std::int32_t> index;
  // The indexed column; 0, never changed by this class.
  std::int32_t keyColumn;

private:
  // The row of values from first on, up to the terminating null.
  static Row CollectRow(const VEXOValue* first, va_list values);
  VEXOResult ReadRow(int row, VEXOValue* first, va_list values) const;
  // Points the index entry of the row's key (if it has one) at the row.
  void IndexRow(int row);
};

#endif
