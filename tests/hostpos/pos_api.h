// The host's POS procedures as a component sees them: every one found
// through pdfhost::Lookup() by interface name, method name and procedure
// type name, plus the few broker procedures the POS tests need (atoms,
// references, GetMethod) and small holders that give back what they took.
//
// A missing procedure is a test failure (ADD_FAILURE) and stays null.
//
// Threads: single-threaded, like the host.
#ifndef PDFSETTINGS_TESTS_HOSTPOS_POS_API_H
#define PDFSETTINGS_TESTS_HOSTPOS_POS_API_H

#include <cstdint>
#include <string>
#include <utility>

#include "pdfsettings/host_procedures.h"
#include "pdfsettings/kob_abi.h"

namespace hostpos {

struct PosApi {
  pdfhost::POSNumberProcs number;
  pdfhost::POSStringProcs string;
  pdfhost::POSUnicodeStringProcs unicode;
  pdfhost::POSBinDataProcs bindata;
  pdfhost::POSArrayProcs array;
  pdfhost::POSDictProcs dict;
  pdfhost::POSDictIteratorProcs iterator;
  pdfhost::POSObjectStaticsProcs statics;
  pdfhost::ContainerProcs container;
  pdfhost::StringProcs atoms;
};

// The procedures, looked up afresh (the host may have been reset).
PosApi LookUpPosApi();

// The object methods of `object`'s type through GetMethod; null when the
// type lacks them.
POSObjectCloneProc CloneMethod(const PosApi& api, POSObject object);
POSObjectIsEqualProc IsEqualMethod(const PosApi& api, POSObject object);

// The container's reference count, or -1 when it is not alive.
int32_t RefCount(const PosApi& api, KOBContainer container);

// The signature text pointer a component reads from the container.
const char* SignatureText(const PosApi& api, KOBContainer container);

// A canonical text of any POS value, read through the public procedures
// only: numbers in shortest form, strings as 'text', Unicode strings as
// u'0041 00E9', bindata as Type'bytes', arrays as [a b], dictionaries as
// <key value ...> in iteration order; "null" and "?" for null and other
// handles.
std::string Describe(const PosApi& api, POSObject object);

// One reference to a container, given back when the holder goes. Taking a
// null handle holds nothing.
class Held {
 public:
  Held() = default;
  Held(const PosApi& api, KOBContainer container);
  Held(Held&& other) noexcept
      : api_(other.api_), handle_(std::exchange(other.handle_, nullptr)) {}
  Held& operator=(Held&& other) noexcept;
  ~Held();

  KOBContainer get() const { return handle_; }
  operator KOBContainer() const { return handle_; }

 private:
  const PosApi* api_ = nullptr;
  KOBContainer handle_ = nullptr;
};

// A string atom made with NewStringAtom, deleted when the holder goes.
class Key {
 public:
  Key(const PosApi& api, const std::string& text);
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key();

  operator KOBStringAtom() const { return atom_; }

 private:
  const PosApi& api_;
  KOBStringAtom atom_;
};

}  // namespace hostpos

#endif  // PDFSETTINGS_TESTS_HOSTPOS_POS_API_H
