#ifndef VEXO_TOOL_VXTTRANSLATOR_H
#define VEXO_TOOL_VXTTRANSLATOR_H

// The VXT translator: what a translator module does with a text exchange
// file, on the library's interfaces (VxtRecords.h describes the format).
//
// It opens the file through its path and the text buffer, reads the header
// and the records, carries the points and lengths into the target unit and
// through the morph of its settings, reports every record it cannot
// translate as a warning (unset values) or an error event (everything
// else), prints what it read on the information channel and returns the
// folded result of its steps.

#include <vexobase/core/VEXOResult.h>

class VEXOFilePath;
struct VxtSettings;

// The progress the translator reports, by path in the observable registry:
// the kilobytes read while reading the file, then the records done while
// transforming them.
inline constexpr char kVxtReadProgress[] = "VXT/read";
inline constexpr char kVxtTransformProgress[] = "VXT/transform";

// Publishes the progress values, so that a host can attach its observers
// before the translation starts.
void PublishVxtProgress();

// Success, or partial success when records were skipped for errors
// (VEXO_RESULT_ERROR_ENCOUNTERED with FailOnBadRecord);
// VEXO_RESULT_NO_ENTITY_TO_TRANSLATE for a file without records;
// VEXO_RESULT_FILE_NOT_FOUND, VEXO_RESULT_FILE_OPEN_ERROR or
// VEXO_RESULT_INVALID_FILE when the file cannot be read as a VXT file.
// An abort requested meanwhile leaves as VEXOAbortException.
VEXOResult TranslateVxtFile(const VEXOFilePath& path, const VxtSettings& settings);

#endif
