/*
 * Decides whether a value meets a schema type by recursive descent. Check enters Visit, which
 * picks the routine for the type; arrays, dictionaries and unions call Visit again for what they
 * hold. A failure goes through Fail or FailBy to whatever sink failures_ points at, and a union
 * points it at a trial sink for each alternative, so the same routines serve real checks and
 * trials. The routines share the key path, the list of enclosing containers, the remembered union
 * outcomes and the trial budget, and each undoes its own path steps and container entry before it
 * returns.
 */
#include "struct_validator_checks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "pos_array.h"
#include "pos_bin_data.h"
#include "pos_dict.h"
#include "pos_number.h"
#include "pos_object.h"
#include "pos_string.h"
#include "shared_buffers.h"

namespace pdfhost::internal {

namespace {

// A reference held for the length of one check. A value the caller lent
// without any reference gets none back in the end (it is not destroyed);
// a value whose other holders let go meanwhile is destroyed.
class Lent {
 public:
  explicit Lent(POSObject value) : value_(value) {
    // The count is read before the reference is added: afterwards it would be at least 1 and a
    // value lent without a reference could not be told apart.
    ContainerObject* object = LiveContainer(value);
    unowned_ = object != nullptr && object->refs() == 0;
    ContainerAddRef(value);
  }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  // The object is looked up anew, since it may have gone meanwhile. A count that went 0, 1 is set
  // back to 0 by hand, because an ordinary release would destroy the caller's value. If a
  // procedure took a reference of its own (0, 1, 2), the ordinary release leaves that one standing
  // at 1.
  ~Lent() {
    ContainerObject* object = LiveContainer(value_);
    if (object == nullptr) return;
    if (unowned_ && object->refs() == 1) {
      object->refs() = 0;
    } else {
      ContainerRelease(value_);
    }
  }

 private:
  POSObject value_;
  bool unowned_ = false;
};

// The check procedure's message buffer, given back when the call is over.
class MessageBuffer {
 public:
  MessageBuffer() : buffer_(NewZeroedBuffer(kCheckMessageBytes)) {}
  MessageBuffer(const MessageBuffer&) = delete;
  MessageBuffer& operator=(const MessageBuffer&) = delete;
  ~MessageBuffer() { BufferRelease(buffer_); }

  KOBSharedBuffer get() const { return buffer_; }
  // What the procedure wrote: the bytes before the first zero (all of them
  // when it wrote no zero); empty when it wrote nothing.
  std::string Message() const {
    std::size_t size = 0;
    const unsigned char* bytes = BufferBytes(buffer_, &size);
    if (bytes == nullptr) return {};
    const void* zero = std::memchr(bytes, 0, size);
    std::size_t length = zero != nullptr
                             ? static_cast<const unsigned char*>(zero) - bytes
                             : size;
    return std::string(reinterpret_cast<const char*>(bytes), length);
  }

 private:
  KOBSharedBuffer buffer_;
};

// Puts the previous sink back however a trial ends.
class SinkSwap {
 public:
  // The slot is held by reference, so the checker's own pointer is what changes. Nested unions
  // stack these swaps, and they unwind innermost first.
  SinkSwap(FailureSink*& slot, FailureSink* trial)
      : slot_(slot), previous_(slot) {
    slot_ = trial;
  }
  SinkSwap(const SinkSwap&) = delete;
  SinkSwap& operator=(const SinkSwap&) = delete;
  ~SinkSwap() { slot_ = previous_; }

