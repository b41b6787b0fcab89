#include <vexobase/modeldata/Gk_Nest.h>

#include <cstring>
#include <memory>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/modeldata/Gk_Observable.h>
#include <vexobase/options/VEXOOption.h>
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>

namespace {

// What is left of a path; a path without data is empty.
const char* visible(const Gk_ROString& path) {
  const char* text = path;
  return text != nullptr ? text : "";
}

// The folder of the item that path names, with path advanced to the item
// name; a cancellation point after the walk.
Gk_Nest* itemFolder(Gk_ROString& path, bool create) {
  Gk_Nest* folder = Gk_Nest::fetch(&path, create);
  Gk_ErrMgr::checkAbort();
  return folder;
}

// Takes a new item into the folder's array, which then owns it.
template <class T>
T* adopt(VEXODynamicArray<T*>& items, std::unique_ptr<T> item) {
  items.add(item.get());
  return item.release();
}

} // namespace

Gk_Nest::Gk_Nest() = default;

Gk_Nest::~Gk_Nest() = default;

VEXORoloNode* Gk_Nest::fetchRoot() {
  static VEXORoloNode root(Gk_String("/"));
  return &root;
}

Gk_Nest* Gk_Nest::fetch(Gk_ROString* path, bool create) {
  VEXORoloNode* folder = fetchRoot();
  // The root's name "/" takes a leading "/" and otherwise nothing.
  path->offset(path->matchPathString(Gk_ROString(folder->getName())));
  // Down through the first matching child at each level, until none
  // matches or no "/" is left behind the child.
  while (VEXORoloNode* child = folder->matchChild(*path)) {
    folder = child;
    if (std::strchr(visible(*path), '/') == nullptr)
      return folder;
  }
  if (create) {
    // Each component before a "/" becomes a new folder; a path that goes
    // on with "/" makes no folder of an empty name.
    for (;;) {
      const char* rest = visible(*path);
      const char* slash = std::strchr(rest, '/');
      if (slash == nullptr || slash == rest)
        break;
      const int length = static_cast<int>(slash - rest);
      folder = folder->addChild(Gk_String(Gk_ROString(rest, length)));
      path->offset(length + 1);
    }
  }
  return folder;
}

VEXOOption* Gk_Nest::GetOption(const Gk_ROString& path, bool create) {
  Gk_ROString rest(path);
  Gk_Nest* folder = itemFolder(rest, create);
  const char* item = visible(rest);
  VEXODynamicArray<VEXOOption*>& options = folder->options_;
  for (int i = options.size() - 1; i >= 0; --i) {
    const VEXOStringAsciiCharUtil name(options[i]->name, true, '_');
    const char* ascii = name;
    if (std::strcmp(ascii != nullptr ? ascii : "", item) == 0)
      return options[i];
  }
  if (!create)
    return nullptr;
  return adopt(options,
               std::unique_ptr<VEXOOption>(new VEXOOption(VEXOString(item, VEXOString::CODEPAGE_NAME_ASCII))));
}

Gk_Observable* Gk_Nest::fetchObservable(const Gk_ROString& path, bool create) {
  Gk_ROString rest(path);
  Gk_Nest* folder = itemFolder(rest, create);
  const char* item = visible(rest);
  VEXODynamicArray<Gk_Observable*>& observables = folder->observables_;
  for (int i = 0, n = observables.size(); i < n; ++i) {
    if (observables[i]->getValue() == item)
      return observables[i];
  }
  if (!create)
    return nullptr;
  return adopt(observables, std::unique_ptr<Gk_Observable>(new Gk_Observable(Gk_String(item))));
}

void Gk_Nest::serialize(VEXOStreamFormatter&) {}

VEXORoloNode::VEXORoloNode(const Gk_String& name) : name_(name) {}

VEXORoloNode::~VEXORoloNode() {
  for (int i = 0, n = children_.size(); i < n; ++i)
    delete children_[i];
  children_.clear();
  for (int i = options_.size() - 1; i >= 0; --i)
    delete options_[i];
  options_.clear();
  for (int i = observables_.size() - 1; i >= 0; --i)
    delete observables_[i];
  observables_.clear();
}

VEXORoloNode* VEXORoloNode::matchChild(Gk_ROString& path) const {
  for (int i = 0, n = children_.size(); i < n; ++i) {
    const int consumed = path.matchPathString(Gk_ROString(children_[i]->name_));
    if (consumed >= 0) {
      path.offset(consumed);
      return children_[i];
    }
  }
  return nullptr;
}

VEXORoloNode* VEXORoloNode::addChild(const Gk_String& name) {
  return adopt(children_, std::unique_ptr<VEXORoloNode>(new VEXORoloNode(name)));
}
