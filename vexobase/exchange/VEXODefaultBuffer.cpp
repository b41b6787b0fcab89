/*
 * Connects a typed buffer to its bytes and builds compound values from single ones. The
 * constructors choose a handler for an output file, an input file or a memory block; when the
 * input is missing they post an event and leave the handler empty, which IsValid and SetOffset
 * answer with failure. Points, vectors and intervals are read through the virtual ReadDouble and
 * IsNull, so the derived class determines the stored format.
 */
#include <vexobase/exchange/VEXODefaultBuffer.h>

#include <cstdio>

#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/exchange/VEXOBufferFileHandler.h>
#include <vexobase/exchange/VEXOBufferMemoryHandler.h>
#include <vexobase/math/VEXOPoint.h>
#include <vexobase/math/VEXOVector.h>

namespace {

// Unless the field is unset, three doubles; out changes only when all came.
template <class Triple>
VEXOResult ReadTriple(VEXODefaultBuffer& buffer, Triple& out) {
  // An unset field counts as success and leaves out as it was, so the caller should give it a
  // meaningful value beforehand.
  if (buffer.IsNull())
    return VEXO_RESULT_SUCCESS;
  double x = 0.0, y = 0.0, z = 0.0;
  const VEXOResult result = buffer.Read3Doubles(x, y, z);
  if (result.IsSuccess())
    out = Triple(x, y, z);
  return result;
}

} // namespace

VEXODefaultBuffer::VEXODefaultBuffer(const VEXOFileHandle& file, bool write) : VEXOBuffer(file), offset(0) {
  if (write) {
    handler = VEXOBufferManagerHandle(new VEXOBufferOutputFileHandler(file));
    return;
  }
  std::FILE* stream = nullptr;
  // The stream is fetched only to find out whether the file can be opened for binary access; the
  // handler is given the file itself.
  if (!this->file.IsValid() || !this->file->GetFilePointer(stream, VEXOFile::FilePointerBinary).IsSuccess()) {
    VEXOErrorEvent::Fire("%s", "could not open input file\n");
    return;
  }
  handler = VEXOBufferManagerHandle(new VEXOBufferInputFileHandler(file));
}

VEXODefaultBuffer::VEXODefaultBuffer(const unsigned char* data, unsigned int length) : offset(0) {
  // An empty block passes this test and gets a handler, but one without a working buffer, so
  // IsValid reports failure for it.
  if (data == nullptr) {
    VEXOErrorEvent::Fire("%s", "Input Buffer is Invalid\n");
    return;
  }
  handler = VEXOBufferManagerHandle(new VEXOBufferMemoryHandler(data, length));
}

VEXODefaultBuffer::VEXODefaultBuffer(const VEXODefaultBuffer& other) : VEXOBuffer(other), offset(other.offset) {}

VEXODefaultBuffer::~VEXODefaultBuffer() = default;

VEXOResult VEXODefaultBuffer::IsValid() const {
  return Handler() != nullptr && Handler()->IsBufferValid().IsSuccess() ? VEXO_RESULT_SUCCESS
                                                                        : VEXO_RESULT_FAILURE;
}

VEXOResult VEXODefaultBuffer::GetOffset(unsigned long& offset) const {
  offset = this->offset;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXODefaultBuffer::SetOffset(unsigned long offset) {
  // Only positions in the handler's current window are accepted, and nothing is refilled: with a
  // window of 0 to 1023, 1023 is taken and 1024 refused, even if the data goes on. The range test
  // comes before the cast, which would turn 2^32 + 5 into 5.
  if (Handler() == nullptr || offset > UINT32_MAX ||
      !Handler()->IsPointerPositionValid(static_cast<std::uint32_t>(offset)))
    return VEXO_RESULT_FAILURE;
  this->offset = static_cast<std::uint32_t>(offset);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXODefaultBuffer::Read3Doubles(double& x, double& y, double& z) {
  // A failed read does not stop the ones after it, so all three are attempted whatever the first
  // returns.
  VEXOResult result = ReadDouble(x);
  result &= ReadDouble(y);
  result &= ReadDouble(z);
  return result;
}

VEXOResult VEXODefaultBuffer::Write3Doubles(double& x, double& y, double& z) {
  VEXOResult result = WriteDouble(x);
  result &= WriteDouble(y);
  result &= WriteDouble(z);
  return result;
}

VEXOResult VEXODefaultBuffer::ReadPoint(VEXOPoint3D& point) { return ReadTriple(*this, point); }

VEXOResult VEXODefaultBuffer::ReadVector(VEXOVector& vector) { return ReadTriple(*this, vector); }

VEXOResult VEXODefaultBuffer::ReadUChar(unsigned char& c) {
  char read;
  const VEXOResult result = ReadChar(read);
  // The cast restores the range 0 to 255 where char is signed: byte 0xFF is read as -1 and becomes
  // 255.
  c = static_cast<unsigned char>(read);
  return result;
}

VEXOResult VEXODefaultBuffer::ReadInterval(double& low, double& high) {
  if (IsNull())
    return VEXO_RESULT_SUCCESS;
  double first = -1.0;
  double second = 0.0;
  VEXOResult result = ReadDouble(first);
  result &= ReadDouble(second);
  // Unlike ReadTriple, this assigns the limits even after a failed read; a ReadDouble that leaves
  // its argument alone then yields -1 and 0.
  low = first;
  high = second;
  return result;
}

// Fails without touching the argument or the offset, as do the three reads below.
VEXOResult VEXODefaultBuffer::ReadWideChar(unsigned short&) { return VEXO_RESULT_FAILURE; }

VEXOResult VEXODefaultBuffer::ReadUInt(unsigned int&) { return VEXO_RESULT_FAILURE; }

VEXOResult VEXODefaultBuffer::ReadLong(long&) { return VEXO_RESULT_FAILURE; }

VEXOResult VEXODefaultBuffer::ReadULong(unsigned long&) { return VEXO_RESULT_FAILURE; }
