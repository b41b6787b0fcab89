// Compiled by the hash_key_defaults checks: a key type with neither
// std::hash nor operator== takes hash containers made with the caller's
// functions, and fails to compile, with a message, without them.
#include <vexobase/containers/VEXOHashList.h>
#include <vexobase/containers/VEXOHashMap.h>

struct Key {
  int id;
};

std::uint32_t hashKey(const Key& key) { return static_cast<std::uint32_t>(key.id); }
bool sameKey(const Key& a, const Key& b) { return a.id == b.id; }

int main() {
#if defined(WITHOUT_FUNCTIONS)
  VEXOHashMap<Key, int> map;
  VEXOHashList<Key> set(12, &hashKey);
  return map.Find(Key{1}) + set.Find(Key{1});
#else
  VEXOHashMap<Key, int> map(12, &hashKey, &sameKey);
  VEXOHashList<Key> set(12, &hashKey, &sameKey);
  map.Insert(Key{1}, 2);
  set.Insert(Key{1});
  return map.Find(Key{1}) + set.Find(Key{1});
#endif
}
