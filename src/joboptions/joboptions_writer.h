// JoboptionsWriter: writes POS values as joboptions text to a stream, in the
// fixed layout of the format: CR LF line ends, one entry per line, two
// spaces of indentation per nesting level.
//
//   <<                          a dictionary at depth d: "<<", then per entry
//     /Key value                d + 1 units, "/", key, SPACE, value text;
//   >> setkalderparams          d units and ">> setkalderparams" at depth
//                               0, ">>" deeper.
//
// Arrays are written as "[", one element per line at d + 1 units, and "]"
// at d units. Strings "true" and "false" are written bare, other strings as
// names; "JoboptionsString" bindata in parentheses, "JoboptionsUnicodeString"
// bindata in angle brackets, their bytes as stored; numbers by the integer-
// or-real rule, except under the keys "CompatibilityLevel" (one decimal)
// and "SyntheticBoldness" (two decimals) in a dictionary at any depth.
//
// Every piece (indentation unit, delimiter, key, formatted number) goes to
// the stream with one Write as soon as it is ready; nothing is assembled in
// a line buffer.
//
// Discarded() tells why the text was discarded: the first failure is
// recorded where it happens, so that a failure deep inside, which the
// enclosing levels see as one more value they cannot write, keeps its own
// cause.
//
// A kind writer answers false, writing nothing, when the value is not of
// its kind. A failure while writing (a failed Write, no memory, a value of
// no writable kind further in) leaves it as an exception, never as false,
// so that no value is ever written a second time in another form after a
// partial write. WriteDict catches every such failure inside it: the text
// written so far is discarded by replacing the stream with a new, empty
// memory stream, and it answers false.
//
// Ownership: the writer borrows the stream holder, which WriteDict may make
// hold a new stream (the old one's reference is given back).
// Failure: GetValue throws error 7 ("GetValue for POSObject is unknow
// type") for a value of no writable kind, which includes numbers that are
// not finite and arrays or dictionaries nested beyond kMaxNesting (a
// dictionary holding itself). When WriteDict cannot make the replacement
// stream, that exception leaves it.
// Threads: none of its own; the values must not change during a write.
#ifndef PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_WRITER_H
#define PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_WRITER_H

#include <cstddef>
#include <exception>
#include <string_view>

#include "binding/positionable_stream.h"
#include "joboptions/discard_reason.h"
#include "pos/pos_object.h"

namespace joboptions {

class JoboptionsWriter {
 public:
  explicit JoboptionsWriter(KOB_T_NMT::CKOBPositionableStream& stream);

  // Writes value, written at depth, by the first kind writer that takes it:
  // name (or boolean), literal string, number, array, dictionary, hex
  // string.
  void GetValue(const KOB_T_NMT::CPOSObject& value, int depth);
  // A number under "CompatibilityLevel" or "SyntheticBoldness".
  bool WriteSpecialNumber(std::string_view key,
                          const KOB_T_NMT::CPOSObject& value);
  // The text of a string value: "true" and "false" are written bare.
  bool WriteBoolean(std::string_view text);
  bool WriteName(const KOB_T_NMT::CPOSObject& value);
  bool WriteString(const KOB_T_NMT::CPOSObject& value);
  bool WriteNumber(const KOB_T_NMT::CPOSObject& value);
  bool WriteArray(const KOB_T_NMT::CPOSObject& value, int depth);
  bool WriteDict(const KOB_T_NMT::CPOSObject& value, int depth);
  bool WriteUnicodeString(const KOB_T_NMT::CPOSObject& value);

  // Why WriteDict last discarded the text; kNotDiscarded when it never did.
  DiscardReason Discarded() const noexcept { return discarded_; }
  // For kFailure: the exception that caused it, so that a caller which must
  // not pass the near-empty text off as the settings can raise it again.
  std::exception_ptr Failure() const noexcept { return failure_; }

 private:
  // Records a value of no writable kind and throws error 7.
  [[noreturn]] void RefuseValue();
  // Records reason (and the exception being handled, for kFailure) unless
  // an earlier, deeper failure was recorded.
  void Record(DiscardReason reason) noexcept;

  void Write(const void* bytes, std::size_t count);
  void Write(std::string_view piece);
  void Indent(int units);

  KOB_T_NMT::CKOBPositionableStream& stream_;
  DiscardReason discarded_ = DiscardReason::kNotDiscarded;
  std::exception_ptr failure_;
};

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_JOBOPTIONS_WRITER_H
