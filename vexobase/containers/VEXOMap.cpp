#include <vexobase/containers/VEXOMap.h>

namespace {

// The key as the nodes store it.
struct KeyIs {
  explicit KeyIs(long key) : key(static_cast<std::int32_t>(key)) {}
  bool operator()(const VEXOMapNode& node) const { return node.key == key; }
  std::int32_t key;
};

} // namespace

VEXOMap::~VEXOMap() = default;

void VEXOMap::PushBack(long key, void* value) { PushBackNode(new VEXOMapNode(key, value)); }

void VEXOMap::PushFront(long key, void* value) { PushFrontNode(new VEXOMapNode(key, value)); }

void* VEXOMap::GetValueByKey(long key) const {
  const VEXOMapNode* node = FindLast(KeyIs(key));
  return node != nullptr ? node->value : nullptr;
}

VEXOMap::VEXOMapIterator VEXOMap::FindByKey(long key) { return VEXOMapIterator(FindFirst(KeyIs(key))); }

void VEXOMap::RemoveByKey(long key) { RemoveFirst(KeyIs(key)); }
