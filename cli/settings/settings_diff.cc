/*
 * Walks two settings dictionaries side by side and collects their differences in one list. Dicts,
 * Values and Arrays call one another recursively and share path_, the steps from the top down to
 * the value in hand. Each step pushed is popped before the next one, and every difference recorded
 * takes its own copy of the path. Take moves the list out, so it comes last.
 */
#include "settings/settings_diff.h"

#include <algorithm>
#include <string>

#include "component/pos_values.h"

namespace pdfcli {
namespace {

class Differ {
 public:
  explicit Differ(const HostApi& host) : host_(host) {}

  void Dicts(POSObject a, POSObject b) {
    for (const std::string& key : KeysOf(host_, a)) {
      const POSObject inA = ValueOf(host_, a, key);
      const POSObject inB = ValueOf(host_, b, key);
      path_.push_back({key});
      if (inB == nullptr) {
        Add({Difference::kOnlyA, path_, inA, nullptr});
      } else {
        Values(inA, inB);
      }
      path_.pop_back();
    }
    for (const std::string& key : KeysOf(host_, b)) {
      // Keys that both dictionaries have were compared in the loop above; only those missing from
      // A are left.
      if (ValueOf(host_, a, key) != nullptr) continue;
      path_.push_back({key});
      Add({Difference::kOnlyB, path_, nullptr, ValueOf(host_, b, key)});
      path_.pop_back();
    }
  }

  std::vector<ValueDifference> Take() { return std::move(found_); }

 private:
  void Values(POSObject a, POSObject b) {
    // Equal values end the descent here, so the kinds are looked at only where something differs.
    if (EqualValues(host_, a, b)) return;
    const PosKind kind = KindOf(host_, a);
    if (kind != KindOf(host_, b)) {
      Add({Difference::kChanged, path_, a, b});
    } else if (kind == PosKind::kDict) {
      Dicts(a, b);
    } else if (kind == PosKind::kArray) {
      Arrays(a, b);
    } else {
      Add({Difference::kChanged, path_, a, b});
    }
  }

  void Arrays(POSObject a, POSObject b) {
    const int32_t countA = CountOf(host_, a);
    const int32_t countB = CountOf(host_, b);
    if (countA != countB) {
      // No index is pushed yet, so the path names the array itself. Lengths 2 and 3 give this
      // entry, then positions 0 and 1 are compared and position 2 is recorded as kOnlyB.
      Add({Difference::kLength, path_, nullptr, nullptr, countA, countB});
    }
    for (int32_t i = 0; i < std::max(countA, countB); ++i) {
      path_.push_back({{}, i});
      if (i >= countB) {
        Add({Difference::kOnlyA, path_, ElementOf(host_, a, i), nullptr});
      } else if (i >= countA) {
        Add({Difference::kOnlyB, path_, nullptr, ElementOf(host_, b, i)});
      } else {
        Values(ElementOf(host_, a, i), ElementOf(host_, b, i));
      }
      path_.pop_back();
    }
  }

  void Add(ValueDifference difference) {
    found_.push_back(std::move(difference));
  }

  const HostApi& host_;
  std::vector<KeyStep> path_;
  std::vector<ValueDifference> found_;
};

}  // namespace

std::vector<ValueDifference> SettingsDifferences(const HostApi& host,
                                                 POSObject a, POSObject b) {
  Differ differ(host);
  differ.Dicts(a, b);
  return differ.Take();
}

}  // namespace pdfcli
