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
#include <span>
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
// down and up. It keeps the steps alone and writes the key only when a
// failure needs it, so that a value that passes costs no text. A member
// name's bytes are borrowed: they must stay alive while the step is on the
// path.
class KeyPath {
 public:
  std::size_t Mark() const { return steps_.size(); }
  void Restore(std::size_t mark) { steps_.resize(mark); }
  void PushMember(std::string_view name) {
    steps_.push_back({name.data(), name.size()});
  }
  void PushIndex(std::size_t index) { steps_.push_back({nullptr, index}); }
  // The key from the step at `from` (a mark) on: the whole key from 0; the
  // end of the whole key from a later mark, without the "/" that joined it.
  std::string Text(std::size_t from = 0) const;

 private:
  struct Step {
    const char* name;  // null: an array position
    std::size_t sizeOrIndex;
  };
  std::vector<Step> steps_;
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
std::string JoinedList(std::span<const std::string_view> items);

// Cuts `message` to kMaxMessageBytes.
void CapMessage(std::string& message);

// Where the checks put failures.
class FailureSink {
 public:
  virtual ~FailureSink() = default;
  // One failure of the value whose key is `key`, written from the path
  // step KeyFrom() on.
  virtual void Add(std::string_view key, std::string_view message) = 0;
  virtual std::size_t KeyFrom() const { return 0; }
  // True when further failures can no longer change anything.
  virtual bool Stopped() const { return false; }
  // False when the sink would drop the text of the next failure: it may
  // then be counted with AddUnworded, without making its message.
  virtual bool KeepsText() const { return true; }
  void AddUnworded() { ++count_; }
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
  // Hands text to the error procedure as it is, with no key and no blank
  // added, making nothing: the form for the host's own shortage of memory.
  void AddWhole(const char* text);
  // True when the error procedure was left by an exception.
  bool LeftByException() const { return calling_; }

 private:
  POSValidatorErrorProc onError_;
  bool calling_ = false;
};

// The failures of one union alternative, tried for the value whose path
// ends at the mark `base`: their count and the first of them, keyed from
// that value. Stops once `limit` failures are in (the alternative then
// cannot be the closest one).
class TrialSink final : public FailureSink {
 public:
  TrialSink(std::size_t base, std::size_t limit) : base_(base), limit_(limit) {}
  void Add(std::string_view key, std::string_view message) override;
  std::size_t KeyFrom() const override { return base_; }
  bool Stopped() const override { return count_ >= limit_; }
  // Only the first failure is kept, and only when the trial can still be
  // the closest after it.
  bool KeepsText() const override { return count_ == 0 && limit_ > 1; }
  // "key message", or the message alone when it is the value's own.
  const std::string& First() const { return first_; }

 private:
  std::size_t base_;
  std::size_t limit_;
  std::string first_;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STRUCT_VALIDATOR_FAILURES_H
