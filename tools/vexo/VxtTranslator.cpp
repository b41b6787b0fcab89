/*
 * Runs one translation as three bracketed tasks inside an outer one: open the file and read its
 * header, read the records, then transform and report them. The tasks are lambdas in
 * TranslateVxtFile that share the buffer, the records and the counters by reference, so their
 * order matters. The header step also sets the process-wide read and application units, from which
 * unitFactor later derives the scale. Problems in single records are folded in as recordFailure
 * and do not stop the run, while a file that cannot be opened or recognised ends it after the
 * first task.
 */
#include "VxtTranslator.h"

#include "TaskBracket.h"
#include "ToolSupport.h"
#include "VxtRecords.h"
#include "VxtSettings.h"
#include "VxtTransform.h"

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>
#include <vexobase/exchange/VEXODefaultTxtBuffer.h>
#include <vexobase/files/VEXOFile.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>
#include <vexobase/modeldata/Gk_ObservableDoc.h>
#include <vexobase/text/VEXOStringTokenizer.h>
#include <vexobase/timing/VEXOEndTaskEvent.h>
#include <vexobase/timing/VEXOStartTaskEvents.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kLongestHeader = 80;

// What the translated records add up to.
struct Summary {
  int translated[4] = {0, 0, 0, 0}; // points, vectors, lengths, counts
  int unset = 0;
  // Counts only what report finds; records refused while reading are counted separately and added
  // when printing.
  int failed = 0;
  // The bounds mean something only once a point has been added; until then they are plain zeros.
  double low[3] = {0.0, 0.0, 0.0};
  double high[3] = {0.0, 0.0, 0.0};
  double totalLength = 0.0;
  // 64 bits wide, because a sum of int counts can outgrow an int.
  std::int64_t totalCount = 0;
};

std::string unitName(VEXOUnit unit) {
  VEXOString name;
  VEXOUnitValue::GetUnitAsString(unit, name);
  return name.toUTF8();
}

// Values within the position tolerance of zero print as 0, not as the
// rounding noise of a rotation.
double shown(double value) { return Gk_Func::equal(value, 0.0, Gk_Def::FuzzPos) ? 0.0 : value; }

// The header line: "VXT1", the unit of the file ("?" when it states none)
// and a description, at most 80 characters in all (the text buffer reads a
// line in pieces of 81); false when the file does not begin with one. The
// file's unit goes to the read unit of the process settings; a unit that
// cannot be read is an error (recordFailure is folded into result), and
// the unit for files that state none is used.
bool readHeader(VEXODefaultTxtBuffer& buffer, const char* name, const VxtSettings& settings,
                const VEXOResult& recordFailure, VEXOResult& result) {
  // The blank is part of the prefix, so a line holding nothing but "VXT1" is refused.
  VEXOString line;
  if (buffer.ReadLine(line).IsFailure() || !line.startsWith(VEXOString("VXT1 "))) {
    VEXOError::Printf("%s is not a VXT file: it does not begin with \"VXT1 <unit>\"", name);
    return false;
  }
  if (line.length() > kLongestHeader) {
    VEXOError::Printf("%s: the header line is longer than %d characters", name, kLongestHeader);
    return false;
  }
  const VEXOStringTokenizer words(line, ' ');
  VEXOString unitText, description;
  // Starts at 1 to pass over "VXT1". The first word that is not empty is the unit and the rest are
  // joined by single blanks: "VXT1 inch Part A" gives the unit "inch" and the description "Part
  // A".
  for (int i = 1; i < words.GetTokenCount(); ++i) {
    VEXOString word;
    (void)words.GetToken(i, word);
    if (word.length() == 0)
      continue;
    if (unitText.length() == 0)
      unitText = word;
    else
      description = description.length() == 0 ? word : description + VEXOString(" ") + word;
  }
  VEXOUnit unit = VEXOUnitUnknown;
  double metres = 0.0;
  const bool stated = !unitText.equals(VEXOString("?"));
  if (!stated) {
    unit = settings.unitWhenUnspecified;
  } else if (VEXOUnitValue::GetUnitFromString(unit, unitText).IsFailure() ||
             GetUnitScaleFactor(unit, metres).IsFailure()) {
    // Assigned here because unit may already hold the value that was read, when the name was known
    // but had no scale factor.
    unit = settings.unitWhenUnspecified;
    VEXOError::Printf("line 1: '%s' is not a length unit; %s assumed", unitText.toUTF8().c_str(),
                      unitName(unit).c_str());
    // The function still returns true after this: a bad unit marks the result, but the records are
    // read with the assumed unit.
    result &= recordFailure;
  }
  // Must happen before TranslateVxtFile chooses the application unit, which falls back on the read
  // unit.
  VEXOUnitValue::SetReadUnit(unit);
  VEXOInfo::Printf("%s: %s, lengths in %s%s", name, description.toUTF8().c_str(), unitName(unit).c_str(),
                   stated ? "" : " (the file states no unit)");
  return true;
}

