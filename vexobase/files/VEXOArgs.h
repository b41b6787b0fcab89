#ifndef VEXOBASE_FILES_VEXOARGS_H
#define VEXOBASE_FILES_VEXOARGS_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// Walks the command line of a program: plain arguments and options.
//
// Options begin with "-". An option selects the first name of the caller's
// list of which the text after its "-" is a prefix ("-ver" selects
// "verbose"). Failing that, an option whose first letter is a one-letter
// name ("v", or "o:" for a letter that takes an argument) starts a cluster:
// "-vo" gives v, then o, from the same argument.
//
// A cursor marks the last argument consumed; it starts at the program name
// (position 0). The argument array is the caller's and is not copied: it
// must outlive the walk.
class VEXOBASE_API VEXOArgs : public VEXOAllocated {
public:
  VEXOArgs(int argc, char** argv);

  // The argument after the cursor, which moves onto it; null when the
  // cursor is at the last argument.
  char* GetNextArg();
  // Moves the cursor one argument on, unless it is already past the last
  // one; true when it was before the last argument.
  bool Shift();
  // When the argument after the cursor exists and does not begin with "-":
  // hands it out, moves the cursor onto it and answers true.
  bool GetOptionArgument(char** argument);
  // The next option among the `count` names: the next letter of the cluster
  // being walked, else the next argument after the cursor that is an option
  // (plain arguments are passed over and the cursor moves onto the option).
  // index is the position of the name, -1 when the argument looked at last
  // is no option. False when there is no further option.
  bool GetNextOption(int count, char** names, int* index);

private:
  // An argument that begins with "-" comes after the cursor.
  bool AreThereOneMoreOptions() const;
  bool IsAnOption(int count, char** names, const char* argument, int* index);
  bool IsLetterAnOption(int count, char** names, char letter, int* index);
  // Moves the cursor onto the next argument; a cluster ends with it.
  void Advance();

  // Arguments after the program name.
  std::int32_t count_;
  char** argv_;
  std::int32_t cursor_;
  // The last argument that begins with "-"; 0 when none does.
  std::int32_t lastOption_;
  // The cluster of one-letter options at the cursor.
  bool inCluster_;
  char clusterLetter_;
  std::int32_t clusterPosition_;
};

#endif
