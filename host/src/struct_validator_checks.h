// The struct validator's checks of one value against one schema type, for
// one Validate call. The rules themselves are listed in struct_validator.h.
//
// A ValueChecker walks the value and the types together, keeping the key of
// the value at hand, and puts every failure into its sink. Union
// alternatives are tried with sinks of their own (TrialSink), whose
// failures never reach the caller's sink; the outcome of each union for
// each value is kept for the rest of the call, so that nested unions cost
// each (value, union) pair once instead of once per way of reaching it; an
// alternative is given up as soon as it has as many failures as the
// closest one so far; and all trials of one call together make at most
// kMaxTrialVisits type checks, after which the unions left fail.
//
// While it checks an array or a dictionary the checker holds a reference to
// it, so that an error or check procedure that releases or changes values
// cannot pull them away under the walk; a value the caller lent without any
// reference is left without one.
//
// Ownership: the checker borrows the schema, the sink and the value; the
// schema must not change while it runs. Threads: none. Failure:
// std::bad_alloc, and whatever a check procedure or the sink's error
// procedure throws, which passes through; the references it holds are given
// back on the way out.
#ifndef PDFSETTINGS_HOST_STRUCT_VALIDATOR_CHECKS_H
#define PDFSETTINGS_HOST_STRUCT_VALIDATOR_CHECKS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdfsettings/kob_abi.h"
#include "struct_validator_failures.h"
#include "struct_validator_schema.h"

namespace pdfhost::internal {

// Arrays and dictionaries nest at most this deep in a value, and unions at
// most this deep in the types tried for one value and those around it.
inline constexpr int kMaxValidatorNesting = 256;

// Type checks made while trying union alternatives, in one Validate call,
// before the remaining trials give up.
inline constexpr std::size_t kMaxTrialVisits = std::size_t{1} << 18;

// The bytes of the zeroed shared buffer a check procedure gets.
inline constexpr std::size_t kCheckMessageBytes = 256;

class ValueChecker {
 public:
  ValueChecker(const Schema& schema, FailureSink& failures)
      : schema_(schema), failures_(&failures) {}
  ValueChecker(const ValueChecker&) = delete;
  ValueChecker& operator=(const ValueChecker&) = delete;

  void Check(POSObject value, TypeId type);

  // True when a check procedure was left by an exception.
  bool LeftByException() const { return calling_; }

 private:
  struct UnionOutcome {
    bool fits = false;
    std::string failure;  // when it fits none
  };
  struct TrialKey {
    POSObject value;
    TypeId type;
    int depth;
    int unions;
    bool operator==(const TrialKey&) const = default;
  };
  struct TrialKeyHash {
    std::size_t operator()(const TrialKey& key) const;
  };

  // `depth`: arrays and dictionaries around `value`; `unions`: unions being
  // tried for it and the values around it.
  void Visit(POSObject value, TypeId type, int depth, int unions);
  void CallCheck(POSObject value, const SchemaType& type);
  void CheckNumber(POSObject value, const SchemaType& type);
  void CheckString(POSObject value, const SchemaType& type);
  void CheckBinData(POSObject value, const SchemaType& type);
  void CheckArray(POSObject value, const SchemaType& type, int depth,
                  int unions);
  void CheckDict(POSObject value, const SchemaType& type, int depth,
                 int unions);
  void CheckUnion(POSObject value, TypeId type, int depth, int unions);
  const UnionOutcome& TryUnion(POSObject value, TypeId type, int depth,
                               int unions);
  UnionOutcome TryAlternatives(POSObject value, const SchemaType& type,
                               int depth, int unions);
  // How many of a dictionary value's members a dictionary type lists; 0
  // for other values and types.
  std::size_t KnownMembers(POSObject value, const SchemaType& type) const;
  // False, with the failure, when the container at hand may not be entered.
  bool MayEnter(POSObject container, int depth);
  void Fail(std::string_view message);
  // The same, with a message that `words` makes only when the sink keeps
  // its text (a trial keeps only its first).
  template <typename Words>
  void FailBy(Words words);

  const Schema& schema_;
  FailureSink* failures_;
  KeyPath path_;
  // The arrays and dictionaries being checked, outermost first.
  std::vector<POSObject> enclosing_;
  std::unordered_map<TrialKey, UnionOutcome, TrialKeyHash> trials_;
  // Unions being tried now, and type checks made in trials so far.
  int trying_ = 0;
  std::size_t trialVisits_ = 0;
  bool calling_ = false;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STRUCT_VALIDATOR_CHECKS_H
