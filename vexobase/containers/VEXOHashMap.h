#ifndef VEXOBASE_CONTAINERS_VEXOHASHMAP_H
#define VEXOBASE_CONTAINERS_VEXOHASHMAP_H

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/VEXOString.h>

// The hash of a string key that compares equal ignoring case: the hash
// (as VEXOString::hashCode computes it) of the upper-cased form of the
// key's default full case folding, the folding that equalsIgnoreCase and
// compareToIgnoreCase compare. Every two keys they call equal therefore
// hash equal ("Units"/"UNITS", "\u00E9"/"\u00C9", "stra\u00DFe"/"STRASSE"),
// whatever the C locale. For ASCII text this is the hash of the upper-cased
// text, VEXOStringConvertToUpperCase(key).hashCode(), computed without
// building a string. Hashing the exact text would give two spellings of one
// name different home slots; whenever their probes do not meet, a table
// would then hold both instead of finding the first.
VEXOBASE_API std::uint32_t VEXOStringHashIgnoreCase(const VEXOString& key);

// The pointer mix: Thomas Wang's 32-bit integer hash over the low half of
// the address, folded with the high half. Signed 32-bit arithmetic with
// sign-extending right shifts, wrapping, as the tables of every component
// that shares pointer-keyed tables compute it.
inline std::uint32_t VEXOHashPointer(const void* pointer) {
  struct Mix {
    static std::uint32_t ShiftRight(std::uint32_t k, int bits) {
      return static_cast<std::uint32_t>(static_cast<std::int32_t>(k) >> bits);
    }
    static std::uint32_t Tail(std::uint32_t k) {
      k ^= ShiftRight(k, 10);
      k *= 9;
      k ^= ShiftRight(k, 6);
      k += ~(k << 11);
      return k;
    }
    static std::uint32_t Head(std::uint32_t k) { return Tail(k + ~(k << 15)); }
  };
  const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(pointer);
  const std::uint32_t low = Mix::Head(static_cast<std::uint32_t>(bits));
  const std::uint32_t a = low ^ Mix::ShiftRight(low, 16);
  const std::uint32_t b = Mix::Head(static_cast<std::uint32_t>(bits >> 32));
  std::uint32_t c = ~((Mix::ShiftRight(b, 1) & 0xFFFF8000u) ^ (b << 15)) + a;
  c = Mix::Tail(c);
  return c ^ Mix::ShiftRight(c, 16);
}

// The default hash and equality of a key type, used by the hash containers
// when they are given no functions of their own: the library's defaults
// for pointers and VEXOString below; for other key types std::hash (which
// VEXOValue, among others, specialises beside its type) and operator==
// where the type has them. Where it has neither, the trait has no Hash or
// no Equal, and a container of that key type made without the missing
// function does not compile.
template <class K, class = void>
struct VEXOHashTraitsHash {};

template <class K>
struct VEXOHashTraitsHash<K, std::enable_if_t<std::is_default_constructible<std::hash<K>>::value>> {
  static std::uint32_t Hash(const K& key) { return static_cast<std::uint32_t>(std::hash<K>()(key)); }
};

template <class K, class = void>
struct VEXOHashTraitsEqual {};

template <class K>
struct VEXOHashTraitsEqual<K, std::void_t<decltype(std::declval<const K&>() == std::declval<const K&>())>> {
  static bool Equal(const K& a, const K& b) { return a == b; }
};

template <class K>
struct VEXOHashTraits : VEXOHashTraitsHash<K>, VEXOHashTraitsEqual<K> {};

template <class T>
struct VEXOHashTraits<T*> {
  static std::uint32_t Hash(T* const& key) { return VEXOHashPointer(key); }
  static bool Equal(T* const& a, T* const& b) { return a == b; }
};

template <>
struct VEXOHashTraits<VEXOString> {
  static std::uint32_t Hash(const VEXOString& key) { return VEXOStringHashIgnoreCase(key); }
  static bool Equal(const VEXOString& a, const VEXOString& b) { return a.compareToIgnoreCase(b) == 0; }
};

