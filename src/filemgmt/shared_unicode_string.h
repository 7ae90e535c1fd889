// SharedUnicodeString: an immutable UTF-16 text held in a host shared
// buffer, in big-endian byte order, without a byte-order mark and without a
// terminating zero unit. It carries paths, registry texts and the texts
// exchanged with the host's Unicode strings, and converts them on demand:
// to native wide text for the platform's calls, to the host's POS Unicode
// strings, and to UTF-8.
//
// Byte order on the way in: a native wide text is swapped to big-endian; a
// buffer's bytes are taken as they are. Then the first unit decides: FE FF
// (a big-endian mark) is dropped; FF FE (a little-endian mark) is dropped
// and every remaining unit swapped; anything else leaves the text as it is.
//
// Ownership: copies share the buffer (one reference each, AddRef); nothing
// ever changes a buffer in place, every conversion makes a new one (or, for
// the plain big-endian form, shares the stored one). The empty string holds
// no buffer. A value must not outlive the component's termination.
//
// Failure: a native wide text without a zero unit among its first 2048
// units is refused with CPDFSettingsError "SharedUnicodeString: text longer
// than 2047 units", number 7; a size in bytes beyond 32 bits raises
// MURException "Math overflow exception"; a buffer the host cannot make, or
// lack of memory, raises std::bad_alloc ("bad allocation"); a missing
// shared-buffer interface raises the CKOBError "Missing Interface". A
// failed construction or conversion leaves nothing behind.
// Threads: none of its own; a value is used by one thread at a time.
#ifndef PDFSETTINGS_FILEMGMT_SHARED_UNICODE_STRING_H
#define PDFSETTINGS_FILEMGMT_SHARED_UNICODE_STRING_H

#include <cstddef>
#include <cstdint>

#include "binding/shared_buffer.h"
#include "platform/win_types.h"
#include "pos/pos_unicode_string.h"

class SharedUnicodeString {
 public:
  // The byte orders of GetBytes: 0 is the stored big-endian order; 1 and 2
  // both give the little-endian order of the Windows calls.
  enum ByteOrder : int {
    kBigEndian = 0,
    kNativeOrder = 1,
    kLittleEndian = 2,
  };

  // The longest native wide text taken, in units, its terminator included.
  static constexpr std::size_t kMaxNativeUnits = 2048;

  // The empty string.
  SharedUnicodeString() noexcept = default;
  // A zero-terminated native wide text (a path from a platform call); null
  // gives the empty string.
  explicit SharedUnicodeString(const WCHAR* nativeText);
  // UTF-16 bytes in a host buffer, presumed big-endian; the buffer is shared
  // when it needs no change. An odd last byte is no unit and is left out.
  explicit SharedUnicodeString(const KOB_T_NMT::CKOBSharedBuffer& buffer);
  // The units of a host Unicode string up to their zero unit; an empty
  // wrapper gives the empty string.
  explicit SharedUnicodeString(const KOB_T_NMT::CPOSUnicodeString& string);

  bool IsEmpty() const noexcept { return buffer_.IsEmpty(); }
  // Length of the text in bytes, two per unit.
  std::size_t Size() const noexcept { return buffer_.Size(); }
  // The stored big-endian bytes; null for the empty string.
  const std::uint8_t* Data() const noexcept {
    return static_cast<const std::uint8_t*>(buffer_.Bytes());
  }
  // The text's own buffer (empty for the empty string).
  const KOB_T_NMT::CKOBSharedBuffer& Buffer() const noexcept { return buffer_; }

  // The text in byteOrder, with one zero unit appended when terminator is
  // set (counted in the size) and the mark first when mark is set (FE FF
  // big-endian, FF FE little-endian). The plain forms of the empty string
  // are an empty holder.
  KOB_T_NMT::CKOBSharedBuffer GetBytes(ByteOrder byteOrder, bool terminator,
                                       bool mark) const;

  // A new host Unicode string holding the text (given to the host as
  // big-endian bytes with the mark first and a zero unit last).
  KOB_T_NMT::CPOSUnicodeString ToPOSUnicodeString() const;

  // The text as UTF-8 by WideCharToMultiByte (CP_UTF8, flags 0: a lone
  // surrogate becomes U+FFFD), a leading UTF-8 mark dropped; then, when
  // asked, a zero byte appended (counted in the size) and the mark
  // EF BB BF put first. The empty text without either gives an empty
  // holder.
  KOB_T_NMT::CKOBSharedBuffer ToUTF8(bool terminator, bool mark) const;

 private:
  KOB_T_NMT::CKOBSharedBuffer buffer_;
};

#endif  // PDFSETTINGS_FILEMGMT_SHARED_UNICODE_STRING_H
