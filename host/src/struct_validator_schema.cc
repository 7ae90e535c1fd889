#include "struct_validator_schema.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "pos_array.h"
#include "pos_number.h"
#include "pos_object.h"
#include "pos_string.h"

namespace pdfhost::internal {

namespace {

struct CategoryWord {
  std::string_view word;
  Category category;
};

constexpr CategoryWord kCategories[] = {
    {"int", Category::kInt},       {"real", Category::kReal},
    {"string", Category::kString}, {"bindata", Category::kBinData},
    {"array", Category::kArray},   {"dict", Category::kDict},
    {"union", Category::kUnion},
};

std::optional<Category> CategoryOf(POSObject word) {
  const PosString* string = AsPosString(word);
  if (string == nullptr) return std::nullopt;
  for (const CategoryWord& known : kCategories) {
    if (known.word == std::string_view(string->text)) return known.category;
  }
  return std::nullopt;
}

// Keeps the first defect a description has.
void Defect(SchemaType& type, std::string what) {
  if (type.defect.empty()) type.defect = "type " + type.name + " " + what;
}

// The constraints of a type description, by entry name.
struct Entries {
  POSObject category = nullptr;
  POSObject min = nullptr;
  POSObject max = nullptr;
  POSObject minexcl = nullptr;
  POSObject oneof = nullptr;
  POSObject membertype = nullptr;
  POSObject required = nullptr;
  POSObject optional = nullptr;
  POSObject set = nullptr;

  explicit Entries(const PosDict& description) {
    for (const PosDict::Entry& entry : description.Slots()) {
      if (entry.key == nullptr) continue;
      std::string_view key = AtomText(entry.key);
      POSObject* slot = Slot(key);
      if (slot != nullptr) *slot = entry.value;
    }
  }

 private:
  POSObject* Slot(std::string_view key) {
    if (key == "category") return &category;
    if (key == "min") return &min;
    if (key == "max") return &max;
    if (key == "minexcl") return &minexcl;
    if (key == "oneof") return &oneof;
    if (key == "membertype") return &membertype;
    if (key == "required") return &required;
    if (key == "optional") return &optional;
    if (key == "set") return &set;
    return nullptr;
  }
};

// Lists up to this long are searched from end to end.
constexpr std::size_t kLongestScanned = 16;

// Up to this many members are found by comparing key atoms in turn.
constexpr std::size_t kMostMembersScanned = 8;

}  // namespace

// Eight bytes at a time, each word mixed in with a multiply and a shift.
std::uint64_t TypeNameIndex::Hash(std::string_view name) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ name.size();
  const char* bytes = name.data();
  std::size_t left = name.size();
  auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 31;
  };
  for (; left >= 8; bytes += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes, left);
  mix(tail);
  return hash;
}

std::optional<TypeId> TypeNameIndex::Find(
    std::string_view name, const std::vector<SchemaType>& types) const {
  if (slots_.empty()) return std::nullopt;
  std::uint64_t hash = Hash(name);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i].id != kEmpty;
       i = (i + 1) & mask) {
    if (slots_[i].hash == hash && types[slots_[i].id].name == name) {
      return slots_[i].id;
    }
  }
  return std::nullopt;
}

void TypeNameIndex::Insert(TypeId id, const std::vector<SchemaType>& types) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  std::uint64_t hash = Hash(types[id].name);
  std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].id != kEmpty) i = (i + 1) & mask;
  slots_[i] = Slot{hash, id};
  ++used_;
}

void TypeNameIndex::Grow() {
  std::vector<Slot> old = std::exchange(
      slots_, std::vector<Slot>(std::max<std::size_t>(64, 2 * slots_.size())));
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.id == kEmpty) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].id != kEmpty) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

AtomRefs::~AtomRefs() {
  for (KOBStringAtom atom : atoms_) AtomRelease(atom);
}

KOBStringAtom AtomRefs::Hold(KOBStringAtom atom) {
  // Kept before the reference is taken, so that a failure holds nothing.
  atoms_.push_back(atom);
  return AtomAddRef(atom);
}

std::size_t SchemaType::FindMember(KOBStringAtom name) const {
  if (dictMembers.size() > kMostMembersScanned) return memberIndex.Find(name);
  for (std::size_t i = 0; i < dictMembers.size(); ++i) {
    if (dictMembers[i].name == name) return i;
  }
  return PosKeyIndex::kAbsent;
}

void SchemaType::AddMember(MemberRule member) {
  dictMembers.push_back(member);
  if (dictMembers.size() == kMostMembersScanned + 1) {
    for (std::size_t i = 0; i < dictMembers.size(); ++i) {
      memberIndex.Insert(dictMembers[i].name, i);
    }
  } else if (dictMembers.size() > kMostMembersScanned) {
    memberIndex.Insert(member.name, dictMembers.size() - 1);
  }
}

