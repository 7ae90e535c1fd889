/*
 * Reads a schema dictionary into flat tables in the Schema constructor, then answers look-ups over
 * them. The constructor enters all defined names first, so that a description can refer to a type
 * that comes later; then it reads each description into its entry, and last it looks for unions
 * that go round in a circle. The order matters: ids are counted by slot order, and the circle
 * search needs complete types. The reading methods append runs to the shared tables and record in
 * the type where each run lies. Short lists are scanned, while long ones have a sorted copy or a
 * hash index, so reader and look-up must agree on the same length limits.
 */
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

// Serves two purposes: it turns a description's category entry into a Category, and gives the
// constructor the words of the types it adds by itself, int and real.
constexpr CategoryWord kCategories[] = {
    {"int", Category::kInt},       {"real", Category::kReal},
    {"string", Category::kString}, {"bindata", Category::kBinData},
    {"array", Category::kArray},   {"dict", Category::kDict},
    {"union", Category::kUnion},
};

// The word must match exactly, case included. No result becomes the "has no known category" defect
// in Read.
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
  // The order of the checks decides which message is kept: a number type with both a min and a
  // oneof of the wrong kind reports the min, because ReadNumber looks at the bounds first.
  if (type.defect.empty()) {
    type.defect = "type " + std::string(type.name) + " " + what;
  }
}

// The constraints of a type description, by entry name.
struct Entries {
  // Null means that the description has no such entry. The objects are borrowed from the
  // description, without references of their own.
  POSObject category = nullptr;
  POSObject min = nullptr;
  POSObject max = nullptr;
  POSObject minexcl = nullptr;
  POSObject oneof = nullptr;
  POSObject membertype = nullptr;
  POSObject required = nullptr;
  POSObject optional = nullptr;
  POSObject set = nullptr;

  // Walks the description once and sorts its entries into the fields, instead of one dictionary
  // look-up per constraint. A slot with a null key is an empty one.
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

// Open-addressed tables are kept at most half full.
std::size_t SlotsFor(std::size_t count) {
  // Doubling from 64 keeps the size a power of two, which the probing needs for its mask. 32
  // entries still get 64 slots; 40 entries need 80 and get 128.
  std::size_t slots = 64;
  while (slots < 2 * count) slots *= 2;
  return slots;
}

std::uint32_t Narrow(std::size_t count) {
  return static_cast<std::uint32_t>(count);
}

}  // namespace

// Eight bytes at a time, each word mixed in with a multiply and a shift; the
// last word of a name of eight bytes or more overlaps the one before it.
std::uint64_t TypeNameIndex::Hash(std::string_view name) {
  // The length is part of the start value because short names are padded with zero bytes below:
  // without it, a name and the same name followed by a zero byte would hash alike.
  std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ name.size();
  auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 31;
  };
  const char* bytes = name.data();
  std::size_t size = name.size();
  // Reading eight bytes at once would run past the end of a short name, so its bytes are gathered
  // singly, the first one lowest. An empty name mixes in a zero word.
  if (size < 8) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < size; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    mix(word);
    return hash;
  }
  std::uint64_t word;
  // Stops before the last word, which is read from the end of the name. With 11 bytes, the loop
  // reads bytes 0 to 7 and the last read takes 3 to 10; with exactly 8, the loop does nothing.
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    std::memcpy(&word, bytes + at, 8);
    mix(word);
  }
  std::memcpy(&word, bytes + size - 8, 8);
  mix(word);
  return hash;
}

// `count` is the total number of names, not the number to add as in MemberIndex::Reserve. Growing
// at least doubles the table, so that single inserts stay cheap on average: the 33rd name takes 64
// slots to 128.
void TypeNameIndex::Reserve(std::size_t count) {
  if (2 * count > slots_.size()) {
    Resize(std::max(2 * slots_.size(), SlotsFor(count)));
  }
}

std::optional<TypeId> TypeNameIndex::Find(
    std::string_view name, const std::vector<SchemaType>& types) const {
  // A table without slots has no valid mask, so it is answered before the probing.
  if (slots_.empty()) return std::nullopt;
  std::uint64_t hash = Hash(name);
  std::size_t mask = slots_.size() - 1;
  // The probe ends at the first empty slot; there is one because the table is kept at most half
  // full. The stored hash is compared first, which spares most string comparisons. `types` must be
  // the vector the ids were inserted from.
  for (std::size_t i = hash & mask; slots_[i].id != kEmpty;
       i = (i + 1) & mask) {
    if (slots_[i].hash == hash && types[slots_[i].id].name == name) {
      return slots_[i].id;
    }
  }
  return std::nullopt;
}

