/*
 * Checks how a reader takes a format through its header, file-information and data sections, and
 * how a writer does the same with Write. The Logged classes note each call in one shared Log,
 * which the tests compare with the expected order. Formats hand out each section once, and
 * sections each key once, so a repeated pass finds nothing left. The handle given to a reader or
 * writer deletes the format made with new. The Log has to be declared before the reader, because
 * the format still writes to it when it is destroyed.
 */
#include <vexobase/exchange/VEXOReader.h>
#include <vexobase/exchange/VEXOWriter.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <vexobase/exchange/VEXODefaultTxtBuffer.h>

namespace {

using Log = std::vector<std::string>;

VEXOBufferHandle textBuffer(const std::string& text) {
  // The length leaves out the closing null of the string, so the buffer ends with the last
  // character of the text.
  return VEXOBufferHandle(new VEXODefaultTxtBuffer(reinterpret_cast<const unsigned char*>(text.data()),
                                                   static_cast<unsigned>(text.size())));
}

// Entities, sections and formats that record in one log what is done to
// them, and answer what they are told to.

class LoggedEntity : public VEXOEntityReader {
public:
  // The buffer handle stays empty, since Read only logs and answers. The answer is chosen by each
  // test to see which key decides the result of a pass.
  LoggedEntity(Log& log, std::string name, long answer = VEXO_RESULT_SUCCESS)
      : VEXOEntityReader(VEXOBufferHandle()), log(log), name(std::move(name)), answer(answer) {}
  VEXOResult Read() override {
    log.push_back("read " + name);
    return answer;
  }

private:
  // A reference, so all entities and sections of a test write to the same log, which must outlive
  // them.
  Log& log;
  std::string name;
  long answer;
};

class LoggedSection : public VEXOSectionReader {
public:
  LoggedSection(Log& log, std::string name, std::vector<VEXOEntityReader*> entities)
      : VEXOSectionReader(VEXOBufferHandle()), log(log), name(std::move(name)) {
    // The section keeps plain pointers and does not own the entities.
    for (VEXOEntityReader* entity : entities)
      keys.add(entity);
  }
  // Logs whether a format was passed in. The failure it answers must not stop the data pass or
  // show in its result.
  VEXOResult PreProcess(VEXOFormatReader* format) override {
    log.push_back("preprocess " + name + (format != nullptr ? "" : " without format"));
    return VEXO_RESULT_FAILURE;
  }
  // Logs the call, then lets the base class read the keys. Only the data pass comes through here;
  // the header and file-information logs have no "section" entry.
  VEXOResult Read() override {
    log.push_back("section " + name);
    return VEXOSectionReader::Read();
  }
  // Fails like PreProcess, to show that the pass keeps the result of Read.
  VEXOResult PostProcess() override {
    log.push_back("postprocess " + name);
    return VEXO_RESULT_FAILURE;
  }

private:
  Log& log;
  std::string name;
};

// Owns what it lists: header, file-information and data sections.
class LoggedFormat : public VEXOFormatReader {
public:
  // Without a buffer the format hands out no section, even if some are listed.
  LoggedFormat(Log& log, bool withBuffer) : VEXOFormatReader(VEXOFileHandle()), log(log) {
    if (withBuffer)
      buffer = textBuffer("data");
  }
  // Runs before the members are destroyed; its log entry shows when the reader lets go of the
  // format.
  ~LoggedFormat() override { log.push_back("format deleted"); }

  // The format owns the new entity, so the returned pointer is valid only as long as the format
  // lives.
  VEXOEntityReader* Entity(const std::string& name, long answer = VEXO_RESULT_SUCCESS) {
    entities.emplace_back(new LoggedEntity(log, name, answer));
    return entities.back().get();
  }
  void Header(const std::string& name, std::vector<VEXOEntityReader*> keys) { Add(headerSections, name, keys); }
  void FileInfo(const std::string& name, std::vector<VEXOEntityReader*> keys) {
    Add(fileInfoSections, name, keys);
  }
  void Data(const std::string& name, std::vector<VEXOEntityReader*> keys) { Add(dataSections, name, keys); }

