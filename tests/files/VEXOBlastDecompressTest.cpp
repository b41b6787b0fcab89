#include <vexobase/files/VEXOBlastDecompress.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ImplodeTestEncoder.h"

namespace {

std::FILE* fileWith(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

std::string contents(std::FILE* f) {
  std::string out;
  std::rewind(f);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
    out.append(buffer, n);
  return out;
}

// The answer, and what was written.
struct Result {
  int code;
  std::string output;
};

Result decompress(const std::string& stream) {
  std::FILE* in = fileWith(stream);
  std::FILE* out = std::tmpfile();
  const int code = blastdecompressFile(in, out);
  Result r{code, contents(out)};
  std::fclose(in);
  std::fclose(out);
  return r;
}

// An output stream that refuses every write.
int decompressToReadOnly(const std::string& stream) {
  std::FILE* in = fileWith(stream);
  std::FILE* out = std::fopen("/dev/null", "r");
  const int code = blastdecompressFile(in, out);
  std::fclose(in);
  std::fclose(out);
  return code;
}

std::string randomBytes(std::size_t n, unsigned alphabet, unsigned seed) {
  std::mt19937 random(seed);
  std::string s(n, '\0');
  for (char& c : s)
    c = static_cast<char>(random() % alphabet);
  return s;
}

} // namespace

TEST(VEXOBlastDecompress, KnownStream) {
  // A stream of the format's own description, uncoded literals and 1 KiB
  // window: "AIAIAIAIAIAIA".
  const Result r = decompress(std::string("\x00\x04\x82\x24\x25\x8f\x80\x7f", 8));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.output, "AIAIAIAIAIAIA");
}

TEST(VEXOBlastDecompress, RoundTrips) {
  std::string repeated;
  for (int i = 0; i < 3000; ++i)
    repeated += "part " + std::to_string(i % 97) + " of the model; ";
  const std::string inputs[] = {
      "",
      "x",
      randomBytes(70000, 256, 1), // next to no copies
      randomBytes(150000, 4, 2),  // many short copies, past the buffer's chunk
      repeated,                   // long copies from far back
      std::string(20000, 'z'),    // overlapping copies of distance 1
  };
  for (unsigned coding : {0u, 1u}) {
    for (unsigned bits : {4u, 5u, 6u}) {
      for (const std::string& data : inputs) {
        const Result r = decompress(ImplodeForTest(data, coding, bits));
        EXPECT_EQ(r.code, 0) << coding << "/" << bits << " size " << data.size();
        EXPECT_TRUE(r.output == data) << coding << "/" << bits << " size " << data.size();
      }
    }
  }
}

TEST(VEXOBlastDecompress, OverlappingAndShortCopies) {
  struct Case {
    const char* start;
    unsigned length;
    unsigned distance;
    std::string expected;
  };
  const Case cases[] = {
      {"ab", 10, 2, "abababababab"},
      {"abc", 7, 3, "abcabcabca"},
      {"q", 518, 1, std::string(519, 'q')},
      {"abcdefghij", 2, 10, "abcdefghijab"},
      {"0123456789", 12, 9, "0123456789123456789123"},
  };
  for (const Case& c : cases) {
    ImplodeTestEncoder e(1, 6);
    for (const char* p = c.start; *p != '\0'; ++p)
      e.literal(static_cast<unsigned char>(*p));
    e.match(c.length, c.distance);
    e.end();
    const Result r = decompress(e.bytes());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.output, c.expected);
  }
}

TEST(VEXOBlastDecompress, CopiesReachBackOnlyIntoWrittenOutput) {
  // Before the first window is full, nothing lies before the first byte.
  ImplodeTestEncoder early(0, 6);
  early.literal('x');
  early.literal('y');
  early.match(3, 3);
  early.end();
  Result r = decompress(early.bytes());
  EXPECT_EQ(r.code, -3);
  EXPECT_EQ(r.output, "xy");

  // With 4095 bytes out, 4096 back is too far; with 4096 it is the first.
  for (unsigned produced : {4095u, 4096u}) {
    ImplodeTestEncoder e(0, 6);
    const std::string data = randomBytes(produced, 256, 3);
    for (char c : data)
      e.literal(static_cast<unsigned char>(c));
    e.match(4, 4096);
    e.end();
    r = decompress(e.bytes());
    EXPECT_EQ(r.code, produced == 4096 ? 0 : -3);
    EXPECT_EQ(r.output, produced == 4096 ? data + data.substr(0, 4) : data);
  }
}

TEST(VEXOBlastDecompress, HeaderAndTruncation) {
  const std::pair<std::string, int> headers[] = {
      {"", 2},
      {std::string("\x02\x04", 2), -1},
      {std::string("\x02", 1), -1},
      {std::string("\x00\x07", 2), -2},
      {std::string("\x01\x03", 2), -2},
      {std::string("\x00", 1), 2},
      {std::string("\x01\x06", 2), 2},
  };
  for (const auto& [stream, code] : headers) {
    const Result r = decompress(stream);
    EXPECT_EQ(r.code, code) << stream.size();
    EXPECT_EQ(r.output, "");
  }

  // Cut anywhere before the end code: what was decoded is written.
  const std::string data = randomBytes(9000, 3, 4);
  const std::string stream = ImplodeForTest(data, 1, 5);
  for (std::size_t cut = 2; cut + 2 < stream.size(); cut += stream.size() / 37) {
    const Result r = decompress(stream.substr(0, cut));
    EXPECT_EQ(r.code, 2) << cut;
    EXPECT_EQ(r.output, data.substr(0, r.output.size())) << cut;
  }
  // The end code cut in half.
  const std::string whole = ImplodeForTest("abc", 1, 4);
  EXPECT_EQ(decompress(whole.substr(0, whole.size() - 1)).code, 2);
}

TEST(VEXOBlastDecompress, OutputFailure) {
  // Short output fails at the final write; long output at a full window.
  EXPECT_EQ(decompressToReadOnly(ImplodeForTest("short", 0, 4)), 1);
  EXPECT_EQ(decompressToReadOnly(ImplodeForTest(randomBytes(10000, 256, 5), 1, 6)), 1);
  // A stream that is already bad keeps its own answer.
  ImplodeTestEncoder bad(0, 4);
  bad.literal('a');
  bad.match(3, 5);
  EXPECT_EQ(decompressToReadOnly(bad.bytes()), -3);
  EXPECT_EQ(decompressToReadOnly(std::string("\x00\x04", 2)), 2);

  std::FILE* in = fileWith(ImplodeForTest("abc", 0, 4));
  EXPECT_EQ(blastdecompressFile(in, nullptr), 1);
  std::fclose(in);
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(blastdecompressFile(nullptr, out), 2);
  std::fclose(out);
}

TEST(VEXOBlastDecompressConcurrency, CallsRunAtOnce) {
  const std::string data = randomBytes(200000, 16, 6);
  const std::string stream = ImplodeForTest(data, 1, 6);
  std::vector<std::thread> threads;
  std::vector<int> ok(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        const Result r = decompress(stream);
        ok[t] += r.code == 0 && r.output == data;
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(ok, std::vector<int>(4, 5));
}
