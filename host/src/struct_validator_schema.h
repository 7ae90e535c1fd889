// The struct validator's reading of a schema: every type description of a
// schema dictionary turned, once, into a SchemaType that the value checks
// (struct_validator_checks.h) consult without looking at POS objects again.
//
// Types are numbered (TypeId). Every type name the schema uses has an
// entry: the names it defines; the category words "int" and "real" as
// types without constraints, unless the schema defines them itself; and
// each name that is used but not defined, as an entry whose defect is
// "type X is not defined". A description that cannot check values (it is
// no dictionary, has no known category, holds a constraint of the wrong
// kind, or is a union reaching itself through unions alone) keeps its
// defect as the one failure every value of that type gets. Constraints that
// do not apply to the category, and unknown entries, are ignored.
//
// What the types list (names, oneof values, members, alternatives) lives in
// a few tables of the Schema shared by all its types, each type holding
// ranges of them, so that reading a schema makes a handful of allocations
// rather than several per type; members of every dictionary type are found
// through one hash index by (type, key atom).
//
// A Schema copies what it needs and holds a reference to each member name's
// key atom: the schema dictionary may change or go after it was read. Threads:
// none. Failure: reading throws std::bad_alloc only; a bad schema gives
// defects, never an error.
#ifndef PDFSETTINGS_HOST_STRUCT_VALIDATOR_SCHEMA_H
#define PDFSETTINGS_HOST_STRUCT_VALIDATOR_SCHEMA_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pdfsettings/kob_abi.h"
#include "pos_dict.h"

namespace pdfhost::internal {

using TypeId = std::uint32_t;

enum class Category { kInt, kReal, kString, kBinData, kArray, kDict, kUnion };

// A run of entries of one of the Schema's tables.
struct Range {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

struct MemberRule {
  KOBStringAtom name = nullptr;  // the member's key atom, held by the Schema
  TypeId type = 0;
};

// Counted references to atoms, given back when the holder goes.
class AtomRefs {
 public:
  AtomRefs() = default;
  AtomRefs(const AtomRefs&) = delete;
  AtomRefs& operator=(const AtomRefs&) = delete;
  ~AtomRefs();

  // Takes a reference to `atom`, which must be alive.
  KOBStringAtom Hold(KOBStringAtom atom);
  void Reserve(std::size_t count) { atoms_.reserve(count); }

 private:
  std::vector<KOBStringAtom> atoms_;
};

// Copies of texts that stay where they are until the store goes: texts are
// packed into blocks that never move.
class TextStore {
 public:
  std::string_view Keep(std::string_view text);

 private:
  static constexpr std::size_t kBlockBytes = 4096;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  std::size_t left_ = 0;
};

struct SchemaType {
  std::string_view name;  // in the Schema's text store
  // False for a name the schema uses without defining it.
  bool defined = true;
  Category category = Category::kInt;
  // Non-empty: the failure message of every value of this type.
  std::string defect;
  // Set by RegisterCallbackProc: replaces every other check of the type.
  POSValidatorCheckProc check = nullptr;

  // int and real
  std::optional<double> min, max, minexcl;
  // oneof: numbers for int and real (in the Schema's numbers), texts for
  // string, type names for bindata (in its texts). Long lists are also kept
  // sorted for look-up (numbers without NaN, which equals nothing).
  bool hasOneof = false;
  Range oneof;
  Range sorted;

  // array: no membertype (any members), one type for every member, or one
  // type per position (in the Schema's type ids).
  enum class Members { kAny, kEach, kPositions };
  Members members = Members::kAny;
  Range memberTypes;

  // dict: the members the type lists, the required ones first, each in
  // the schema's order (in the Schema's members).
  Range dictMembers;
  std::uint32_t requiredCount = 0;

  // union: the alternatives, in order (in the Schema's type ids).
  Range set;
};

// Type ids by name: open addressing with linear probing over the names'
// hashes. The names are the types' own (a slot holds only hash and id).
class TypeNameIndex {
 public:
  // Makes room for `count` names without growing.
  void Reserve(std::size_t count);
  std::optional<TypeId> Find(std::string_view name,
                             const std::vector<SchemaType>& types) const;
  // Adds `id` under its type's name, which must not be in the index yet.
  void Insert(TypeId id, const std::vector<SchemaType>& types);

