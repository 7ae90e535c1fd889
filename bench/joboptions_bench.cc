// Speed of the joboptions reader and writer against qpdf, which parses and
// unparses the same object syntax, and against floors that only move the
// bytes: on a text shaped like a full settings file (about 10 KB) and on a
// synthetic one of about 1 MB.
//
//   read/joboptions   Joboptions_To_CPOSDict over a host memory stream
//   read/qpdf         QPDFObjectHandle::parse of the "<< ... >>" part
//   read/floor        the reader's host reads (Seek, Mark, Seek, a block of
//                     L + 4 bytes, 1024-byte Reads), then a memchr loop
//                     over every byte
//   write/joboptions  CPOSDict_To_Joboptions of the dictionary read
//   write/qpdf        unparse of the object parsed
//   write/floor       a new host memory stream and one Write of the text
//                     our writer makes
//   read/joboptions/hostile_*  texts of about 500 KB whose entries are all
//                     dropped (unclosed strings, name values of 256 bytes)
//
// Each result is destroyed inside the timed loop on every side. Before
// timing, both parsers must see the same number of values, or the run
// stops. The summary at the end gives bytes per second of the text, the
// ratios qpdf/ours and ours/floor as medians of the CPU times with their
// spread, and whether the goals are met: reader 10 times qpdf's parse;
// writer 2 times its unparse (3 times on the 1 MB text); hostile texts at least
// a quarter of the settings text's read throughput; a small Write at most 3 ns,
// a number made and released at most 10 ns. A goal whose benchmarks did not run
// (a filter left them out) is "not measured". The last line counts the
// verdicts.
//
// Exit status: 1 when a check before timing fails; with --check also when
// a goal is not met (not measured goals do not count); 0 otherwise, so that
// a short run (CI's) keeps working whatever the machine gives.
//
// The host is the stand-in of host/, which keeps books of every object,
// reference and block for the tests; its calls per operation, and the most
// it holds at once during a read, are printed so that its share can be
// judged.
//
// Google Benchmark as Debian ships it is a debug build and says so when it
// starts. Its timed loop (the range-for over the state) is inline in its
// header and so compiled here, with this program's flags, for every side
// alike; the library's own code runs between batches of iterations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "bench_main.h"
#include "bench_texts.h"
#include "binding/exports.h"
#include "binding/memory_blocks.h"
#include "binding/positionable_stream.h"
#include "joboptions/pdfsettings_parser.h"
#include "pdfsettings/host.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "ratio_summary.h"
#include "value_counts.h"

using KOB_T_NMT::CKOBByteBlock;
using KOB_T_NMT::CKOBPositionableStream;
using KOB_T_NMT::CPOSDict;

namespace {

constexpr std::size_t kBlockSize = 1024;
constexpr std::size_t kTerminator = 4;

void ReleaseContainer(KOBContainer container) {
  static const auto release = pdfhost::Find<KOBReleaseContainerProc>(
      "KOBContainerInterface", "Release", "KOBReleaseContainerProc");
  release(container);
}

// A host memory stream holding bytes, held only by the returned holder.
CKOBPositionableStream StreamOf(const std::string& bytes) {
  KOBStream handle = pdfhost::NewMemoryStream(bytes);
  CKOBPositionableStream stream(handle);
  ReleaseContainer(handle);
  return stream;
}

// One benchmark text with everything each side needs, made before timing.
struct Subject {
  std::string name;
  std::string text;
  std::string dictionaryPart;
  CKOBPositionableStream stream;
  CPOSDict settings;
  QPDFObjectHandle parsed;
  std::string written;

