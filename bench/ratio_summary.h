// RatioSummary: a console reporter for the joboptions benchmark that shows
// Google Benchmark's aggregates as usual and keeps the CPU time of every
// repetition (the thread's, which a loaded machine disturbs far less than
// the wall clock), so that, after the run, it can print per text and per
// side (read, write) the bytes per second of the joboptions code, of qpdf
// and of the floor, and the ratios qpdf/ours and ours/floor as the median of
// the repetitions with their spread (lowest to highest).
//
// Benchmarks are matched by name: "<side>/<contender>/<text>", contender
// one of "joboptions", "qpdf" and "floor". Repetition i of one contender is
// paired with repetition i of another; run with random interleaving so that
// such a pair ran close together. The floor only moves the bytes; it is
// shown for judging, with no verdict. A goal whose benchmarks did not run
// prints "not measured"; the tally of verdicts (Verdicts) counts it apart.
//
// Threads: Google Benchmark calls the reporter on one thread.
#ifndef PDFSETTINGS_BENCH_RATIO_SUMMARY_H
#define PDFSETTINGS_BENCH_RATIO_SUMMARY_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

class RatioSummary : public benchmark::ConsoleReporter {
 public:
  // A goal with a text applies to that text alone, in place of its side's
  // goal without one.
  struct Goal {
    std::string side;  // "read" or "write"
    double ratio;      // qpdf/ours at least
    std::string text = {};
  };
  // A benchmark with a goal of its own: a per-call cost of at most `value`
  // nanoseconds, or a throughput of at least `value` times another's.
  struct Limit {
    std::string name;
    double value;
  };

  // The verdicts printed so far. A goal whose benchmarks did not run is not
  // measured: neither met nor not.
  struct Tally {
    int met = 0;
    int notMet = 0;
    int notMeasured = 0;
  };

  void ReportRuns(const std::vector<Run>& runs) override;

  // text: as it appears in the benchmark names; bytes: its size.
  void AddText(const std::string& text, std::size_t bytes);
  // Prints the table; true when every goal is met on every text.
  bool Print(std::ostream& out, const std::vector<Goal>& goals);
  // Prints the median time of each named benchmark in nanoseconds, for
  // the costs of single host calls, against its goal.
  void PrintHostCosts(std::ostream& out,
                      const std::vector<Limit>& mostNanoseconds);
  // Prints, for each named benchmark over a text of the given bytes, its
  // throughput over the baseline's (a benchmark over baselineBytes), with
  // the goal of at least `value`; true when all are met.
  bool PrintThroughputRatios(
      std::ostream& out, const std::string& baseline, std::size_t baselineBytes,
      const std::vector<std::pair<Limit, std::size_t>>& texts);

  const Tally& Verdicts() const { return tally_; }

 private:
  // Prints a verdict ("met", "NOT MET" or "not measured (why)") and counts
  // it.
  void Count(std::ostream& out, bool met);
  void CountNotMeasured(std::ostream& out, const std::string& why);

  // Seconds per iteration of each repetition, by benchmark name.
  std::map<std::string, std::vector<double>> seconds_;
  std::vector<std::pair<std::string, std::size_t>> texts_;
  Tally tally_;
};

}  // namespace bench

#endif  // PDFSETTINGS_BENCH_RATIO_SUMMARY_H