 private:
  FailureSink*& slot_;
  FailureSink* previous_;
};

// Why a trial gives up once the call's trial budget is spent.
constexpr const char* kTooMuchWork =
    "this validation's unions took too much work";

std::string NumberList(std::span<const double> numbers) {
  std::string joined;
  for (double number : numbers) {
    if (!joined.empty()) joined += ", ";
    joined += NumberText(number);
    // Stopping past the limit loses nothing, as NotOneOf cuts the message to that size anyway; it
    // spares wording the rest of a long list.
    if (joined.size() > kMaxMessageBytes) break;
  }
  return joined;
}

// "is 3, not one of 1, 2", or the plain refusal when nothing is allowed.
std::string NotOneOf(const std::string& shown, const std::string& allowed) {
  if (allowed.empty()) return "is " + shown + ", and no value is allowed";
  std::string message = "is " + shown + ", not one of " + allowed;
  CapMessage(message);
  return message;
}

std::string MembersText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " member" : " members");
}

}  // namespace

template <typename Words>
void ValueChecker::FailBy(Words words) {
  // The key is written from the sink's own starting step: the whole key for the caller's sink, and
  // for a trial the part below the value the union is tried on. The words run at once, so they may
  // capture locals by reference.
  if (failures_->KeepsText()) {
    failures_->Add(path_.Text(failures_->KeyFrom()), words());
  } else {
    failures_->AddUnworded();
  }
}

std::size_t ValueChecker::TrialKeyHash::operator()(const TrialKey& key) const {
  std::size_t hash = std::hash<const void*>{}(key.value);
  for (std::size_t part :
       {std::size_t{key.type}, static_cast<std::size_t>(key.depth),
        static_cast<std::size_t>(key.unions)}) {
    // Each part is mixed with the hash so far, so the order of the parts counts and swapping depth
    // and unions does not simply cancel out.
    hash ^= part + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
  }
  return hash;
}

void ValueChecker::Check(POSObject value, TypeId type) {
  Visit(value, type, 0, 0);
}

void ValueChecker::Visit(POSObject value, TypeId id, int depth, int unions) {
  // Visits outside a trial are not counted. The visit that exceeds the budget records a failure
  // instead of just returning, since a trial without failures would count as a fit.
  if (trying_ > 0 && ++trialVisits_ > kMaxTrialVisits) {
    FailBy([&] { return std::string("was not checked: ") + kTooMuchWork; });
    return;
  }
  const SchemaType& type = schema_.Type(id);
  // The procedure is asked before the defect is looked at, so a name the schema never defines can
  // still be checked by a registered procedure.
  if (type.check != nullptr) {
    CallCheck(value, type);
    return;
  }
  if (!type.defect.empty()) {
    Fail(type.defect);
    return;
  }
  switch (type.category) {
    case Category::kInt:
    case Category::kReal:
      CheckNumber(value, type);
      break;
    case Category::kString:
      CheckString(value, type);
      break;
    case Category::kBinData:
      CheckBinData(value, type);
      break;
    case Category::kArray:
      CheckArray(value, type, depth, unions);
      break;
    case Category::kDict:
      CheckDict(value, type, depth, unions);
      break;
    case Category::kUnion:
      // The union gets the id rather than the type, because the id is part of the key its outcome
      // is remembered under.
      CheckUnion(value, id, depth, unions);
      break;
  }
}

void ValueChecker::CallCheck(POSObject value, const SchemaType& type) {
  // The message is copied out of the inner block, so the buffer and the reference are given back
  // before Fail may run the error procedure.
  std::string message;
  {
    Lent lent(value);
    MessageBuffer buffer;
    // Stays set when the procedure throws: Validate tells the exception
    // apart from its own.
    calling_ = true;
    std::int32_t valid = type.check(value, nullptr, buffer.get());
    calling_ = false;
    if (valid != 0) return;
    message = buffer.Message();
  }
  if (message.empty()) message = "is not a valid " + std::string(type.name);
  CapMessage(message);
  Fail(message);
}

