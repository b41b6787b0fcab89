#include <vexobase/options/VEXOOptions.h>

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/options/VEXOCfgFile.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>
#include <vexobase/text/VEXOStringUtil.h>

namespace {

// Qualifier levels below the switch's token: every option lives this deep.
constexpr int kQualifierLevels = VEXOOptions::kMaxPieces - 1;

bool isWildcard(const VEXOString& piece) { return piece.length() == 1 && piece.charAt(0) == u'*'; }

const VEXOString& star() {
  static const VEXOString text("*");
  return text;
}

// The pieces of a name split at every "." (empty pieces kept, none for an
// empty name), without building more strings than pieces: a name of one
// piece is used as it is, and no string is built for the slots a name does
// not fill.
class Pieces {
public:
  explicit Pieces(const VEXOString& name) : count_(0), built_(0), tooMany_(false) {
    const int length = name.length();
    if (length <= 0)
      return;
    int dot = name.indexOf(static_cast<unsigned short>(u'.'), 0);
    if (dot < 0) {
      pieces_[0] = &name;
      count_ = 1;
      return;
    }
    for (int start = 0;; start = dot + 1, dot = name.indexOf(static_cast<unsigned short>(u'.'), start)) {
      if (count_ == VEXOOptions::kMaxPieces) {
        tooMany_ = true;
        return;
      }
      pieces_[count_] =
          ::new (&storage_[built_].text) VEXOString(dot < 0 ? name.substring(start) : name.substring(start, dot));
      ++built_;
      ++count_;
      if (dot < 0)
        return;
    }
  }

  ~Pieces() {
    for (int i = 0; i < built_; ++i)
      storage_[i].text.~VEXOString();
  }
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  // No piece, or more than a name may have.
  bool Refused() const { return count_ == 0 || tooMany_; }
  int Count() const { return count_; }
  const VEXOString& Base() const { return *pieces_[count_ - 1]; }
  // Qualifier i for i < Count() - 1.
  const VEXOString& Qualifier(int i) const { return *pieces_[i]; }

private:
  union Slot {
    Slot() {}
    ~Slot() {}
    VEXOString text;
  };

  const VEXOString* pieces_[VEXOOptions::kMaxPieces];
  Slot storage_[VEXOOptions::kMaxPieces];
  int count_;
  int built_;
  bool tooMany_;
};

} // namespace

// One node of the tree of name pieces: children by piece (ignoring case),
// the child for "*" apart, and the option stored at the node. The root's
// children are the switches; below each switch come six levels of
// qualifiers, at whose end the options are stored.
class VEXOOptionToken : public VEXOAllocated {
public:
  explicit VEXOOptionToken(VEXOOptionToken* parent)
      : children(nullptr), cursor(0), parent(parent), currentChild(nullptr), wildcardChild(nullptr),
        option(nullptr) {}

  ~VEXOOptionToken() { Clear(); }
  VEXOOptionToken(const VEXOOptionToken&) = delete;
  VEXOOptionToken& operator=(const VEXOOptionToken&) = delete;

  // Deletes everything below the node and its option.
  void Clear() {
    if (children != nullptr) {
      for (int slot = 0; slot < children->GetSlotCount(); ++slot) {
        if (children->IsUsed(slot))
          delete children->GetValue(slot);
      }
      delete children;
      children = nullptr;
    }
    delete wildcardChild;
    wildcardChild = nullptr;
    delete option;
    option = nullptr;
    Restart();
  }

  VEXOOptionToken* Child(const VEXOString& piece) const {
    if (isWildcard(piece))
      return wildcardChild;
    VEXOOptionToken* child = nullptr;
    return children != nullptr && children->Get(piece, child) ? child : nullptr;
  }

  VEXOOptionToken* MakeChild(const VEXOString& piece) {
    if (VEXOOptionToken* child = Child(piece))
      return child;
    VEXOOptionToken* child = new VEXOOptionToken(this);
    if (isWildcard(piece)) {
      wildcardChild = child;
    } else {
      // Built on the first keyed child: the "*" levels of unqualified
      // names, most of the tree, need none.
      if (children == nullptr)
        children = new Children(12);
      children->Insert(piece, child);
    }
    return child;
  }

  // Enumeration: the keyed children in slot order, then the "*" child.
  void Restart() {
    cursor = 0;
    currentChild = nullptr;
  }

