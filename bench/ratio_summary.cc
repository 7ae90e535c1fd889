/*
 * Collects seconds per iteration while the benchmarks run, then turns them into rates, ratios and
 * verdicts. ReportRuns fills seconds_, which the print methods look up by benchmark name, so they
 * belong after the run; Print also needs its texts from AddText beforehand. Verdicts go through
 * Count or CountNotMeasured, which write the words and add to one tally_ shared by the print
 * methods.
 */
#include "ratio_summary.h"

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

struct Spread {
  double median = 0;
  double low = 0;
  double high = 0;
};

// Takes its own copy to sort. values must not be empty, which callers ensure by checking for
// missing repetitions first. For {4, 1, 3, 2} the middle pair is 2 and 3: median 2.5, low 1, high
// 4.
Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  double median =
      n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

// Pairwise quotients numerator[i] / denominator[i].
std::vector<double> Quotients(const std::vector<double>& numerator,
                              const std::vector<double>& denominator) {
  std::vector<double> quotients;
  // Repetitions without a partner on the other side are dropped.
  std::size_t n = std::min(numerator.size(), denominator.size());
  for (std::size_t i = 0; i < n; ++i) {
    quotients.push_back(numerator[i] / denominator[i]);
  }
  return quotients;
}

// The format must use exactly three floating-point conversions; text beyond 95 characters is cut
// off.
std::string Format(const char* format, double a, double b, double c) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

}  // namespace

// A batch holding aggregates prints those alone, while one without them prints as it came. Either
// way the single repetitions are stored.
void RatioSummary::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> aggregates;
  for (const Run& run : runs) {
    if (run.run_type == Run::RT_Aggregate) {
      aggregates.push_back(run);
    } else if (!run.error_occurred && run.iterations > 0) {
      // The key is the bare function name, without suffixes such as the iteration count, so
      // look-ups need just the registered name. 2 s over 1000 iterations is stored as 0.002; the
      // check above keeps out failed runs and a division by zero.
      seconds_[run.run_name.function_name].push_back(
          run.cpu_accumulated_time / static_cast<double>(run.iterations));
    }
  }
  if (!aggregates.empty()) ConsoleReporter::ReportRuns(aggregates);
  if (aggregates.empty()) ConsoleReporter::ReportRuns(runs);
}

void RatioSummary::AddText(const std::string& text, std::size_t bytes) {
  texts_.emplace_back(text, bytes);
}

void RatioSummary::Count(std::ostream& out, bool met) {
  ++(met ? tally_.met : tally_.notMet);
  out << (met ? "met" : "NOT MET");
}

void RatioSummary::CountNotMeasured(std::ostream& out, const std::string& why) {
  ++tally_.notMeasured;
  out << "not measured (" << why << ")";
}

bool RatioSummary::Print(std::ostream& out, const std::vector<Goal>& goals) {
  bool allMet = true;
  out << "\nMedian of the repetitions, spread lowest..highest; bytes are "
         "those of the whole text.\n";
  for (const auto& [text, bytes] : texts_) {
    out << "\n" << text << " (" << bytes << " bytes)\n";
    for (const Goal& general : goals) {
      // Goals with a text are skipped here and come in below as replacements, so they need a
      // general goal for the same side. With read at least 2 and read at least 3 for text A, A is
      // held to 3 and other texts to 2; if several match, the last wins.
      if (!general.text.empty()) continue;
      Goal goal = general;
      for (const Goal& own : goals) {
        if (own.side == goal.side && own.text == text) goal = own;
      }
      // Looks up a name such as "read/qpdf/A". The pointer stays valid because printing does not
      // alter seconds_.
      auto find = [&](const char* contender) -> const std::vector<double>* {
        auto it = seconds_.find(goal.side + "/" + contender + "/" + text);
        return it == seconds_.end() || it->second.empty() ? nullptr
                                                          : &it->second;
      };
      const std::vector<double>* ours = find("joboptions");
      const std::vector<double>* qpdf = find("qpdf");
      const std::vector<double>* floor = find("floor");
      // One absent contender, even the floor, leaves the whole goal unmeasured, and the result is
      // then false although the tally does not count it as not met.
      if (ours == nullptr || qpdf == nullptr || floor == nullptr) {
        out << "  " << goal.side << ": qpdf/ours goal >= " << goal.ratio
            << ": ";
        CountNotMeasured(out, "its benchmarks did not run");
        out << "\n";
        allMet = false;
        continue;
      }
      // Each time becomes a rate before the spread is taken, so the lowest rate belongs to the
      // slowest repetition. 5,000,000 bytes in 0.01 s give 500 MB/s.
      auto rate = [&](const std::vector<double>& seconds) {
        std::vector<double> rates;
        for (double s : seconds) rates.push_back(bytes / s / 1e6);
        Spread spread = SpreadOf(rates);
        return Format("%9.1f MB/s (%.1f..%.1f)", spread.median, spread.low,
                      spread.high);
      };
      // Quotients of times: 0.03 s for qpdf against 0.01 s for ours gives 3, so above 1 ours is
      // faster. The median is taken over the paired quotients, not from the two medians.
      Spread ratio = SpreadOf(Quotients(*qpdf, *ours));
      Spread toFloor = SpreadOf(Quotients(*ours, *floor));
      const bool met = ratio.median >= goal.ratio;
      allMet = allMet && met;
      out << "  " << goal.side << "\n"
          << "    joboptions " << rate(*ours) << "\n"
          << "    qpdf       " << rate(*qpdf) << "\n"
          << "    floor      " << rate(*floor) << "\n"
          << "    qpdf/ours  "
          << Format("%9.2f      (%.2f..%.2f)", ratio.median, ratio.low,
                    ratio.high)
          << "  goal >= " << goal.ratio << ": ";
      Count(out, met);
      out << "\n"
          << "    ours/floor "
          << Format("%9.2f      (%.2f..%.2f)", toFloor.median, toFloor.low,
                    toFloor.high)
          << "  (times the floor's time)\n";
    }
  }
  return allMet;
}