void TypeNameIndex::Insert(TypeId id, const std::vector<SchemaType>& types) {
  // Room is made before the start slot is worked out, since growing changes both the mask and the
  // places of the entries.
  Reserve(used_ + 1);
  std::uint64_t hash = Hash(types[id].name);
  std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].id != kEmpty) i = (i + 1) & mask;
  slots_[i] = Slot{hash, id};
  ++used_;
}

void TypeNameIndex::Resize(std::size_t slots) {
  // The new table is allocated before the old one is given up, so a failed allocation leaves the
  // index as it was. Entries are placed again from their stored hashes, without looking at the
  // names.
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots));
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.id == kEmpty) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].id != kEmpty) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

// The type sits in the upper half of the word, and a multiply carries upwards only, so the low
// bits that pick the slot would depend on the atom alone. The final shift folds the upper bits
// down; without it, a name used by many types would start at the same slot for each of them.
std::size_t MemberIndex::Hash(std::uint32_t type, KOBStringAtom name) {
  auto bits = reinterpret_cast<std::uintptr_t>(name);
  std::uint64_t hash =
      (bits ^ (std::uint64_t{type} << 32)) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(hash ^ (hash >> 29));
}

// Both atom and type are compared, because several dictionary types may list the same member name.
// The result is a position in the table of all members, which FindMember makes relative to its
// type.
std::uint32_t MemberIndex::Find(std::uint32_t type, KOBStringAtom name) const {
  if (slots_.empty()) return kAbsent;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Hash(type, name) & mask; slots_[i].name != nullptr;
       i = (i + 1) & mask) {
    if (slots_[i].name == name && slots_[i].type == type) {
      return slots_[i].position;
    }
  }
  return kAbsent;
}

// Counts on top of the members already present. With 30 in use and 10 more, 80 slots are wanted,
// so a table of 64 grows to 128.
void MemberIndex::Reserve(std::size_t more) {
  if (2 * (used_ + more) > slots_.size()) {
    Resize(std::max(2 * slots_.size(), SlotsFor(used_ + more)));
  }
}

void MemberIndex::Insert(std::uint32_t type, KOBStringAtom name,
                         std::uint32_t position) {
  Reserve(1);
  std::size_t mask = slots_.size() - 1;
  std::size_t i = Hash(type, name) & mask;
  while (slots_[i].name != nullptr) i = (i + 1) & mask;
  slots_[i] = Slot{name, type, position};
  ++used_;
}

void MemberIndex::Resize(std::size_t slots) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots));
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.name == nullptr) continue;
    // Slots here keep no hash, so it is worked out again from type and atom.
    std::size_t i = Hash(slot.type, slot.name) & mask;
    while (slots_[i].name != nullptr) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

AtomRefs::~AtomRefs() {
  // An atom held for several types stands in the list once per Hold, so each reference taken is
  // matched by one release.
  for (KOBStringAtom atom : atoms_) AtomRelease(atom);
}

KOBStringAtom AtomRefs::Hold(KOBStringAtom atom) {
  // Kept before the reference is taken, so that a failure holds nothing.
  atoms_.push_back(atom);
  return AtomAddRef(atom);
}

// Texts are packed end to end without a terminating zero. When one does not fit, the rest of the
// current block is left unused: with 10 bytes left, a text of 30 opens a block of 4096 and leaves
// 4066. A text longer than a block gets one of its own size. Growth of blocks_ moves the pointers
// but not the characters, so earlier views stay valid.
std::string_view TextStore::Keep(std::string_view text) {
  if (text.size() > left_) {
    std::size_t bytes = std::max(kBlockBytes, text.size());
    blocks_.push_back(std::make_unique<char[]>(bytes));
    free_ = blocks_.back().get();
    left_ = bytes;
  }
  // An empty text may sit where no block is yet: its bytes are never read.
  if (text.empty()) return {};
  std::memcpy(free_, text.data(), text.size());
  std::string_view kept(free_, text.size());
  free_ += text.size();
  left_ -= text.size();
  return kept;
}

