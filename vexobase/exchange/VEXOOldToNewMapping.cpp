#include <vexobase/exchange/VEXOOldToNewMapping.h>

bool VEXOOldToNewMapping::Iterator_t::GetNext(void*& oldEntity, void*& newEntity) {
  const VEXOHashMap<void*, void*>& table = mapping->table;
  while (position < table.GetSlotCount()) {
    const int slot = position++;
    if (table.IsUsed(slot)) {
      oldEntity = table.GetKey(slot);
      newEntity = table.GetValue(slot);
      return true;
    }
  }
  return false;
}

VEXOOldToNewMapping::EntityReplacementCallback_t::~EntityReplacementCallback_t() = default;

void VEXOOldToNewMapping::EntityReplacementCallback_t::Replace(
    const VEXODynamicArray<ReplacementData_t>& replacements) {
  for (int i = 0; i < replacements.size(); ++i) {
    if (replacements[i].object != nullptr)
      replacements[i].object->ReplaceEntity(replacements[i]);
  }
}

VEXOOldToNewMapping::VEXOOldToNewMapping(int expected) : table(expected) {}

VEXOOldToNewMapping::VEXOOldToNewMapping(const VEXOOldToNewMapping& other) : VEXOAllocated(), table(1) {
  table.CopyFrom(other.table);
}

VEXOOldToNewMapping& VEXOOldToNewMapping::operator=(const VEXOOldToNewMapping& other) {
  if (this != &other)
    table.CopyFrom(other.table);
  return *this;
}

VEXOOldToNewMapping::~VEXOOldToNewMapping() = default;

bool VEXOOldToNewMapping::Add(void* oldEntity, void* newEntity) { return table.Insert(oldEntity, newEntity); }

bool VEXOOldToNewMapping::Get(void* oldEntity, void*& newEntity) const { return table.Get(oldEntity, newEntity); }

bool VEXOOldToNewMapping::Set(void* oldEntity, void* newEntity) {
  const int slot = table.Find(oldEntity);
  if (slot < 0)
    return false;
  table.GetValue(slot) = newEntity;
  return true;
}

bool VEXOOldToNewMapping::Remove(void* oldEntity) { return table.Remove(oldEntity); }

// (int)(expected / 0.75) + 1 is expected * 4 / 3 + 1 for every int, the
// table's own sizing rule; a negative expectation counts as none.
void VEXOOldToNewMapping::Reserve(int expected) { table.Reset(expected); }
