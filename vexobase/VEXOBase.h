#ifndef VEXOBASE_VEXOBASE_H
#define VEXOBASE_VEXOBASE_H

// The whole public interface of VEXOBase. Translators may include this one
// header, or the header of each class family they use.

#include <vexobase/VEXOVersion.h>

// Modeling kernel layer
#include <vexobase/kernel/VEXOKemaKernel.h>
#include <vexobase/kernel/kema_export.h>

// Core types and memory
#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/core/VEXOArray.h>
#include <vexobase/core/VEXOAtomicCounter.h>
#include <vexobase/core/VEXOCallbackShared.h>
#include <vexobase/core/VEXOClock.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryBound.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXONewHandler.h>
#include <vexobase/core/VEXOObject.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/core/VEXOUseCounted.h>

// Concurrency
#include <vexobase/concurrency/VEXOAtomicCounter.h>
#include <vexobase/concurrency/VEXOMProcSystemBase.h>
#include <vexobase/concurrency/VEXOMemoryBound.h>
#include <vexobase/concurrency/VEXOMemoryManager.h>
#include <vexobase/concurrency/VEXOMutex.h>
#include <vexobase/concurrency/VEXONewHandler.h>
#include <vexobase/concurrency/VEXOReadersWritersLock.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/concurrency/VEXOThreadJob.h>

// Event bus layer
#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/common/VEXCTaskEvent.h>

// Text
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/Gk_String.h>
#include <vexobase/text/Gk_StringParser.h>
#include <vexobase/text/VEXOFloatUtil.h>
#include <vexobase/text/VEXOLocalNumericLocaleOverride.h>
#include <vexobase/text/VEXOString.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>
#include <vexobase/text/VEXOStringCodepageConverter.h>
#include <vexobase/text/VEXOStringISO1030321Converter.h>
#include <vexobase/text/VEXOStringTokenizer.h>
#include <vexobase/text/VEXOStringUnicodeWCharUtil.h>
#include <vexobase/text/VEXOStringUtil.h>

// Streams and formatting
#include <vexobase/stream/VEXOFilterInputStream.h>
#include <vexobase/stream/VEXOFilterOutputStream.h>
#include <vexobase/stream/VEXOHTMLStreamFormatter.h>
#include <vexobase/stream/VEXOInputStream.h>
#include <vexobase/stream/VEXOMemStream.h>
#include <vexobase/stream/VEXOOutputStream.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringInputStream.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

// Typed values
#include <vexobase/values/VEXOValue.h>

// Geometry math and units
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Domain.h>
#include <vexobase/math/Gk_Func.h>
#include <vexobase/math/Gk_LinMap.h>
#include <vexobase/math/Gk_Unit.h>
#include <vexobase/math/VEXO4x4Matrix.h>
#include <vexobase/math/VEXOAffine.h>
#include <vexobase/math/VEXOAssemblyComponentTransform.h>
#include <vexobase/math/VEXOBox.h>
#include <vexobase/math/VEXOCamera.h>
#include <vexobase/math/VEXOMath3x3Matrixf.h>
#include <vexobase/math/VEXOMatrixOf.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>
#include <vexobase/math/VEXOPointf.h>
#include <vexobase/math/VEXOUnit.h>
#include <vexobase/math/VEXOVector.h>

// Containers
#include <vexobase/containers/VEXOHashList.h>
#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/containers/VEXOLinkedNodes.h>
#include <vexobase/containers/VEXOList.h>
#include <vexobase/containers/VEXOMap.h>
#include <vexobase/containers/VEXOProperties.h>
#include <vexobase/containers/VEXOStack.h>
#include <vexobase/containers/VEXOTable.h>
#include <vexobase/containers/VEXOTree.h>

// Files and paths
#include <vexobase/files/Gk_FileElement.h>
#include <vexobase/files/VEXOArgs.h>
#include <vexobase/files/VEXOBlastDecompress.h>
#include <vexobase/files/VEXODirReader.h>
#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/files/VEXOFile.h>
#include <vexobase/files/VEXOFileDescriptor.h>
#include <vexobase/files/VEXOFileFinder.h>
#include <vexobase/files/VEXOFileInputStream.h>
#include <vexobase/files/VEXOFileOutputStream.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/files/VEXOProcessUtils.h>
#include <vexobase/files/VEXOTemporaryFile.h>