// What a hash container of key type K does when it is given no function:
// null, the trait's default, for a key type that has one. The constructors
// call these only for the functions their caller leaves out, so that a
// key type without a default fails to compile there, with this message,
// instead of hashing every key alike.
template <class K>
struct VEXOHashDefaults {
  template <class T, class = void>
  struct HasHash : std::false_type {};
  template <class T>
  struct HasHash<T, std::void_t<decltype(VEXOHashTraits<T>::Hash(std::declval<const T&>()))>> : std::true_type {};
  template <class T, class = void>
  struct HasEqual : std::false_type {};
  template <class T>
  struct HasEqual<
      T, std::void_t<decltype(VEXOHashTraits<T>::Equal(std::declval<const T&>(), std::declval<const T&>()))>>
      : std::true_type {};

  static constexpr std::uint32_t (*Hash())(const K&) {
    static_assert(HasHash<K>::value, "this key type has no std::hash and no VEXOHashTraits hash: pass the hash "
                                     "container a hash function, or specialise std::hash for the type");
    return nullptr;
  }
  static constexpr bool (*Equal())(const K&, const K&) {
    static_assert(HasEqual<K>::value, "this key type has no operator== and no VEXOHashTraits equality: pass the "
                                      "hash container an equality function, or give the type operator==");
    return nullptr;
  }
};

// A map from keys to values by open addressing with linear probing over
// parallel slot arrays (keys, values, used flags).
//
// A table built for n expected entries has n * 4 / 3 + 1 slots (17 for 12).
// When one more entry would make the count exceed slots * 0.75 the table
// first doubles, re-inserting the entries in slot order. The home slot of a
// key is its hash modulo the slot count; probes go upward and wrap to slot
// 0. An insertion whose key is already present changes nothing: the stored
// key and value stay. Removal empties the slot and re-inserts the rest of
// its run of used slots, so that every other key stays reachable.
//
// A slot number stays valid until the next insertion or removal. Walking
// the used slots in slot order (GetSlotCount, IsUsed, GetKey, GetValue) is
// the order of the map, not that of insertion.
//
// Copies share the slot arrays and take their own copy of the count, hash
// and equality; the copies are one table only as long as a single copy
// changes it, and a copy that grows leaves the old arrays to the others.
// CopyFrom makes a copy with arrays of its own. Not synchronised.
template <class K, class V>
class VEXOHashMap : public VEXOAllocated {
public:
  using HashFunction = std::uint32_t (*)(const K&);
  using EqualFunction = bool (*)(const K&, const K&);

  // Null functions select the defaults of VEXOHashTraits<K>; a function
  // left out must have a default.
  explicit VEXOHashMap(int expected = 12, HashFunction hash = VEXOHashDefaults<K>::Hash(),
                       EqualFunction equal = VEXOHashDefaults<K>::Equal())
      : keys_(), values_(), used_(), hash_(hash), equal_(equal), loadFactor_(0.75f), count_(0), slots_(0),
        reciprocal_(0), shared_(false) {
    Rebuild(SlotsFor(expected));
  }

  // Both maps then know that their arrays have another reader.
  VEXOHashMap(const VEXOHashMap& other)
      : keys_(other.keys_), values_(other.values_), used_(other.used_), hash_(other.hash_), equal_(other.equal_),
        loadFactor_(other.loadFactor_), count_(other.count_), slots_(other.slots_), reciprocal_(other.reciprocal_),
        shared_(true) {
    other.shared_ = true;
  }

  VEXOHashMap& operator=(const VEXOHashMap& other) {
    if (this != &other) {
      keys_ = other.keys_;
      values_ = other.values_;
      used_ = other.used_;
      CopyShape(other);
      shared_ = other.shared_ = true;
    }
    return *this;
  }

