/*
 * Compares two POS values by recursion. EqualAt settles kind, identity and plain content itself
 * and hands arrays and dictionaries to helpers, which call it back for each pair one level deeper.
 * Pairs already visited are not remembered, so the depth limit is what ends the comparison of two
 * distinct values that hold themselves.
 */
#include "pos_equal.h"

#include "pos_array.h"
#include "pos_bin_data.h"
#include "pos_dict.h"
#include "pos_number.h"
#include "pos_object.h"
#include "pos_string.h"
#include "pos_unicode_string.h"

namespace pdfhost::internal {

namespace {

// `depth`: arrays and dictionaries around `a` and `b`.
bool EqualAt(POSObject a, POSObject b, int depth);

bool ArraysEqual(const PosArray& a, const PosArray& b, int depth) {
  if (a.Count() != b.Count()) return false;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    if (!EqualAt(a.At(i), b.At(i), depth + 1)) return false;
  }
  return true;
}

bool DictsEqual(const PosDict& a, const PosDict& b, int depth) {
  // With equal counts, looking up a's keys in b is enough: b has no room for a further key.
  if (a.Count() != b.Count()) return false;
  for (const PosDict::Entry& entry : a.Slots()) {
    if (entry.key == nullptr) continue;
    POSObject other = b.Get(entry.key);
    if (other == nullptr || !EqualAt(entry.value, other, depth + 1)) {
      return false;
    }
  }
  return true;
}

bool EqualAt(POSObject a, POSObject b, int depth) {
  PosKind kind = KindOf(a);
  // Tested before identity, so that null compared with null is false.
  if (kind == PosKind::kNone || kind != KindOf(b)) return false;
  if (a == b) return true;
  switch (kind) {
    case PosKind::kNumber:
      // Compared as doubles: 0.0 equals -0.0, and two separate NaN objects differ.
      return AsPosNumber(a)->value == AsPosNumber(b)->value;
    case PosKind::kString:
      return AsPosString(a)->text == AsPosString(b)->text;
    case PosKind::kUnicodeString:
      return AsPosUnicodeString(a)->bytes == AsPosUnicodeString(b)->bytes;
    case PosKind::kBinData:
      return AsPosBinData(a)->typeName == AsPosBinData(b)->typeName &&
             AsPosBinData(a)->bytes == AsPosBinData(b)->bytes;
    case PosKind::kArray:
      // The outermost pair has depth 0, so depths 0 to 255 are compared, which makes 256 levels.
      return depth < kMaxPosNesting &&
             ArraysEqual(*AsPosArray(a), *AsPosArray(b), depth);
    case PosKind::kDict:
      return depth < kMaxPosNesting &&
             DictsEqual(*AsPosDict(a), *AsPosDict(b), depth);
    case PosKind::kNone:
      break;
  }
  return false;
}

}  // namespace

bool PosValuesEqual(POSObject a, POSObject b) { return EqualAt(a, b, 0); }

namespace pos_object_methods {

int32_t IsEqual(POSObject a, POSObject b) {
  CountCall();
  return PosValuesEqual(a, b);
}

}  // namespace pos_object_methods
}  // namespace pdfhost::internal
