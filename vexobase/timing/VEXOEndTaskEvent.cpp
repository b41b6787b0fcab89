#include <vexobase/timing/VEXOEndTaskEvent.h>

#include <cstdio>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/exchange/VEXOFileHeader.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>
#include <vexobase/timing/VEXOTimingLogger.h>

namespace {

// The text of "%s Document Preprocessing" for the source or target document.
class PreprocessingName {
public:
  explicit PreprocessingName(bool source) {
    std::snprintf(text_, sizeof text_, "%s Document Preprocessing", source ? "Source" : "Target");
  }
  const char* Text() const { return text_; }

private:
  char text_[32];
};

} // namespace

VEXOEndTaskEvent::VEXOEndTaskEvent(VEXOResult& result, const char* eventName, const char* taskName,
                                   VEXOEventLevel level, bool silent)
    : VEXCTaskEvent(eventName, taskName, level), result(result), silent(silent) {}

VEXOEndTaskEvent::VEXOEndTaskEvent(long code, const char* eventName, const char* taskName, VEXOEventLevel level,
                                   bool silent)
    : VEXCTaskEvent(eventName, taskName, level), result(code), silent(silent) {}

VEXOEndTaskEvent::VEXOEndTaskEvent(const VEXOEndTaskEvent& other)
    : VEXCTaskEvent(other), result(other.result), silent(other.silent) {}

VEXCEvent* VEXOEndTaskEvent::Clone() const { return new VEXOEndTaskEvent(*this); }

VEXCTaskEvent::VEXOTaskEventKind VEXOEndTaskEvent::GetKind() const { return VEXO_TASK_END; }

void VEXOEndTaskEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  VEXOStreamFormatter f(stream);
  WriteResult(f);
}

void VEXOEndTaskEvent::WriteResult(VEXOStreamFormatter& f) const {
  if (silent)
    return;
  f << kSeparator << f.endl;
  f << GetEventName() << " Result : " << result.GetMessage() << f.endl;
  f << kSeparator << f.endl;
}

void VEXOEndTaskEvent::Fire(VEXOResult& result, const char* eventName, const char* taskName, VEXOEventLevel level,
                            bool silent) {
  if (!VEXOTimingLogger::IsTaskTimingOn())
    return;
  VEXOEndTaskEvent event(result, eventName, taskName, level, silent);
  VEXCEventBus::Fire(event);
}

VEXOEndReadFileTaskEvent::VEXOEndReadFileTaskEvent(VEXOResult& result, VEXOFileHeader* header)
    : VEXOEndTaskEvent(result, "File Reading", "Read File", VEXO_LEVEL_MESSAGE, false), header(header) {}

VEXOEndReadFileTaskEvent::VEXOEndReadFileTaskEvent(const VEXOEndReadFileTaskEvent& other)
    : VEXOEndTaskEvent(other), header(other.header) {}

VEXCEvent* VEXOEndReadFileTaskEvent::Clone() const { return new VEXOEndReadFileTaskEvent(*this); }

void VEXOEndReadFileTaskEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  if (header == nullptr)
    return;
  VEXOStreamFormatter f(stream);
  const int models = header->GetModelsCount();
  int rows = 0;
  for (int i = 0; i < models; ++i) {
    if (header->SelectModel(i).IsSuccess())
      rows += header->GetCount();
  }
  if (rows > 0) {
    f << kHeaderBanner << f.endl;
    for (int j = 0; j < models; ++j) {
      if (models > 1 && header->SelectModel(j).IsSuccess())
        f << "Model " << j + 1 << f.endl;
      f << *header;
    }
    f << kSeparator << f.endl;
  }
  const VEXOResult selected = header->SelectModel(0);
  (void)selected;
}

VEXOEndReadEntitiesTaskEvent::VEXOEndReadEntitiesTaskEvent(VEXOResult& result)
    : VEXOEndTaskEvent(result, "Entity Reading", "Read Entities", VEXO_LEVEL_MESSAGE, false) {}

VEXOEndReadEntitiesTaskEvent::VEXOEndReadEntitiesTaskEvent(const VEXOEndReadEntitiesTaskEvent& other)
    : VEXOEndTaskEvent(other) {}

VEXCEvent* VEXOEndReadEntitiesTaskEvent::Clone() const { return new VEXOEndReadEntitiesTaskEvent(*this); }

VEXOEndPreprocessDocumentEvent::VEXOEndPreprocessDocumentEvent(VEXOResult& result, bool source)
    : VEXOEndTaskEvent(result, "", "", VEXO_LEVEL_MESSAGE, false) {
  const PreprocessingName name(source);
  SetEventName(name.Text());
  SetTaskName(name.Text());
  SetTaskIdentifier(name.Text());
}

