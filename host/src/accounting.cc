/*
 * Holds the list of misuses and decides when an injected fault fires. Arming turns "the n-th from
 * now" into an absolute allocation count in the shared fault plan, and ArmedFaultFires later
 * compares that with the running counts.
 */
#include "accounting.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "object_model.h"
#include "pdfsettings/host.h"

namespace pdfhost {
namespace {

using internal::faultPlan;

struct Books {
  std::vector<std::string> misuses;
  bool resetting = false;
};

// Allocated once and never deleted, so the books stay usable by code that runs during static
// destruction.
Books& books() {
  static Books& b = *new Books;
  return b;
}

std::size_t Index(Resource resource) {
  return static_cast<std::size_t>(resource);
}

// Keeps faultPlan.armed equal to the number of resources with a nonzero failAt. The old fault is
// taken off first, so replacing one does not count it twice.
void Arm(std::size_t index, std::uint64_t at, bool sticky) {
  if (faultPlan.failAt[index] != 0) --faultPlan.armed;
  faultPlan.failAt[index] = at;
  faultPlan.sticky[index] = at != 0 && sticky;
  if (at != 0) ++faultPlan.armed;
}

// Answers whether the armed fault of `index` fires at its current count,
// disarming it when it does unless it is sticky.
bool Fires(std::size_t index) {
  const std::uint64_t at = faultPlan.failAt[index];
  if (at == 0) return false;
  if (faultPlan.sticky[index]) return faultPlan.allocations[index] >= at;
  if (at != faultPlan.allocations[index]) return false;
  Arm(index, 0, false);
  return true;
}

}  // namespace

void FailNth(Resource resource, std::uint64_t n) {
  std::size_t i = Index(resource);
  // With 7 allocations counted, n = 2 arms count 9. Zero is passed on as it is, because 0 means
  // "no fault".
  Arm(i, n == 0 ? 0 : faultPlan.allocations[i] + n, false);
}

void FailFrom(Resource resource, std::uint64_t n) {
  std::size_t i = Index(resource);
  Arm(i, n == 0 ? 0 : faultPlan.allocations[i] + n, true);
}

std::uint64_t AllocationCount(Resource resource) {
  return faultPlan.allocations[Index(resource)];
}

std::uint64_t CallCount() { return internal::callCount; }

std::vector<std::string> Misuses() { return books().misuses; }

void ClearMisuses() { books().misuses.clear(); }

namespace internal {

bool ArmedFaultFires(Resource resource) {
  std::size_t own = Index(resource);
  std::size_t any = Index(Resource::Any);
  // Both faults are asked before the results are joined. A short-circuit would skip the Any fault
  // when the other fires, and its one matching count could pass unnoticed.
  bool ownFires = own != any && Fires(own);
  bool anyFires = Fires(any);
  return ownFires || anyFires;
}

void RecordMisuse(std::string what) {
  Books& b = books();
  if (!b.resetting) b.misuses.push_back(std::move(what));
}

bool Resetting() { return books().resetting; }

void SetResetting(bool resetting) { books().resetting = resetting; }

// The resetting flag is left alone, so misuse stays unrecorded if this runs during a reset.
void ResetAccounting() {
  callCount = 0;
  faultPlan = internal::FaultPlan{};
  books().misuses.clear();
}

}  // namespace internal
}  // namespace pdfhost