  VEXOOptionToken* NextChild() {
    const int slots = children != nullptr ? children->GetSlotCount() : 0;
    while (cursor < slots) {
      const int slot = cursor++;
      if (children->IsUsed(slot))
        return currentChild = children->GetValue(slot);
    }
    if (cursor == slots) {
      ++cursor;
      if (wildcardChild != nullptr)
        return currentChild = wildcardChild;
    }
    return currentChild = nullptr;
  }

  VEXOOptionToken* Parent() const { return parent; }

private:
  using Children = VEXOHashMap<VEXOString, VEXOOptionToken*>;

  Children* children;
  int cursor;
  VEXOOptionToken* parent;
  VEXOOptionToken* currentChild;
  VEXOOptionToken* wildcardChild;

public:
  // Owned; null at every node but those of the last qualifier level.
  VEXOOption* option;
};

namespace {

// The search below a switch's token: the exact qualifier before "*" at each
// level, the first option found wins.
VEXOOption* search(const VEXOOptionToken* token, int depth, const Pieces& pieces) {
  if (token == nullptr)
    return nullptr;
  if (token->option != nullptr)
    return token->option;
  if (depth >= kQualifierLevels)
    return nullptr;
  const bool qualified = depth < pieces.Count() - 1;
  if (qualified) {
    if (VEXOOption* found = search(token->Child(pieces.Qualifier(depth)), depth + 1, pieces))
      return found;
    if (isWildcard(pieces.Qualifier(depth)))
      return nullptr;
  }
  return search(token->Child(star()), depth + 1, pieces);
}

} // namespace

VEXOOptions::VEXOOptions() : root(new VEXOOptionToken(nullptr)), position(nullptr), count(0) {}

VEXOOptions::~VEXOOptions() { delete root; }

