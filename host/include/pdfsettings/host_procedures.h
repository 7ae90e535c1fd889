// Typed tables of the host's procedures, for programs that call the host
// directly as a component does (tests, fuzz targets, host programs). Each
// table looks its procedures up through pdfhost::Lookup() by the same three
// texts a component uses when it is made (every lookup goes to the lookup
// log); a member is null when the host lacks it, and Complete() tells whether
// every member was found.
//
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_HOST_PROCEDURES_H
#define PDFSETTINGS_HOST_PROCEDURES_H

#include "pdfsettings/host.h"
#include "pdfsettings/kob_abi.h"

namespace pdfhost {

#define PDFHOST_PROCEDURE_SLOT(name, type) \
  type name = Find<type>(kInterface, #name, #type);
#define PDFHOST_PROCEDURE_FOUND(name, type) &&name != nullptr
#define PDFHOST_PROCEDURE_TABLE(Name, interfaceName, LIST)               \
  struct Name {                                                          \
    static constexpr const char* kInterface = interfaceName;             \
    LIST(PDFHOST_PROCEDURE_SLOT)                                         \
    bool Complete() const { return true LIST(PDFHOST_PROCEDURE_FOUND); } \
  };

struct BrokerProcs {
  ::KOBRegisterProcAddress RegisterProcAddress = Find<::KOBRegisterProcAddress>(
      "KOB", "KOBRegisterProcAddress", "KOBRegisterProcAddress");
  ::KOBReportError ReportError =
      Find<::KOBReportError>("KOB", "KOBReportError", "KOBReportError");
  ::KOBUnregisterInterface UnregisterInterface = Find<::KOBUnregisterInterface>(
      "KOB", "KOBUnregisterInterface", "KOBUnregisterInterface");
  ::KOBGetUnregisterCountAddr GetUnregisterCountAddr =
      Find<::KOBGetUnregisterCountAddr>("KOB", "KOBGetUnregisterCountAddr",
                                        "KOBGetUnregisterCountAddr");
  ::KOBIsMultiThreaded IsMultiThreaded = Find<::KOBIsMultiThreaded>(
      "KOB", "KOBIsMultiThreaded", "KOBIsMultiThreaded");
};

PDFHOST_PROCEDURE_TABLE(ContainerProcs, "KOBContainerInterface",
                        KOB_CONTAINER_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(ErrorProcs, "KOBErrorInterface",
                        KOB_ERROR_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(StringProcs, "KOBStringInterface",
                        KOB_STRING_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(MemoryProcs, "KOBMemoryInterface",
                        KOB_MEMORY_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(SharedBuffProcs, "KOBSharedBuffInterface",
                        KOB_SHARED_BUFF_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(StreamFactoryProcs, "KOBStreamFactoryInterface",
                        KOB_STREAM_FACTORY_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(POSNumberProcs, "POSNumberInterface",
                        POS_NUMBER_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(POSStringProcs, "POSStringInterface",
                        POS_STRING_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(POSUnicodeStringProcs, "POSUnicodeStringInterface",
                        POS_UNICODE_STRING_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(POSBinDataProcs, "POSBinDataInterface",
                        POS_BIN_DATA_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(POSArrayProcs, "POSArrayInterface",
                        POS_ARRAY_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(POSDictProcs, "POSDictInterface",
                        POS_DICT_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(POSDictIteratorProcs, "POSDictIteratorInterface",
                        POS_DICT_ITERATOR_INTERFACE_METHODS)
PDFHOST_PROCEDURE_TABLE(POSObjectStaticsProcs, "POSObjectStatics",
                        POS_OBJECT_STATICS_METHODS)
PDFHOST_PROCEDURE_TABLE(POSStructValidatorProcs, "POSStructValidatorInterface",
                        POS_STRUCT_VALIDATOR_INTERFACE_METHODS)

#undef PDFHOST_PROCEDURE_TABLE
#undef PDFHOST_PROCEDURE_FOUND
#undef PDFHOST_PROCEDURE_SLOT

}  // namespace pdfhost

#endif  // PDFSETTINGS_HOST_PROCEDURES_H
