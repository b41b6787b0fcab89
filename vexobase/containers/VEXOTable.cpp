/*
 * Stores rows taken from null-terminated argument lists and finds them by number or through a hash
 * index from key value to row number. Writers gather the arguments with CollectRow, append or
 * replace the row and keep the index in step; readers pick a row and let AssignRow fill the
 * caller's values. Nothing here removes or reorders rows, so an indexed row number stays valid.
 */
#include <vexobase/containers/VEXOTable.h>

namespace {

// Assigns row's values in order to first and the values after it in
// values, up to the terminating null or the row's end.
void AssignRow(const VEXODynamicArray<VEXOValue>& row, VEXOValue* first, va_list values) {
  const int columns = row.size();
  VEXOValue* out = first;
  for (int column = 0; out != nullptr && column < columns; ++column) {
    *out = row[column];
    // An argument is fetched only while a column remains: a row of 2 columns fills first and one
    // more value, leaving further arguments unchanged.
    if (column + 1 < columns)
      out = va_arg(values, VEXOValue*);
  }
}

} // namespace

VEXOTable::VEXOTable() : rows(), index(12), keyColumn(0) {}

VEXOTable::VEXOTable(const VEXOTable& other)
    : VEXOReferenceCount(other), rows(), index(1), keyColumn(other.keyColumn) {
  rows.reserve(other.rows.size());
  // Each row needs its own copy() because arrays otherwise share storage; keeping the order lets
  // the index entries be taken over as they are.
  for (int row = 0; row < other.rows.size(); ++row)
    rows.add(other.rows[row].copy());
  index.CopyFrom(other.index);
}

VEXOTable::~VEXOTable() = default;

VEXOTable::Row VEXOTable::CollectRow(const VEXOValue* first, va_list values) {
  Row row;
  for (const VEXOValue* value = first; value != nullptr; value = va_arg(values, const VEXOValue*))
    row.add(*value);
  return row;
}

void VEXOTable::IndexRow(int row) {
  const Row& values = rows[row];
  if (keyColumn < 0 || keyColumn >= values.size())
    return;
  const VEXOValue& key = values[keyColumn];
  // Adding keys A, B, A makes rows 0, 1 and 2 and leaves the index at A -> 2, B -> 1.
  const int slot = index.Find(key);
  if (slot >= 0)
    index.GetValue(slot) = row;
  else
    index.Insert(key, row);
}

VEXOResult VEXOTable::Add(const VEXOValue* value...) {
  va_list values;
  va_start(values, value);
  rows.add(CollectRow(value, values));
  va_end(values);
  IndexRow(rows.size() - 1);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOTable::Set(const VEXOValue* value...) {
  va_list values;
  va_start(values, value);
  const Row row = CollectRow(value, values);
  va_end(values);
  const bool keyed = keyColumn >= 0 && keyColumn < row.size() && row[keyColumn].IsValid();
  if (keyed) {
    const int slot = index.Find(row[keyColumn]);
    if (slot >= 0) {
      // The row keeps its number, so the index entry needs no change.
      rows[index.GetValue(slot)] = row;
      return VEXO_RESULT_SUCCESS;
    }
  }
  rows.add(row);
  if (keyed)
    IndexRow(rows.size() - 1);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOTable::ReadRow(int row, VEXOValue* first, va_list values) const {
  if (row < 0 || row >= rows.size())
    return VEXO_RESULT_INVALID_ARGUMENT;
  AssignRow(rows[row], first, values);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOTable::Get(int row, VEXOValue* value...) const {
  va_list values;
  va_start(values, value);
  const VEXOResult result = ReadRow(row, value, values);
  va_end(values);
  return result;
}

VEXOResult VEXOTable::Get(int row, VEXOValue* value...) {
  va_list values;
  va_start(values, value);
  const VEXOResult result = ReadRow(row, value, values);
  va_end(values);
  return result;
}

VEXOResult VEXOTable::Get(VEXOValue* value...) {
  if (rows.size() == 0 || keyColumn < 0)
    return VEXO_RESULT_FAILURE;
  va_list values;
  va_start(values, value);
  // The key is found on a copy of the list, which is then read from its
  // start again for the assignment.
  va_list search;
  va_copy(search, values);
  const VEXOValue* key = value;
  for (int column = 0; key != nullptr && column < keyColumn; ++column)
    key = va_arg(search, const VEXOValue*);
  va_end(search);
  // The lookup must precede AssignRow, which overwrites the argument holding the key. With key
  // column 0 the loop above takes no step and the key is the first argument.
  const int slot = key != nullptr ? index.Find(*key) : -1;
  if (slot >= 0)
    AssignRow(rows[index.GetValue(slot)], value, values);
  va_end(values);
  return slot >= 0 ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

int VEXOTable::GetRowsCount() const { return rows.size(); }
