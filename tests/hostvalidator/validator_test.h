// The fixture of the struct validator tests: a HostTest (no leak may be
// left at the end) that reaches the host's validator as a component does,
// through the lookup function and GetMethod, builds schemas and values with
// the host's own CreateFromText, and collects the failure texts that the
// validator hands to its error procedure.
//
// Threads: single-threaded, like the host.
#ifndef PDFSETTINGS_TESTS_HOSTVALIDATOR_VALIDATOR_TEST_H
#define PDFSETTINGS_TESTS_HOSTVALIDATOR_VALIDATOR_TEST_H

#include <string>
#include <utility>
#include <vector>

#include "pdfsettings/host_procedures.h"
#include "pdfsettings/kob_abi.h"
#include "support/host_test.h"

namespace hostvalidator {

struct Procs {
  pdfhost::POSStructValidatorProcs validator;
  pdfhost::POSObjectStaticsProcs statics;
  pdfhost::POSArrayProcs array;
  pdfhost::POSDictProcs dict;
  pdfhost::POSNumberProcs number;
  pdfhost::POSStringProcs string;
  pdfhost::POSBinDataProcs bindata;
  pdfhost::POSUnicodeStringProcs unicode;
  pdfhost::ContainerProcs container;
  pdfhost::StringProcs atoms;
  pdfhost::SharedBuffProcs buffers;
};

// One reference to a container, given back when the holder goes.
class Held {
 public:
  Held() = default;
  Held(const Procs& procs, KOBContainer container);
  Held(Held&& other) noexcept
      : procs_(other.procs_), handle_(std::exchange(other.handle_, nullptr)) {}
  Held& operator=(Held&& other) noexcept;
  ~Held() { Reset(); }

  void Reset();
  KOBContainer get() const { return handle_; }
  operator KOBContainer() const { return handle_; }

 private:
  const Procs* procs_ = nullptr;
  KOBContainer handle_ = nullptr;
};

// The failure texts of the validation in progress, filled by
// CollectFailure.
std::vector<std::string>& Collected();

// The error procedure the tests hand to Validate: adds the text to
// Collected().
void CollectFailure(const char* failure);

}  // namespace hostvalidator

class ValidatorTest : public HostTest {
 protected:
  void TearDown() override;

  // The value the text describes, held for the caller.
  hostvalidator::Held Parse(const std::string& text);
  // A validator of the schema text, held; the schema itself is released.
  hostvalidator::Held NewValidator(const std::string& schemaText);
  // The Validate method of the validator's type.
  POSValidatorValidateProc ValidateMethod(POSValidator validator);
  // Registers `check` for `typeName`; the procedure's answer.
  int32_t Register(POSValidator validator, const std::string& typeName,
                   POSValidatorCheckProc check);

  // The failure texts of validating `value` as `typeName`.
  std::vector<std::string> FailuresOf(POSValidator validator, POSObject value,
                                      const std::string& typeName);
  std::vector<std::string> FailuresOf(POSValidator validator,
                                      const std::string& valueText,
                                      const std::string& typeName);
  // The same, for a schema of its own.
  std::vector<std::string> FailuresOf(const std::string& schemaText,
                                      const std::string& valueText,
                                      const std::string& typeName);

  // Validate's answer, with failures collected into Collected().
  int32_t Validate(
      POSValidator validator, POSObject value, const std::string& typeName,
      POSValidatorErrorProc onError = &hostvalidator::CollectFailure);

  hostvalidator::Procs procs;
};

#endif  // PDFSETTINGS_TESTS_HOSTVALIDATOR_VALIDATOR_TEST_H
