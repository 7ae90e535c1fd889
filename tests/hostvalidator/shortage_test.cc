// The validator's own shortage of memory: this test program's allocation
// operators can fail the n-th allocation made while armed, which reaches
// the allocations the host's walk makes for itself (its key paths and
// failure texts), out of reach of the host's own fault injection.
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "hostvalidator/validator_test.h"

namespace {

// Allocations left before one fails; 0: none fails.
long allocationsLeft = 0;
// Whether the armed allocation was reached and failed.
bool allocationFailed = false;

}  // namespace

// GCC takes the replaced operators' malloc and free for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (allocationsLeft > 0 && --allocationsLeft == 0) {
    allocationFailed = true;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// The host allocates with new (std::nothrow) too: replaced as well, so that
// every form meets the same delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using hostvalidator::Held;

std::vector<std::string> texts;

// Disarms first, so that recording the text never fails.
void Record(const char* text) {
  allocationsLeft = 0;
  texts.emplace_back(text);
}

using ShortageTest = ValidatorTest;

// When the host runs out of memory while it validates, the error procedure
// gets, last, one text without a blank, which is no key's failure, and
// Validate answers 0. Each allocation of the walk fails in turn.
TEST_F(ShortageTest, RunningOutOfMemoryIsOneTextWithoutABlank) {
  Held validator = NewValidator(
      "<Level <category real oneof [1.2 1.3 1.4]> Levels <category array "
      "membertype Level> Settings <category dict optional <CompatibilityLevel "
      "Level All Levels>>>");
  Held value = Parse("<CompatibilityLevel 1.3 All [1.2 1.4 1.9]>");
  POSValidatorValidateProc validate = ValidateMethod(validator);
  ASSERT_NE(validate, nullptr);
  KOBStringAtom settings = procs.atoms.NewStringAtom("Settings");
  texts.reserve(16);
  int shortages = 0;
  bool done = false;
  for (long n = 1; n < 1000 && !done; ++n) {
    SCOPED_TRACE(n);
    texts.clear();
    allocationFailed = false;
    allocationsLeft = n;
    const int32_t answer = validate(validator, value, settings, &Record);
    allocationsLeft = 0;
    // The n-th allocation was never reached: every point has been tried.
    done = !allocationFailed;
    EXPECT_EQ(answer, 0);
    if (!texts.empty() && texts.back() == "ValidationRanOutOfMemory") {
      ++shortages;
    } else {
      // A shortage the walk can do without changes nothing.
      EXPECT_EQ(texts, std::vector<std::string>{
                           "All[2] is 1.9, not one of 1.2, 1.3, 1.4"});
    }
  }
  procs.atoms.DeleteStringAtom(settings);
  EXPECT_TRUE(done);
  EXPECT_GT(shortages, 0);
}

}  // namespace
