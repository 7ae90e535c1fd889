// libFuzzer target: arbitrary bytes, up to the first NUL, as text for the
// host's CreateFromText, through the lookup function as a component finds it.
//
// A text that does not read must answer null with a message and leave
// nothing behind. A text that reads gives an object without a reference;
// the target takes one, and the object's Clone must give an equal copy
// (IsEqual both ways, and the object equal to itself). Once both are
// released the host must hold nothing.
//
// Any other outcome aborts with the reason on stderr.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pdfsettings/kob_abi.h"

namespace {

using pdfhost::ContainerProcs;
using pdfhost::StringProcs;
using ObjectStatics = pdfhost::POSObjectStaticsProcs;

[[noreturn]] void Fail(const std::string& reason) {
  std::fprintf(stderr, "pos_text_fuzzer: %s\n", reason.c_str());
  std::abort();
}

const ContainerProcs& Containers() {
  static const ContainerProcs procs;
  return procs;
}

const StringProcs& Atoms() {
  static const StringProcs procs;
  return procs;
}

// The object's method of that name and procedure type, through GetMethod.
template <typename Proc>
Proc MethodOf(POSObject object, const char* name, const char* typeName) {
  KOBStringAtom method = Atoms().NewStringAtom(name);
  KOBStringAtom type = Atoms().NewStringAtom(typeName);
  KOBProc proc = nullptr;
  KOBError error = Containers().GetMethod(&proc, object, method, type, 0);
  Atoms().DeleteStringAtom(type);
  Atoms().DeleteStringAtom(method);
  if (error != nullptr || proc == nullptr) {
    Fail(std::string("a POS object lacks its method ") + name);
  }
  return reinterpret_cast<Proc>(proc);
}

// One reference to a container for as long as it lives.
class Held {
 public:
  explicit Held(KOBContainer container)
      : handle_(Containers().AddRef(container)) {
    if (handle_ == nullptr) Fail("AddRef refused a new object");
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { Containers().Release(handle_); }

  POSObject get() const { return handle_; }

 private:
  KOBContainer handle_;
};

void CheckText(const std::string& text) {
  static const ObjectStatics statics;
  const char* message = "not set";
  POSObject made = statics.CreateFromText(text.c_str(), &message);
  if (made == nullptr) {
    if (message == nullptr || *message == '\0') {
      Fail("a text failed without a message");
    }
    return;
  }
  if (message != nullptr) Fail("a text read, yet a message was set");
  Held object(made);
  auto clone =
      MethodOf<POSObjectCloneProc>(object.get(), "Clone", "POSObjectCloneProc");
  auto isEqual = MethodOf<POSObjectIsEqualProc>(object.get(), "IsEqual",
                                                "POSObjectIsEqualProc");
  POSObject copied = clone(object.get());
  if (copied == nullptr) Fail("Clone refused an object CreateFromText made");
  Held copy(copied);
  if (copy.get() == object.get()) Fail("Clone answered the object itself");
  if (isEqual(object.get(), object.get()) == 0) {
    Fail("an object is not equal to itself");
  }
  if (isEqual(object.get(), copy.get()) == 0 ||
      isEqual(copy.get(), object.get()) == 0) {
    Fail("a clone is not equal to its original");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckText(bytes.substr(0, bytes.find('\0')));
  std::string leaks = pdfhost::LeakReport();
  if (!leaks.empty()) Fail("the host holds what the input left:\n" + leaks);
  return 0;
}