bool SchemaType::AllowsNumber(double value) const {
  if (oneofNumbers.size() <= kLongestScanned) {
    return std::find(oneofNumbers.begin(), oneofNumbers.end(), value) !=
           oneofNumbers.end();
  }
  return std::binary_search(sortedNumbers.begin(), sortedNumbers.end(), value);
}

bool SchemaType::AllowsText(std::string_view text) const {
  if (oneofTexts.size() <= kLongestScanned) {
    return std::find(oneofTexts.begin(), oneofTexts.end(), text) !=
           oneofTexts.end();
  }
  return textSet.find(text) != textSet.end();
}

Schema::Schema(const PosDict& schema) {
  types_.reserve(schema.Count() + 2);
  for (const PosDict::Entry& entry : schema.Slots()) {
    if (entry.key != nullptr) Add(AtomText(entry.key), {});
  }
  for (const CategoryWord& builtin : kCategories) {
    if (builtin.category != Category::kInt &&
        builtin.category != Category::kReal) {
      continue;
    }
    if (Find(builtin.word)) continue;
    types_[Add(builtin.word, {})].category = builtin.category;
  }
  for (const PosDict::Entry& entry : schema.Slots()) {
    if (entry.key == nullptr) continue;
    std::string_view name = AtomText(entry.key);
    TypeId id = *Find(name);
    SchemaType type = Read(name, entry.value);
    types_[id] = std::move(type);
  }
  MarkUnionCycles();
}

std::optional<TypeId> Schema::Find(std::string_view name) const {
  return ids_.Find(name, types_);
}

void Schema::SetCheck(std::string_view name, POSValidatorCheckProc check) {
  types_[Use(name)].check = check;
}

bool Schema::Sound() const {
  for (const SchemaType& type : types_) {
    if (type.check != nullptr) continue;
    if (!type.defined || !type.defect.empty()) return false;
  }
  return true;
}

TypeId Schema::Use(std::string_view name) {
  if (std::optional<TypeId> id = Find(name)) return *id;
  TypeId id = Add(name, "type " + std::string(name) + " is not defined");
  types_[id].defined = false;
  return id;
}

TypeId Schema::Add(std::string_view name, std::string defect) {
  TypeId id = static_cast<TypeId>(types_.size());
  SchemaType type;
  type.name = name;
  type.defect = std::move(defect);
  types_.push_back(std::move(type));
  ids_.Insert(id, types_);
  return id;
}

SchemaType Schema::Read(std::string_view name, POSObject description) {
  SchemaType type;
  type.name = name;
  const PosDict* dict = AsPosDict(description);
  if (dict == nullptr) {
    Defect(type, "is not a dictionary");
    return type;
  }
  Entries entries(*dict);
  std::optional<Category> category = CategoryOf(entries.category);
  if (!category) {
    Defect(type, "has no known category");
    return type;
  }
  type.category = *category;
  switch (type.category) {
    case Category::kInt:
    case Category::kReal:
      ReadNumber(type, entries.min, entries.max, entries.minexcl,
                 entries.oneof);
      break;
    case Category::kString:
    case Category::kBinData:
      ReadTexts(type, entries.oneof);
      break;
    case Category::kArray:
      ReadMembertype(type, entries.membertype);
      break;
    case Category::kDict:
      // A member listed as both is required.
      ReadMembers(type, entries.required, true);
      ReadMembers(type, entries.optional, false);
      break;
    case Category::kUnion:
      ReadSet(type, entries.set);
      break;
  }
  return type;
}

void Schema::ReadNumber(SchemaType& type, POSObject min, POSObject max,
                        POSObject minexcl, POSObject oneof) {
  struct Bound {
    POSObject object;
    std::optional<double>* target;
    const char* name;
  };
  for (const Bound& bound :
       {Bound{min, &type.min, "min"}, Bound{max, &type.max, "max"},
        Bound{minexcl, &type.minexcl, "minexcl"}}) {
    if (bound.object == nullptr) continue;
    const PosNumber* number = AsPosNumber(bound.object);
    if (number == nullptr) {
      Defect(type,
             std::string("has a ") + bound.name + " that is not a number");
    } else {
      *bound.target = number->value;
    }
  }
  if (oneof == nullptr) return;
  const PosArray* array = AsPosArray(oneof);
  bool numbers = array != nullptr;
  for (std::size_t i = 0; numbers && i < array->Count(); ++i) {
    const PosNumber* number = AsPosNumber(array->At(i));
    if (number == nullptr) {
      numbers = false;
    } else {
      type.oneofNumbers.push_back(number->value);
    }
  }
  if (!numbers) {
    Defect(type, "has a oneof that is not an array of numbers");
    return;
  }
  type.hasOneof = true;
  if (type.oneofNumbers.size() <= kLongestScanned) return;
  for (double number : type.oneofNumbers) {
    if (!std::isnan(number)) type.sortedNumbers.push_back(number);
  }
  std::sort(type.sortedNumbers.begin(), type.sortedNumbers.end());
}