// Returns nothing: a missed or unmeasured limit shows in the printed line and in the tally.
void RatioSummary::PrintHostCosts(std::ostream& out,
                                  const std::vector<Limit>& mostNanoseconds) {
  out << "\nThe host stand-in keeps books on every call (live sets of "
         "objects, atoms and blocks, call and fault counters); one call "
         "costs:\n";
  for (const Limit& limit : mostNanoseconds) {
    auto it = seconds_.find(limit.name);
    out << "  " << limit.name << " ";
    if (it == seconds_.end() || it->second.empty()) {
      out << " goal <= " << limit.value << " ns: ";
      CountNotMeasured(out, "its benchmark did not run");
      out << "\n";
      continue;
    }
    Spread spread = SpreadOf(it->second);
    // Stored times are seconds, limits nanoseconds: 2.5e-8 s becomes 25.
    double nanoseconds = spread.median * 1e9;
    out << Format("%.1f ns (%.1f..%.1f)", nanoseconds, spread.low * 1e9,
                  spread.high * 1e9)
        << "  goal <= " << limit.value << " ns: ";
    Count(out, nanoseconds <= limit.value);
    out << "\n";
  }
}

bool RatioSummary::PrintThroughputRatios(
    std::ostream& out, const std::string& baseline, std::size_t baselineBytes,
    const std::vector<std::pair<Limit, std::size_t>>& texts) {
  auto base = seconds_.find(baseline);
  // Checked before base is dereferenced below; without a baseline, each listed text is reported as
  // not measured and the result is false if there are any.
  const bool baseRan = base != seconds_.end() && !base->second.empty();
  bool allMet = true;
  out << "\nThroughput over that of " << baseline << ":\n";
  for (const auto& [limit, bytes] : texts) {
    auto it = seconds_.find(limit.name);
    out << "  " << limit.name << " ";
    if (!baseRan || it == seconds_.end() || it->second.empty()) {
      out << " goal >= " << limit.value << ": ";
      CountNotMeasured(out, baseRan ? "its benchmark did not run"
                                    : "the baseline did not run");
      out << "\n";
      allMet = false;
      continue;
    }
    // Bytes per second of the text over bytes per second of the baseline,
    // repetition by repetition.
    std::vector<double> ratios;
    std::size_t n = std::min(it->second.size(), base->second.size());
    for (std::size_t i = 0; i < n; ++i) {
      // Dividing by bytes makes texts of different sizes comparable: 2000 bytes in 0.001 s against
      // a baseline of 1000 bytes in 0.001 s gives 2.
      ratios.push_back((bytes / it->second[i]) /
                       (baselineBytes / base->second[i]));
    }
    Spread spread = SpreadOf(ratios);
    bool met = spread.median >= limit.value;
    allMet = allMet && met;
    out << Format("%.2f (%.2f..%.2f)", spread.median, spread.low, spread.high)
        << "  goal >= " << limit.value << ": ";
    Count(out, met);
    out << "\n";
  }
  return allMet;
}

}  // namespace bench
