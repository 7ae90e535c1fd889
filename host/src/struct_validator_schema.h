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
// A Schema copies what it needs and holds a reference to each member name's
// key atom: the schema dictionary may change or go after it was read. Threads:
// none. Failure: reading throws std::bad_alloc only; a bad schema gives
// defects, never an error.
#ifndef PDFSETTINGS_HOST_STRUCT_VALIDATOR_SCHEMA_H
#define PDFSETTINGS_HOST_STRUCT_VALIDATOR_SCHEMA_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "pdfsettings/kob_abi.h"
#include "pos_dict.h"
#include "pos_key_index.h"

namespace pdfhost::internal {

using TypeId = std::uint32_t;

enum class Category { kInt, kReal, kString, kBinData, kArray, kDict, kUnion };

// Hash of std::string that also finds by std::string_view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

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

 private:
  std::vector<KOBStringAtom> atoms_;
};

struct SchemaType {
  std::string name;
  // False for a name the schema uses without defining it.
  bool defined = true;
  // Non-empty: the failure message of every value of this type.
  std::string defect;
  // Set by RegisterCallbackProc: replaces every other check of the type.
  POSValidatorCheckProc check = nullptr;
  Category category = Category::kInt;

  // int and real
  std::optional<double> min, max, minexcl;
  // oneof: numbers for int and real, texts for string, type names for
  // bindata.
  bool hasOneof = false;
  std::vector<double> oneofNumbers;
  std::vector<std::string> oneofTexts;
  // Long lists are also kept for look-up: sorted (without NaN, which
  // equals nothing), and hashed.
  std::vector<double> sortedNumbers;
  TextSet textSet;

  // Whether the value is one of the oneof list (which the type must have).
  bool AllowsNumber(double value) const;
  bool AllowsText(std::string_view text) const;

  // array: no membertype (any members), one type for every member, or one
  // type per position.
  enum class Members { kAny, kEach, kPositions };
  Members members = Members::kAny;
  std::vector<TypeId> memberTypes;

  // dict: the members the type lists, the required ones first, each in
  // the schema's order; looked up by key atom (atoms are interned, so the
  // atom stands for its text).
  std::vector<MemberRule> dictMembers;
  std::size_t requiredCount = 0;
  PosKeyIndex memberIndex;  // only when there are many members

  // The position of the member whose key atom is `name`, or
  // PosKeyIndex::kAbsent.
  std::size_t FindMember(KOBStringAtom name) const;
  void AddMember(MemberRule member);

  // union: the alternatives, in order.
  std::vector<TypeId> set;
};

// Type ids by name: open addressing with linear probing over the names'
// hashes. The names are the types' own (a slot holds only hash and id).
class TypeNameIndex {
 public:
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
  void Grow();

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
  // Gives every union that reaches itself through unions alone its defect.
  void MarkUnionCycles();

  AtomRefs atoms_;
  std::vector<SchemaType> types_;
  TypeNameIndex ids_;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STRUCT_VALIDATOR_SCHEMA_H
