/*
 * Steps a cursor through argv, whose elements 1 to count_ are the arguments, and matches options
 * against the names passed with each call. The constructor finds the last "-" argument once, which
 * bounds the search in GetNextOption. IsAnOption opens a cluster, and GetNextOption then takes its
 * later letters one per call.
 */
#include <vexobase/files/VEXOArgs.h>

#include <cstring>

VEXOArgs::VEXOArgs(int argc, char** argv)
    : count_(argv != nullptr && argc > 1 ? argc - 1 : 0), argv_(argv), cursor_(0), lastOption_(0),
      inCluster_(false), clusterLetter_('?'), clusterPosition_(0) {
  for (int i = count_; i > 0; --i) {
    if (argv_[i][0] == '-') {
      lastOption_ = i;
      break;
    }
  }
}

void VEXOArgs::Advance() {
  ++cursor_;
  // Letters of a cluster belong to the argument the cursor has left.
  inCluster_ = false;
}

char* VEXOArgs::GetNextArg() {
  if (cursor_ >= count_)
    return nullptr;
  Advance();
  return argv_[cursor_];
}

bool VEXOArgs::Shift() {
  const bool before = cursor_ < count_;
  // The cursor may stop one past the last argument: with count_ 2, three calls answer true, true,
  // false and leave it at 3.
  if (cursor_ <= count_)
    Advance();
  return before;
}

bool VEXOArgs::GetOptionArgument(char** argument) {
  if (argument == nullptr || cursor_ >= count_ || argv_[cursor_ + 1][0] == '-')
    return false;
  Advance();
  *argument = argv_[cursor_];
  return true;
}

bool VEXOArgs::GetNextOption(int count, char** names, int* index) {
  int unused = -1;
  if (index == nullptr)
    index = &unused;
  if (inCluster_) {
    // After "-vo" gave v at position 1, this reads o at 2, then the terminator at 3. An unlisted
    // letter answers false with -1 but leaves the cluster open.
    const char letter = argv_[cursor_][++clusterPosition_];
    if (letter != '\0')
      return IsLetterAnOption(count, names, letter, index);
    inCluster_ = false;
  }
  if (cursor_ >= count_)
    return false;
  // Arguments after the last one that begins with "-" are no options.
  if (AreThereOneMoreOptions()) {
    for (int i = cursor_ + 1; i <= lastOption_; ++i) {
      if (IsAnOption(count, names, argv_[i], index)) {
        // Set directly, since Advance would close the cluster that IsAnOption may just have
        // opened.
        cursor_ = i;
        return true;
      }
    }
  }
  *index = -1;
  return false;
}

bool VEXOArgs::AreThereOneMoreOptions() const { return cursor_ < lastOption_; }

bool VEXOArgs::IsAnOption(int count, char** names, const char* argument, int* index) {
  *index = -1;
  if (argument[0] != '-')
    return false;
  // "-" alone is an argument (standard input, by custom), not a prefix of
  // every name.
  const char* text = argument + 1;
  const std::size_t length = std::strlen(text);
  if (length == 0)
    return false;
  for (int i = 0; i < count; ++i) {
    // The first match wins: "-v" with "verbose" listed before "v" selects "verbose", and no
    // cluster starts.
    if (names[i] != nullptr && std::strncmp(names[i], text, length) == 0) {
      *index = i;
      return true;
    }
  }
  if (!IsLetterAnOption(count, names, text[0], index))
    return false;
  inCluster_ = true;
  clusterPosition_ = 1;
  return true;
}

bool VEXOArgs::IsLetterAnOption(int count, char** names, char letter, int* index) {
  clusterLetter_ = letter;
  for (int i = 0; i < count; ++i) {
    const char* name = names[i];
    if (name != nullptr && name[0] == letter && (name[1] == '\0' || (name[1] == ':' && name[2] == '\0'))) {
      *index = i;
      return true;
    }
  }
  *index = -1;
  return false;
}
