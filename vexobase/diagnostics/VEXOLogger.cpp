/*
 * Writes bus events at or above a threshold as text lines on a stream shared by a logger and its
 * copies. The Initialize overloads for a C file and a path wrap their target in a file stream and
 * end in the stream overload, which takes ownership, sets the threshold and registers with the
 * bus. From then on HandleEvent filters events and WriteLine prints them, until Finalize
 * unregisters the logger and Release drops its share of the stream. A pending start-up warning is
 * kept in static state that outlives single loggers.
 */
#include <vexobase/diagnostics/VEXOLogger.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>
#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/files/VEXOFileOutputStream.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/stream/VEXOOutputStream.h>

// The stream of a logger and of its copies, deleted with the last of them.
class VEXOLogger::SharedStream : public VEXOReferenceCount {
public:
  explicit SharedStream(VEXOOutputStream* stream) : stream_(stream) {}
  ~SharedStream() override { delete stream_; }

private:
  VEXOOutputStream* stream_;
};

namespace {

// The line of one event, put together on the stack before it is written:
// a diagnostic line (at most 1023 characters and its prefix) needs no
// allocation; a longer one grows into the heap.
class LineStream : public VEXOOutputStream {
public:
  LineStream() = default;
  ~LineStream() override {
    if (data_ != local_)
      VEXOMemoryManager::Deallocate(data_);
  }
  // A copied data_ would point into the other object's local_, or lead to the same heap block
  // being freed twice.
  LineStream(const LineStream&) = delete;
  LineStream& operator=(const LineStream&) = delete;

  void write(const char* const data, int len) override {
    if (len <= 0)
      return;
    const std::size_t length = static_cast<std::size_t>(len);
    Reserve(size_ + length);
    std::memcpy(data_ + size_, data, length);
    size_ += length;
  }
  void flush() override {}
  void close() override {}

  const char* Data() const { return data_; }
  int Size() const { return static_cast<int>(size_); }

private:
  static constexpr std::size_t kLocalSize = 1280;

  void Reserve(std::size_t needed) {
    if (needed <= capacity_)
      return;
    // Doubling keeps a run of small writes from reallocating each time: with 1200 bytes held and
    // 200 more to come, needed is 1400 and the capacity goes from 1280 to 2560. A need beyond the
    // doubled size is met exactly.
    const std::size_t capacity = std::max(needed, capacity_ * 2);
    char* grown = static_cast<char*>(VEXOMemoryManager::Allocate(capacity));
    if (grown == nullptr)
      throw VEXOAllocException();
    std::memcpy(grown, data_, size_);
    if (data_ != local_)
      VEXOMemoryManager::Deallocate(data_);
    data_ = grown;
    capacity_ = capacity;
  }

  char local_[kLocalSize];
  char* data_ = local_;
  std::size_t size_ = 0;
  std::size_t capacity_ = kLocalSize;
};

constexpr const char* kSystemNotInitialized =
    "VEXISystem::Initialize() was not called before the VEXIDocument was constructed.  Please use either the "
    "VEXISystemInitGuard, or matching calls to VEXISystem::Initialize() and VEXISystem::Shutdown().";

constexpr const char* kKernelSystemsNotInitialized =
    "The translator suite was not initialized before the VEXIDocument was constructed.  Please use either the "
    "init guard of the system class of each supported modeling kernel, or matching calls to Initialize() and "
    "Shutdown() of each of those system classes.";

} // namespace

std::atomic<bool> VEXOLogger::_bWriteInitMessage{false};
std::atomic<const char*> VEXOLogger::_pInitMessage{nullptr};

VEXOLogger::VEXOLogger(const VEXOLogger& other)
    : VEXCEventListener(other), threshold(other.threshold), stream(other.stream), shared_(other.shared_) {
  if (shared_ != nullptr)
    shared_->RaiseReference();
}

VEXOLogger& VEXOLogger::operator=(const VEXOLogger& other) {
  if (this == &other)
    return *this;
  // The logger becomes a copy, and copies are not registered.
  VEXCEventBus::GetEventBus()->RemoveListener(this);
  if (other.shared_ != nullptr)
    other.shared_->RaiseReference();
  Release();
  threshold = other.threshold;
  stream = other.stream;
  shared_ = other.shared_;
  return *this;
}

VEXOLogger::~VEXOLogger() { VEXOLogger::Finalize(); }

void VEXOLogger::HandleEvent(VEXCEvent& event) {
  // With a threshold of 50, a debug event of level 10 is dropped and an error of level 80 is
  // written.
  if (stream != nullptr && event.GetEventLevel() >= threshold)
    WriteLine(event, stream);
}