  Subject(std::string subjectName, std::string subjectText)
      : name(std::move(subjectName)),
        text(std::move(subjectText)),
        dictionaryPart(bench::DictionaryPart(text)),
        stream(StreamOf(text)),
        settings(Joboptions_To_CPOSDict(stream)),
        parsed(QPDFObjectHandle::parse(dictionaryPart)),
        written(pdfhost::StreamContents(
            CPOSDict_To_Joboptions(settings).Handle())) {}
};

void ReadOurs(benchmark::State& state, Subject* subject) {
  for (auto _ : state) {
    CPOSDict settings = Joboptions_To_CPOSDict(subject->stream);
    benchmark::DoNotOptimize(settings.Handle());
  }
  state.SetBytesProcessed(state.iterations() * subject->text.size());
}

void ReadQpdf(benchmark::State& state, Subject* subject) {
  for (auto _ : state) {
    QPDFObjectHandle parsed = QPDFObjectHandle::parse(subject->dictionaryPart);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(state.iterations() * subject->text.size());
}

void ReadFloor(benchmark::State& state, Subject* subject) {
  CKOBPositionableStream& stream = subject->stream;
  for (auto _ : state) {
    stream.Seek(0, KOB_SEEK_FROM_END);
    std::size_t length = static_cast<std::size_t>(stream.Mark());
    stream.Seek(0, KOB_SEEK_FROM_START);
    CKOBByteBlock block(length + kTerminator);
    std::memset(block.Bytes(), 0, block.Size());
    for (std::size_t offset = 0;; offset += kBlockSize) {
      std::size_t count = stream.Read(block.Bytes() + offset,
                                      std::min(kBlockSize, length - offset));
      if (count < kBlockSize || offset + kBlockSize >= length) break;
    }
    const uint8_t* at = block.Bytes();
    const uint8_t* end = at + length;
    std::size_t slashes = 0;
    while ((at = static_cast<const uint8_t*>(std::memchr(at, '/', end - at))) !=
           nullptr) {
      ++slashes;
      ++at;
    }
    benchmark::DoNotOptimize(slashes);
  }
  state.SetBytesProcessed(state.iterations() * subject->text.size());
}

// A hostile text with its stream, for the reader alone.
struct HostileText {
  std::string text;
  CKOBPositionableStream stream;
  explicit HostileText(std::string bytes)
      : text(std::move(bytes)), stream(StreamOf(text)) {}
};

void ReadHostile(benchmark::State& state, HostileText* hostile) {
  for (auto _ : state) {
    CPOSDict settings = Joboptions_To_CPOSDict(hostile->stream);
    benchmark::DoNotOptimize(settings.Handle());
  }
  state.SetBytesProcessed(state.iterations() * hostile->text.size());
}

void WriteOurs(benchmark::State& state, Subject* subject) {
  for (auto _ : state) {
    CKOBPositionableStream text = CPOSDict_To_Joboptions(subject->settings);
    benchmark::DoNotOptimize(text.Handle());
  }
  state.SetBytesProcessed(state.iterations() * subject->text.size());
}

void WriteQpdf(benchmark::State& state, Subject* subject) {
  for (auto _ : state) {
    std::string text = subject->parsed.unparse();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * subject->text.size());
}

void WriteFloor(benchmark::State& state, Subject* subject) {
  for (auto _ : state) {
    CKOBPositionableStream text = CKOBPositionableStream::NewMemoryStream();
    text.Write(subject->written.data(), subject->written.size());
    benchmark::DoNotOptimize(text.Handle());
  }
  state.SetBytesProcessed(state.iterations() * subject->text.size());
}

// What one host call costs, for judging the host's share: a small Write to
// a memory stream (the writer's kind of call), and a number made and
// released (three calls: make, AddRef, Release).
void HostWritePiece(benchmark::State& state) {
  constexpr std::size_t kPieces = 4096;
  CKOBPositionableStream stream = CKOBPositionableStream::NewMemoryStream();
  std::size_t pieces = 0;
  for (auto _ : state) {
    if (++pieces == kPieces) {
      state.PauseTiming();
      stream = CKOBPositionableStream::NewMemoryStream();
      pieces = 0;
      state.ResumeTiming();
    }
    stream.Write("  /Key ", 7);
  }
}

void HostNumber(benchmark::State& state) {
  for (auto _ : state) {
    KOB_T_NMT::CPOSNumber number(1.5);
    benchmark::DoNotOptimize(number.Handle());
  }
}

// Host procedure calls made by one run of op.
template <typename Op>
std::uint64_t HostCallsOf(Op op) {
  std::uint64_t before = pdfhost::CallCount();
  op();
  return pdfhost::CallCount() - before;
}

// Prints the most the host held at once during one read of the text,
// against what the result holds when the read is done.
void PrintPeaks(const Subject& subject) {
  CKOBPositionableStream stream = StreamOf(subject.text);
  pdfhost::ResetPeaks();
  const pdfhost::PeakCounts before = pdfhost::Peaks();
  CPOSDict settings = Joboptions_To_CPOSDict(stream);
  const pdfhost::PeakCounts peaks = pdfhost::Peaks();
  std::size_t result = pdfhost::Live().containers - before.containers;
  std::size_t containers = peaks.containers - before.containers;
  std::printf(
      "%s read: at most %zu live containers more than before it (the result "
      "holds %zu: %zu more), %zu atom entries more; host memory at most %zu "
      "bytes more (containers, atoms, blocks)\n",
      subject.name.c_str(), containers, result, containers - result,
      peaks.atomEntries - before.atomEntries,
      peaks.HostBytes() - before.HostBytes());
}

// Checks both sides saw the same values and prints what each text holds.
bool Check(const Subject& subject) {
  std::size_t ours = bench::CountValues(subject.settings);
  std::size_t qpdf = bench::CountValues(subject.parsed);
  std::uint64_t readCalls = HostCallsOf([&] {
    CKOBPositionableStream stream = StreamOf(subject.text);
    Joboptions_To_CPOSDict(stream);
  });
  std::uint64_t writeCalls =
      HostCallsOf([&] { CPOSDict_To_Joboptions(subject.settings); });
  std::printf(
      "%s: %zu bytes, %zu values (qpdf sees %zu); host calls per read %llu, "
      "per write %llu\n",
      subject.name.c_str(), subject.text.size(), ours, qpdf,
      static_cast<unsigned long long>(readCalls),
      static_cast<unsigned long long>(writeCalls));
  PrintPeaks(subject);
  if (ours != qpdf) {
    std::fprintf(stderr, "%s: the two parsers disagree on the values\n",
                 subject.name.c_str());
    return false;
  }
  return true;
}

void Register(Subject* subject) {
  struct Row {
    const char* name;
    void (*run)(benchmark::State&, Subject*);
  };
  for (const Row& row :
       {Row{"read/joboptions/", ReadOurs}, Row{"read/qpdf/", ReadQpdf},
        Row{"read/floor/", ReadFloor}, Row{"write/joboptions/", WriteOurs},
        Row{"write/qpdf/", WriteQpdf}, Row{"write/floor/", WriteFloor}}) {
    benchmark::RegisterBenchmark((row.name + subject->name).c_str(), row.run,
                                 subject)
        ->Unit(benchmark::kMicrosecond);
  }
}

int Run(int argc, char** argv) {
  const bool checkGoals = bench::TakeFlag(argc, argv, "--check");
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "usage: joboptions_bench [--check] [Google Benchmark flags]\n"
          "  --check  exit 1 when a goal is not met (goals not measured do "
          "not count)\n\n");
    }
  }
  bench::PrintBuildAndHost();
  std::vector<std::unique_ptr<Subject>> subjects;
  subjects.push_back(
      std::make_unique<Subject>("settings_10k", bench::SettingsFileText()));
  subjects.push_back(
      std::make_unique<Subject>("synthetic_1m", bench::SyntheticText()));

  bench::RatioSummary summary;
  benchmark::RegisterBenchmark("host/write_piece", HostWritePiece);
  benchmark::RegisterBenchmark("host/number_made_and_released", HostNumber);
  for (auto& subject : subjects) {
    if (!Check(*subject)) return 1;
    Register(subject.get());
    summary.AddText(subject->name, subject->text.size());
  }
  std::vector<std::pair<std::string, std::string>> hostile = {
      {"hostile_unclosed_strings", bench::UnclosedStringsText()},
      {"hostile_long_names", bench::LongNamesText()}};
  std::vector<std::unique_ptr<HostileText>> hostileTexts;
  for (auto& [name, text] : hostile) {
    hostileTexts.push_back(std::make_unique<HostileText>(std::move(text)));
    benchmark::RegisterBenchmark(("read/joboptions/" + name).c_str(),
                                 ReadHostile, hostileTexts.back().get())
        ->Unit(benchmark::kMicrosecond);
  }

  std::vector<char*> arguments = bench::ArgumentsWithDefaults(argc, argv);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  summary.Print(std::cout,
                {{"read", 10}, {"write", 2}, {"write", 3, "synthetic_1m"}});
  std::vector<std::pair<bench::RatioSummary::Limit, std::size_t>> hostileGoals;
  for (std::size_t i = 0; i < hostile.size(); ++i) {
    hostileGoals.push_back({{"read/joboptions/" + hostile[i].first, 0.25},
                            hostileTexts[i]->text.size()});
  }
  summary.PrintThroughputRatios(std::cout, "read/joboptions/settings_10k",
                                subjects.front()->text.size(), hostileGoals);
  summary.PrintHostCosts(std::cout, {{"host/write_piece", 3},
                                     {"host/number_made_and_released", 10}});
  const bench::RatioSummary::Tally& verdicts = summary.Verdicts();
  std::printf("\ngoals: %d met, %d not met, %d not measured\n", verdicts.met,
              verdicts.notMet, verdicts.notMeasured);
  return checkGoals && verdicts.notMet > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComponent(argc, argv, &Run);
}
