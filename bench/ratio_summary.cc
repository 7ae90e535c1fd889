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
  std::size_t n = std::min(numerator.size(), denominator.size());
  for (std::size_t i = 0; i < n; ++i) {
    quotients.push_back(numerator[i] / denominator[i]);
  }
  return quotients;
}

std::string Format(const char* format, double a, double b, double c) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

}  // namespace

void RatioSummary::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> aggregates;
  for (const Run& run : runs) {
    if (run.run_type == Run::RT_Aggregate) {
      aggregates.push_back(run);
    } else if (!run.error_occurred && run.iterations > 0) {
      seconds_[run.run_name.function_name].push_back(
          run.real_accumulated_time / static_cast<double>(run.iterations));
    }
  }
  if (!aggregates.empty()) ConsoleReporter::ReportRuns(aggregates);
  if (aggregates.empty()) ConsoleReporter::ReportRuns(runs);
}

void RatioSummary::AddText(const std::string& text, std::size_t bytes) {
  texts_.emplace_back(text, bytes);
}

bool RatioSummary::Print(std::ostream& out,
                         const std::vector<Goal>& goals) const {
  bool allMet = true;
  out << "\nMedian of the repetitions, spread lowest..highest; bytes are "
         "those of the whole text.\n";
  for (const auto& [text, bytes] : texts_) {
    out << "\n" << text << " (" << bytes << " bytes)\n";
    for (const Goal& goal : goals) {
      auto find = [&](const char* contender) -> const std::vector<double>* {
        auto it = seconds_.find(goal.side + "/" + contender + "/" + text);
        return it == seconds_.end() || it->second.empty() ? nullptr
                                                          : &it->second;
      };
      const std::vector<double>* ours = find("joboptions");
      const std::vector<double>* qpdf = find("qpdf");
      const std::vector<double>* floor = find("floor");
      if (ours == nullptr || qpdf == nullptr || floor == nullptr) {
        out << "  " << goal.side << ": not measured\n";
        allMet = false;
        continue;
      }
      auto rate = [&](const std::vector<double>& seconds) {
        std::vector<double> rates;
        for (double s : seconds) rates.push_back(bytes / s / 1e6);
        Spread spread = SpreadOf(rates);
        return Format("%9.1f MB/s (%.1f..%.1f)", spread.median, spread.low,
                      spread.high);
      };
      Spread ratio = SpreadOf(Quotients(*qpdf, *ours));
      Spread toFloor = SpreadOf(Quotients(*ours, *floor));
      bool met = ratio.median >= goal.ratio;
      allMet = allMet && met;
      out << "  " << goal.side << "\n"
          << "    joboptions " << rate(*ours) << "\n"
          << "    qpdf       " << rate(*qpdf) << "\n"
          << "    floor      " << rate(*floor) << "\n"
          << "    qpdf/ours  "
          << Format("%9.2f      (%.2f..%.2f)", ratio.median, ratio.low,
                    ratio.high)
          << "  goal >= " << goal.ratio << ": " << (met ? "met" : "NOT MET")
          << "\n"
          << "    ours/floor "
          << Format("%9.2f      (%.2f..%.2f)", toFloor.median, toFloor.low,
                    toFloor.high)
          << "  (times the floor's time)\n";
    }
  }
  return allMet;
}

void RatioSummary::PrintHostCosts(std::ostream& out,
                                  const std::vector<std::string>& names) const {
  out << "\nThe host stand-in keeps books on every call (live sets of "
         "objects, atoms and blocks, call and fault counters); one call "
         "costs:\n";
  for (const std::string& name : names) {
    auto it = seconds_.find(name);
    if (it == seconds_.end() || it->second.empty()) continue;
    Spread spread = SpreadOf(it->second);
    out << "  " << name << " "
        << Format("%.1f ns (%.1f..%.1f)", spread.median * 1e9, spread.low * 1e9,
                  spread.high * 1e9)
        << "\n";
  }
}

}  // namespace bench