  // Makes this map an independent copy of other: slot arrays of its own
  // holding copies of the entries in the same slots, with other's count,
  // load factor and functions.
  void CopyFrom(const VEXOHashMap& other) {
    keys_ = other.keys_.copy();
    values_ = other.values_.copy();
    used_ = other.used_.copy();
    CopyShape(other);
    shared_ = false;
  }

  // True when the key was new; false when an equal key is present, which
  // keeps its value.
  bool Insert(const K& key, const V& value) {
    if (static_cast<float>(count_ + 1) > static_cast<float>(GetSlotCount()) * loadFactor_)
      Grow();
    for (;;) {
      bool found = false;
      const int slot = Probe(key, found);
      if (found)
        return false;
      if (slot >= 0) {
        Store(slot, key, value);
        return true;
      }
      // No free slot: only a copy sharing these arrays can have filled
      // them behind this map's count.
      Grow();
    }
  }

  // The slot of the key, -1 when absent.
  int Find(const K& key) const {
    bool found = false;
    const int slot = Probe(key, found);
    return found ? slot : -1;
  }

  // Copies the value of the key into value; false (value unchanged) when the
  // key is absent.
  bool Get(const K& key, V& value) const {
    const int slot = Find(key);
    if (slot < 0)
      return false;
    value = values_[slot];
    return true;
  }

  // True when the key was present.
  bool Remove(const K& key) {
    const int removed = Find(key);
    if (removed < 0)
      return false;
    Clear(removed);
    int lost = 0;
    // Entries of the run before the removed slot would be re-inserted where
    // they are: only those after it can move.
    for (int slot = Next(removed), steps = 1; steps < slots_ && used_[slot] != 0; slot = Next(slot), ++steps) {
      if (!Relocate(slot))
        ++lost;
    }
    count_ -= 1 + lost;
    return true;
  }

  // Empties the map into a fresh table built for expected entries.
  void Reset(int expected = 12) {
    Rebuild(SlotsFor(expected));
    count_ = 0;
  }

  int GetCount() const { return count_; }
  int GetSlotCount() const { return slots_; }
  bool IsUsed(int slot) const { return used_[slot] != 0; }
  const K& GetKey(int slot) const { return keys_[slot]; }
  const V& GetValue(int slot) const { return values_[slot]; }
  V& GetValue(int slot) { return values_[slot]; }

private:
  // Everything but the arrays and the sharing mark.
  void CopyShape(const VEXOHashMap& other) {
    hash_ = other.hash_;
    equal_ = other.equal_;
    loadFactor_ = other.loadFactor_;
    count_ = other.count_;
    slots_ = other.slots_;
    reciprocal_ = other.reciprocal_;
  }

  static int SlotsFor(int expected) {
    const std::int64_t slots = (expected > 0 ? static_cast<std::int64_t>(expected) * 4 / 3 : 0) + 1;
    if (slots > INT32_MAX)
      throw VEXOAllocException();
    return static_cast<int>(slots);
  }

  // A key type without a default takes the caller's function, which must
  // then not be null.
  std::uint32_t HashOf(const K& key) const {
    if constexpr (VEXOHashDefaults<K>::template HasHash<K>::value)
      return hash_ != nullptr ? hash_(key) : VEXOHashTraits<K>::Hash(key);
    else
      return hash_(key);
  }

  bool Equal(const K& a, const K& b) const {
    if constexpr (VEXOHashDefaults<K>::template HasEqual<K>::value)
      return equal_ != nullptr ? equal_(a, b) : VEXOHashTraits<K>::Equal(a, b);
    else
      return equal_(a, b);
  }

  int Next(int slot) const { return slot + 1 == slots_ ? 0 : slot + 1; }

  // hash % slots without a division, by Lemire's direct remainder: exact for
  // every 32-bit hash and slot count. A lookup's one division would
  // otherwise cost more than the pointer mix.
  int Home(const K& key) const {
    __extension__ using Wide = unsigned __int128;
    const std::uint64_t fraction = reciprocal_ * HashOf(key);
    return static_cast<int>((static_cast<Wide>(fraction) * static_cast<std::uint32_t>(slots_)) >> 64);
  }

