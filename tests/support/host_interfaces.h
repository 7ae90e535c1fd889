// Typed tables of the host's procedures, found through pdfhost::Lookup() by
// the same three texts a component uses, for tests that call the host
// directly. Each table looks its procedures up when it is made (each lookup
// goes to the lookup log); a member is null when the host lacks it.
//
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_TESTS_SUPPORT_HOST_INTERFACES_H
#define PDFSETTINGS_TESTS_SUPPORT_HOST_INTERFACES_H

#include "pdfsettings/host.h"
#include "pdfsettings/kob_abi.h"

#define PDFSETTINGS_TEST_SLOT(name, type) \
  type name = pdfhost::Find<type>(kInterface, #name, #type);

struct BrokerProcs {
  ::KOBRegisterProcAddress RegisterProcAddress =
      pdfhost::Find<::KOBRegisterProcAddress>("KOB", "KOBRegisterProcAddress",
                                              "KOBRegisterProcAddress");
  ::KOBReportError ReportError = pdfhost::Find<::KOBReportError>(
      "KOB", "KOBReportError", "KOBReportError");
  ::KOBUnregisterInterface UnregisterInterface =
      pdfhost::Find<::KOBUnregisterInterface>("KOB", "KOBUnregisterInterface",
                                              "KOBUnregisterInterface");
  ::KOBGetUnregisterCountAddr GetUnregisterCountAddr =
      pdfhost::Find<::KOBGetUnregisterCountAddr>(
          "KOB", "KOBGetUnregisterCountAddr", "KOBGetUnregisterCountAddr");
  ::KOBIsMultiThreaded IsMultiThreaded = pdfhost::Find<::KOBIsMultiThreaded>(
      "KOB", "KOBIsMultiThreaded", "KOBIsMultiThreaded");
};

struct ContainerProcs {
  static constexpr const char* kInterface = "KOBContainerInterface";
  KOB_CONTAINER_INTERFACE_METHODS(PDFSETTINGS_TEST_SLOT)
};

struct ErrorProcs {
  static constexpr const char* kInterface = "KOBErrorInterface";
  KOB_ERROR_INTERFACE_METHODS(PDFSETTINGS_TEST_SLOT)
};

struct StringProcs {
  static constexpr const char* kInterface = "KOBStringInterface";
  KOB_STRING_INTERFACE_METHODS(PDFSETTINGS_TEST_SLOT)
};

struct MemoryProcs {
  static constexpr const char* kInterface = "KOBMemoryInterface";
  KOB_MEMORY_INTERFACE_METHODS(PDFSETTINGS_TEST_SLOT)
};

struct SharedBuffProcs {
  static constexpr const char* kInterface = "KOBSharedBuffInterface";
  KOB_SHARED_BUFF_INTERFACE_METHODS(PDFSETTINGS_TEST_SLOT)
};

struct StreamFactoryProcs {
  static constexpr const char* kInterface = "KOBStreamFactoryInterface";
  KOB_STREAM_FACTORY_INTERFACE_METHODS(PDFSETTINGS_TEST_SLOT)
};

#undef PDFSETTINGS_TEST_SLOT

#endif  // PDFSETTINGS_TESTS_SUPPORT_HOST_INTERFACES_H
