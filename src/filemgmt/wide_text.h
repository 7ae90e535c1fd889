// WideText: a native wide text (WCHAR units in the machine's order, no
// terminator) in broker memory, as the folder walk and the registry reads
// compose it, with its conversions to the host's Unicode strings and to
// SharedUnicodeString. Unlike SharedUnicodeString's native-text
// constructor these take any length, so a long path or registry text is
// never cut or refused.
//
// Ownership: a WideText owns its units; the results are new host objects
// with one reference for the caller.
// Failure: std::bad_alloc ("bad allocation") when memory or a host object
// cannot be had; a host Unicode string the host will not make raises the
// CKOBError "invalid container". Threads: none of their own.
#ifndef PDFSETTINGS_FILEMGMT_WIDE_TEXT_H
#define PDFSETTINGS_FILEMGMT_WIDE_TEXT_H

#include <cstddef>
#include <cstdint>

#include "binding/broker_allocator.h"
#include "filemgmt/shared_unicode_string.h"
#include "platform/win_types.h"
#include "pos/pos_unicode_string.h"

using WideText = KOB_T_NMT::BrokerVector<WCHAR>;

// The units of a terminated native text up to its zero unit, at most limit.
std::size_t WideLength(const WCHAR* text, std::size_t limit);

// A new host Unicode string of count native units (given to the host as
// big-endian bytes with the mark FE FF first and a zero unit last).
KOB_T_NMT::CPOSUnicodeString MakePOSUnicodeString(const WCHAR* units,
                                                  std::size_t count);

// A SharedUnicodeString of count native units.
SharedUnicodeString MakeSharedUnicodeString(const WCHAR* units,
                                            std::size_t count);

// The units of a host Unicode string up to its zero unit, in native order,
// appended to text.
void AppendUnits(const KOB_T_NMT::CPOSUnicodeString& string, WideText& text);

// The native units of a SharedUnicodeString, appended to text.
void AppendUnits(const SharedUnicodeString& string, WideText& text);

#endif  // PDFSETTINGS_FILEMGMT_WIDE_TEXT_H