// The factor from the read unit into the application unit.
double unitFactor() {
  (void)set_internal_unit(false);
  // Both units must have been set by the header step. The factor is the quotient of the two
  // scales: from inches to millimetres 0.0254 / 0.001 = 25.4, and between equal units 1.
  VEXOUnit from = VEXOUnitUnknown, to = VEXOUnitUnknown;
  (void)get_sending_system_unit(from);
  (void)get_receiving_system_unit(to);
  double fromMetres = 1.0, toMetres = 1.0;
  (void)GetUnitScaleFactor(from, fromMetres);
  (void)GetUnitScaleFactor(to, toMetres);
  return fromMetres / toMetres;
}

// Takes only records without a problem mark. The bounds and totals use the full values; shown
// affects just the printed text.
void add(Summary& summary, const VxtRecord& record) {
  const double* v = record.value;
  switch (record.type) {
  case 'P':
    for (int i = 0; i < 3; ++i) {
      // The point count goes up only after the loop, so all three axes of the first point see
      // first as true. Without this the initial zeros would enter the bounds: points at x = 5 and
      // x = 7 would give 0 to 7 instead of 5 to 7.
      const bool first = summary.translated[0] == 0;
      summary.low[i] = first ? v[i] : std::min(summary.low[i], v[i]);
      summary.high[i] = first ? v[i] : std::max(summary.high[i], v[i]);
    }
    ++summary.translated[0];
    VEXOVerboseEvent::Fire("point %d: %g %g %g", record.id, shown(v[0]), shown(v[1]), shown(v[2]));
    break;
  case 'V':
    ++summary.translated[1];
    VEXOVerboseEvent::Fire("vector %d: %g %g %g", record.id, shown(v[0]), shown(v[1]), shown(v[2]));
    break;
  case 'L':
    ++summary.translated[2];
    summary.totalLength += v[0];
    VEXOVerboseEvent::Fire("length %d: %g", record.id, v[0]);
    break;
  case 'N':
    ++summary.translated[3];
    summary.totalCount += record.count;
    VEXOVerboseEvent::Fire("count %d: %d", record.id, record.count);
    break;
  }
}

// Reports the records in their order: the problems the transform marked,
// and the values of the others (on the verbose level). Every record is a
// cancellation point.
VEXOResult report(const VxtRecords& records, VxtLineLocator& lines, const VEXOResult& recordFailure,
                  Summary& summary) {
  VEXOResult result = VEXO_RESULT_SUCCESS;
  for (int i = 0; i < records.size(); ++i) {
    Gk_ErrMgr::checkAbort();
    const VxtRecord& record = records[i];
    const char* type = VxtTypeName(record.type);
    switch (record.problem) {
    case VxtProblem::None:
      add(summary, record);
      break;
    // Unset records are counted and warned about but leave the result alone; a file whose only
    // trouble is unset values can still succeed.
    case VxtProblem::Unset:
      ++summary.unset;
      VEXOWarning::Printf("line %ld: %s %d is unset; nothing to translate", lines.LineOf(record.offset), type,
                          record.id);
      break;
    case VxtProblem::UnsetCoordinate:
      ++summary.unset;
      VEXOWarning::Printf("line %ld: %s %d has an unset coordinate; record skipped", lines.LineOf(record.offset),
                          type, record.id);
      break;
    // Both kinds are errors: they raise the failed count and fold recordFailure into the result.
    // Only the wording differs.
    case VxtProblem::ZeroVector:
    case VxtProblem::NegativeValue:
      ++summary.failed;
      result &= recordFailure;
      VEXOError::Printf("line %ld: %s %d %s; record skipped", lines.LineOf(record.offset), type, record.id,
                        record.problem == VxtProblem::ZeroVector ? "has no direction (zero length)"
                                                                 : "is negative");
      break;
    }
  }
  return result;
}

void printSummary(const Summary& summary, VEXOUnit unit, int skippedWhileReading) {
  const std::string name = unitName(unit);
  const int* t = summary.translated;
  VEXOInfo::Printf("translated: %d points, %d vectors, %d lengths, %d counts", t[0], t[1], t[2], t[3]);
  VEXOInfo::Printf("skipped: %d unset, %d with errors", summary.unset, summary.failed + skippedWhileReading);
  // Each line is left out when nothing of its kind was translated; for points this also keeps the
  // initial zeros from being printed as bounds.
  if (t[0] > 0) {
    VEXOInfo::Printf("points (%s): x %g to %g, y %g to %g, z %g to %g", name.c_str(), shown(summary.low[0]),
                     shown(summary.high[0]), shown(summary.low[1]), shown(summary.high[1]), shown(summary.low[2]),
                     shown(summary.high[2]));
  }
  if (t[2] > 0)
    VEXOInfo::Printf("lengths (%s): %g in all", name.c_str(), summary.totalLength);
  if (t[3] > 0)
    VEXOInfo::Printf("counts: %lld in all", static_cast<long long>(summary.totalCount));
}

} // namespace

void PublishVxtProgress() {
  (void)Gk_ObservableDoc::addObservable(kVxtReadProgress, Gk_Observer::Progress);
  (void)Gk_ObservableDoc::addObservable(kVxtTransformProgress, Gk_Observer::Progress);
}

