/*
 * Compares two settings dictionaries by walking the original and looking up each of its keys in
 * the reread one. Dictionary and value comparison call each other, so nesting is followed to any
 * depth while a path such as "/Key[2]" grows for the report. An empty string means "equal" at each
 * level, and the first non-empty one is handed straight up, which ends the walk. Extra keys in the
 * reread dictionary are found by counting, since the walk visits only the original's keys.
 */
#include "settings_match.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSBinData;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSDictIterator;
using KOB_T_NMT::CPOSNumber;
using KOB_T_NMT::CPOSObject;
using KOB_T_NMT::CPOSString;

namespace {

// The largest change the writer may make to a number: half a unit of its
// last decimal, or the rounding to single precision of the integer form.
double Tolerance(double value, int decimals) {
  // The factor 1 + 1e-9 leaves room for double arithmetic when a value lies exactly halfway
  // between two decimals. The second term grows with the value: 16777217 may come back as
  // 16777216, because about 2 is allowed there, whereas five decimals alone would allow only
  // 0.000005.
  return 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) +
         std::fabs(value) * 0x1p-23;
}

int DecimalsUnder(std::string_view key) {
  if (key == "CompatibilityLevel") return 1;
  if (key == "SyntheticBoldness") return 2;
  return 5;
}

std::string Difference(const CPOSObject& original, const CPOSObject& reread,
                       int decimals, const std::string& path);

// Settings without a tail are written with the empty page-device part,
// which then reads back as their tail.
std::string DefaultTailDifference(const CPOSDict& reread) {
  constexpr std::string_view kDefaultTail = "<<\r\n>> setpagedevice\r\n";
  CPOSBinData tail(reread.Get("KalderData", true), true);
  if (tail.IsEmpty()) return "/KalderData: no default tail after the rewrite";
  std::string_view bytes(static_cast<const char*>(tail.GetBinData()),
                         tail.GetSize());
  if (std::strcmp(tail.GetTypeName(), "KalderData") != 0 ||
      bytes != kDefaultTail) {
    return "/KalderData: the default tail became another value";
  }
  return "";
}

std::string DictDifference(const CPOSDict& original, const CPOSDict& reread,
                           const std::string& path, bool topLevel) {
  // Together these two give the number of entries the reread dictionary must have: those matched
  // by key, and a tail that is accepted without a counterpart to compare.
  int32_t compared = 0;
  int32_t skipped = 0;
  CPOSDictIterator entry(original);
  for (entry.Begin(); !entry.IsDone(); entry.Next()) {
    std::string key = entry.CurKey();
    CPOSObject value = original.Get(key.c_str(), false);
    if (topLevel && key == "KalderData") {
      CPOSBinData tail(value, true);
      if (tail.IsEmpty() ||
          std::strcmp(tail.GetTypeName(), "KalderData") != 0) {
        // A tail that did not come back is accepted too, so it is counted only when present;
        // otherwise the count check below would fail.
        skipped = reread.Has("KalderData") ? 1 : 0;
        continue;
      }
    }
    CPOSObject other = reread.Get(key.c_str(), true);
    std::string where = path + "/" + key;
    if (other.IsEmpty()) return where + ": missing after the rewrite";
    std::string difference =
        Difference(value, other, DecimalsUnder(key), where);
    if (!difference.empty()) return difference;
    ++compared;
  }
  if (topLevel && !original.Has("KalderData")) {
    std::string difference = DefaultTailDifference(reread);
    if (!difference.empty()) return difference;
    skipped = reread.Has("KalderData") ? 1 : 0;
  }
  // Each key counted in compared was found in reread, so a mismatch here means surplus entries.
  // Three original keys without "KalderData" give 3 + 1, so reread must hold 4.
  if (reread.Count() != compared + skipped) {
    return path + ": entries added by the rewrite";
  }
  return "";
}

std::string Difference(const CPOSObject& original, const CPOSObject& reread,
                       int decimals, const std::string& path) {
  // The kind of the original picks the branch: a wrapper made from an object of another kind is
  // empty, and the next kind is tried.
  if (CPOSNumber number(original, true); !number.IsEmpty()) {
    CPOSNumber other(reread, true);
    if (other.IsEmpty()) return path + ": a number became another kind";
    double a = number.Get();
    double b = other.Get();
    // Written as a negated <= so that a NaN difference, for which every ordered comparison is
    // false, is reported instead of passing.
    if (!(std::fabs(a - b) <= Tolerance(a, decimals))) {
      return path + ": number " + std::to_string(a) + " became " +
             std::to_string(b);
    }
    return "";
  }
  if (CPOSString::IsPOSString(original)) {
    if (!CPOSString::IsPOSString(reread)) {
      return path + ": a string became another kind";
    }
    if (std::strcmp(CPOSString(original).Get(), CPOSString(reread).Get()) !=
        0) {
      return path + ": string '" + CPOSString(original).Get() + "' became '" +
             CPOSString(reread).Get() + "'";
    }
    return "";
  }
  if (CPOSBinData data(original, true); !data.IsEmpty()) {
    CPOSBinData other(reread, true);
    if (other.IsEmpty()) return path + ": a bindata became another kind";
    if (std::strcmp(data.GetTypeName(), other.GetTypeName()) != 0) {
      return path + ": bindata type " + data.GetTypeName() + " became " +
             other.GetTypeName();
    }
    // The sizes are compared first, so memcmp never reads past the end of the shorter data.
    if (data.GetSize() != other.GetSize() ||
        std::memcmp(data.GetBinData(), other.GetBinData(), data.GetSize()) !=
            0) {
      return path + ": bindata bytes changed";
    }
    return "";
  }
  if (CPOSArray array(original, true); !array.IsEmpty()) {
    CPOSArray other(reread, true);
    if (other.IsEmpty()) return path + ": an array became another kind";
    if (array.Count() != other.Count()) {
      return path + ": array of " + std::to_string(array.Count()) +
             " elements became " + std::to_string(other.Count());
    }
    for (int32_t i = 0; i < array.Count(); ++i) {
      std::string difference =
          Difference(array.GetAt(i, false), other.GetAt(i, false), 5,
                     path + "[" + std::to_string(i) + "]");
      if (!difference.empty()) return difference;
    }
    return "";
  }
  if (CPOSDict dict(original, true); !dict.IsEmpty()) {
    CPOSDict other(reread, true);
    if (other.IsEmpty()) return path + ": a dictionary became another kind";
    // Passing false makes a nested "KalderData" an ordinary entry, which must be present and
    // equal.
    return DictDifference(dict, other, path, false);
  }
  return path + ": a value of a kind the reader never makes";
}

}  // namespace

std::string SettingsDifference(const CPOSDict& original,
                               const CPOSDict& reread) {
  return DictDifference(original, reread, "", true);
}
