/*
 * Reserves a unique file name on disk and hands out one shared stream on it. The constructor makes
 * a State, then InitializeName walks the candidate directories and composes names until Reserve
 * creates the empty file; only a path created that way is stored. The public methods forward to
 * the State through a counted handle, so copies act on the same stream and path. The State takes
 * no lock, so threads that share copies must order their calls themselves.
 */
#include <vexobase/files/VEXOTemporaryFile.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vexobase/text/VEXOString.h>

// The one file that all copies of a temporary file share.
class VEXOTemporaryFile::State : public VEXOReferenceCount {
public:
  ~State() override { Terminate(); }

  std::FILE* Open(const char* mode) {
    // An open stream is returned as it is and mode is ignored, so a different mode takes effect
    // only after Close.
    if (stream == nullptr)
      stream = path.OpenFile(mode != nullptr ? mode : "w+b");
    return stream;
  }

  void Close() {
    if (stream != nullptr)
      std::fclose(stream);
    stream = nullptr;
  }

  int Remove() const {
    if (!path.IsValid())
      return 0;
    return path.RemoveFile() ? 0 : -1;
  }

  void Terminate() {
    Close();
    Remove();
    // With the path empty, a later Remove returns 0 without touching the disk, so the destructor
    // may follow an explicit Terminate.
    path = VEXOFilePath();
  }

  std::FILE* stream = nullptr;
  VEXOFilePath path;
};

namespace {

// Suffixes tried in one directory before the next one is tried.
constexpr int kAttemptsPerDirectory = 100;

// Process-wide, so that two files named on one thread never meet.
std::atomic<unsigned> nextSuffix{1};

VEXOString Decimal(long long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%lld", value);
  return VEXOString(text);
}

// Appends "_" and part unless the name would reach VEXO_MAX_PATH units.
void AppendPart(VEXOString& name, const VEXOString& part) {
  // The 1 is the underscore. With a limit of N, a name of N-5 units takes a part of 3 (N-1 in all)
  // but not one of 4.
  if (name.length() + 1 + part.length() < VEXO_MAX_PATH)
    name = name + VEXOString(static_cast<unsigned short>(u'_')) + part;
}

bool IsDirectory(const char* native) {
  struct stat st;
  return native != nullptr && *native != '\0' && stat(native, &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the empty file, failing when anything of that name exists (a
// dangling link included). errno tells why.
bool Reserve(const VEXOFilePath& path) {
  char native[VEXO_MAX_PLATFORM_PATH];
  if (!path.GetPlatformBuffer(native, sizeof native).IsSuccess()) {
    // The caller reads errno: a stale EEXIST here would keep it trying suffixes in this directory.
    errno = ENAMETOOLONG;
    return false;
  }
  int fd;
  do {
    // Retried after a signal, since InitializeName would take EINTR for a directory that cannot be
    // used.
    fd = ::open(native, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return false;
  ::close(fd);
  return true;
}

// The directories a temporary file may go to, best first.
VEXOFilePath Candidate(int index) {
  switch (index) {
  case 0:
  case 1: {
    const char* native = std::getenv(index == 0 ? "TMP" : "TMPDIR");
    return IsDirectory(native) ? VEXOFilePath(VEXOString(native, "UTF-8")) : VEXOFilePath();
  }
  case 2:
    return IsDirectory("/tmp") ? VEXOFilePath("/tmp") : VEXOFilePath();
  default:
    return VEXOFilePath::GetCurrentWorkingDirectory();
  }
}
constexpr int kCandidates = 4;

} // namespace

VEXOTemporaryFile::VEXOTemporaryFile() : VEXOTemporaryFile(VEXOFilePath(), nullptr, 0) {}

VEXOTemporaryFile::VEXOTemporaryFile(const VEXOFilePath& hint, const char* sourceName, unsigned line)
    : state_(new State) {
  InitializeName(hint, sourceName, line);
}

VEXOTemporaryFile::VEXOTemporaryFile(const VEXOTemporaryFile& other) : VEXOAllocated(), state_(other.state_) {}

VEXOTemporaryFile& VEXOTemporaryFile::operator=(const VEXOTemporaryFile& other) {
  state_ = other.state_;
  return *this;
}

VEXOTemporaryFile::~VEXOTemporaryFile() = default;

std::FILE* VEXOTemporaryFile::Open(const char* mode) { return state_->Open(mode); }

void VEXOTemporaryFile::Close() { state_->Close(); }

int VEXOTemporaryFile::Remove() { return state_->Remove(); }

void VEXOTemporaryFile::GetPath(VEXOFilePath& out) const { out = state_->path; }

void VEXOTemporaryFile::Terminate() { state_->Terminate(); }

void VEXOTemporaryFile::InitializeName(const VEXOFilePath& hint, const char* sourceName, unsigned line) {
  VEXOString source;
  if (sourceName != nullptr && *sourceName != '\0') {
    source = VEXOFilePath(sourceName).GetName();
    if (line != 0)
      source = source + VEXOString(static_cast<unsigned short>(u'_')) + Decimal(line);
  }
  const VEXOString hintName = hint.IsValid() ? hint.GetName() : VEXOString();
  const auto compose = [&](VEXOString name) {
    if (source.length() > 0)
      AppendPart(name, source);
    if (hint.IsValid())
      AppendPart(name, hintName);
    return VEXOFilePath(name);
  };

  // Process 120, thread 121 and suffix 7 give "VEXOTemp-P120-T121-7".
  const VEXOString prefix = VEXOString("VEXOTemp-P") + Decimal(getpid()) + VEXOString("-T") + Decimal(gettid()) +
                            VEXOString(static_cast<unsigned short>(u'-'));
  for (int candidate = 0; candidate < kCandidates; ++candidate) {
    const VEXOFilePath directory = Candidate(candidate);
    if (!directory.IsValid())
      continue;
    for (int attempt = 0; attempt < kAttemptsPerDirectory; ++attempt) {
      const VEXOString unique = prefix + Decimal(nextSuffix.fetch_add(1, std::memory_order_relaxed));
      // The parts are appended to the full path, so the length limit in AppendPart counts the
      // directory too.
      const VEXOFilePath path = compose(VEXOFilePath(directory.GetPath(), unique).GetPath());
      if (Reserve(path)) {
        state_->path = path;
        return;
      }
      // Only a taken name is worth another suffix; other errors, such as a missing write
      // permission, would meet the next name as well, so the next directory is tried.
      if (errno != EEXIST)
        break;
    }
  }

  // No directory would take a unique name.
  VEXOFilePath fallback = compose(VEXOString());
  if (!fallback.IsValid())
    fallback = VEXOFilePath("VEXOTemp_1");
  if (Reserve(fallback))
    state_->path = fallback;
}
