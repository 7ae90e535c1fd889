// How the struct validator words a failure and where the failure goes: the
// key path of the value being checked, the texts of values in messages, and
// the two sinks (the error procedure, and the trial of one union
// alternative).
//
// Keys: dictionary members joined by "/", array positions as "[i]", the
// validated object itself the empty key. In a member name "#", blank, "/",
// "[", "]" and every byte outside printable ASCII are written as "#" and
// two upper-case hex digits, so that the first blank of a failure text
// always ends its key.
//
// Threads: none. Failure: std::bad_alloc only; an exception thrown by the
// error procedure passes through ErrorProcSink::Add.
#ifndef PDFSETTINGS_HOST_STRUCT_VALIDATOR_FAILURES_H
#define PDFSETTINGS_HOST_STRUCT_VALIDATOR_FAILURES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdfsettings/kob_abi.h"

namespace pdfhost::internal {

// A message is cut to this many bytes (ending in "..."), and a text value
// shown in a message to kMaxShownBytes, so that hostile values and schemas
// cannot make failure texts grow without bound.
inline constexpr std::size_t kMaxMessageBytes = 1024;
inline constexpr std::size_t kMaxShownBytes = 64;

// The key of the value being checked, grown and cut back as the checks go
// down and up.
class KeyPath {
 public:
  std::size_t Mark() const { return text_.size(); }
  void Restore(std::size_t mark) { text_.resize(mark); }
  void PushMember(std::string_view name);
  void PushIndex(std::size_t index);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// `name` as it stands in a key.
std::string EscapedMember(std::string_view name);

// The shortest text that reads back as `value` ("1.5", "-1", "inf", "nan").
std::string NumberText(double value);

// `text` as shown in a message, cut to kMaxShownBytes.
std::string ShownText(std::string_view text);

// What kind of value `object` is, for messages: "a number", "a string",
// "a Unicode string", "a bindata", "an array", "a dictionary", "no POS
// value".
const char* KindPhrase(POSObject object);

// The items joined by ", ".
std::string JoinedList(const std::vector<std::string>& items);

// Cuts `message` to kMaxMessageBytes.
void CapMessage(std::string& message);

// Where the checks put failures.
class FailureSink {
 public:
  virtual ~FailureSink() = default;
  // One failure of the value whose full key is `key`.
  virtual void Add(std::string_view key, std::string_view message) = 0;
  // True when further failures can no longer change anything.
  virtual bool Stopped() const { return false; }
  std::size_t Count() const { return count_; }

 protected:
  std::size_t count_ = 0;
};

// Hands each failure to the error procedure (when there is one) as one
// text: the key, one blank, the message.
class ErrorProcSink final : public FailureSink {
 public:
  explicit ErrorProcSink(POSValidatorErrorProc onError) : onError_(onError) {}
  void Add(std::string_view key, std::string_view message) override;
  // True when the error procedure was left by an exception.
  bool LeftByException() const { return calling_; }

 private:
  POSValidatorErrorProc onError_;
  bool calling_ = false;
};

// The failures of one union alternative, tried for the value whose key is
// the first `base` bytes of every key added: their count and the first of
// them, keyed from that value. Stops once `limit` failures are in (the
// alternative then cannot be the closest one).
class TrialSink final : public FailureSink {
 public:
  TrialSink(std::size_t base, std::size_t limit) : base_(base), limit_(limit) {}
  void Add(std::string_view key, std::string_view message) override;
  bool Stopped() const override { return count_ >= limit_; }
  // "key message", or the message alone when it is the value's own.
  const std::string& First() const { return first_; }

 private:
  std::size_t base_;
  std::size_t limit_;
  std::string first_;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STRUCT_VALIDATOR_FAILURES_H