std::uint32_t Schema::FindMember(const SchemaType& type,
                                 KOBStringAtom name) const {
  // Must use the same limit as ReadMembers, which fills the index for a type from its ninth member
  // on.
  if (type.dictMembers.count > kMostMembersScanned) {
    std::uint32_t position = memberIndex_.Find(type.dictMembers.first, name);
    // kAbsent is passed on as it is, since subtracting would turn it into an ordinary number. For
    // a type whose members start at 20, index position 23 gives 3.
    return position == MemberIndex::kAbsent ? position
                                            : position - type.dictMembers.first;
  }
  std::span<const MemberRule> members = Members(type);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == name) return Narrow(i);
  }
  return MemberIndex::kAbsent;
}

// The sorted copy exists for lists of more than kLongestScanned numbers, so this test has to match
// the one in ReadNumber. Its count can be smaller than that of the oneof list, because NaN entries
// are left out.
bool Schema::AllowsNumber(const SchemaType& type, double value) const {
  std::span<const double> numbers = Numbers(type);
  if (numbers.size() <= kLongestScanned) {
    return std::find(numbers.begin(), numbers.end(), value) != numbers.end();
  }
  auto sorted = numbers_.begin() + type.sorted.first;
  return std::binary_search(sorted, sorted + type.sorted.count, value);
}

bool Schema::AllowsText(const SchemaType& type, std::string_view text) const {
  std::span<const std::string_view> texts = Texts(type);
  if (texts.size() <= kLongestScanned) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  auto sorted = texts_.begin() + type.sorted.first;
  return std::binary_search(sorted, sorted + type.sorted.count, text);
}

Schema::Schema(const PosDict& schema) {
  // The two extra places are for int and real. Names that are used but not defined can still make
  // the vector grow.
  types_.reserve(schema.Count() + 2);
  ids_.Reserve(schema.Count() + 2);
  // Room for about as many members as settings schemas list, so that the
  // tables rarely grow while they are read.
  atoms_.Reserve(4 * schema.Count());
  members_.reserve(4 * schema.Count());
  memberIndex_.Reserve(4 * schema.Count());
  // The schema's names come first, as ids 0, 1, ... in its order.
  for (const PosDict::Entry& entry : schema.Slots()) {
    // A placeholder without a defect: it makes the name known to Use while other descriptions are
    // read, and is replaced in the second walk.
    if (entry.key != nullptr) Add(AtomText(entry.key), {});
  }
  // Added after the schema's names, so that those keep the ids from 0 on. For a schema of three
  // names, int becomes 3 and real 4; if the schema defines int itself, that entry stands and real
  // becomes 3.
  for (const CategoryWord& builtin : kCategories) {
    if (builtin.category != Category::kInt &&
        builtin.category != Category::kReal) {
      continue;
    }
    if (Find(builtin.word)) continue;
    types_[Add(builtin.word, {})].category = builtin.category;
  }
  TypeId id = 0;
  // Must visit the same slots in the same order as the first walk, because the counter alone ties
  // a description to its entry.
  for (const PosDict::Entry& entry : schema.Slots()) {
    if (entry.key == nullptr) continue;
    // Reading may add entries for names used but not defined, which moves
    // types_: the type is put in place once it is read.
    SchemaType type = Read(types_[id].name, entry.value);
    types_[id] = std::move(type);
    ++id;
  }
  // Has to wait until every description is read: a union may name one that comes later, and those
  // with a defect are left out of the walk.
  MarkUnionCycles();
}

std::optional<TypeId> Schema::Find(std::string_view name) const {
  return ids_.Find(name, types_);
}

// The entry keeps its defect and its undefined mark; Sound looks at the check procedure first and
// passes over them.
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

// May append to types_, which invalidates references into it, whereas ids stay valid. The readers
// are unaffected because they fill a SchemaType that is not in the vector yet. A name used again
// finds the entry made the first time, so it gets one entry however often it occurs.
TypeId Schema::Use(std::string_view name) {
  if (std::optional<TypeId> id = Find(name)) return *id;
  TypeId id = Add(name, "type " + std::string(name) + " is not defined");
  types_[id].defined = false;
  return id;
}

// The caller must know that the name is new. The type is appended before it is indexed, because
// Insert reads the name from types_[id].
TypeId Schema::Add(std::string_view name, std::string defect) {
  TypeId id = Narrow(types_.size());
  SchemaType type;
  type.name = names_.Keep(name);
  type.defect = std::move(defect);
  types_.push_back(std::move(type));
  ids_.Insert(id, types_);
  return id;
}

