/*
 * Finds the first number in a settings dictionary that is infinite or NaN, and words the finding
 * for a message. The tail entry is looked at before the walk, so a bad tail is reported ahead of a
 * bad number wherever that stands. The walk goes depth first, and its whole recursion shares one
 * path vector, which holds the steps from the top to the value in hand.
 */
#include "settings/unwritable_value.h"

#include <cmath>
#include <vector>

#include "component/key_path.h"
#include "component/pos_values.h"
#include "joboptions/joboptions_syntax.h"
#include "text/number_text.h"
#include "text/shown_text.h"

namespace pdfcli {
namespace {

// path must already lead to value, and is the same again on return, since each step pushed is
// popped before the result is looked at. The result holds its own text of the path, so the pops do
// not touch it. For an infinite number in /A [1 [inf]] the steps are A, 1, 0.
std::optional<UnwritableValue> Search(const HostApi& host, POSObject value,
                                      std::vector<KeyStep>& path) {
  switch (KindOf(host, value)) {
    case PosKind::kNumber: {
      const double number = NumberOf(host, value);
      if (std::isfinite(number)) return std::nullopt;
      return UnwritableValue{KeyPathText(path), ExactNumberText(number)};
    }
    case PosKind::kArray: {
      const int32_t count = CountOf(host, value);
      for (int32_t index = 0; index < count; ++index) {
        path.push_back(KeyStep{"", index});
        auto found = Search(host, ElementOf(host, value, index), path);
        path.pop_back();
        if (found) return found;
      }
      return std::nullopt;
    }
    case PosKind::kDict: {
      // Entry by entry: a copy of every key of a large dictionary would be
      // held for the whole search.
      std::optional<UnwritableValue> found;
      ForEachEntry(host, value, [&](std::string_view key, POSObject entry) {
        path.push_back(KeyStep{std::string(key)});
        found = Search(host, entry, path);
        path.pop_back();
        // The answer is false once something is found, so that the walk ends there and a later
        // entry does not overwrite found.
        return !found;
      });
      return found;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<UnwritableValue> FirstUnwritableValue(const HostApi& host,
                                                    POSObject settings) {
  const POSObject tail = ValueOf(host, settings, kTailKey);
  // Only binary data passes as a tail. Another kind is answered with the flag set and no value
  // text, which makes UnwritableValueWords choose its other wording.
  if (tail != nullptr && KindOf(host, tail) != PosKind::kBinData) {
    return UnwritableValue{std::string(kTailKey), {}, true};
  }
  std::vector<KeyStep> path;
  return Search(host, settings, path);
}

std::string UnwritableValueWords(const UnwritableValue& value) {
  if (value.tail) {
    return "the key /" + value.key +
           " is the name under which the component keeps the text after "
           "setkalderparams, and it can write only such a text there; give "
           "the key another name";
  }
  return Printable(value.key) + " is " + value.value +
         ", a number that is not finite: a settings file holds only finite "
         "numbers, so the component can read this value but not write it; "
         "give " +
         Printable(value.key) + " a finite number, or remove it";
}

}  // namespace pdfcli
