/*
 * Keeps named values in one hash map and offers them by name, by position among the used slots,
 * and as sorted name=value text. Both setters end in the two-argument Set, which overwrites the
 * value in a found slot or inserts a new entry. The stream operator uses only the public
 * accessors: it gathers the names by index, sorts them, then reads each value again by name.
 */
#include <vexobase/containers/VEXOProperties.h>

#include <algorithm>
#include <vector>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/text/VEXOLocalNumericLocaleOverride.h>

namespace {
// Expected entries of a new set: 17 slots.
constexpr int kExpectedEntries = 12;
} // namespace

VEXOProperties::VEXOProperties() : map_(kExpectedEntries) {}

VEXOProperties::VEXOProperties(const VEXOProperties& other) : VEXOReferenceCount(other), map_(other.map_) {}

VEXOProperties::~VEXOProperties() = default;

VEXOResult VEXOProperties::Get(int index, VEXOString& name, VEXOValue& value) const {
  if (index < 0 || index >= map_.GetCount())
    return VEXO_RESULT_FAILURE;
  int position = 0;
  // Counts used slots from the start on each call: with slots 2, 5 and 9 in use, index 1 passes
  // slot 2 and returns slot 5. Reading a whole set by index therefore rescans the slots for each
  // entry.
  for (int slot = 0; slot < map_.GetSlotCount(); ++slot) {
    if (!map_.IsUsed(slot))
      continue;
    if (position == index) {
      name = map_.GetKey(slot);
      value = map_.GetValue(slot);
      return VEXO_RESULT_SUCCESS;
    }
    ++position;
  }
  return VEXO_RESULT_FAILURE;
}

VEXOResult VEXOProperties::Get(const VEXOString& name, VEXOValue& value) const {
  return map_.Get(name, value) ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOProperties::Set(const VEXOString& assignment) {
  const int equals = assignment.indexOf(static_cast<unsigned short>('='));
  if (equals <= 0)
    return VEXO_RESULT_FAILURE;
  // This call is virtual, so a derived class that overrides the two-argument Set also receives
  // assignments.
  return Set(assignment.substring(0, equals), VEXOValue(assignment.substring(equals + 1)));
}

VEXOResult VEXOProperties::Set(const VEXOString& name, const VEXOValue& value) {
  const int slot = map_.Find(name);
  if (slot >= 0) {
    map_.GetValue(slot) = value;
    return VEXO_RESULT_SUCCESS;
  }
  return map_.Insert(name, value) ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

int VEXOProperties::GetCount() const { return map_.GetCount(); }

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOProperties& properties) {
  // Through the virtual accessors, so that a derived set is written as it
  // presents itself.
  std::vector<VEXOString, VEXOStdAllocator<VEXOString>> names;
  const int count = properties.GetCount();
  // A derived GetCount might return a negative number, which the cast would turn into a huge size.
  names.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int index = 0; index < count; ++index) {
    VEXOString name;
    VEXOValue value;
    if (properties.Get(index, name, value).IsSuccess() && name.length() > 0)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const VEXOString& a, const VEXOString& b) { return a.compareTo(b) < 0; });

  const VEXOLocalNumericLocaleOverride numericLocale;
  for (const VEXOString& name : names) {
    VEXOValue value;
    if (properties.Get(name, value).IsFailure())
      continue;
    f << name << "=" << value << f.endl;
  }
  return f;
}
