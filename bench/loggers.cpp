// Message events written to a log file by a VEXOLogger, against spdlog's
// basic file sink writing the same lines ("%v" pattern, so the line is the
// text alone, as the event's own line is).
//
// Each run writes 1,000,000 lines into a fresh file. The cases: a short
// message, a long one, the same short message through the info print
// channel, and a message below the threshold that is filtered out.
//
// The logger's line is in the file when the event returns: file streams do
// not buffer, and the logger hands each line to the stream in one write, so
// every line costs one write(2). The spdlog peer keeps its lines in the C
// stream buffer and hands them to the system in blocks; spdlog_flush
// flushes after every line, which gives the logger's guarantee.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <vexobase/diagnostics/VEXOLogger.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/files/VEXOFilePath.h>

namespace {

constexpr int kLines = 1000000;

const std::string kLongTail(160, 'x');

// A log file in the temporary directory, removed when the run ends.
class ScratchLog {
public:
  explicit ScratchLog(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + name + "." + std::to_string(getpid()) + ".log";
  }
  ~ScratchLog() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

enum class Message { Short, Long, InfoChannel, Filtered };

void SendVexo(Message kind, int i) {
  switch (kind) {
  case Message::Short:
  case Message::Filtered:
    VEXOMessageEvent::Fire("entity %d translated", i);
    break;
  case Message::Long:
    VEXOMessageEvent::Fire("entity %d translated with a long note: %s", i, kLongTail.c_str());
    break;
  case Message::InfoChannel:
    VEXOInfo::Printf("entity %d translated", i);
    break;
  }
}

void SendSpdlog(spdlog::logger& logger, Message kind, int i) {
  switch (kind) {
  case Message::Short:
  case Message::InfoChannel:
  case Message::Filtered:
    logger.info("Message : entity {} translated", i);
    break;
  case Message::Long:
    logger.info("Message : entity {} translated with a long note: {}", i, kLongTail);
    break;
  }
}

void Vexo(benchmark::State& state, Message kind) {
  for (auto _ : state) {
    ScratchLog file("vexo_logger");
    VEXOFilePath path(file.Path().c_str());
    VEXOLogger logger;
    logger.Initialize(path, kind == Message::Filtered ? VEXO_LEVEL_WARNING : VEXO_LEVEL_MESSAGE);
    if (logger.GetOutputStream() == nullptr) {
      state.SkipWithError("cannot open the log file");
      return;
    }
    for (int i = 0; i < kLines; ++i)
      SendVexo(kind, i);
    logger.Finalize();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void Spdlog(benchmark::State& state, Message kind, bool flushEveryLine) {
  for (auto _ : state) {
    ScratchLog file("spdlog_logger");
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.Path(), true);
    spdlog::logger logger("bench", sink);
    logger.set_pattern("%v");
    logger.set_level(kind == Message::Filtered ? spdlog::level::warn : spdlog::level::info);
    if (flushEveryLine)
      logger.flush_on(spdlog::level::info);
    for (int i = 0; i < kLines; ++i)
      SendSpdlog(logger, kind, i);
    logger.flush();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void Register(const char* name, Message kind) {
  const std::string base(name);
  benchmark::RegisterBenchmark((base + "/vexo").c_str(), Vexo, kind)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((base + "/spdlog").c_str(), Spdlog, kind, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((base + "/spdlog_flush").c_str(), Spdlog, kind, true)
      ->Unit(benchmark::kMillisecond);
}

const int registered = [] {
  Register("LogFileShortMessage", Message::Short);
  Register("LogFileLongMessage", Message::Long);
  Register("LogFileInfoChannel", Message::InfoChannel);
  Register("LogFileFilteredMessage", Message::Filtered);
  return 0;
}();

} // namespace

BENCHMARK_MAIN();
