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

struct Books {
  std::uint64_t calls = 0;
  std::array<std::uint64_t, kResources> allocations{};
  // The allocation count at which the armed fault fires; 0 when none.
  std::array<std::uint64_t, kResources> failAt{};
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

// Counts one allocation of `index` and answers whether its fault fires now.
bool CountAndCheck(std::size_t index) {
  Books& b = books();
  std::uint64_t count = ++b.allocations[index];
  if (b.failAt[index] == 0 || b.failAt[index] != count) return false;
  b.failAt[index] = 0;
  return true;
}

}  // namespace

void FailNth(Resource resource, std::uint64_t n) {
  Books& b = books();
  std::size_t i = Index(resource);
  b.failAt[i] = n == 0 ? 0 : b.allocations[i] + n;
}

std::uint64_t AllocationCount(Resource resource) {
  return books().allocations[Index(resource)];
}

std::uint64_t CallCount() { return books().calls; }

std::vector<std::string> Misuses() { return books().misuses; }

void ClearMisuses() { books().misuses.clear(); }

namespace internal {

void CountCall() { ++books().calls; }

bool ShouldFail(Resource resource) {
  // Both counters move on every allocation, so that either fault can fire.
  bool own = resource != Resource::Any && CountAndCheck(Index(resource));
  bool any = CountAndCheck(Index(Resource::Any));
  return own || any;
}

void RecordMisuse(std::string what) {
  Books& b = books();
  if (!b.resetting) b.misuses.push_back(std::move(what));
}

bool Resetting() { return books().resetting; }

void SetResetting(bool resetting) { books().resetting = resetting; }

void ResetAccounting() {
  Books& b = books();
  b.calls = 0;
  b.allocations.fill(0);
  b.failAt.fill(0);
  b.misuses.clear();
}

}  // namespace internal
}  // namespace pdfhost