VEXOResult VEXOOptions::AddOption(const VEXOOption* option) {
  if (option == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  VEXOString name;
  const VEXOResult named = option->GetName(name);
  if (!named.IsSuccess())
    return named;
  const Pieces pieces(name);
  if (pieces.Refused())
    return VEXO_RESULT_INVALID_ARGUMENT;

  VEXOOptionToken* token = root->MakeChild(pieces.Base());
  for (int level = 0; level < kQualifierLevels; ++level)
    token = token->MakeChild(level < pieces.Count() - 1 ? pieces.Qualifier(level) : star());
  if (token->option != nullptr)
    *token->option = *option;
  else
    token->option = new VEXOOption(*option);
  ++count;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOptions::AddOption(const VEXOOption& option) { return AddOption(&option); }

template <class T>
VEXOResult VEXOOptions::AddValue(const VEXOString& name, const T& value) {
  // The first value of an untyped option always takes.
  VEXOOption option(name);
  const VEXOResult set = option.SetValue(value);
  return set.IsSuccess() ? AddOption(option) : set;
}

VEXOResult VEXOOptions::AddOption(const VEXOString& name, int value) { return AddValue(name, value); }

VEXOResult VEXOOptions::AddOption(const VEXOString& name, double value) { return AddValue(name, value); }

VEXOResult VEXOOptions::AddOption(const VEXOString& name, bool value) { return AddValue(name, value); }

VEXOResult VEXOOptions::AddOption(const VEXOString& name, const VEXOString& value) {
  return AddValue(name, value);
}

VEXOResult VEXOOptions::AddOption(const VEXOString& name, const char* value) {
  return AddOption(name, VEXOString(value));
}

VEXOResult VEXOOptions::AddOptionParseValue(const VEXOString& name, const VEXOString& text) {
  VEXOString unquoted;
  (void)RemoveDoubleQuotesAtStartAndEndOf(text, unquoted); // always succeeds
  return AddOption(name, unquoted);
}

VEXOResult VEXOOptions::AddOptions(VEXOOptions& other, bool replace) {
  (void)other.InitEnumeration(); // always succeeds
  for (VEXOOption* option = other.Next(); option != nullptr; option = other.Next()) {
    // A stored option always has a name that can be stored again.
    if (replace || !HasOption(*option))
      static_cast<void>(AddOption(option));
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOptions::GetOption(const VEXOString& name, VEXOOption*& out) const {
  out = nullptr;
  const Pieces pieces(name);
  if (pieces.Refused())
    return VEXO_RESULT_INVALID_ARGUMENT;
  out = search(root->Child(pieces.Base()), 0, pieces);
  return out != nullptr ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

bool VEXOOptions::HasOption(VEXOOption& option) const {
  VEXOString name;
  if (!option.GetName(name).IsSuccess())
    return false;
  const Pieces pieces(name);
  if (pieces.Refused())
    return false;
  const VEXOOptionToken* token = root->Child(pieces.Base());
  for (int level = 0; level < kQualifierLevels && token != nullptr; ++level)
    token = token->Child(level < pieces.Count() - 1 ? pieces.Qualifier(level) : star());
  return token != nullptr && token->option != nullptr;
}

VEXOResult VEXOOptions::InitEnumeration() {
  position = nullptr;
  return VEXO_RESULT_SUCCESS;
}

VEXOOption* VEXOOptions::Next() const {
  if (position == nullptr) {
    position = root;
    root->Restart();
  }
  // Depth first from the position: down into the next child, up when a
  // node has none left. At the end the position stays at the spent root.
  for (;;) {
    if (VEXOOptionToken* child = position->NextChild()) {
      child->Restart();
      position = child;
      if (child->option != nullptr)
        return child->option;
    } else if (position->Parent() != nullptr) {
      position = position->Parent();
    } else {
      return nullptr;
    }
  }
}

VEXOResult VEXOOptions::GetNext(VEXOOption*& out) {
  out = Next();
  return out != nullptr ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOOptions::RemoveAll() {
  root->Clear();
  count = 0;
  position = nullptr;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOptions::ReadFromFile(const VEXOString& path) {
  if (path.length() <= 0)
    return VEXO_RESULT_INVALID_ARGUMENT;
  VEXOCfgFile file;
  const VEXOResult loaded = file.Load(VEXOFilePath(path));
  if (loaded == VEXO_RESULT_INVALID_ARGUMENT || loaded == VEXO_RESULT_FILE_OPEN_ERROR)
    return loaded;
  return loaded == VEXO_RESULT_SUCCESS ? AddFrom(file) : VEXOResult(VEXO_RESULT_FAILURE);
}

VEXOResult VEXOOptions::ReadFromFile(std::FILE* stream) {
  if (stream == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  VEXOCfgFile file;
  return file.Load(stream) == VEXO_RESULT_SUCCESS ? AddFrom(file) : VEXOResult(VEXO_RESULT_FAILURE);
}

VEXOResult VEXOOptions::AddFrom(const VEXOCfgFile& file) {
  const VEXOCfgFileSection* unnamed = file.findSection(nullptr);
  for (int i = 0; unnamed != nullptr && i < unnamed->GetNumKeys(); ++i) {
    // A key whose name cannot be stored (more than seven pieces) is left
    // out: the result reports on the file, not on its single keys.
    if (const VEXOCfgFileKey* key = unnamed->GetKey(i))
      static_cast<void>(AddOptionParseValue(key->GetName(), key->GetAllValues()));
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOptions::DumpOptions(VEXOStreamFormatter& formatter) {
  (void)InitEnumeration(); // always succeeds
  VEXOString name;
  VEXOString value;
  for (VEXOOption* option = Next(); option != nullptr; option = Next()) {
    if (option->GetNameAndValueAsString(name, value).IsSuccess())
      formatter << name << " = " << value << formatter.endl;
  }
  return VEXO_RESULT_SUCCESS;
}

void VEXOOptions::Dump(const char* header, const char* lineFormat, const char* footer) const {
  position = nullptr;
  if (header != nullptr)
    VEXOInfo::Printf("%s", header);
  VEXOString name;
  VEXOString value;
  for (VEXOOption* option = Next(); option != nullptr; option = Next()) {
    if (lineFormat == nullptr || !option->GetNameAndValueAsString(name, value).IsSuccess())
      continue;
    const VEXOStringAsciiCharUtil asciiName(name);
    const VEXOStringAsciiCharUtil asciiValue(value);
    VEXOInfo::Printf(lineFormat, asciiName != nullptr ? static_cast<const char*>(asciiName) : "",
                     asciiValue != nullptr ? static_cast<const char*>(asciiValue) : "");
  }
  if (footer != nullptr)
    VEXOInfo::Printf("%s", footer);
}
