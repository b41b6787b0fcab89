#include <vexobase/options/VEXOOptionName.h>

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/text/VEXOStringTokenizer.h>

namespace {

// Set when the registry is destroyed at unload, so that a name destroyed
// after it (a static of a library unloaded later) does not reach into it.
bool registryDestroyed = false;

bool isWildcard(const VEXOString& piece) { return piece.length() == 1 && piece.charAt(0) == u'*'; }

int pieceCount(const VEXOString& text) {
  const int n = text.length();
  if (n <= 0)
    return 0;
  int pieces = 1;
  for (int i = 0; i < n; ++i) {
    if (text.charAt(i) == u'.')
      ++pieces;
  }
  return pieces;
}

// Step 2 and 3 of Match, on names already split.
int scorePieces(const VEXOStringTokenizer& name, const VEXOStringTokenizer& pattern) {
  const int n = pattern.GetTokenCount();
  if (name.GetTokenCount() != n)
    return VEXOOptionName::kNoMatch;
  int score = 0;
  for (int i = 0; i < n; ++i) {
    if (isWildcard(pattern[i]))
      score |= 1 << i;
    else if (!name[i].equalsIgnoreCase(pattern[i]))
      return VEXOOptionName::kNoMatch;
  }
  return score;
}

} // namespace

// The registered names in registration order, and how many registered names
// have each text (keys equal ignoring case): a candidate without a wildcard
// piece can only match a name it equals ignoring case, which the count
// answers without a walk over the list.
class VEXOOptionName::Registry : public VEXOAllocated {
public:
  // The registry, built on first use; null once it has been destroyed.
  static Registry* Get();

  void Add(const VEXOOptionName* name) {
    names_.add(name);
    Count(name->name_, +1);
  }

  void Remove(const VEXOOptionName* name) {
    // Names are destroyed in the reverse order of their building: search
    // from the end.
    for (int i = names_.size() - 1; i >= 0; --i) {
      if (names_[i] == name) {
        names_.removeAt(i);
        break;
      }
    }
    Count(name->name_, -1);
  }

  void Rename(const VEXOString& from, const VEXOString& to) {
    Count(from, -1);
    Count(to, +1);
  }

  bool Holds(const VEXOString& text) const { return spellings_.Find(text) >= 0; }
  const VEXODynamicArray<const VEXOOptionName*>& Names() const { return names_; }

private:
  void Count(const VEXOString& text, int change) {
    const int slot = spellings_.Find(text);
    if (slot < 0) {
      if (change > 0)
        spellings_.Insert(text, change);
      return;
    }
    int& count = spellings_.GetValue(slot);
    count += change;
    if (count <= 0)
      spellings_.Remove(text);
  }

  VEXODynamicArray<const VEXOOptionName*> names_;
  VEXOHashMap<VEXOString, int> spellings_{2048};
};

VEXOOptionName::Registry* VEXOOptionName::Registry::Get() {
  struct Holder {
    ~Holder() { registryDestroyed = true; }
    Registry registry;
  };
  static Holder holder;
  return registryDestroyed ? nullptr : &holder.registry;
}

VEXOOptionName::VEXOOptionName(const VEXOString& name) : name_(name), registered_(false) {
  if (Registry* registry = Registry::Get()) {
    registry->Add(this);
    registered_ = true;
  }
}

VEXOOptionName::VEXOOptionName(const VEXOOptionName& other)
    : VEXOAllocated(), name_(other.name_), registered_(false) {}

VEXOOptionName& VEXOOptionName::operator=(const VEXOOptionName& other) {
  if (this == &other)
    return *this;
  if (registered_) {
    if (Registry* registry = Registry::Get())
      registry->Rename(name_, other.name_);
  }
  name_ = other.name_;
  return *this;
}

VEXOOptionName::~VEXOOptionName() {
  if (registered_) {
    if (Registry* registry = Registry::Get())
      registry->Remove(this);
  }
}

VEXOResult VEXOOptionName::Match(const VEXOString& name, const VEXOString& pattern, int& score) {
  if (pattern.equalsIgnoreCase(name))
    score = 0;
  else
    score = scorePieces(VEXOStringTokenizer(name, u'.'), VEXOStringTokenizer(pattern, u'.'));
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOptionName::IsValid(const VEXOString& candidate) {
  const Registry* registry = Registry::Get();
  if (registry == nullptr || registry->Names().size() == 0)
    return VEXO_RESULT_FAILURE;
  if (registry->Holds(candidate))
    return VEXO_RESULT_SUCCESS;

  // Without a wildcard piece only an equal name matches, and there is none.
  const VEXOStringTokenizer pattern(candidate, u'.');
  bool wildcard = false;
  for (int i = 0; i < pattern.GetTokenCount() && !wildcard; ++i)
    wildcard = isWildcard(pattern[i]);
  if (!wildcard)
    return VEXO_RESULT_FAILURE;

  const int pieces = pattern.GetTokenCount();
  const VEXODynamicArray<const VEXOOptionName*>& names = registry->Names();
  for (int i = 0; i < names.size(); ++i) {
    const VEXOString& name = names[i]->name_;
    if (pieceCount(name) == pieces && scorePieces(VEXOStringTokenizer(name, u'.'), pattern) != kNoMatch)
      return VEXO_RESULT_SUCCESS;
  }
  return VEXO_RESULT_FAILURE;
}

// The table. One translation unit builds the registry (on first use, by the
// first name) and then every name in the order of the table; the priority
// puts them before the default-priority initialisers of whatever this
// library is linked with.
#define VEXO_DEFINE_OPTION_NAME(member, text)                                                                     \
  const VEXOOptionName VEXOOptionName::member __attribute__((init_priority(102))) (text);
VEXO_OPTION_NAME_TABLE(VEXO_DEFINE_OPTION_NAME)
#undef VEXO_DEFINE_OPTION_NAME