void ValueChecker::CheckNumber(POSObject value, const SchemaType& type) {
  const PosNumber* number = AsPosNumber(value);
  if (number == nullptr) {
    FailBy([&] {
      return std::string("is ") + KindPhrase(value) + ", not a number";
    });
    return;
  }
  double x = number->value;
  auto shown = [x] { return NumberText(x); };
  // This test comes first because every comparison with NaN is false: NaN would slip past the
  // minimum and maximum below. The chain reports at most one failure for a number.
  if (!std::isfinite(x)) {
    FailBy([&] { return "is " + shown() + ", not a finite number"; });
  } else if (type.category == Category::kInt && x != std::trunc(x)) {
    // For an int type 2.5 truncates to 2 and is refused, while 3.0 passes: the stored value
    // counts, not how it was written.
    FailBy([&] { return "is " + shown() + ", not a whole number"; });
  } else if (type.min && x < *type.min) {
    FailBy([&] {
      return "is " + shown() + ", below the minimum " + NumberText(*type.min);
    });
  } else if (type.max && x > *type.max) {
    FailBy([&] {
      return "is " + shown() + ", above the maximum " + NumberText(*type.max);
    });
  } else if (type.minexcl && !(x > *type.minexcl)) {
    FailBy([&] {
      return "is " + shown() + ", not above the exclusive minimum " +
             NumberText(*type.minexcl);
    });
  } else if (type.hasOneof && !schema_.AllowsNumber(type, x)) {
    FailBy(
        [&] { return NotOneOf(shown(), NumberList(schema_.Numbers(type))); });
  }
}

void ValueChecker::CheckString(POSObject value, const SchemaType& type) {
  const PosString* string = AsPosString(value);
  if (string == nullptr) {
    FailBy([&] {
      return std::string("is ") + KindPhrase(value) + ", not a string";
    });
    return;
  }
  std::string_view text = string->text;
  if (type.hasOneof && !schema_.AllowsText(type, text)) {
    FailBy([&] {
      return NotOneOf(ShownText(text), JoinedList(schema_.Texts(type)));
    });
  }
}

void ValueChecker::CheckBinData(POSObject value, const SchemaType& type) {
  const PosBinData* bindata = AsPosBinData(value);
  if (bindata == nullptr) {
    FailBy([&] {
      return std::string("is ") + KindPhrase(value) + ", not a bindata";
    });
    return;
  }
  std::string_view typeName = bindata->typeName;
  // The list restricts the bindata's type name; the bytes themselves are not looked at.
  if (type.hasOneof && !schema_.AllowsText(type, typeName)) {
    FailBy([&] {
      return NotOneOf("of type " + ShownText(typeName),
                      JoinedList(schema_.Texts(type)));
    });
  }
}

bool ValueChecker::MayEnter(POSObject container, int depth) {
  // The outermost container has depth 0, so the 256th nested one, at depth 255, is still entered
  // and the 257th is refused.
  if (depth >= kMaxValidatorNesting) {
    FailBy([&] {
      return "nests deeper than " + std::to_string(kMaxValidatorNesting) +
             " levels";
    });
    return false;
  }
  // Just the containers around this one are compared, so one container shared by two sibling
  // members is no cycle.
  if (std::find(enclosing_.begin(), enclosing_.end(), container) !=
      enclosing_.end()) {
    Fail("contains itself");
    return false;
  }
  return true;
}

void ValueChecker::CheckArray(POSObject value, const SchemaType& type,
                              int depth, int unions) {
  const PosArray* array = AsPosArray(value);
  if (array == nullptr) {
    FailBy([&] {
      return std::string("is ") + KindPhrase(value) + ", not an array";
    });
    return;
  }
  if (!MayEnter(value, depth)) return;
  using Members = SchemaType::Members;
  // Members of any type are not visited, so neither nesting nor cycles below this array are
  // examined.
  if (type.members == Members::kAny) return;
  Lent lent(value);
  enclosing_.push_back(value);
  std::span<const TypeId> memberTypes = schema_.TypeIds(type.memberTypes);
  // A wrong count does not end the check. With two position types and three members, the count is
  // reported, then members 0 and 1 are checked and the loop breaks at 2.
  if (type.members == Members::kPositions &&
      array->Count() != memberTypes.size()) {
    FailBy([&] {
      return "has " + MembersText(array->Count()) + ", not " +
             std::to_string(memberTypes.size());
    });
  }
  // The count is read again each round, since a procedure called by Visit may have changed the
  // array.
  for (std::size_t i = 0; i < array->Count() && !failures_->Stopped(); ++i) {
    if (type.members == Members::kPositions && i >= memberTypes.size()) {
      break;
    }
    TypeId member = memberTypes[type.members == Members::kEach ? 0 : i];
    std::size_t mark = path_.Mark();
    path_.PushIndex(i);
    Visit(array->At(i), member, depth + 1, unions);
    path_.Restore(mark);
  }
  enclosing_.pop_back();
}

