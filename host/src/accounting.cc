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

constexpr std::size_t kResources = static_cast<std::size_t>(Resource::Any) + 1;

// The counters every allocation moves, kept apart from the rest of the books
// so that the common case (no fault armed) is a few instructions.
struct Faults {
  std::array<std::uint64_t, kResources> allocations{};
  // The allocation count at which the armed fault fires; 0 when none.
  std::array<std::uint64_t, kResources> failAt{};
  // Whether the armed fault stays armed after it fired, failing every later
  // allocation too (FailFrom).
  std::array<bool, kResources> sticky{};
  std::size_t armed = 0;  // entries of failAt that are not 0
};

constinit Faults faults;

struct Books {
  std::vector<std::string> misuses;
  bool resetting = false;
};

Books& books() {
  static Books& b = *new Books;
  return b;
}

std::size_t Index(Resource resource) {
  return static_cast<std::size_t>(resource);
}

void Arm(std::size_t index, std::uint64_t at, bool sticky) {
  if (faults.failAt[index] != 0) --faults.armed;
  faults.failAt[index] = at;
  faults.sticky[index] = at != 0 && sticky;
  if (at != 0) ++faults.armed;
}

// Answers whether the armed fault of `index` fires at its current count,
// disarming it when it does unless it is sticky.
bool Fires(std::size_t index) {
  const std::uint64_t at = faults.failAt[index];
  if (at == 0) return false;
  if (faults.sticky[index]) return faults.allocations[index] >= at;
  if (at != faults.allocations[index]) return false;
  Arm(index, 0, false);
  return true;
}

}  // namespace

void FailNth(Resource resource, std::uint64_t n) {
  std::size_t i = Index(resource);
  Arm(i, n == 0 ? 0 : faults.allocations[i] + n, false);
}

void FailFrom(Resource resource, std::uint64_t n) {
  std::size_t i = Index(resource);
  Arm(i, n == 0 ? 0 : faults.allocations[i] + n, true);
}

std::uint64_t AllocationCount(Resource resource) {
  return faults.allocations[Index(resource)];
}

std::uint64_t CallCount() { return internal::callCount; }

std::vector<std::string> Misuses() { return books().misuses; }

void ClearMisuses() { books().misuses.clear(); }

namespace internal {

bool ShouldFail(Resource resource) {
  // Both counters move on every allocation, so that either fault can fire.
  std::size_t own = Index(resource);
  std::size_t any = Index(Resource::Any);
  if (own != any) ++faults.allocations[own];
  ++faults.allocations[any];
  if (faults.armed == 0) return false;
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

void ResetAccounting() {
  callCount = 0;
  faults = Faults{};
  books().misuses.clear();
}

}  // namespace internal
}  // namespace pdfhost
