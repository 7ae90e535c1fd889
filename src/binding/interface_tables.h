// Tables of host procedures bound by name, one per host interface, and the
// accessors through which the rest of the component reaches them.
//
// A table is an array of procedure slots in the interface's method order
// (kob_abi.h lists), plus the unregister count at which it was last bound.
// Typed access casts a slot back to its own procedure type.
//
// The four core tables (container, error, string, memory) are bound at
// bootstrap and never looked at again. Every other table is bound on first
// use through its accessor and bound again when the broker's unregister count
// moved.
//
// Threads: process-global, unsynchronised, like all binding state.
// Failure: accessors of lazily bound tables answer null when the interface
// cannot be bound (no lookup function held); SharedBuffInterface() raises the
// CKOBError "Missing Interface" instead. A method missing while a lookup
// function is held raises the empty-message CKOBError of component "KOB".
#ifndef PDFSETTINGS_BINDING_INTERFACE_TABLES_H
#define PDFSETTINGS_BINDING_INTERFACE_TABLES_H

#include <cstddef>
#include <cstdint>

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

#define PDFSETTINGS_SLOT_INDEX(method, type) k##method,
#define PDFSETTINGS_SLOT_ACCESSOR(method, type) \
  type method() const { return reinterpret_cast<type>(slots[k##method]); }

// Declares a table type for one method list: an enum of slot indexes, the
// slots, typed accessors named after the methods, and the bound count.
#define PDFSETTINGS_DECLARE_TABLE(Name, LIST)                       \
  struct Name {                                                     \
    enum : std::size_t { LIST(PDFSETTINGS_SLOT_INDEX) kSlotCount }; \
    KOBProc slots[kSlotCount] = {};                                 \
    bool bound = false;                                             \
    int32_t boundAt = 0;                                            \
    LIST(PDFSETTINGS_SLOT_ACCESSOR)                                 \
  };

PDFSETTINGS_DECLARE_TABLE(ContainerTable, KOB_CONTAINER_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(ErrorTable, KOB_ERROR_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(StringTable, KOB_STRING_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(MemoryTable, KOB_MEMORY_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(SharedBuffTable, KOB_SHARED_BUFF_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(StreamFactoryTable,
                          KOB_STREAM_FACTORY_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSNumberTable, POS_NUMBER_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSStringTable, POS_STRING_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSUnicodeStringTable,
                          POS_UNICODE_STRING_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSBinDataTable, POS_BIN_DATA_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSArrayTable, POS_ARRAY_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSDictTable, POS_DICT_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSDictIteratorTable,
                          POS_DICT_ITERATOR_INTERFACE_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSObjectStaticsTable, POS_OBJECT_STATICS_METHODS)
PDFSETTINGS_DECLARE_TABLE(POSStructValidatorTable,
                          POS_STRUCT_VALIDATOR_INTERFACE_METHODS)

// The tables themselves: process-global, constant-initialised, reached
// only through the accessors below. They are inline so that the accessors'
// common case (the table is bound at the current count) costs a compare,
// not a call.
inline constinit ContainerTable gCoreContainer;
inline constinit ErrorTable gCoreError;
inline constinit StringTable gCoreString;
inline constinit MemoryTable gCoreMemory;
inline constinit SharedBuffTable gSharedBuff;
inline constinit StreamFactoryTable gStreamFactory;
inline constinit POSNumberTable gPOSNumber;
inline constinit POSStringTable gPOSString;
inline constinit POSUnicodeStringTable gPOSUnicodeString;
inline constinit POSBinDataTable gPOSBinData;
inline constinit POSArrayTable gPOSArray;
inline constinit POSDictTable gPOSDict;
inline constinit POSDictIteratorTable gPOSDictIterator;
inline constinit POSObjectStaticsTable gPOSObjectStatics;
inline constinit POSStructValidatorTable gPOSStructValidator;

// The core tables. Their slots are null before bootstrap, except the three
// do-nothing placeholders (container Release, error AddRef and Release).
inline ContainerTable& CoreContainer() { return gCoreContainer; }
inline ErrorTable& CoreError() { return gCoreError; }
inline StringTable& CoreString() { return gCoreString; }
inline MemoryTable& CoreMemory() { return gCoreMemory; }

// Taken at bootstrap: where the broker keeps its unregister count (the
// integer moves when interfaces are unregistered), and the container layout
// offset.
inline constinit const int32_t* gUnregisterCountAddress = nullptr;
inline constinit int32_t gPrimaryInstanceOffset = 0;

// The unregister count as the broker holds it now (0 before bootstrap).
inline int32_t CurrentUnregisterCount() {
  const int32_t* count = gUnregisterCountAddress;
  return count != nullptr ? *count : 0;
}

// The container layout offset taken at bootstrap.
inline int32_t PrimaryInstanceOffset() { return gPrimaryInstanceOffset; }

// True when table was bound at the current unregister count.
template <typename Table>
bool IsBoundNow(const Table& table) {
  return table.bound && table.boundAt == CurrentUnregisterCount();
}

// Binding of the lazily bound tables when they are not bound now; see the
// accessors.
const StreamFactoryTable* BindStreamFactoryInterface();
const POSNumberTable* BindPOSNumberInterface();
const POSStringTable* BindPOSStringInterface();
const POSUnicodeStringTable* BindPOSUnicodeStringInterface();
const POSBinDataTable* BindPOSBinDataInterface();
const POSArrayTable* BindPOSArrayInterface();
const POSDictTable* BindPOSDictInterface();
const POSDictIteratorTable* BindPOSDictIteratorInterface();
const POSObjectStaticsTable* BindPOSObjectStaticsInterface();
const POSStructValidatorTable* BindPOSStructValidatorInterface();

// Lazily bound tables; see the failure rules above.
SharedBuffTable& SharedBuffInterface();
// The shared-buffer table as it stands, never bound by this call: for
// releases, which must neither bind nor throw.
inline SharedBuffTable& SharedBuffTableAsBound() noexcept {
  return gSharedBuff;
}

#define PDFSETTINGS_LAZY_ACCESSOR(Table, Name)                       \
  inline const Table* Name##Interface() {                            \
    return IsBoundNow(g##Name) ? &g##Name : Bind##Name##Interface(); \
  }
PDFSETTINGS_LAZY_ACCESSOR(StreamFactoryTable, StreamFactory)
PDFSETTINGS_LAZY_ACCESSOR(POSNumberTable, POSNumber)
PDFSETTINGS_LAZY_ACCESSOR(POSStringTable, POSString)
PDFSETTINGS_LAZY_ACCESSOR(POSUnicodeStringTable, POSUnicodeString)
PDFSETTINGS_LAZY_ACCESSOR(POSBinDataTable, POSBinData)
PDFSETTINGS_LAZY_ACCESSOR(POSArrayTable, POSArray)
PDFSETTINGS_LAZY_ACCESSOR(POSDictTable, POSDict)
PDFSETTINGS_LAZY_ACCESSOR(POSDictIteratorTable, POSDictIterator)
PDFSETTINGS_LAZY_ACCESSOR(POSObjectStaticsTable, POSObjectStatics)
PDFSETTINGS_LAZY_ACCESSOR(POSStructValidatorTable, POSStructValidator)
#undef PDFSETTINGS_LAZY_ACCESSOR

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_INTERFACE_TABLES_H
