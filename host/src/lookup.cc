/*
 * Resolves a component, name and type name to a procedure and logs the outcome. LookupProcedure is
 * the entry point handed to components; it registers the host interfaces at its first call, then
 * asks Find, which tries the sources in a fixed order. The interface table outlasts a reset, while
 * the log and the forced misses do not.
 */
#include "lookup.h"

#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "atom_table.h"
#include "broker.h"
#include "containers.h"
#include "error_objects.h"
#include "memory_blocks.h"
#include "object_model.h"
#include "pdfsettings/host.h"
#include "shared_buffers.h"
#include "streams.h"

namespace pdfhost {
namespace internal {
namespace {

struct Lookups {
  std::unordered_map<std::string, std::vector<Method>> interfaces;
  bool interfacesRegistered = false;
  // Component and name pairs; the type name plays no part, so one entry blocks the name under
  // every procedure type.
  std::set<std::pair<std::string, std::string>> missing;
  std::vector<LookupRecord> log;
};

Lookups& lookups() {
  static Lookups& l = *new Lookups;
  return l;
}

void RegisterInterfacesOnce() {
  Lookups& l = lookups();
  if (l.interfacesRegistered) return;
  // Stays set through ResetLookup, which keeps the interfaces too, so the tables are built once
  // per process.
  l.interfacesRegistered = true;
  RegisterHostInterface("KOBContainerInterface", ContainerInterfaceMethods());
  RegisterHostInterface("KOBErrorInterface", ErrorInterfaceMethods());
  RegisterHostInterface("KOBStringInterface", StringInterfaceMethods());
  RegisterHostInterface("KOBMemoryInterface", MemoryInterfaceMethods());
  RegisterHostInterface("KOBSharedBuffInterface", SharedBuffInterfaceMethods());
  RegisterHostInterface("KOBStreamFactoryInterface",
                        StreamFactoryInterfaceMethods());
  RegisterPosInterfaces();
}

// Compares text, not pointers, so the caller's strings may live anywhere. None of the three may be
// null; LookupProcedure checks that first.
KOBProc HostMethod(const char* interfaceName, const char* name,
                   const char* typeName) {
  Lookups& l = lookups();
  auto found = l.interfaces.find(interfaceName);
  if (found == l.interfaces.end()) return nullptr;
  for (const Method& method : found->second) {
    if (method.name == name && method.typeName == typeName) return method.proc;
  }
  return nullptr;
}

KOBProc Find(const char* component, const char* name, const char* typeName) {
  // Tested before any source, so a forced miss also hides broker procedures and those registered
  // by components.
  if (lookups().missing.count({component, name}) != 0) return nullptr;
  if (std::strcmp(component, "KOB") == 0) {
    // "KOB" ends here: a name that differs from its type name answers null without trying the
    // interfaces or registered procedures.
    return std::strcmp(name, typeName) == 0 ? BrokerProcedure(name) : nullptr;
  }
  if (KOBProc proc = HostMethod(component, name, typeName)) return proc;
  // Also reached when the host interface exists but lacks this method, so a component can add
  // procedures under a host interface's name.
  return RegisteredProcedure(component, name, typeName);
}

KOBProc LookupProcedure(const char* component, const char* name,
                        const char* typeName) {
  CountCall();
  RegisterInterfacesOnce();
  KOBProc proc = nullptr;
  if (component != nullptr && name != nullptr && typeName != nullptr) {
    proc = Find(component, name, typeName);
  }
  // Failed lookups are logged too, with null arguments written as empty texts and the last field
  // false.
  lookups().log.push_back(
      {component != nullptr ? component : "", name != nullptr ? name : "",
       typeName != nullptr ? typeName : "", proc != nullptr});
  return proc;
}

}  // namespace

void RegisterHostInterface(const char* interfaceName,
                           std::vector<Method> methods) {
  lookups().interfaces[interfaceName] = std::move(methods);
}

void ResetLookup() {
  Lookups& l = lookups();
  l.missing.clear();
  l.log.clear();
}

}  // namespace internal

KOBLookupProc Lookup() { return &internal::LookupProcedure; }

// Answers a copy, which stays valid after the log is cleared or grows.
std::vector<LookupRecord> LookupLog() { return internal::lookups().log; }

void ClearLookupLog() { internal::lookups().log.clear(); }

void MissProcedure(const std::string& component, const std::string& name) {
  internal::lookups().missing.emplace(component, name);
}

}  // namespace pdfhost