// The target must not be null, as typeid on a dereferenced null pointer throws std::bad_typeid;
// HandleEvent checks before it calls.
void VEXOLogger::WriteLine(VEXCEvent& event, VEXOOutputStream* target) {
  // Only the library's own file stream, not a class derived from it, whose
  // writes may do something else.
  if (typeid(*target) != typeid(VEXOFileOutputStream)) {
    event.GetFormattedDescription(target);
    return;
  }
  LineStream line;
  event.GetFormattedDescription(&line);
  target->write(line.Data(), line.Size());
}

void VEXOLogger::Initialize(VEXOOutputStream* s, VEXOEventLevel level) {
  if (stream != nullptr || s == nullptr)
    return;
  auto* shared = new SharedStream(s);
  shared->RaiseReference();
  threshold = LevelFromEnvironment(level);
  stream = s;
  shared_ = shared;
  // Registered only once stream and threshold are set, so the first event delivered finds both in
  // place.
  VEXCEventBus::GetEventBus()->AddListener(this);
  // Both atomics are relaxed, so the flag may be seen set while the pointer still reads null; the
  // null check then skips the warning.
  const char* message = _pInitMessage.load(std::memory_order_relaxed);
  // The logger is on the bus by now and so can receive this warning itself. The flag is not
  // cleared, so loggers initialised later repeat it.
  if (_bWriteInitMessage.load(std::memory_order_relaxed) && message != nullptr)
    VEXOWarningEvent::Fire("%s", message);
}

void VEXOLogger::Initialize(std::FILE* file, VEXOEventLevel level) {
  if (file == nullptr || stream != nullptr)
    return;
  auto* s = new VEXOFileOutputStream(file);
  Initialize(s, level);
  // stream equals s only if the call above took it; otherwise s is still this function's to
  // delete.
  if (stream != s)
    delete s;
}

void VEXOLogger::Initialize(VEXOFilePath& path, VEXOEventLevel level) {
  // An initialised logger must not truncate a file it will never write.
  if (!path.IsValid() || stream != nullptr)
    return;
  VEXOFileOutputStream* s = nullptr;
  try {
    s = new VEXOFileOutputStream(path);
  } catch (const VEXOAbortException&) {
    throw;
  } catch (...) {
    // The file cannot be opened: the logger stays idle.
    return;
  }
  Initialize(s, level);
  if (stream != s)
    delete s;
}

void VEXOLogger::Finalize() {
  threshold = VEXO_LEVEL_NONE;
  // Leaves the bus before Release, which may delete the stream that HandleEvent writes to.
  VEXCEventBus::GetEventBus()->RemoveListener(this);
  Release();
}

void VEXOLogger::Release() {
  SharedStream* shared = shared_;
  shared_ = nullptr;
  stream = nullptr;
  if (shared != nullptr && shared->LowerReference() == 0)
    delete shared;
}

void VEXOLogger::LogInitializerNotCalled(bool kernelSystems) {
  _pInitMessage.store(kernelSystems ? kKernelSystemsNotInitialized : kSystemNotInitialized,
                      std::memory_order_relaxed);
  _bWriteInitMessage.store(true, std::memory_order_relaxed);
}

VEXOEventLevel VEXOLogger::LevelFromEnvironment(VEXOEventLevel level) {
  if (level != VEXO_LEVEL_FROM_ENVIRONMENT)
    return level;
  VEXOEventLevel named = VEXO_LEVEL_MESSAGE;
  // An unset variable leaves named as it is and an unknown name yields the fallback, so both end
  // at the message level.
  ReadLevel("VEXOLogLevel", VEXO_LEVEL_MESSAGE, named);
  return named;
}

bool VEXOLogger::ReadLevel(const char* variable, VEXOEventLevel fallback, VEXOEventLevel& level) {
  VEXOString value;
  if (VEXOEnvironment::GetVariable(VEXOString(variable), value).IsFailure())
    return false;
  std::basic_string<char, std::char_traits<char>, VEXOStdAllocator<char>> ascii;
  ascii.reserve(static_cast<std::size_t>(value.length()));
  for (int i = 0; i < value.length(); ++i) {
    const unsigned short unit = value.charAt(i);
    // One character per unit: 0x41 stays 'A', while 0xE9 becomes '_', which keeps such a value
    // from matching a level name.
    ascii += unit < 0x80 ? static_cast<char>(unit) : '_';
  }
  level = VEXCEvent::GetLevel(ascii.c_str(), fallback);
  return true;
}