void Schema::ReadTexts(SchemaType& type, POSObject oneof) {
  if (oneof == nullptr) return;
  const PosArray* array = AsPosArray(oneof);
  bool texts = array != nullptr;
  for (std::size_t i = 0; texts && i < array->Count(); ++i) {
    const PosString* text = AsPosString(array->At(i));
    if (text == nullptr) {
      texts = false;
    } else {
      type.oneofTexts.emplace_back(text->text);
    }
  }
  if (!texts) {
    Defect(type, "has a oneof that is not an array of names");
    return;
  }
  type.hasOneof = true;
  if (type.oneofTexts.size() <= kLongestScanned) return;
  type.textSet.insert(type.oneofTexts.begin(), type.oneofTexts.end());
}

void Schema::ReadMembertype(SchemaType& type, POSObject membertype) {
  if (membertype == nullptr) return;
  if (const PosString* name = AsPosString(membertype)) {
    type.members = SchemaType::Members::kEach;
    type.memberTypes.push_back(Use(name->text));
    return;
  }
  const PosArray* array = AsPosArray(membertype);
  bool names = array != nullptr;
  for (std::size_t i = 0; names && i < array->Count(); ++i) {
    names = AsPosString(array->At(i)) != nullptr;
  }
  if (!names) {
    Defect(type,
           "has a membertype that is neither a type name nor an array of "
           "type names");
    return;
  }
  type.members = SchemaType::Members::kPositions;
  for (std::size_t i = 0; i < array->Count(); ++i) {
    type.memberTypes.push_back(Use(AsPosString(array->At(i))->text));
  }
}

void Schema::ReadMembers(SchemaType& type, POSObject members, bool required) {
  if (members == nullptr) return;
  const char* what = required ? "required" : "optional";
  const PosDict* dict = AsPosDict(members);
  if (dict == nullptr) {
    Defect(type, std::string("has a ") + what +
                     " that is not a dictionary of type names");
    return;
  }
  for (const PosDict::Entry& entry : dict->Slots()) {
    if (entry.key == nullptr) continue;
    const PosString* typeName = AsPosString(entry.value);
    if (typeName == nullptr) {
      Defect(type, std::string("has a ") + what +
                       " that is not a dictionary of type names");
      return;
    }
  }
  for (const PosDict::Entry& entry : dict->Slots()) {
    if (entry.key == nullptr) continue;
    if (type.FindMember(entry.key) != PosKeyIndex::kAbsent) continue;
    MemberRule rule;
    rule.type = Use(AsPosString(entry.value)->text);
    rule.name = atoms_.Hold(entry.key);
    type.AddMember(rule);
    if (required) ++type.requiredCount;
  }
}

void Schema::ReadSet(SchemaType& type, POSObject set) {
  if (set == nullptr) {
    Defect(type, "has no set");
    return;
  }
  const PosArray* array = AsPosArray(set);
  bool names = array != nullptr;
  for (std::size_t i = 0; names && i < array->Count(); ++i) {
    names = AsPosString(array->At(i)) != nullptr;
  }
  if (!names) {
    Defect(type, "has a set that is not an array of type names");
    return;
  }
  if (array->Count() == 0) {
    Defect(type, "has an empty set");
    return;
  }
  for (std::size_t i = 0; i < array->Count(); ++i) {
    type.set.push_back(Use(AsPosString(array->At(i))->text));
  }
}

// A depth-first walk over the unions, with its own stack (a schema may
// chain any number of unions): a union met again while it is still on the
// stack closes a cycle, and every union of that cycle gets the defect.
void Schema::MarkUnionCycles() {
  enum : unsigned char { kNew, kOnStack, kDone };
  std::vector<unsigned char> state(types_.size(), kNew);
  std::vector<std::size_t> stackPosition(types_.size(), 0);
  struct Frame {
    TypeId id;
    std::size_t next;
  };
  std::vector<Frame> stack;
  auto walkable = [this](TypeId id) {
    const SchemaType& type = types_[id];
    return type.defined && type.defect.empty() &&
           type.category == Category::kUnion;
  };
  for (TypeId root = 0; root < types_.size(); ++root) {
    if (state[root] != kNew || !walkable(root)) continue;
    state[root] = kOnStack;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const std::vector<TypeId>& set = types_[frame.id].set;
      if (frame.next == set.size()) {
        state[frame.id] = kDone;
        stack.pop_back();
        continue;
      }
      TypeId alternative = set[frame.next++];
      if (!walkable(alternative) && state[alternative] == kNew) continue;
      if (state[alternative] == kOnStack) {
        for (std::size_t i = stackPosition[alternative]; i < stack.size();
             ++i) {
          Defect(types_[stack[i].id], "is defined in terms of itself");
        }
      } else if (state[alternative] == kNew) {
        state[alternative] = kOnStack;
        stackPosition[alternative] = stack.size();
        stack.push_back({alternative, 0});
      }
    }
  }
}

}  // namespace pdfhost::internal
