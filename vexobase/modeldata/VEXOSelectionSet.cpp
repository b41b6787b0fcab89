/*
 * Keeps a set of member pointers in a hash list, beside a name and a flag. AddMember refuses null,
 * which lets the iterator use null as its end mark. The iterator walks the hash slots directly and
 * skips unused ones.
 */
#include <vexobase/modeldata/VEXOSelectionSet.h>

namespace {

constexpr int kExpectedMembers = 12;

} // namespace

void* VEXOSelectionSet::Iterator_t::Next() {
  for (const int slots = members->GetSlotCount(); slot < slots; ++slot) {
    // The slot moves past the member as it is returned. With slots 1 and 3 used out of 4, the
    // calls give those two members, then null from then on.
    if (members->IsUsed(slot))
      return members->GetElement(slot++);
  }
  return nullptr;
}

VEXOSelectionSet::VEXOSelectionSet(const VEXOString& name, bool current)
    : name(name), current(current), members(kExpectedMembers) {}

VEXOSelectionSet::VEXOSelectionSet(const VEXOSelectionSet& other) = default;

VEXOSelectionSet& VEXOSelectionSet::operator=(const VEXOSelectionSet& other) = default;

VEXOSelectionSet::~VEXOSelectionSet() = default;

VEXOResult VEXOSelectionSet::AddMember(void* member) {
  if (member == nullptr)
    return VEXO_RESULT_FAILURE;
  members.Insert(member);
  return VEXO_RESULT_SUCCESS;
}

bool VEXOSelectionSet::IsMember(void* member) const { return members.Contains(member); }

int VEXOSelectionSet::SelectionSetLength() const { return members.GetCount(); }

VEXOString VEXOSelectionSet::GetName() const { return name; }

bool VEXOSelectionSet::IsCurrent() const { return current; }

VEXOSelectionSet::Iterator_t VEXOSelectionSet::GetIterator() const { return Iterator_t(&members); }