// `name` must already lie in the text store, since the view is kept as it is. A type returned
// early still has the default category kInt, so its defect has to be looked at before its
// category.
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
      type.dictMembers.first = Narrow(members_.size());
      // Required members go first, so that the first requiredCount entries of the run are exactly
      // those. Required a, b and optional b, c give the run a, b, c with a requiredCount of 2.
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
  // A bound of the wrong kind does not end the reading; the other bounds and the oneof are still
  // taken in.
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
  // The whole list is checked before any number is stored, so a refused oneof leaves numbers_
  // untouched.
  for (std::size_t i = 0; numbers && i < array->Count(); ++i) {
    numbers = AsPosNumber(array->At(i)) != nullptr;
  }
  if (!numbers) {
    Defect(type, "has a oneof that is not an array of numbers");
    return;
  }
  // Set for an empty array too: a oneof without entries allows no value, unlike a missing oneof,
  // which sets no limit.
  type.hasOneof = true;
  // The run starts at the present end of the table, so this comes before the appending. With 30
  // numbers stored and a list of 20 of which one is NaN, oneof is {30, 20} and sorted becomes {50,
  // 19}.
  type.oneof = {Narrow(numbers_.size()), Narrow(array->Count())};
  for (std::size_t i = 0; i < array->Count(); ++i) {
    numbers_.push_back(AsPosNumber(array->At(i))->value);
  }
  if (type.oneof.count <= kLongestScanned) return;
  type.sorted.first = Narrow(numbers_.size());
  // Goes by position, not by iterator, because the appends can move the table.
  for (std::uint32_t i = 0; i < type.oneof.count; ++i) {
    double number = numbers_[type.oneof.first + i];
    // NaN has no place in the order std::sort requires, so it must not get into the sorted copy.
    if (!std::isnan(number)) numbers_.push_back(number);
  }
  type.sorted.count = Narrow(numbers_.size()) - type.sorted.first;
  // Sorting up to the table's end is right because this copy is its last run. The oneof run before
  // it keeps the schema's order.
  std::sort(numbers_.begin() + type.sorted.first, numbers_.end());
}

void Schema::ReadTexts(SchemaType& type, POSObject oneof) {
  if (oneof == nullptr) return;
  const PosArray* array = AsPosArray(oneof);
  bool texts = array != nullptr;
  for (std::size_t i = 0; texts && i < array->Count(); ++i) {
    texts = AsPosString(array->At(i)) != nullptr;
  }
  if (!texts) {
    Defect(type, "has a oneof that is not an array of names");
    return;
  }
  type.hasOneof = true;
  type.oneof = {Narrow(texts_.size()), Narrow(array->Count())};
  for (std::size_t i = 0; i < array->Count(); ++i) {
    // The characters are copied into the text store, so the views outlive the schema's strings.
    texts_.push_back(names_.Keep(AsPosString(array->At(i))->text));
  }
  if (type.oneof.count <= kLongestScanned) return;
  type.sorted = {Narrow(texts_.size()), type.oneof.count};
  texts_.insert(texts_.end(), texts_.begin() + type.oneof.first,
                texts_.begin() + type.oneof.first + type.oneof.count);
  std::sort(texts_.begin() + type.sorted.first, texts_.end());
}

bool Schema::ReadTypeNames(POSObject names, Range& range) {
  const PosArray* array = AsPosArray(names);
  if (array == nullptr) return false;
  for (std::size_t i = 0; i < array->Count(); ++i) {
    // Every name is checked before the first call of Use, which would otherwise leave entries for
    // names from a list that is then refused.
    if (AsPosString(array->At(i)) == nullptr) return false;
  }
  // Use may add types, never type ids: the run stays whole.
  range = {Narrow(typeIds_.size()), Narrow(array->Count())};
  for (std::size_t i = 0; i < array->Count(); ++i) {
    typeIds_.push_back(Use(AsPosString(array->At(i))->text));
  }
  return true;
}

