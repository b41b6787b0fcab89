#include <vexobase/options/VEXOInternalOptionManager.h>

#include <vexobase/options/VEXOOptions.h>

namespace {

// Set when the registry is destroyed at unload, so that a component's late
// static destructor finds no registry rather than a destroyed one.
bool registryDestroyed = false;

} // namespace

VEXOInternalOptionManager::VEXOInternalOptionsMap::VEXOInternalOptionsMap() = default;

VEXOInternalOptionManager::VEXOInternalOptionsMap::~VEXOInternalOptionsMap() {
  for (int slot = 0; slot < GetSlotCount(); ++slot) {
    if (IsUsed(slot))
      delete GetValue(slot);
  }
}

VEXOInternalOptionManager::VEXOInternalOptionsMap* VEXOInternalOptionManager::Options() {
  struct Holder {
    ~Holder() { registryDestroyed = true; }
    VEXOInternalOptionsMap options;
  };
  static Holder holder;
  return registryDestroyed ? nullptr : &holder.options;
}

VEXOOption* VEXOInternalOptionManager::Fetch(const VEXOString& name, bool create) {
  VEXOInternalOptionsMap* options = Options();
  if (options == nullptr)
    return nullptr;
  VEXOOption* option = nullptr;
  if (options->Get(name, option) || !create)
    return option;
  option = new VEXOOption(name);
  options->Insert(name, option);
  return option;
}

template <class T>
VEXOOption* VEXOInternalOptionManager::Set(const VEXOString& name, const T& value) {
  VEXOOption* option = Fetch(name, true);
  // A refused value is logged by the option and leaves it as it was; the
  // caller gets the option either way.
  if (option != nullptr)
    static_cast<void>(option->SetValue(value));
  return option;
}

VEXOOption* VEXOInternalOptionManager::AddOption(const VEXOString& name, const VEXOString& value) {
  return Set(name, value);
}

VEXOOption* VEXOInternalOptionManager::AddOption(const VEXOString& name, int value) { return Set(name, value); }

VEXOOption* VEXOInternalOptionManager::AddOption(const VEXOString& name, double value) { return Set(name, value); }

VEXOOption* VEXOInternalOptionManager::AddOption(const VEXOString& name, bool value) { return Set(name, value); }

VEXOOption* VEXOInternalOptionManager::AddOption(const VEXOString& name, const char* value) {
  return AddOption(name, VEXOString(value));
}

VEXOOption* VEXOInternalOptionManager::GetOption(const VEXOString& name) { return Fetch(name, false); }

void VEXOInternalOptionManager::FetchAllComponentOptions(const VEXOString& prefix, VEXOOptions& out) {
  const VEXOInternalOptionsMap* options = Options();
  for (int slot = 0; options != nullptr && slot < options->GetSlotCount(); ++slot) {
    // An option that never received a value has no type and is not added.
    if (options->IsUsed(slot) && options->GetKey(slot).startsWith(prefix))
      static_cast<void>(out.AddOption(options->GetValue(slot)));
  }
}

void VEXOInternalOptionManager::SetComponentOptionsFor(const VEXOString& prefix, VEXOOptions& options) {
  (void)options.InitEnumeration(); // always succeeds
  VEXOOption* source = nullptr;
  VEXOString name;
  VEXOValue value;
  while (options.GetNext(source).IsSuccess()) {
    if (!source->GetName(name).IsSuccess())
      continue;
    const int second = name.indexOf(static_cast<unsigned short>(u'/'), 1);
    VEXOOption* target = Fetch(prefix + (second >= 0 ? name.substring(second) : name), false);
    // The option's own rules decide whether the value takes.
    if (target != nullptr && source->GetValue(value).IsSuccess())
      static_cast<void>(target->SetValue(value));
  }
}

void VEXOInternalOptionManager::SynchOptionsBetweenComponents(const VEXOString& from, const VEXOString& to) {
  VEXOOptions collected;
  FetchAllComponentOptions(from, collected);
  SetComponentOptionsFor(to, collected);
}
