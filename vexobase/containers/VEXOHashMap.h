#ifndef VEXOBASE_CONTAINERS_VEXOHASHMAP_H
#define VEXOBASE_CONTAINERS_VEXOHASHMAP_H

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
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
  // Keys that Equal calls equal always hash equal, and Equal costs far more
  // than comparing two stored hashes: a probe with the default functions
  // compares the hashes first.
  static constexpr bool CompareHashesFirst = true;
};

// Whether the default functions of K let a probe compare stored hashes
// before it calls the equality (VEXOHashTraits<K>::CompareHashesFirst).
template <class K, class = void>
struct VEXOHashComparesHashesFirst : std::false_type {};

template <class K>
struct VEXOHashComparesHashesFirst<K, std::enable_if_t<VEXOHashTraits<K>::CompareHashesFirst>> : std::true_type {};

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
// parallel slot arrays (keys, values, used flags, and the hash of each
// stored key). An empty slot holds no key and no value object at all, so
// that a table of string keys costs no allocation per empty slot; growth
// and removal place the entries by their stored hashes without hashing
// the keys again.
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
      : keys_(), values_(), used_(), hashes_(), hash_(hash), equal_(equal),
        hashesFirst_(VEXOHashComparesHashesFirst<K>::value && hash == nullptr && equal == nullptr),
        loadFactor_(0.75f), count_(0), slots_(0), reciprocal_(0), shared_(false) {
    Rebuild(SlotsFor(expected));
  }

  // Both maps then know that their arrays have another reader.
  VEXOHashMap(const VEXOHashMap& other)
      : keys_(other.keys_), values_(other.values_), used_(other.used_), hashes_(other.hashes_),
        hash_(other.hash_), equal_(other.equal_), hashesFirst_(other.hashesFirst_), loadFactor_(other.loadFactor_),
        count_(other.count_), slots_(other.slots_), reciprocal_(other.reciprocal_), shared_(true) {
    other.shared_ = true;
  }

  VEXOHashMap& operator=(const VEXOHashMap& other) {
    if (this != &other) {
      keys_ = other.keys_;
      values_ = other.values_;
      used_ = other.used_;
      hashes_ = other.hashes_;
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
    hashes_ = other.hashes_.copy();
    CopyShape(other);
    shared_ = false;
  }

  // True when the key was new; false when an equal key is present, which
  // keeps its value.
  bool Insert(const K& key, const V& value) {
    if (static_cast<float>(count_ + 1) > static_cast<float>(GetSlotCount()) * loadFactor_)
      Grow();
    const std::uint32_t hash = HashOf(key);
    for (;;) {
      bool found = false;
      const int slot = Probe(key, hash, found);
      if (found)
        return false;
      if (slot >= 0) {
        Store(slot, key, value, hash);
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
    const int slot = Probe(key, HashOf(key), found);
    return found ? slot : -1;
  }

  // Copies the value of the key into value; false (value unchanged) when the
  // key is absent.
  bool Get(const K& key, V& value) const {
    const int slot = Find(key);
    if (slot < 0)
      return false;
    value = *values_[slot];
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
  // An empty slot reads as a default key and value; the value of an empty
  // slot taken for writing is a default value that the slot then keeps
  // until it is next filled or emptied.
  const K& GetKey(int slot) const { return keys_[slot] ? *keys_[slot] : Empty<K>(); }
  const V& GetValue(int slot) const { return values_[slot] ? *values_[slot] : Empty<V>(); }
  V& GetValue(int slot) {
    std::optional<V>& value = values_[slot];
    if (!value)
      value.emplace();
    return *value;
  }

private:
  // Everything but the arrays and the sharing mark.
  void CopyShape(const VEXOHashMap& other) {
    hash_ = other.hash_;
    equal_ = other.equal_;
    hashesFirst_ = other.hashesFirst_;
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

  template <class T>
  static const T& Empty() {
    static const T empty{};
    return empty;
  }

  // hash % slots without a division, by Lemire's direct remainder: exact for
  // every 32-bit hash and slot count. A lookup's one division would
  // otherwise cost more than the pointer mix.
  int Home(std::uint32_t hash) const {
    __extension__ using Wide = unsigned __int128;
    const std::uint64_t fraction = reciprocal_ * hash;
    return static_cast<int>((static_cast<Wide>(fraction) * static_cast<std::uint32_t>(slots_)) >> 64);
  }

  // From the home slot of hash, the key's, over the used slots: the slot of
  // an equal key (found), else the empty slot that ends the run, else -1
  // when every slot is used.
  int Probe(const K& key, std::uint32_t hash, bool& found) const {
    const int slots = slots_;
    const unsigned char* used = used_.getArray();
    const std::optional<K>* keys = keys_.getArray();
    const std::uint32_t* hashes = hashes_.getArray();
    const bool hashesFirst = hashesFirst_;
    int slot = Home(hash);
    for (int steps = 0; steps < slots; ++steps) {
      if (used[slot] == 0)
        return slot;
      if ((!hashesFirst || hashes[slot] == hash) && Equal(*keys[slot], key)) {
        found = true;
        return slot;
      }
      slot = slot + 1 == slots ? 0 : slot + 1;
    }
    return -1;
  }

  void Store(int slot, const K& key, const V& value, std::uint32_t hash) {
    keys_[slot] = key;
    values_[slot] = value;
    hashes_[slot] = hash;
    used_[slot] = 1;
    ++count_;
  }

  // An emptied slot gives its key and value back, so that what they hold
  // (text, references) is released now and not at the slot's next use.
  void Clear(int slot) {
    keys_[slot].reset();
    values_[slot].reset();
    used_[slot] = 0;
  }

  // Re-inserts the entry of a slot by the insertion probe, as if it had
  // been taken out; false when an equal key is met first, which drops it.
  // The key stays in its slot during the probe, which reads used slots only.
  bool Relocate(int slot) {
    used_[slot] = 0;
    bool found = false;
    const int target = Probe(*keys_[slot], hashes_[slot], found);
    if (found) {
      Clear(slot);
      return false;
    }
    if (target != slot) {
      MoveBytes(keys_[target], keys_[slot]);
      MoveBytes(values_[target], values_[slot]);
      hashes_[target] = hashes_[slot];
      used_[target] = 1;
      used_[slot] = 0;
    } else {
      used_[slot] = 1;
    }
    return true;
  }

  // Places an entry of the old arrays of a growth, moved (by its bytes) or
  // copied; false when an equal key is already in place, which drops the
  // entry.
  bool Reinsert(std::optional<K>& key, std::optional<V>& value, std::uint32_t hash, bool move) {
    bool found = false;
    const int slot = Probe(*key, hash, found);
    if (found || slot < 0)
      return false;
    if (move) {
      MoveBytes(keys_[slot], key);
      MoveBytes(values_[slot], value);
    } else {
      keys_[slot] = key;
      values_[slot] = value;
    }
    hashes_[slot] = hash;
    used_[slot] = 1;
    return true;
  }

  // Moves what from holds into to, which holds nothing (a slot of new
  // arrays, or one that the removal in progress emptied), by its bytes,
  // leaving from empty without destroying anything: keys and values
  // tolerate bytewise relocation, as every element of a dynamic array must,
  // where a copy of a string would cost an allocation per entry and growth.
  template <class T>
  static void MoveBytes(std::optional<T>& to, std::optional<T>& from) {
    std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof from);
    ::new (static_cast<void*>(&from)) std::optional<T>();
  }

  void Grow() {
    const int slots = GetSlotCount();
    if (slots > INT32_MAX / 2)
      throw VEXOAllocException();
    VEXODynamicArray<std::optional<K>> keys(keys_);
    VEXODynamicArray<std::optional<V>> values(values_);
    const VEXODynamicArray<unsigned char> used(used_);
    const VEXODynamicArray<std::uint32_t> hashes(hashes_);
    // Entries move to the new arrays unless another map may still read the
    // old ones.
    const bool movable = !shared_;
    Rebuild(slots * 2);
    int count = 0;
    for (int slot = 0; slot < slots; ++slot) {
      if (used[slot] == 0)
        continue;
      if (Reinsert(keys[slot], values[slot], hashes[slot], movable))
        ++count;
    }
    count_ = count;
  }

  // New arrays of empty slots; a copy sharing the old ones keeps them.
  void Rebuild(int slots) {
    keys_ = VEXODynamicArray<std::optional<K>>(slots, std::nullopt);
    values_ = VEXODynamicArray<std::optional<V>>(slots, std::nullopt);
    used_ = VEXODynamicArray<unsigned char>(slots, 0);
    hashes_ = VEXODynamicArray<std::uint32_t>(slots, 0);
    slots_ = slots;
    reciprocal_ = UINT64_MAX / static_cast<std::uint32_t>(slots) + 1;
    shared_ = false;
  }

  VEXODynamicArray<std::optional<K>> keys_;
  VEXODynamicArray<std::optional<V>> values_;
  VEXODynamicArray<unsigned char> used_;
  VEXODynamicArray<std::uint32_t> hashes_;
  HashFunction hash_;
  EqualFunction equal_;
  // The default functions of a key type whose equality is dear: probes
  // compare the stored hashes first.
  bool hashesFirst_;
  float loadFactor_;
  std::int32_t count_;
  // Kept with the arrays, which never change size: growth replaces them.
  std::int32_t slots_;
  std::uint64_t reciprocal_;
  // Set for both maps of a copy: their arrays are never moved from.
  mutable bool shared_;
};

#endif