void ValueChecker::CheckDict(POSObject value, const SchemaType& type, int depth,
                             int unions) {
  const PosDict* dict = AsPosDict(value);
  if (dict == nullptr) {
    FailBy([&] {
      return std::string("is ") + KindPhrase(value) + ", not a dictionary";
    });
    return;
  }
  if (!MayEnter(value, depth)) return;
  Lent lent(value);
  enclosing_.push_back(value);
  std::span<const MemberRule> members = schema_.Members(type);
  // Required members come first in the type's list, so a position below requiredCount serves
  // directly as the index here. With two required and one optional member, positions 0 and 1 are
  // tracked and 2 is not.
  std::vector<bool> present(type.requiredCount, false);
  // By position, reading the entries afresh each time: a procedure called
  // meanwhile may have changed the dictionary. The key on the path is the
  // schema's atom (which the schema holds) for a member, and the entry's
  // own only while its failure is worded at once.
  for (std::size_t i = 0; i < dict->Slots().size() && !failures_->Stopped();
       ++i) {
    PosDict::Entry entry = dict->Slots()[i];
    if (entry.key == nullptr) continue;
    std::size_t mark = path_.Mark();
    std::uint32_t member = schema_.FindMember(type, entry.key);
    if (member == MemberIndex::kAbsent) {
      path_.PushMember(AtomText(entry.key));
      Fail("is not allowed here");
    } else {
      // Marked before the value is checked, so a required member with a bad value is not reported
      // as missing too.
      if (member < type.requiredCount) present[member] = true;
      path_.PushMember(AtomText(members[member].name));
      Visit(entry.value, members[member].type, depth + 1, unions);
    }
    path_.Restore(mark);
  }
  // If the loop above broke off because the sink stopped, members it did not reach look absent;
  // the same test keeps them from being reported.
  for (std::size_t i = 0; i < present.size() && !failures_->Stopped(); ++i) {
    if (present[i]) continue;
    std::size_t mark = path_.Mark();
    path_.PushMember(AtomText(members[i].name));
    Fail("is missing");
    path_.Restore(mark);
  }
  enclosing_.pop_back();
}

void ValueChecker::CheckUnion(POSObject value, TypeId type, int depth,
                              int unions) {
  if (unions >= kMaxValidatorNesting) {
    FailBy([&] {
      return "type " + std::string(schema_.Type(type).name) +
             " nests unions deeper than " +
             std::to_string(kMaxValidatorNesting) + " levels";
    });
    return;
  }
  // This also covers unions met outside any trial, where Visit's own budget test does not apply.
  // It comes before the look-up, so a spent budget refuses even a union whose outcome is known.
  if (trialVisits_ >= kMaxTrialVisits) {
    FailBy([&] {
      return "type " + std::string(schema_.Type(type).name) +
             " was not tried: " + kTooMuchWork;
    });
    return;
  }
  const UnionOutcome& outcome = TryUnion(value, type, depth, unions);
  if (!outcome.fits) Fail(outcome.failure);
}

