#ifndef VEXOBASE_EXCHANGE_VEXOSECTIONEDFORMAT_H
#define VEXOBASE_EXCHANGE_VEXOSECTIONEDFORMAT_H

#include <cstdint>

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOBuffer.h>
#include <vexobase/files/VEXOFile.h>

// The skeleton on which a translator builds the reader (or writer) of a
// sectioned exchange file: header, file-information and data sections,
// each a sequence of entity records.
//
//   VEXOReader                 runs the sections in a fixed order
//    -> VEXOFormatReader       splits the file into section readers
//        -> VEXOSectionReader  holds the entity readers of one section
//            -> VEXOEntityReader  decodes one record from the shared buffer
//
// The writer side mirrors it class for class (VEXOWriter, VEXOFormatWriter,
// VEXOSectionWriter, VEXOEntityWriter), writing where the reader reads;
// the templates below are what each pair shares. Sections and entities are
// held by plain pointer and owned by the translator's classes, which
// release them in ReleaseEntityReaders (ReleaseEntityWriters).

// Result codes of the skeleton.
inline constexpr long VEXO_RESULT_NO_FORMAT_READER = 0x01000091L;
inline constexpr long VEXO_RESULT_NO_HEADER_SECTION = 0x01000092L;
inline constexpr long VEXO_RESULT_NO_DATA_SECTION = 0x01000093L;
inline constexpr long VEXO_RESULT_NO_SECTION_KEY = 0x01000094L;
inline constexpr long VEXO_RESULT_NO_FILE_INFO_SECTION = 0x01000095L;

// A section: the buffer it reads (writes) and its entities in file order,
// taken one by one from a cursor. Entity is VEXOEntityReader or
// VEXOEntityWriter.
template <class EntityType>
class VEXOSectionOf : public VEXOReferenceCount {
public:
  using Entity = EntityType;

  explicit VEXOSectionOf(VEXOBufferHandle buffer) : buffer(buffer), keys(), cursor(0) {}
  VEXOSectionOf(const VEXOSectionOf& other)
      : VEXOReferenceCount(other), buffer(other.buffer), keys(other.keys.copy()), cursor(other.cursor) {}
  ~VEXOSectionOf() override = default;

  // The entity at the cursor, which then advances; null once every entity
  // has been taken.
  virtual Entity* GetNextKey() { return cursor < keys.size() ? keys[cursor++] : nullptr; }

  // A copy of the entities, in file order.
  VEXODynamicArray<Entity*> GetEntityList() const { return keys.copy(); }

protected:
  VEXOBufferHandle& GetBuffer() { return buffer; }

  // Every entity from the cursor on, through operation (Read or Write);
  // the result of the last, VEXO_RESULT_NO_SECTION_KEY when there is none.
  VEXOResult RunKeys(VEXOResult (Entity::*operation)()) {
    VEXOResult result = VEXO_RESULT_NO_SECTION_KEY;
    while (Entity* key = GetNextKey())
      result = (key->*operation)();
    return result;
  }

  VEXOBufferHandle buffer;
  // Filled by the derived section in file order; not owned.
  VEXODynamicArray<Entity*> keys;
  std::int32_t cursor;

private:
  VEXOSectionOf& operator=(const VEXOSectionOf&) = delete;
};

// A format: the file, the typed buffer the derived format installs, and
// the three lists of sections, each taken one by one from its own cursor.
// Section is VEXOSectionReader or VEXOSectionWriter.
template <class SectionType>
class VEXOFormatOf : public VEXOReferenceCount {
public:
  using Section = SectionType;
  using Entity = typename Section::Entity;

  explicit VEXOFormatOf(const VEXOFileHandle& file)
      : file(file), buffer(), headerSections(), fileInfoSections(), dataSections(), headerCursor(0),
        fileInfoCursor(0), dataCursor(0) {}
  // Shares file and buffer; copies the lists and their cursors.
  VEXOFormatOf(const VEXOFormatOf& other)
      : VEXOReferenceCount(other), file(other.file), buffer(other.buffer),
        headerSections(other.headerSections.copy()), fileInfoSections(other.fileInfoSections.copy()),
        dataSections(other.dataSections.copy()), headerCursor(other.headerCursor),
        fileInfoCursor(other.fileInfoCursor), dataCursor(other.dataCursor) {}
  // The sections themselves are left to their owners.
  ~VEXOFormatOf() override = default;

  // The section at the list's cursor, which then advances; null when no
  // buffer is installed or every section of the list has been taken.
  virtual Section* GetNextHeaderSection() { return Next(headerSections, headerCursor); }
  virtual Section* GetNextFileInfoSection() { return Next(fileInfoSections, fileInfoCursor); }
  virtual Section* GetNextDataSection() { return Next(dataSections, dataCursor); }
  // Runs before the data sections; VEXO_RESULT_NOT_IMPLEMENTED unless
  // overridden.
  virtual VEXOResult PreprocessData() { return VEXO_RESULT_NOT_IMPLEMENTED; }