// Diagnostics
#include <vexobase/diagnostics/VEXOAssertEvent.h>
#include <vexobase/diagnostics/VEXOConsoleLogger.h>
#include <vexobase/diagnostics/VEXODebugEvent.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>
#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/diagnostics/VEXOLogFileWrapper.h>
#include <vexobase/diagnostics/VEXOLogger.h>
#include <vexobase/diagnostics/VEXOMTEventBus.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/diagnostics/VEXOTestEvent.h>
#include <vexobase/diagnostics/VEXOTrace.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>

// Options and configuration
#include <vexobase/options/VEXOCfgFile.h>
#include <vexobase/options/VEXOInternalOptionManager.h>
#include <vexobase/options/VEXOOption.h>
#include <vexobase/options/VEXOOptionName.h>
#include <vexobase/options/VEXOOptionNameTable.h>
#include <vexobase/options/VEXOOptionUtils.h>
#include <vexobase/options/VEXOOptions.h>
#include <vexobase/options/VEXOOptionsArray.h>
#include <vexobase/options/VEXOValue.h>

// Exchange-file buffers and readers
#include <vexobase/exchange/Gk_IndexedInputStream.h>
#include <vexobase/exchange/Gk_PacketInputStream.h>
#include <vexobase/exchange/Gk_PacketOutputStream.h>
#include <vexobase/exchange/Gk_Source.h>
#include <vexobase/exchange/VEXOArchive.h>
#include <vexobase/exchange/VEXOBuffer.h>
#include <vexobase/exchange/VEXOBufferFileHandler.h>
#include <vexobase/exchange/VEXOBufferManager.h>
#include <vexobase/exchange/VEXOBufferMemoryHandler.h>
#include <vexobase/exchange/VEXODefaultBinaryBuffer.h>
#include <vexobase/exchange/VEXODefaultBuffer.h>
#include <vexobase/exchange/VEXODefaultTxtBuffer.h>
#include <vexobase/exchange/VEXOEntityReader.h>
#include <vexobase/exchange/VEXOEntityWriter.h>
#include <vexobase/exchange/VEXOFileHeader.h>
#include <vexobase/exchange/VEXOFormatReader.h>
#include <vexobase/exchange/VEXOFormatWriter.h>
#include <vexobase/exchange/VEXOOldToNewMapping.h>
#include <vexobase/exchange/VEXOReader.h>
#include <vexobase/exchange/VEXOSectionReader.h>
#include <vexobase/exchange/VEXOSectionWriter.h>
#include <vexobase/exchange/VEXOSectionedFormat.h>
#include <vexobase/exchange/VEXOWriter.h>

// Plug-in libraries
#include <vexobase/plugins/VEXOLibrary.h>
#include <vexobase/plugins/VEXOLibraryManager.h>
#include <vexobase/plugins/VEXOTraloLibrary.h>

// Task events, timing and performance monitor
#include <vexobase/timing/VEXOBasePerformanceMonitor.h>
#include <vexobase/timing/VEXOEndTaskEvent.h>
#include <vexobase/timing/VEXOProgressEvents.h>
#include <vexobase/timing/VEXOStartTaskEvents.h>
#include <vexobase/timing/VEXOTimingLogger.h>

// Model-data helpers
#include <vexobase/modeldata/Gk_CPUTime.h>
#include <vexobase/modeldata/Gk_Nest.h>
#include <vexobase/modeldata/Gk_ObsWraper.h>
#include <vexobase/modeldata/Gk_Observable.h>
#include <vexobase/modeldata/Gk_ObservableDoc.h>
#include <vexobase/modeldata/Gk_Observer.h>
#include <vexobase/modeldata/VEXOLayerFilterC.h>
#include <vexobase/modeldata/VEXOPMIUtils.h>
#include <vexobase/modeldata/VEXORGBColor.h>
#include <vexobase/modeldata/VEXOSelectionSet.h>

#endif