 private:
  struct Slot {
    std::uint64_t hash = 0;
    TypeId id = kEmpty;
  };
  static constexpr TypeId kEmpty = UINT32_MAX;
  static std::uint64_t Hash(std::string_view name);
  void Resize(std::size_t slots);

  std::vector<Slot> slots_;  // empty or a power of two
  std::size_t used_ = 0;
};

// Member positions by (dictionary type, key atom), for the dictionary types
// of a schema that list more than a few members: open addressing with
// linear probing. A type is named by the first position of its members,
// which no other type shares. Atoms are interned, so the atom pointer stands
// for its text.
class MemberIndex {
 public:
  static constexpr std::uint32_t kAbsent = UINT32_MAX;

  // The position in the Schema's members, or kAbsent.
  std::uint32_t Find(std::uint32_t type, KOBStringAtom name) const;
  // Makes room for `more` members without growing.
  void Reserve(std::size_t more);
  // Adds a member that is not in the index yet.
  void Insert(std::uint32_t type, KOBStringAtom name, std::uint32_t position);

 private:
  struct Slot {
    KOBStringAtom name = nullptr;  // null: empty
    std::uint32_t type = 0;
    std::uint32_t position = 0;
  };
  static std::size_t Hash(std::uint32_t type, KOBStringAtom name);
  void Resize(std::size_t slots);

  std::vector<Slot> slots_;  // empty or a power of two
  std::size_t used_ = 0;
};

class Schema {
 public:
  explicit Schema(const PosDict& schema);
  Schema(const Schema&) = delete;
  Schema& operator=(const Schema&) = delete;

  const SchemaType& Type(TypeId id) const { return types_[id]; }
  // The type of that name, when the schema uses or defines it.
  std::optional<TypeId> Find(std::string_view name) const;
  // Makes `check` replace the checks of the type `name` (an entry is made
  // for a name the schema does not use).
  void SetCheck(std::string_view name, POSValidatorCheckProc check);
  // True when every type the schema uses is defined (or has a check
  // procedure) and no description has a defect.
  bool Sound() const;

  // What a type lists, by its ranges.
  std::span<const TypeId> TypeIds(Range range) const {
    return {typeIds_.data() + range.first, range.count};
  }
  std::span<const MemberRule> Members(const SchemaType& type) const {
    return {members_.data() + type.dictMembers.first, type.dictMembers.count};
  }
  std::span<const double> Numbers(const SchemaType& type) const {
    return {numbers_.data() + type.oneof.first, type.oneof.count};
  }
  std::span<const std::string_view> Texts(const SchemaType& type) const {
    return {texts_.data() + type.oneof.first, type.oneof.count};
  }
  // The position among the type's members of the member whose key atom is
  // `name`, or MemberIndex::kAbsent.
  std::uint32_t FindMember(const SchemaType& type, KOBStringAtom name) const;
  // Whether the value is one of the type's oneof list (which it must have).
  bool AllowsNumber(const SchemaType& type, double value) const;
  bool AllowsText(const SchemaType& type, std::string_view text) const;

 private:
  // The entry of `name`, made (as not defined) when there is none.
  TypeId Use(std::string_view name);
  TypeId Add(std::string_view name, std::string defect);
  SchemaType Read(std::string_view name, POSObject description);
  void ReadNumber(SchemaType& type, POSObject min, POSObject max,
                  POSObject minexcl, POSObject oneof);
  void ReadTexts(SchemaType& type, POSObject oneof);
  void ReadMembertype(SchemaType& type, POSObject membertype);
  void ReadMembers(SchemaType& type, POSObject members, bool required);
  void ReadSet(SchemaType& type, POSObject set);
  // Reads an array of type names into typeIds_; false, reading nothing,
  // when it is not one.
  bool ReadTypeNames(POSObject names, Range& range);
  // Gives every union that reaches itself through unions alone its defect.
  void MarkUnionCycles();

  AtomRefs atoms_;
  TextStore names_;
  std::vector<SchemaType> types_;
  TypeNameIndex ids_;
  std::vector<TypeId> typeIds_;
  std::vector<MemberRule> members_;
  MemberIndex memberIndex_;
  std::vector<double> numbers_;
  std::vector<std::string_view> texts_;  // in names_
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STRUCT_VALIDATOR_SCHEMA_H