// Without a membertype the type stays at kAny, which is no defect.
void Schema::ReadMembertype(SchemaType& type, POSObject membertype) {
  if (membertype == nullptr) return;
  if (const PosString* name = AsPosString(membertype)) {
    TypeId each = Use(name->text);
    type.members = SchemaType::Members::kEach;
    type.memberTypes = {Narrow(typeIds_.size()), 1};
    typeIds_.push_back(each);
    return;
  }
  // An array means one type per position even when it holds a single name: "int" applies to every
  // member, while ["int"] describes position 0 alone. An empty array gives a list of no positions.
  if (!ReadTypeNames(membertype, type.memberTypes)) {
    Defect(type,
           "has a membertype that is neither a type name nor an array of "
           "type names");
    return;
  }
  type.members = SchemaType::Members::kPositions;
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
  // A first walk to check the values, so that a bad dictionary adds no members. If it is the
  // optional one, the required members already read remain in the run.
  for (const PosDict::Entry& entry : dict->Slots()) {
    if (entry.key == nullptr) continue;
    if (AsPosString(entry.value) == nullptr) {
      Defect(type, std::string("has a ") + what +
                       " that is not a dictionary of type names");
      return;
    }
  }
  // Keys are unique within one dictionary: only an optional member can be
  // listed already, as required.
  const std::uint32_t first = type.dictMembers.first;
  // An upper estimate, since optional members that are also required are skipped below. Six
  // required and five optional members reserve room for 11, which avoids growing the table in the
  // middle.
  if (type.dictMembers.count + dict->Count() > kMostMembersScanned) {
    memberIndex_.Reserve(type.dictMembers.count + dict->Count());
  }
  std::string_view lastName;
  std::optional<TypeId> lastType;
  for (const PosDict::Entry& entry : dict->Slots()) {
    if (entry.key == nullptr) continue;
    // Without required members nothing can be listed twice, so the look-up is saved. It works at
    // any point of the walk because scan and index are switched over at the same count.
    if (!required && type.requiredCount != 0 &&
        FindMember(type, entry.key) != MemberIndex::kAbsent) {
      continue;
    }
    // Members in a row often have the same type: the last name found is
    // tried first.
    std::string_view typeName = AsPosString(entry.value)->text;
    if (!lastType || typeName != lastName) {
      lastType = Use(typeName);
      lastName = typeName;
    }
    MemberRule rule;
    rule.type = *lastType;
    // The reference belongs to atoms_ from here on, so it is given back even if storing the rule
    // fails.
    rule.name = atoms_.Hold(entry.key);
    members_.push_back(rule);
    // A type with more than a few members finds them by the index.
    std::uint32_t count = ++type.dictMembers.count;
    // The ninth member brings the eight before it into the index as well; later ones are added
    // singly. FindMember relies on this: once count is above the limit, it looks at the index
    // alone.
    if (count == kMostMembersScanned + 1) {
      for (std::uint32_t i = 0; i < count; ++i) {
        memberIndex_.Insert(first, members_[first + i].name, first + i);
      }
    } else if (count > kMostMembersScanned) {
      memberIndex_.Insert(first, rule.name, first + count - 1);
    }
    if (required) ++type.requiredCount;
  }
}

void Schema::ReadSet(SchemaType& type, POSObject set) {
  if (set == nullptr) {
    Defect(type, "has no set");
    return;
  }
  if (!ReadTypeNames(set, type.set)) {
    Defect(type, "has a set that is not an array of type names");
    return;
  }
  // ReadTypeNames accepts an empty array, so a union without alternatives has to be refused here.
  if (type.set.count == 0) Defect(type, "has an empty set");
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
  // Only unions are followed, because an alternative is tried on the same value, while arrays and
  // dictionaries lead on to their members. Unions that already have a defect are not entered.
  auto walkable = [this](TypeId id) {
    const SchemaType& type = types_[id];
    return type.defined && type.defect.empty() &&
           type.category == Category::kUnion;
  };
  for (TypeId root = 0; root < types_.size(); ++root) {
    if (state[root] != kNew || !walkable(root)) continue;
    state[root] = kOnStack;
    // The stack is empty at this point, so the root's initial stackPosition of 0 is correct.
    stack.push_back({root, 0});
    while (!stack.empty()) {
      Frame& frame = stack.back();
      std::span<const TypeId> set = TypeIds(types_[frame.id].set);
      if (frame.next == set.size()) {
        state[frame.id] = kDone;
        stack.pop_back();
        continue;
      }
      // The frame moves on before anything is pushed: push_back can move the frames, after which
      // `frame` must not be used.
      TypeId alternative = set[frame.next++];
      // The state is tested as well because a union on the stack may already have its defect from
      // an earlier cycle and so no longer be walkable. With A = [A, B] and B = [A], the first
      // alternative marks A; when B then leads back to A, A must still be recognised so that B is
      // marked too.
      if (!walkable(alternative) && state[alternative] == kNew) continue;
      if (state[alternative] == kOnStack) {
        // The cycle runs from the union met again to the top of the stack. With U, A, B, C on the
        // stack and C naming A, marking starts at position 1: A, B and C get the defect, while U,
        // which merely leads there, does not.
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