const ValueChecker::UnionOutcome& ValueChecker::TryUnion(POSObject value,
                                                         TypeId type, int depth,
                                                         int unions) {
  // Depth and unions belong to the key because the nesting limits depend on them: the same value
  // and type may fit near the top and fail further down.
  TrialKey key{value, type, depth, unions};
  auto found = trials_.find(key);
  if (found != trials_.end()) return found->second;
  // The outcome is complete before it is inserted, as the trials inside may add entries of their
  // own. Those carry a higher union count, so none of them can take this key.
  UnionOutcome outcome =
      TryAlternatives(value, schema_.Type(type), depth, unions);
  // Elements of the map keep their place when it grows.
  return trials_.emplace(key, std::move(outcome)).first->second;
}

std::size_t ValueChecker::KnownMembers(POSObject value,
                                       const SchemaType& type) const {
  const PosDict* dict = AsPosDict(value);
  // An alternative that is itself a union counts 0, even when dictionary types are among its own
  // alternatives.
  if (dict == nullptr || type.category != Category::kDict) return 0;
  std::size_t known = 0;
  for (const PosDict::Entry& entry : dict->Slots()) {
    if (entry.key != nullptr &&
        schema_.FindMember(type, entry.key) != MemberIndex::kAbsent) {
      ++known;
    }
  }
  return known;
}

ValueChecker::UnionOutcome ValueChecker::TryAlternatives(POSObject value,
                                                         const SchemaType& type,
                                                         int depth,
                                                         int unions) {
  std::size_t base = path_.Mark();
  std::span<const TypeId> set = schema_.TypeIds(type.set);
  std::optional<std::size_t> closest;
  std::size_t fewest = SIZE_MAX;
  std::size_t mostKnown = 0;
  std::string closestFailure;
  ++trying_;
  for (std::size_t i = 0; i < set.size(); ++i) {
    // An alternative that knows more members is the closer one whatever its
    // failures; one that knows fewer can only still fit.
    const std::size_t known = KnownMembers(value, schema_.Type(set[i]));
    const bool knowsMore = !closest || known > mostKnown;
    // Suppose the closest so far knows 2 members and has 3 failures. An alternative knowing 3 runs
    // without limit, one knowing 2 stops at its third failure, and one knowing 1 stops at its
    // first.
    const std::size_t limit = knowsMore            ? SIZE_MAX
                              : known == mostKnown ? fewest
                                                   : 1;
    TrialSink trial(base, limit);
    {
      SinkSwap swap(failures_, &trial);
      // The depth stays the same, since an alternative looks at the same value and enters no
      // container.
      Visit(value, set[i], depth, unions + 1);
    }
    // The first fit wins and later alternatives are not tried, so their check procedures are not
    // called.
    if (trial.Count() == 0) {
      --trying_;
      return {true, {}};
    }
    // On a tie the earlier alternative stays. The text of the first failure is sure to be there: a
    // replacement by fewer failures needs at least 1 against a limit of 2 or more, and such a
    // trial keeps its text.
    if (knowsMore || (known == mostKnown && trial.Count() < fewest)) {
      closest = i;
      fewest = trial.Count();
      mostKnown = known;
      closestFailure = trial.First();
    }
  }
  --trying_;
  // For alternatives A and B, with B the closest, this gives a text such as "fits none of A, B (as
  // B: is a number, not a string)".
  std::string failure = "fits none of ";
  for (std::size_t i = 0; i < set.size() && failure.size() <= kMaxMessageBytes;
       ++i) {
    if (i != 0) failure += ", ";
    failure += schema_.Type(set[i]).name;
  }
  // Unset just when the union lists no alternatives, since the first one tried either fits or
  // becomes the closest.
  if (closest) {
    failure += " (as ";
    failure += schema_.Type(set[*closest]).name;
    failure += ": " + closestFailure + ")";
  }
  CapMessage(failure);
  return {false, std::move(failure)};
}

// For messages that exist already or cost nothing to make; the key is still written only when the
// sink keeps text.
void ValueChecker::Fail(std::string_view message) {
  if (failures_->KeepsText()) {
    failures_->Add(path_.Text(failures_->KeyFrom()), message);
  } else {
    failures_->AddUnworded();
  }
}

}  // namespace pdfhost::internal
