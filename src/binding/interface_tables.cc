/*
 * Binds the lazily used host interfaces by name and records the unregister count of each binding.
 * The inline accessors come here when their table is not bound at the current count; BindLazily
 * then has LookupInterface fill the slots and marks the table as bound. Method names and slot
 * indexes are expanded from the same lists, which keeps name and slot in step.
 */
#include "binding/interface_tables.h"

#include <iterator>

#include "binding/binding_state.h"
#include "binding/errors.h"
#include "binding/lookup_interface.h"
#include "binding/placeholders.h"

namespace KOB_T_NMT {
namespace {

// The method names of one table type, in slot order.
template <typename Table>
struct Methods;

// LookupInterface writes as many slots as it is told to, pairing them with names by index, so the
// assertion stops the build when the two numbers differ.
#define PDFSETTINGS_TABLE_METHODS(Table, LIST)                              \
  template <>                                                               \
  struct Methods<Table> {                                                   \
    static constexpr MethodName kNames[] = {LIST(PDFSETTINGS_METHOD_NAME)}; \
    static_assert(std::size(kNames) == Table::kSlotCount);                  \
  };

PDFSETTINGS_TABLE_METHODS(SharedBuffTable, KOB_SHARED_BUFF_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(StreamFactoryTable,
                          KOB_STREAM_FACTORY_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(POSNumberTable, POS_NUMBER_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(POSStringTable, POS_STRING_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(POSUnicodeStringTable,
                          POS_UNICODE_STRING_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(POSBinDataTable, POS_BIN_DATA_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(POSArrayTable, POS_ARRAY_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(POSDictTable, POS_DICT_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(POSDictIteratorTable,
                          POS_DICT_ITERATOR_INTERFACE_METHODS)
PDFSETTINGS_TABLE_METHODS(POSObjectStaticsTable, POS_OBJECT_STATICS_METHODS)
PDFSETTINGS_TABLE_METHODS(POSStructValidatorTable,
                          POS_STRUCT_VALIDATOR_INTERFACE_METHODS)

#undef PDFSETTINGS_TABLE_METHODS

// Static construction puts the three placeholders in before any export can
// be called.
struct LoadPlaceholders {
  // The tables are constant-initialised, so this can write into them whatever the order in which
  // static objects of other files are constructed.
  LoadPlaceholders() { RestoreLoadPlaceholders(); }
} gLoadPlaceholders;

// Binds a lazily bound table when it was never bound or was bound at another
// unregister count. False when the interface cannot be bound now.
template <typename Table>
bool BindLazily(Table& table, const char* interfaceName) {
  // Read before the lookup: should the count move while the slots are being filled, the table is
  // stamped with the older value and the next use binds it again.
  const int32_t count = CurrentUnregisterCount();
  // The inline accessors have already tested this, but SharedBuffInterface() comes here on every
  // call and relies on it.
  if (table.bound && table.boundAt == count) return true;
  // Cleared first because the lookup may throw or stop with only some slots rewritten. For
  // example, a table bound at count 2 and looked up again at 3 stays unbound if that fails, so the
  // next use retries.
  table.bound = false;
  if (!LookupInterface(Methods<Table>::kNames, Table::kSlotCount, interfaceName,
                       table.slots)) {
    return false;
  }
  table.bound = true;
  table.boundAt = count;
  return true;
}

// The pointer is to the global table itself, so a later rebind changes the slots seen through a
// pointer kept from before.
template <typename Table>
const Table* BoundOrNull(Table& table, const char* interfaceName) {
  return BindLazily(table, interfaceName) ? &table : nullptr;
}

}  // namespace

// A reference cannot stand for a missing interface, hence the exception. An error that
// LookupInterface throws for a missing method passes through unchanged.
SharedBuffTable& SharedBuffInterface() {
  if (!BindLazily(gSharedBuff, "KOBSharedBuffInterface")) {
    ThrowKOBError(kMissingInterface, "KOB", 0);
  }
  return gSharedBuff;
}

const StreamFactoryTable* BindStreamFactoryInterface() {
  return BoundOrNull(gStreamFactory, "KOBStreamFactoryInterface");
}
const POSNumberTable* BindPOSNumberInterface() {
  return BoundOrNull(gPOSNumber, "POSNumberInterface");
}
const POSStringTable* BindPOSStringInterface() {
  return BoundOrNull(gPOSString, "POSStringInterface");
}
const POSUnicodeStringTable* BindPOSUnicodeStringInterface() {
  return BoundOrNull(gPOSUnicodeString, "POSUnicodeStringInterface");
}
const POSBinDataTable* BindPOSBinDataInterface() {
  return BoundOrNull(gPOSBinData, "POSBinDataInterface");
}
const POSArrayTable* BindPOSArrayInterface() {
  return BoundOrNull(gPOSArray, "POSArrayInterface");
}
const POSDictTable* BindPOSDictInterface() {
  return BoundOrNull(gPOSDict, "POSDictInterface");
}
const POSDictIteratorTable* BindPOSDictIteratorInterface() {
  return BoundOrNull(gPOSDictIterator, "POSDictIteratorInterface");
}
// The name looked up here lacks the "Interface" ending that the others have.
const POSObjectStaticsTable* BindPOSObjectStaticsInterface() {
  return BoundOrNull(gPOSObjectStatics, "POSObjectStatics");
}
const POSStructValidatorTable* BindPOSStructValidatorInterface() {
  return BoundOrNull(gPOSStructValidator, "POSStructValidatorInterface");
}

}  // namespace KOB_T_NMT