  // From the home slot over the used slots: the slot of an equal key
  // (found), else the empty slot that ends the run, else -1 when every slot
  // is used.
  int Probe(const K& key, bool& found) const {
    const int slots = slots_;
    const unsigned char* used = used_.getArray();
    const K* keys = keys_.getArray();
    int slot = Home(key);
    for (int steps = 0; steps < slots; ++steps) {
      if (used[slot] == 0)
        return slot;
      if (Equal(keys[slot], key)) {
        found = true;
        return slot;
      }
      slot = slot + 1 == slots ? 0 : slot + 1;
    }
    return -1;
  }

  void Store(int slot, const K& key, const V& value) {
    keys_[slot] = key;
    values_[slot] = value;
    used_[slot] = 1;
    ++count_;
  }

  // An emptied slot gives its key and value back, so that what they hold
  // (text, references) is released now and not at the slot's next use.
  void Clear(int slot) {
    keys_[slot] = K();
    values_[slot] = V();
    used_[slot] = 0;
  }

  // Re-inserts the entry of a slot by the insertion probe, as if it had
  // been taken out; false when an equal key is met first, which drops it.
  // The key stays in its slot during the probe, which reads used slots only.
  bool Relocate(int slot) {
    used_[slot] = 0;
    bool found = false;
    const int target = Probe(keys_[slot], found);
    if (found) {
      Clear(slot);
      return false;
    }
    if (target != slot) {
      keys_[target] = std::move(keys_[slot]);
      values_[target] = std::move(values_[slot]);
      used_[target] = 1;
      Clear(slot);
    } else {
      used_[slot] = 1;
    }
    return true;
  }

  // Places an entry of the arrays before growth; false when an equal key
  // is already in place, which drops the entry.
  bool Reinsert(K&& key, V&& value) {
    bool found = false;
    const int slot = Probe(key, found);
    if (found || slot < 0)
      return false;
    keys_[slot] = std::move(key);
    values_[slot] = std::move(value);
    used_[slot] = 1;
    return true;
  }

  void Grow() {
    const int slots = GetSlotCount();
    if (slots > INT32_MAX / 2)
      throw VEXOAllocException();
    VEXODynamicArray<K> keys(keys_);
    VEXODynamicArray<V> values(values_);
    const VEXODynamicArray<unsigned char> used(used_);
    // Entries move to the new arrays unless another map may still read the
    // old ones.
    const bool movable = !shared_;
    Rebuild(slots * 2);
    int count = 0;
    for (int slot = 0; slot < slots; ++slot) {
      if (used[slot] == 0)
        continue;
      const bool placed = movable ? Reinsert(std::move(keys[slot]), std::move(values[slot]))
                                  : Reinsert(K(keys[slot]), V(values[slot]));
      if (placed)
        ++count;
    }
    count_ = count;
  }

  // New arrays of empty slots; a copy sharing the old ones keeps them.
  void Rebuild(int slots) {
    keys_ = VEXODynamicArray<K>(slots, K());
    values_ = VEXODynamicArray<V>(slots, V());
    used_ = VEXODynamicArray<unsigned char>(slots, 0);
    slots_ = slots;
    reciprocal_ = UINT64_MAX / static_cast<std::uint32_t>(slots) + 1;
    shared_ = false;
  }

  VEXODynamicArray<K> keys_;
  VEXODynamicArray<V> values_;
  VEXODynamicArray<unsigned char> used_;
  HashFunction hash_;
  EqualFunction equal_;
  float loadFactor_;
  std::int32_t count_;
  // Kept with the arrays, which never change size: growth replaces them.
  std::int32_t slots_;
  std::uint64_t reciprocal_;
  // Set for both maps of a copy: their arrays are never moved from.
  mutable bool shared_;
};

#endif
