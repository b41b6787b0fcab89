#ifndef VEXOBASE_CORE_GK_EXCEPTION_H
#define VEXOBASE_CORE_GK_EXCEPTION_H

#include <vexobase/core/VEXOExport.h>

// A token naming a failure, such as "CANNOT_OPEN_FILE". The marker neither
// owns nor copies the text: tokens are static literals, and copying a marker
// copies the pointer. A null token compares as the empty text.
class VEXOBASE_API Gk_Marker {
public:
  Gk_Marker(const char* token) : token_(token) {}

  // Byte-wise equality of the two texts, terminating zero included.
  bool operator==(const Gk_Marker& other) const;
  // Byte-wise order as unsigned bytes (the shorter of two texts where one
  // is a prefix of the other sorts first).
  bool operator<(const Gk_Marker& other) const;

  // Case-insensitive comparison where '#' opens an optional tail: abc#de
  // equals abc, abcd and abcde. A plain token that is a strict prefix of
  // the other compares as the greater (1). Returns -1, 0 or 1.
  int compare(const Gk_Marker& other) const;

  const char* token() const { return token_; }

private:
  const char* token_;
};

// The exception the library raises for programming errors, unsupported
// operations and file failures, identified by its token. It is thrown and
// caught by value; the optional cause is accepted for the callers' sake and
// not kept.
class VEXOBASE_API Gk_Exception {
public:
  Gk_Exception(const char* token, const Gk_Exception* cause = nullptr);

  // True when the exception's token equals the marker byte for byte.
  bool operator==(const Gk_Marker& marker) const { return token_ == marker; }

  const char* token() const { return token_.token(); }

private:
  Gk_Marker token_;
};

// Stream and file failures; the same token and layout as Gk_Exception.
class VEXOBASE_API Gk_IOException : public Gk_Exception {
public:
  using Gk_Exception::Gk_Exception;
};

#endif
