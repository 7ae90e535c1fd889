// Making and reading POS values through the host's procedures, for the
// program's own value code (the value lexer, the formatters, key paths).
//
// Ownership: makers answer a ContainerRef holding one reference (the host
// gives new objects without one; the maker retains it at once). Readers
// borrow: a handle they return is owned by its array or dictionary and
// lives as long as that holds it.
// Failure: a maker the host refuses throws HostFailure; nothing else throws
// but std::bad_alloc.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_COMPONENT_POS_VALUES_H
#define PDFSETTINGS_CLI_COMPONENT_POS_VALUES_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "component/host_api.h"
#include "component/host_refs.h"

namespace pdfcli {

enum class PosKind {
  kNull,
  kNumber,
  kString,
  kUnicodeString,
  kBinData,
  kArray,
  kDict,
  kOther,  // a handle that is not a POS value
};

ContainerRef NewNumber(const HostApi& host, double value);
// text must hold no zero byte (a POS string is a zero-terminated text).
ContainerRef NewString(const HostApi& host, std::string_view text);
ContainerRef NewBinData(const HostApi& host, std::string_view typeName,
                        std::string_view bytes);
ContainerRef NewArray(const HostApi& host);
ContainerRef NewDict(const HostApi& host);
// A deep copy (arrays and dictionaries copied too), through the object's
// method Clone; throws HostFailure when the object has no such method or
// the host refuses.
ContainerRef CloneOf(const HostApi& host, POSObject value);
// The array or dictionary takes its own reference; throws HostFailure when
// the host refuses.
void Append(const HostApi& host, POSObject array, POSObject element);
void SetAt(const HostApi& host, POSObject array, int32_t index,
           POSObject element);
void Put(const HostApi& host, POSObject dict, std::string_view key,
         POSObject value);
// The container gives up its reference; throws HostFailure when the host
// refuses (an index past the end, a key that is absent).
void RemoveAt(const HostApi& host, POSObject array, int32_t index);
void Remove(const HostApi& host, POSObject dict, std::string_view key);

PosKind KindOf(const HostApi& host, POSObject object);
double NumberOf(const HostApi& host, POSObject number);
std::string StringOf(const HostApi& host, POSObject string);
std::string BinTypeOf(const HostApi& host, POSObject bindata);
std::string BinBytesOf(const HostApi& host, POSObject bindata);
// The units of a Unicode string, without the terminating zero unit.
std::u16string UnitsOf(const HostApi& host, POSObject unicode);
int32_t CountOf(const HostApi& host, POSObject array);
POSObject ElementOf(const HostApi& host, POSObject array, int32_t index);
// The keys of a dictionary in its iteration order.
std::vector<std::string> KeysOf(const HostApi& host, POSObject dict);
// Visits each entry of a dictionary in its iteration order, without copying
// its keys, until visit answers false; answers whether every entry was
// visited. The key text is valid during its visit only.
bool ForEachEntry(
    const HostApi& host, POSObject dict,
    const std::function<bool(std::string_view key, POSObject value)>& visit);
// The value under key, or null.
POSObject ValueOf(const HostApi& host, POSObject dict, std::string_view key);
// Deep equality through the object's method IsEqual: same kind, equal
// content, dictionaries in any order. False when either is null.
bool EqualValues(const HostApi& host, POSObject a, POSObject b);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_POS_VALUES_H