  // Every entity of the sections of one list: section by section, each in
  // its own order.
  VEXODynamicArray<Entity*> GetHeaderEntityList() const { return GetSectionEntityList(headerSections); }
  VEXODynamicArray<Entity*> GetFileInfoEntityList() const { return GetSectionEntityList(fileInfoSections); }
  VEXODynamicArray<Entity*> GetDataEntityList() const { return GetSectionEntityList(dataSections); }

protected:
  static VEXODynamicArray<Entity*> GetSectionEntityList(const VEXODynamicArray<Section*>& sections) {
    VEXODynamicArray<Entity*> entities;
    for (int i = 0; i < sections.size(); ++i) {
      if (sections[i] != nullptr)
        entities.append(sections[i]->GetEntityList());
    }
    return entities;
  }

  VEXOBufferHandle& GetBuffer() { return buffer; }

  // The buffer's SetOffset (only inside its handler's current window).
  VEXOResult MoveBuffer(unsigned long position) {
    return buffer.IsValid() ? buffer->SetOffset(position) : VEXOResult(VEXO_RESULT_FAILURE);
  }

  VEXOFileHandle file;
  // Empty until the derived format installs its typed buffer.
  VEXOBufferHandle buffer;
  // Filled by the derived format; not owned.
  VEXODynamicArray<Section*> headerSections;
  VEXODynamicArray<Section*> fileInfoSections;
  VEXODynamicArray<Section*> dataSections;
  std::int32_t headerCursor;
  std::int32_t fileInfoCursor;
  std::int32_t dataCursor;

private:
  VEXOFormatOf& operator=(const VEXOFormatOf&) = delete;

  Section* Next(const VEXODynamicArray<Section*>& sections, std::int32_t& cursor) {
    if (!buffer.IsValid() || cursor >= sections.size())
      return nullptr;
    return sections[cursor++];
  }
};

// The driver: runs the sections of a format in the order of the file.
// Format is VEXOFormatReader or VEXOFormatWriter, Handle its handle.
template <class FormatType, class Handle>
class VEXODriverOf : public VEXOReferenceCount {
public:
  using Format = FormatType;
  using Section = typename Format::Section;
  using Entity = typename Format::Entity;

  explicit VEXODriverOf(Handle format) : format(format) {}
  ~VEXODriverOf() override = default;

  // Those of the format; empty without one.
  VEXODynamicArray<Entity*> GetHeaderEntityList() const {
    return format.IsValid() ? format->GetHeaderEntityList() : VEXODynamicArray<Entity*>();
  }
  VEXODynamicArray<Entity*> GetFileInfoEntityList() const {
    return format.IsValid() ? format->GetFileInfoEntityList() : VEXODynamicArray<Entity*>();
  }
  VEXODynamicArray<Entity*> GetDataEntityList() const {
    return format.IsValid() ? format->GetDataEntityList() : VEXODynamicArray<Entity*>();
  }

  // The format's Resolve; VEXO_RESULT_NO_FORMAT_READER without one.
  VEXOResult Resolve() { return format.IsValid() ? format->Resolve() : VEXOResult(VEXO_RESULT_NO_FORMAT_READER); }

protected:
  // The entities of the sections from next, through operation; the
  // sections' own steps are not used. The result is that of the last
  // entity, VEXO_RESULT_NO_SECTION_KEY after an empty section, or empty
  // when there is no section. With stopOnUnsupported, a result of
  // VEXO_RESULT_UNSUPPORTED_FILE_VERSION ends the pass at once.
  VEXOResult RunEntities(Section* (Format::*next)(), long empty, VEXOResult (Entity::*operation)(),
                         bool stopOnUnsupported) {
    if (!format.IsValid())
      return VEXO_RESULT_NO_FORMAT_READER;
    VEXOResult result = empty;
    const auto stopped = [&] { return stopOnUnsupported && result == VEXO_RESULT_UNSUPPORTED_FILE_VERSION; };
    while (!stopped()) {
      Section* section = (format.GetInstance()->*next)();
      if (section == nullptr)
        break;
      result = VEXO_RESULT_NO_SECTION_KEY;
      while (!stopped()) {
        Entity* key = section->GetNextKey();
        if (key == nullptr)
          break;
        result = (key->*operation)();
      }
    }
    return result;
  }

  // The data sections, each through its PreProcess, operation (Read or
  // Write) and PostProcess, after the format's PreprocessData; the result
  // is that of the last operation, VEXO_RESULT_NO_DATA_SECTION when there
  // is no section. The answers of the other steps are not used.
  VEXOResult RunData(VEXOResult (Section::*operation)()) {
    if (!format.IsValid())
      return VEXO_RESULT_NO_FORMAT_READER;
    VEXOResult result = VEXO_RESULT_NO_DATA_SECTION;
    (void)format->PreprocessData();
    while (Section* section = format->GetNextDataSection()) {
      (void)section->PreProcess(format.GetInstance());
      result = (section->*operation)();
      (void)section->PostProcess();
    }
    return result;
  }

  Handle format;
};

#endif