  // This failure must not keep the data sections from being read.
  VEXOResult PreprocessData() override {
    log.push_back("preprocess data");
    return VEXO_RESULT_FAILURE;
  }
  // Answers something other than success, so a test can tell that the reader passes the result on.
  VEXOResult ReleaseEntityReaders() override {
    log.push_back("release");
    return VEXO_RESULT_PARTIAL_SUCCESS;
  }
  VEXOResult Resolve() override { return VEXO_RESULT_NO_TRANSLATABLE_GEOMETRY; }

  using VEXOFormatReader::GetBuffer;

private:
  // Stores the section twice: sections owns it, and the list of the base class gets the plain
  // pointer that the passes use.
  void Add(VEXODynamicArray<VEXOSectionReader*>& list, const std::string& name,
           std::vector<VEXOEntityReader*> keys) {
    sections.emplace_back(new LoggedSection(log, name, keys));
    list.add(sections.back().get());
  }

  Log& log;
  std::vector<std::unique_ptr<VEXOEntityReader>> entities;
  // Declared after entities and so destroyed before them; no section outlives the entities it
  // points to.
  std::vector<std::unique_ptr<VEXOSectionReader>> sections;
};

// Pins the numbers behind the names, so that a renumbering is noticed.
TEST(VEXOSectionedFormatTest, ResultCodes) {
  EXPECT_EQ(VEXO_RESULT_NO_FORMAT_READER, 0x01000091L);
  EXPECT_EQ(VEXO_RESULT_NO_HEADER_SECTION, 0x01000092L);
  EXPECT_EQ(VEXO_RESULT_NO_DATA_SECTION, 0x01000093L);
  EXPECT_EQ(VEXO_RESULT_NO_SECTION_KEY, 0x01000094L);
  EXPECT_EQ(VEXO_RESULT_NO_FILE_INFO_SECTION, 0x01000095L);
}

// An empty handle is a valid start: each pass answers with a code of its own, and the entity list
// is empty.
TEST(VEXOSectionedFormatTest, WithoutFormatReaderEveryPassSaysSo) {
  VEXOReader reader{VEXOFormatReaderHandle()};
  EXPECT_EQ(reader.ReadHeaderSection(), VEXO_RESULT_NO_FORMAT_READER);
  EXPECT_EQ(reader.ReadFileInfoSection(), VEXO_RESULT_NO_FORMAT_READER);
  EXPECT_EQ(reader.ReadDataSection(), VEXO_RESULT_NO_FORMAT_READER);
  EXPECT_EQ(reader.Resolve(), VEXO_RESULT_NO_FORMAT_READER);
  EXPECT_EQ(reader.ReleaseEntityReaders(), VEXO_RESULT_NO_FORMAT_READER);
  EXPECT_EQ(reader.GetDataEntityList().size(), 0);
}

TEST(VEXOSectionedFormatTest, WithoutBufferThereAreNoSections) {
  Log log;
  LoggedFormat* format = new LoggedFormat(log, false);
  format->Header("h", {format->Entity("a")});
  format->FileInfo("f", {format->Entity("b")});
  format->Data("d", {format->Entity("c")});
  VEXOReader reader{VEXOFormatReaderHandle(format)};
  EXPECT_EQ(reader.ReadHeaderSection(), VEXO_RESULT_NO_HEADER_SECTION);
  EXPECT_EQ(reader.ReadFileInfoSection(), VEXO_RESULT_NO_FILE_INFO_SECTION);
  EXPECT_EQ(reader.ReadDataSection(), VEXO_RESULT_NO_DATA_SECTION);
  // The data pass calls PreprocessData before it looks for a section, so this is logged although
  // nothing is read.
  EXPECT_EQ(log, (Log{"preprocess data"}));
  EXPECT_EQ(format->GetNextHeaderSection(), nullptr);
}

TEST(VEXOSectionedFormatTest, PassesRunInFileOrderAndDoNotStartOver) {
  Log log;
  LoggedFormat* format = new LoggedFormat(log, true);
  format->Header("h1", {format->Entity("a"), format->Entity("b", VEXO_RESULT_PARTIAL_SUCCESS)});
  format->Header("h2", {format->Entity("c", VEXO_RESULT_FAILURE)});
  format->FileInfo("f1", {format->Entity("d")});
  format->Data("d1", {format->Entity("e"), format->Entity("f")});
  format->Data("d2", {format->Entity("g", VEXO_RESULT_INVALID_FILE)});
  {
    VEXOReader reader{VEXOFormatReaderHandle(format)};
    // The result is that of the last key read. The partial success of b neither stops the pass nor
    // shows in the result; c decides it.
    EXPECT_EQ(reader.ReadHeaderSection(), VEXO_RESULT_FAILURE);
    EXPECT_EQ(log, (Log{"read a", "read b", "read c"}));
    // The first call took both h1 and h2, and the position is not reset between calls.
    EXPECT_EQ(reader.ReadHeaderSection(), VEXO_RESULT_NO_HEADER_SECTION);

    log.clear();
    EXPECT_EQ(reader.ReadFileInfoSection(), VEXO_RESULT_SUCCESS);
    // The result comes from g, the last key of the last section, and not from the failing
    // PostProcess after it.
    EXPECT_EQ(reader.ReadDataSection(), VEXO_RESULT_INVALID_FILE);
    // File-information keys are read straight away, while each data section is wrapped in
    // PreProcess and PostProcess. The missing "without format" shows that the pass hands the
    // format to PreProcess.
    EXPECT_EQ(log, (Log{"read d", "preprocess data", "preprocess d1", "section d1", "read e", "read f",
                        "postprocess d1", "preprocess d2", "section d2", "read g", "postprocess d2"}));
    EXPECT_EQ(reader.ReadDataSection(), VEXO_RESULT_NO_DATA_SECTION);
    EXPECT_EQ(reader.Resolve(), VEXO_RESULT_NO_TRANSLATABLE_GEOMETRY);
    log.clear();
    EXPECT_EQ(reader.ReleaseEntityReaders(), VEXO_RESULT_PARTIAL_SUCCESS);
  }
  // Leaving the block destroyed the reader and with it the format, after the release.
  EXPECT_EQ(log, (Log{"release", "format deleted"}));
}

TEST(VEXOSectionedFormatTest, AnEmptyLastSectionAnswersNoSectionKey) {
  Log log;
  LoggedFormat* format = new LoggedFormat(log, true);
  format->Header("h1", {format->Entity("a")});
  format->Header("h2", {});
  format->FileInfo("f1", {});
  format->FileInfo("f2", {format->Entity("b", VEXO_RESULT_PARTIAL_SUCCESS)});
  VEXOReader reader{VEXOFormatReaderHandle(format)};
  // The last section decides here too: the empty h2 replaces the success of h1, while the empty f1
  // is overruled by the partial success of f2.
  EXPECT_EQ(reader.ReadHeaderSection(), VEXO_RESULT_NO_SECTION_KEY);
  EXPECT_EQ(reader.ReadFileInfoSection(), VEXO_RESULT_PARTIAL_SUCCESS);
}

TEST(VEXOSectionedFormatTest, AnUnsupportedFileVersionEndsTheFileInfoPass) {
  Log log;
  LoggedFormat* format = new LoggedFormat(log, true);
  format->FileInfo(
      "f1", {format->Entity("a"), format->Entity("b", VEXO_RESULT_UNSUPPORTED_FILE_VERSION), format->Entity("c")});
  format->FileInfo("f2", {format->Entity("d")});
  VEXOReader reader{VEXOFormatReaderHandle(format)};
  EXPECT_EQ(reader.ReadFileInfoSection(), VEXO_RESULT_UNSUPPORTED_FILE_VERSION);
  // The key c is not read, since b ends the pass at once.
  EXPECT_EQ(log, (Log{"read a", "read b"}));
  // Neither the next key nor the next section was taken.
  VEXOSectionReader* second = format->GetNextFileInfoSection();
  // f2 is still waiting in the format, and its key in f2.
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->GetNextKey(), nullptr);