VEXOResult TranslateVxtFile(const VEXOFilePath& path, const VxtSettings& settings) {
  const std::string name = displayName(path);
  // FailOnBadRecord is decided once, here; the steps below only pass this result on.
  const VEXOResult recordFailure =
      settings.failOnBadRecord ? VEXO_RESULT_ERROR_ENCOUNTERED : VEXO_RESULT_PARTIAL_SUCCESS;
  VEXODefaultTxtBufferHandle buffer;
  VxtLineLocator lines(path);
  VxtRecords records;
  int skipped = 0;
  // Stays -1 when the run ends before the transform step has counted, for example when the file is
  // not found. The end event's lambda captures it by reference and so sees the final count.
  int failed = -1;

  // Opening the file and reading its header.
  const auto readFile = [&]() -> VEXOResult {
    if (!path.DoesFileExist()) {
      VEXOError::Printf("cannot find %s", name.c_str());
      return VEXO_RESULT_FILE_NOT_FOUND;
    }
    long size = 0;
    // A size that cannot be determined is no error here; the validity check of the buffer below
    // decides then.
    if (path.GetFileSize(size).IsSuccess() && size == 0) {
      VEXOError::Printf("%s is empty", name.c_str());
      return VEXO_RESULT_INVALID_FILE;
    }
    // Stored in the outer handle, because readEntities goes on reading from the same buffer, after
    // the header line.
    buffer = VEXODefaultTxtBufferHandle(new VEXODefaultTxtBuffer(VEXOFileHandle(new VEXOFile(path)), false));
    if (buffer->IsValid().IsFailure()) {
      VEXOError::Printf("cannot read %s", name.c_str());
      return VEXO_RESULT_FILE_OPEN_ERROR;
    }
    VEXOResult result = VEXO_RESULT_SUCCESS;
    if (!readHeader(*buffer, name.c_str(), settings, recordFailure, result))
      return VEXO_RESULT_INVALID_FILE;
    // Without a target unit the read unit is used for both sides, so the unit factor becomes 1.
    // This has to follow readHeader, which sets the read unit.
    VEXOUnitValue::SetApplicationUnit(settings.targetUnit != VEXOUnitUnknown ? settings.targetUnit
                                                                             : VEXOUnitValue::GetReadUnit());
    return result;
  };
  const auto readEntities = [&] {
    Gk_ObsWraper progress = Gk_ObservableDoc::addObservable(kVxtReadProgress, Gk_Observer::Progress);
    return ReadVxtRecords(*buffer, lines, recordFailure, progress, records, skipped);
  };
  const auto transform = [&] {
    Gk_ObsWraper progress = Gk_ObservableDoc::addObservable(kVxtTransformProgress, Gk_Observer::Progress);
    TransformVxtRecords(records, unitFactor(), settings.morph, progress);
    // The transform has ended all its jobs by now, so the marks can be read on this thread, in
    // record order.
    Summary summary;
    VEXOResult result = report(records, lines, recordFailure, summary);
    printSummary(summary, VEXOUnitValue::GetApplicationUnit(), skipped);
    // Errors from both steps count: 2 records refused while reading and 3 marked by the transform
    // give 5.
    failed = skipped + summary.failed;
    if (records.size() == 0)
      result &= VEXOResult(VEXO_RESULT_NO_ENTITY_TO_TRANSLATE);
    return result;
  };

  const auto translate = [&] {
    VEXOStartReadFileTaskEvent readFileStart(name.c_str());
    VEXOResult result =
        RunTask(readFileStart, readFile, [](VEXOResult& end) { SendEnd<VEXOEndReadFileTaskEvent>(end, nullptr); });
    // A header with an unreadable unit gives recordFailure, and the run goes on so that the
    // records are still reported, even with FailOnBadRecord. Any other failure leaves no usable
    // buffer or header, so the later tasks are not started.
    if (result.IsFailure() && result != recordFailure)
      return result;
    VEXOStartReadEntitiesTaskEvent readEntitiesStart;
    // The result is folded, not tested: the records that could be read are transformed even when
    // others were refused.
    result &= RunTask(readEntitiesStart, readEntities,
                      [](VEXOResult& end) { SendEnd<VEXOEndReadEntitiesTaskEvent>(end); });
    VEXCStartTaskEvent transformStart("Start Transform", "Transform", VEXO_LEVEL_MESSAGE);
    result &= RunTask(transformStart, transform, [](VEXOResult& end) {
      SendEnd<VEXOEndTaskEvent>(end, "Transform", "Transform", VEXO_LEVEL_MESSAGE, false);
    });
    return result;
  };
  // The outer task encloses the three inner ones, and its end event carries the folded result and
  // the failed count.
  VEXCStartTaskEvent start("Start Translation", "Translation", VEXO_LEVEL_MESSAGE);
  return RunTask(start, translate,
                 [&](VEXOResult& end) { SendEnd<VEXOEndTranslationTaskEvent>(end, false, failed); });
}