VEXOEndPreprocessDocumentEvent::VEXOEndPreprocessDocumentEvent(const VEXOEndPreprocessDocumentEvent& other)
    : VEXOEndTaskEvent(other) {}

VEXCEvent* VEXOEndPreprocessDocumentEvent::Clone() const { return new VEXOEndPreprocessDocumentEvent(*this); }

VEXOEndPostprocessDocumentEvent::VEXOEndPostprocessDocumentEvent(VEXOResult& result)
    : VEXOEndTaskEvent(result, "Target Document Postprocessing", "Target Document Postprocessing",
                       VEXO_LEVEL_MESSAGE, false) {}

VEXOEndPostprocessDocumentEvent::VEXOEndPostprocessDocumentEvent(const VEXOEndPostprocessDocumentEvent& other)
    : VEXOEndTaskEvent(other) {}

VEXCEvent* VEXOEndPostprocessDocumentEvent::Clone() const { return new VEXOEndPostprocessDocumentEvent(*this); }

VEXOEndTranslationTaskEvent::VEXOEndTranslationTaskEvent(VEXOResult& result, bool partInAssembly,
                                                         int failedEntities)
    : VEXOEndTaskEvent(result, "Translation", "Translation", VEXO_LEVEL_MESSAGE, false), finishTime(),
      failedEntities(failedEntities), partInAssembly(partInAssembly) {
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &finishTime);
}

VEXOEndTranslationTaskEvent::VEXOEndTranslationTaskEvent(const VEXOEndTranslationTaskEvent& other)
    : VEXOEndTaskEvent(other), finishTime(other.finishTime), failedEntities(other.failedEntities),
      partInAssembly(other.partInAssembly) {}

VEXCEvent* VEXOEndTranslationTaskEvent::Clone() const { return new VEXOEndTranslationTaskEvent(*this); }

void VEXOEndTranslationTaskEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  VEXOStreamFormatter f(stream);
  // asctime's text ends with its own line feed, so an empty line follows.
  char finished[64];
  if (asctime_r(&finishTime, finished) == nullptr)
    finished[0] = '\0';
  f << "Finish Time : " << finished << f.endl;
  WriteResult(f);
  if (!result.IsCompleteSuccess() && failedEntities != -1)
    f << "Failed Entities : " << static_cast<int>(failedEntities) << f.endl;
  f << kSeparator << f.endl;
  if (partInAssembly) {
    f << "End Translation of Part Definition Document In Assembly" << f.endl;
    f << kSeparator << f.endl;
  }
}

void VEXOEndTranslationTaskEvent::Fire(VEXOResult& result, bool partInAssembly) {
  VEXOEndTranslationTaskEvent event(result, partInAssembly, -1);
  VEXCEventBus::Fire(event);
}

void VEXOEndTranslationTaskEvent::Fire(long code, bool partInAssembly) {
  VEXOResult result(code);
  Fire(result, partInAssembly);
}

VEXOEndWriteFileTaskEvent::VEXOEndWriteFileTaskEvent(const VEXOString& fileName, VEXOResult& result)
    : VEXOEndTaskEvent(result, "File Write", "File Write", VEXO_LEVEL_MESSAGE, false), formatter(nullptr),
      fileName(fileName) {}

VEXOEndWriteFileTaskEvent::VEXOEndWriteFileTaskEvent(const VEXOEndWriteFileTaskEvent& other)
    : VEXOEndTaskEvent(other), formatter(nullptr), fileName(other.fileName) {}

VEXCEvent* VEXOEndWriteFileTaskEvent::Clone() const { return new VEXOEndWriteFileTaskEvent(*this); }

void VEXOEndWriteFileTaskEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  VEXOStreamFormatter& f = formatter;
  // The stream is the caller's for this call only: the formatter lets go of
  // it afterwards, so that it never flushes a stream already gone.
  VEXOOutputStream* const previous = f.installOutputStream(stream);
  const VEXOStringAsciiCharUtil name(fileName, true, '*');
  const char* text = name;
  f << "Output File ";
  if (text != nullptr && text[0] != '\0')
    f << "\"" << text << "\" ";
  const long code = result;
  if (code == VEXO_RESULT_SUCCESS)
    f << "is Successfully Written" << f.endl;
  else if (code == VEXO_RESULT_ABORTED)
    f << "Writing is Aborted" << f.endl;
  else
    f << "Writing has Failed with code" << code << f.endl;
  f << kSeparator << f.endl;
  f.installOutputStream(previous);
}

VEXOEndOptionsTaskEvent::VEXOEndOptionsTaskEvent(VEXOResult& result)
    : VEXOEndTaskEvent(result, "Options logging", "Options", VEXO_LEVEL_MESSAGE, false) {}

VEXOEndOptionsTaskEvent::VEXOEndOptionsTaskEvent(const VEXOEndOptionsTaskEvent& other) : VEXOEndTaskEvent(other) {}
