// Speed of settings validation on the standard defaults against its floor:
//
//   validation/schema_parse   CreateFromText of the standard schema alone,
//                             which every validation must do anyway
//   validation/validate       a whole validation of the standard defaults
//                             against the standard schema (parse, validator,
//                             copy, filters, Validate, result)
//
// Each result is released inside the timed loop. Before timing, the
// defaults must validate without a failure, or the run stops. The summary at
// the end gives the median time of each and the ratio validate/floor as the
// median of the repetitions with its spread, against the goal of at most 2.
// Exit status 0 whether the goal is met or not; 1 when a check fails.
//
// The host is the stand-in of host/, which keeps books of every object,
// reference and block; its calls per validation are printed so that its
// share can be judged.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "binding/exports.h"
#include "pdfsettings/host.h"
#include "pdfsettings/standard_settings.h"
#include "pdfsettings/standard_texts.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "pos/pos_object.h"
#include "settings/validate_settings.h"

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSObject;
using PDFSettingsImpl::StandardSchemaText;

namespace {

constexpr double kGoal = 2.0;
constexpr const char* kFloor = "validation/schema_parse";
constexpr const char* kValidate = "validation/validate";

// Keeps the time of every repetition, by benchmark name.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        seconds_[run.benchmark_name()].push_back(
            run.cpu_accumulated_time / static_cast<double>(run.iterations));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const std::vector<double>& Seconds(const std::string& name) {
    return seconds_[name];
  }

 private:
  std::map<std::string, std::vector<double>> seconds_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void SchemaParse(benchmark::State& state) {
  for (auto _ : state) {
    CPOSObject schema =
        CPOSObject::CreateFromText(StandardSchemaText, nullptr, false);
    benchmark::DoNotOptimize(schema.Handle());
  }
}

void Validate(benchmark::State& state, const CPOSDict* settings) {
  for (auto _ : state) {
    CPOSArray failures =
        PDFSettingsImpl::ValidateSettings(*settings, StandardSchemaText);
    benchmark::DoNotOptimize(failures.Handle());
  }
}

CPOSDict StandardDefaults() {
  std::string error;
  POSObject made = pdfhost::StandardSettings(&error);
  if (made == nullptr) {
    std::fprintf(stderr, "no standard settings: %s\n", error.c_str());
    return CPOSDict();
  }
  static const auto release = pdfhost::Find<KOBReleaseContainerProc>(
      "KOBContainerInterface", "Release", "KOBReleaseContainerProc");
  CPOSDict settings = CPOSDict::TakeUnchecked(made);
  release(made);
  return settings;
}

void PrintSummary(Recorder& recorder) {
  const std::vector<double>& floor = recorder.Seconds(kFloor);
  const std::vector<double>& whole = recorder.Seconds(kValidate);
  const std::size_t pairs = std::min(floor.size(), whole.size());
  if (pairs == 0) return;
  std::vector<double> ratios;
  for (std::size_t i = 0; i < pairs; ++i) ratios.push_back(whole[i] / floor[i]);
  const double ratio = Median(ratios);
  std::printf(
      "\nschema parse (floor) %.1f us, whole validation %.1f us; "
      "validation/floor %.2f (spread %.2f to %.2f), goal at most %.1f: %s\n",
      Median(floor) * 1e6, Median(whole) * 1e6, ratio,
      *std::min_element(ratios.begin(), ratios.end()),
      *std::max_element(ratios.begin(), ratios.end()), kGoal,
      ratio <= kGoal ? "met" : "not met");
}

int Run(int argc, char** argv) {
  bench::PrintBuildAndHost();
  const CPOSDict settings = StandardDefaults();
  if (settings.IsEmpty()) return 1;
  const std::uint64_t before = pdfhost::CallCount();
  const CPOSArray failures =
      PDFSettingsImpl::ValidateSettings(settings, StandardSchemaText);
  const std::uint64_t calls = pdfhost::CallCount() - before;
  if (failures.Count() != 0) {
    std::fprintf(stderr, "the standard defaults do not validate\n");
    return 1;
  }
  std::printf("standard defaults: %d keys; host calls per validation %llu\n",
              settings.Count(), static_cast<unsigned long long>(calls));

  benchmark::RegisterBenchmark(kFloor, SchemaParse)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(kValidate, Validate, &settings)
      ->Unit(benchmark::kMicrosecond);

  std::vector<char*> arguments = bench::ArgumentsWithDefaults(argc, argv);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
    return 1;
  }
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  PrintSummary(recorder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComponent(argc, argv, &Run);
}