  // Header keys have no such rule.
  Log headerLog;
  LoggedFormat* other = new LoggedFormat(headerLog, true);
  other->Header("h", {other->Entity("a", VEXO_RESULT_UNSUPPORTED_FILE_VERSION), other->Entity("b")});
  VEXOReader headers{VEXOFormatReaderHandle(other)};
  // The answer of a is simply replaced by the success of b.
  EXPECT_EQ(headers.ReadHeaderSection(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(headerLog, (Log{"read a", "read b"}));
}

TEST(VEXOSectionedFormatTest, EntityListsJoinTheSectionsInOrder) {
  Log log;
  // Listing the entities needs no buffer, unlike running a pass.
  LoggedFormat* format = new LoggedFormat(log, false);
  VEXOEntityReader* a = format->Entity("a");
  VEXOEntityReader* b = format->Entity("b");
  VEXOEntityReader* c = format->Entity("c");
  format->Header("h1", {a, b});
  format->Header("h2", {c});
  format->Data("d", {c, a});
  VEXOReader reader{VEXOFormatReaderHandle(format)};
  const VEXODynamicArray<VEXOEntityReader*> header = reader.GetHeaderEntityList();
  ASSERT_EQ(header.size(), 3);
  EXPECT_EQ(header[0], a);
  EXPECT_EQ(header[1], b);
  EXPECT_EQ(header[2], c);
  // No sections give an empty list, not an error.
  EXPECT_EQ(reader.GetFileInfoEntityList().size(), 0);
  const VEXODynamicArray<VEXOEntityReader*> data = format->GetDataEntityList();
  ASSERT_EQ(data.size(), 2);
  EXPECT_EQ(data[0], c);
}

TEST(VEXOSectionedFormatTest, SectionsHandOutTheirKeysOnce) {
  Log log;
  // These live on the stack, which is fine as the section does not delete its keys.
  LoggedEntity a(log, "a"), b(log, "b", VEXO_RESULT_ERROR_ENCOUNTERED);
  LoggedSection section(log, "s", {&a, &b});
  EXPECT_EQ(section.GetEntityReaderCount(), 2);
  // The list is a copy: adding to it leaves the count of the section at 2.
  VEXODynamicArray<VEXOEntityReader*> list = section.GetEntityList();
  list.add(&a);
  EXPECT_EQ(section.GetEntityReaderCount(), 2);
  EXPECT_EQ(section.GetNextKey(), &a);
  // Read goes on from where GetNextKey stopped, so only b is left. The qualified call goes round
  // the logging override, hence no "section s" in the log.
  EXPECT_EQ(section.VEXOSectionReader::Read(), VEXO_RESULT_ERROR_ENCOUNTERED);
  EXPECT_EQ(log, (Log{"read b"}));
  EXPECT_EQ(section.GetNextKey(), nullptr);
  // A section whose keys are used up answers the same as one that never had any.
  EXPECT_EQ(section.VEXOSectionReader::Read(), VEXO_RESULT_NO_SECTION_KEY);

  VEXOSectionReader plain{VEXOBufferHandle()};
  EXPECT_EQ(plain.PreProcess(nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(plain.PostProcess(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(plain.Read(), VEXO_RESULT_NO_SECTION_KEY);
}

TEST(VEXOSectionedFormatTest, FormatDefaultsAndCopies) {
  Log log;
  LoggedFormat format(log, true);
  format.Header("h1", {});
  format.Header("h2", {});
  EXPECT_NE(format.GetNextHeaderSection(), nullptr);
  // Copies only the base part, with the section lists and the current position. As h1 is already
  // taken, the copy starts at h2.
  VEXOFormatReader copy(format);
  VEXOSectionReader* second = copy.GetNextHeaderSection();
  ASSERT_NE(second, nullptr);
  // The positions are separate from here on: the copy has taken h2, yet the original still hands
  // it out.
  EXPECT_EQ(format.GetNextHeaderSection(), second);
  EXPECT_EQ(copy.GetNextHeaderSection(), nullptr);
  // The overrides of LoggedFormat are not part of the copy, so these are the answers of the base
  // class.
  EXPECT_EQ(copy.PreprocessData(), VEXO_RESULT_NOT_IMPLEMENTED);
  EXPECT_EQ(copy.ReleaseEntityReaders(), VEXO_RESULT_NOT_IMPLEMENTED);
  EXPECT_EQ(copy.Resolve(), VEXO_RESULT_NOT_IMPLEMENTED);

  // The buffer is shared: its offset moves only inside its window.
  EXPECT_EQ(copy.ResetBufferToPosition(2), VEXO_RESULT_SUCCESS);
  unsigned long offset = 0;
  format.GetBuffer()->GetOffset(offset);
  EXPECT_EQ(offset, 2u);
  // The text has only four bytes, so 400 lies far outside and is refused.
  EXPECT_EQ(copy.ResetBufferToPosition(400), VEXO_RESULT_FAILURE);
  VEXOFormatReader bare{VEXOFileHandle()};
  // Without a buffer even position 0 fails.
  EXPECT_EQ(bare.ResetBufferToPosition(0), VEXO_RESULT_FAILURE);
}

// Reads one line of a text buffer, and dumps it on demand.
class LineEntity : public VEXOEntityReader {
public:
  explicit LineEntity(const VEXOBufferHandle& buffer) : VEXOEntityReader(buffer) {}
  // Throws the line away; the tests need only the move of the buffer offset.
  VEXOResult Read() override {
    VEXOString line;
    return buffer->ReadLine(line);
  }
};

std::string contents(FILE* file) {
  // The file was just written, so its position is at the end; without the rewind nothing would be
  // read.
  std::rewind(file);
  std::string text;
  // c is an int so that EOF differs from every byte value.
  for (int c; (c = std::fgetc(file)) != EOF;)
    text += static_cast<char>(c);
  return text;
}

TEST(VEXOSectionedFormatTest, EntityDefaults) {
  LineEntity entity{VEXOBufferHandle()};
  // Preset to -1, so the 0 below must have been written by the call.
  int id = -1;
  EXPECT_EQ(entity.GetEntityId(id), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(id, 0);
  EXPECT_FALSE(entity.IsEntityRoot());
  EXPECT_EQ(entity.GetEntityType().length(), 0);
  EXPECT_EQ(entity.Proprocess(nullptr), VEXO_RESULT_NOT_IMPLEMENTED);
  // There is no buffer to dump from.
  EXPECT_EQ(entity.DumpData(0, stdout), VEXO_RESULT_FAILURE);
}

TEST(VEXOSectionedFormatTest, DumpDataWritesTheRecordAndKeepsTheOffset) {
  VEXOBufferHandle buffer = textBuffer("POINT 1\nPOINT 2\nEND\n");
  LineEntity entity(buffer);
  ASSERT_EQ(entity.Read(), VEXO_RESULT_SUCCESS);
  ASSERT_EQ(entity.Read(), VEXO_RESULT_SUCCESS);
  unsigned long end = 0;
  buffer->GetOffset(end);
  // A missing output file is refused before the offset is tested below.
  EXPECT_EQ(entity.DumpData(0, nullptr), VEXO_RESULT_FAILURE);

  struct Case {
    unsigned long start;
    std::string written;
  };
  // The second line starts at byte 8, after the seven characters of "POINT 1" and its line break.
  // A start at or past the current offset writes nothing and still succeeds.
  const Case cases[] = {{0, "POINT 1\nPOINT 2\n"}, {8, "POINT 2"}, {end, ""}, {end + 5, ""}};
  for (const Case& test : cases) {
    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // DumpData writes the record to standard output as well as to the file, so both are compared.
    testing::internal::CaptureStdout();
    EXPECT_EQ(entity.DumpData(test.start, out), VEXO_RESULT_SUCCESS) << test.start;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), test.written) << test.start;
    EXPECT_EQ(contents(out), test.written) << test.start;
    std::fclose(out);
    unsigned long offset = 0;
    buffer->GetOffset(offset);
    // The dump has to put the offset back, or the next Read would go on from the wrong place.
    EXPECT_EQ(offset, end) << test.start;
  }
}

// The writing side: the same flow through Write.
class CountingWriter : public VEXOEntityWriter {
public:
  // Counts in a variable of the test, so all writers of a format add to one total.
  CountingWriter(int& writes, long answer)
      : VEXOEntityWriter(VEXOBufferHandle()), writes(writes), answer(answer) {}
  VEXOResult Write() override {
    ++writes;
    return answer;
  }

private:
  int& writes;
  long answer;
};

class ListedSection : public VEXOSectionWriter {
public:
  // Keeps plain pointers; the entities must outlive the section.
  explicit ListedSection(const VEXOBufferHandle& buffer, std::vector<VEXOEntityWriter*> entities)
      : VEXOSectionWriter(buffer) {
    for (VEXOEntityWriter* entity : entities)
      keys.add(entity);
  }
};

// A header section of one key, a file-information section whose first key
// answers an unsupported version, and a data section of one key.
class ListedWriter : public VEXOFormatWriter {
public:
  explicit ListedWriter(int& writes)
      : VEXOFormatWriter(VEXOFileHandle()), unsupported(writes, VEXO_RESULT_UNSUPPORTED_FILE_VERSION),
        written(writes, VEXO_RESULT_SUCCESS), header(buffer, {&written}), info(buffer, {&unsupported, &written}),
        data(buffer, {&written}) {
    // Runs after the members are built, so the sections were given the handle before it held a
    // buffer. The counting writers do not use one.
    buffer = textBuffer("x");
    headerSections.add(&header);
    fileInfoSections.add(&info);
    dataSections.add(&data);
  }

private:
  // Declared before the sections that point to them, so they are built first and destroyed last.
  // The same written object is a key in all three sections.
  CountingWriter unsupported, written;
  ListedSection header, info, data;
};

TEST(VEXOSectionedFormatTest, TheWriterMirrorsTheReader) {
  int writes = 0;
  ListedWriter* format = new ListedWriter(writes);
  VEXOWriter writer{VEXOFormatWriterHandle(format)};
  // Listing the keys does not use them up; the pass further down still starts with the first.
  EXPECT_EQ(writer.GetFileInfoEntityList().size(), 2);
  EXPECT_EQ(writer.WriteHeaderSection(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(writer.WriteHeaderSection(), VEXO_RESULT_NO_HEADER_SECTION);
  EXPECT_EQ(writer.WriteFileInfoSection(), VEXO_RESULT_UNSUPPORTED_FILE_VERSION);
  // One write for the header and one for the unsupported key, which ends the pass before the
  // second key.
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(writer.WriteDataSection(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(writer.WriteDataSection(), VEXO_RESULT_NO_DATA_SECTION);
  // The data section adds the third write; the repeated pass adds none.
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(writer.Resolve(), VEXO_RESULT_NOT_IMPLEMENTED);
  // Here the default is success, whereas the matching call of the format reader answers not
  // implemented.
  EXPECT_EQ(writer.ReleaseEntityWriters(), VEXO_RESULT_SUCCESS);

  VEXOWriter none{VEXOFormatWriterHandle()};
  // The writer shares this code with the reader, despite the name.
  EXPECT_EQ(none.WriteHeaderSection(), VEXO_RESULT_NO_FORMAT_READER);
  EXPECT_EQ(none.WriteDataSection(), VEXO_RESULT_NO_FORMAT_READER);

  VEXOSectionWriter empty{VEXOBufferHandle()};
  EXPECT_EQ(empty.Write(), VEXO_RESULT_NO_SECTION_KEY);
  EXPECT_EQ(empty.GetEntityWriterCount(), 0);
  EXPECT_EQ(empty.PreProcess(nullptr), VEXO_RESULT_SUCCESS);
}

} // namespace
