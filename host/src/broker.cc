/*
 * Keeps a table of registered procedures, filled by the component through the functions in
 * broker_procs and read back by the host through RegisteredProcedure. BrokerProcedure hands those
 * functions out by name. All state sits in one Broker object that is never destroyed: rows, error
 * reports, the unregister log and the counters. RefuseNthRegistration arms a single failure that
 * the registration procedure later consumes.
 */
#include "broker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "object_model.h"
#include "pdfsettings/host.h"

namespace pdfhost {
namespace internal {
namespace {

struct Broker {
  std::vector<RegisteredRow> rows;
  std::vector<std::string> reports;
  std::vector<std::string> unregistered;
  std::uint64_t registrations = 0;
  std::uint64_t refuseAt = 0;  // 0: none refused
  std::int32_t unregisterCount = 0;
};

// The object is allocated once and never deleted, so the address of its unregisterCount stays
// valid to the end of the process.
Broker& broker() {
  static Broker& b = *new Broker;
  return b;
}

// All three texts must match exactly. The pointer goes into the rows vector, so it holds only
// until a row is added or erased.
RegisteredRow* FindRow(const char* interfaceName, const char* methodName,
                       const char* typeName) {
  for (RegisteredRow& row : broker().rows) {
    if (row.interfaceName == interfaceName && row.methodName == methodName &&
        row.typeName == typeName) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

namespace broker_procs {

std::int32_t KOBRegisterProcAddress(const char* interfaceName,
                                    const char* methodName,
                                    const char* procTypeName, KOBProc proc) {
  CountCall();
  Broker& b = broker();
  // Each call counts, also one with bad arguments, because the refusal is tested first. It clears
  // itself, so only one call is refused; refuseAt 0 matches none, since the counter is at least 1
  // here.
  if (++b.registrations == b.refuseAt) {
    b.refuseAt = 0;
    return 0;
  }
  if (interfaceName == nullptr || methodName == nullptr ||
      procTypeName == nullptr || proc == nullptr) {
    return 0;
  }
  // Registering the same row again replaces its procedure.
  if (RegisteredRow* row = FindRow(interfaceName, methodName, procTypeName)) {
    row->proc = proc;
  } else {
    b.rows.push_back({interfaceName, methodName, procTypeName, proc});
  }
  return 1;
}

void KOBReportError(const char* message) {
  CountCall();
  broker().reports.emplace_back(message != nullptr ? message : "");
}

void KOBUnregisterInterface(const char* interfaceName) {
  CountCall();
  if (interfaceName == nullptr) return;
  Broker& b = broker();
  // The name is logged even when it has no rows. The count moves once per call that drops
  // something: three rows dropped add 1, none add 0.
  b.unregistered.emplace_back(interfaceName);
  std::size_t erased = std::erase_if(b.rows, [&](const RegisteredRow& row) {
    return row.interfaceName == interfaceName;
  });
  if (erased != 0) ++b.unregisterCount;
}

std::int32_t* KOBGetUnregisterCountAddr() {
  CountCall();
  return &broker().unregisterCount;
}

std::int32_t KOBIsMultiThreaded() {
  CountCall();
  return 0;
}

}  // namespace broker_procs

KOBProc BrokerProcedure(const char* name) {
// The static_cast compiles only when the function has exactly the type declared for its name; the
// reinterpret_cast alone would hide a mismatch.
#define PDFHOST_BROKER_PROC(proc)                  \
  if (std::strcmp(name, #proc) == 0) {             \
    return reinterpret_cast<KOBProc>(              \
        static_cast<::proc>(&broker_procs::proc)); \
  }
  KOB_BROKER_PROCS(PDFHOST_BROKER_PROC)
#undef PDFHOST_BROKER_PROC
  return nullptr;
}

KOBProc RegisteredProcedure(const char* interfaceName, const char* methodName,
                            const char* typeName) {
  const RegisteredRow* row = FindRow(interfaceName, methodName, typeName);
  return row != nullptr ? row->proc : nullptr;
}

void ResetBroker() {
  Broker& b = broker();
  b.rows.clear();
  b.reports.clear();
  b.unregistered.clear();
  b.registrations = 0;
  b.refuseAt = 0;
}

}  // namespace internal

std::vector<std::string> ReportedErrors() { return internal::broker().reports; }

void ClearReportedErrors() { internal::broker().reports.clear(); }

std::vector<RegisteredRow> RegisteredRows() { return internal::broker().rows; }

std::vector<std::string> UnregisterLog() {
  return internal::broker().unregistered;
}

void RefuseNthRegistration(std::uint64_t n) {
  internal::Broker& b = internal::broker();
  // n counts from the next call: after 4 registrations, n = 2 sets refuseAt to 6, and the sixth
  // call answers 0.
  b.refuseAt = n == 0 ? 0 : b.registrations + n;
}

void BumpUnregisterCount() { ++internal::broker().unregisterCount; }

}  // namespace pdfhost
