// The host's struct validator: the procedures of POSStructValidatorInterface
// (NewPOSStructValidator, RegisterCallbackProc, ValidateSchema) and the
// validator objects' one method, Validate.
//
// A validator is a container of type "POSStructValidator", made from a
// schema and returned without a reference, like a POS object. It reads the
// schema when it is made and keeps what it read (struct_validator_schema.h):
// changing or releasing the schema afterwards changes nothing. When the
// host keeps texts (text_objects.h), a schema equal to a kept one is not
// read again: the validator shares the kept one's compiled form. It holds a
// reference to the key atom of each member name its dictionary types list
// (members are found by atom), and the check procedures registered on it,
// until it goes. A validator that is not released is a leak like any
// container; a second Release is misuse.
//
// The schema. A dictionary from type name to type description. A
// description is a dictionary whose "category" is one of:
//   int      a finite number whose value is whole (1.5 fails);
//   real     any finite number (NaN and the infinities fail int and real);
//   string   a POS string (a Unicode string is not one);
//   bindata  a POS bindata;
//   array    a POS array;
//   dict     a POS dictionary;
//   union    a value valid for at least one type of its "set", an array of
//            type names tried in order.
// The category words int and real also serve as type names (unless the
// schema defines those names itself). Constraints:
//   min, max      int and real: the smallest, the largest value (included);
//   minexcl       int and real: a bound the value must exceed;
//   oneof         int, real: the allowed numbers; string: the allowed texts;
//                 bindata: the allowed bindata type names;
//   membertype    array: an array of type names (exactly that many members,
//                 each of its position's type) or one type name (every
//                 member of that type); without it any members pass;
//   required      dict: member name to type name, members that must be
//                 present and of that type;
//   optional      dict: the same for members that may be present.
// Strict members: a member of a dictionary that neither "required" nor
// "optional" lists fails ("is not allowed here"). A member listed in both is
// required. Constraints that do not apply to the category, and entries
// other than these, are ignored. A number failing several constraints
// gets one failure, for the first of: kind, finite, whole, min, max,
// minexcl, oneof.
//
// Check procedures. RegisterCallbackProc (validator, type-name atom, check,
// flags) makes `check` replace every check of that type, its kind and
// constraints included; a later registration for the same name replaces an
// earlier one, and a name the schema does not use becomes usable. For each
// value of the type the validator calls check (value, null, buffer), where
// buffer is a new shared buffer of 256 zero bytes with one reference that
// the validator gives back after the call. A non-zero result passes. On 0
// the failure's message is what the procedure wrote into the buffer (up to
// its first zero byte), or "is not a valid T" when it wrote nothing. When
// no buffer can be made the procedure gets null. Flags are not used.
// RegisterCallbackProc answers 1, or 0 (registering nothing) for a handle
// that is no validator, an atom not alive, a null procedure, or a call made
// while the validator is validating (misuse, recorded).
//
// Failure texts. Validate (validator, object, type-name atom, error
// procedure) checks the object against the type and calls the error
// procedure once per failure with one text: the key, one blank, the
// message. The key is the path of the failing value from the validated
// object: dictionary members joined by "/", array positions as "[i]"
// ("ColorImageDict/HSamples[2]"); in a member name "#", blank, "/", "[",
// "]" and bytes outside printable ASCII are written "#" and two upper-case
// hex digits ("#20" for a blank), so that the first blank always ends the
// key. The validated object itself is the empty key: the text then begins
// with the blank. Indexes count in the object validated, which may be a
// filtered copy of what a caller holds (an OtherNamespaces index may then
// differ from the file's). Messages say what is wrong and what would be
// right: "is 5, below the minimum 9", "is 3000, above the maximum 2400",
// "is 0, not above the exclusive minimum 0", "is 1.5, not a whole number",
// "is inf, not a finite number", "is Middle, not one of Left, Right", "is
// of type X, not one of JoboptionsString", "is a string, not a number",
// "has 3 members, not 4", "is missing", "is not allowed here". Required
// members that are missing come after the members present, in the
// schema's order. Validation goes on after a failure and reports them all.
// A message is cut to 1024 bytes, a text value shown in it to 64.
//
// Unions. Failures met while trying alternatives never reach the error
// procedure. When no alternative fits, one failure is reported at the union
// value's own key, naming the types tried and the first failure of the
// closest alternative: the one that knows the most of the value's members
// (for a dictionary value, the dictionary types that list most of its
// member names), among those the one with the fewest failures, and the
// first of them on a tie: "fits none of TessalineDict, VNandPMCommonDict, WebbrelDict,
// PagemoorDict (as PagemoorDict: IncludeSlug is maybe, not one of true,
// false)". Bounded work: within one Validate call the outcome of each union
// for each value (at its depth) is computed once and reused, so nested
// unions cost each (value, union) pair once rather than once per way of
// reaching it; an alternative is given up as soon as it has as many
// failures as the closest one so far that knows as many members (after its
// first failure when it knows fewer, since it can then only fit); and the trials of one Validate call
// together make at most 2^18 type checks. Past that budget the check in
// progress fails with "was not checked: this validation's unions took too
// much work" and every union left fails at once with "type U was not tried:
// this validation's unions took too much work", so that no schema and value
// can make a validation much slower than a walk over them. (Settings with
// the standard schema need a few hundred.) Long oneof lists are looked up
// by binary search, not scanned.
//
// Robustness. Schemas come from callers. Each of these gives one failure at
// the key of the value concerned, never a crash or an endless walk: a type
// name that is not defined ("type X is not defined"), a description that is
// no dictionary ("type X is not a dictionary") or has no known category
// ("type X has no known category"), a constraint of the wrong kind ("type X
// has a min that is not a number", "... a oneof that is not an array of
// numbers", "... a membertype that is neither a type name nor an array of
// type names", "... a required that is not a dictionary of type names", "...
// no set", "... an empty set"), and a union that reaches itself through
// unions ("type X is defined in terms of itself"). Arrays and dictionaries
// nest at most 256 levels in a value ("nests deeper than 256 levels"), and
// a value that contains itself fails ("contains itself"); unions nest at
// most 256 levels ("type X nests unions deeper than 256 levels"). A type
// name atom that is not alive, or a name the schema does not use, gives one
// failure at the empty key. A value shared by several places is checked at
// each of them.
//
// Exceptions. An exception thrown by the error procedure or by a check
// procedure passes through Validate unchanged; the validator stays usable
// and every reference the walk held is given back. While Validate runs the
// validator is kept alive even if its last reference goes, and the values
// being walked are held too. Validate answers 1 when there was no failure,
// else 0 (also for a handle that is no validator, which reports nothing);
// when the host runs out of memory itself it stops and calls the error
// procedure once more with kOutOfMemoryFailure, a text of one word without
// a blank (so a caller that splits a failure at its first blank can tell
// it from a failure of a key; the component turns it into its error 4),
// and answers 0.
//
// ValidateSchema (validator) answers 1 when every type name the schema uses
// is defined (int and real count as defined, and so does a name with a
// check procedure) and no description has a defect as listed above; else
// 0.
//
// Threads: single-threaded, like the whole host. Validate may be called
// again from inside an error or check procedure.
#ifndef PDFSETTINGS_HOST_STRUCT_VALIDATOR_H
#define PDFSETTINGS_HOST_STRUCT_VALIDATOR_H

#include <cstdint>

#include "object_model.h"

namespace pdfhost::internal {

inline constexpr char kOutOfMemoryFailure[] = "ValidationRanOutOfMemory";

const ContainerType* StructValidatorType();

namespace pos_struct_validator {
POSValidator NewPOSStructValidator(POSObject schema);
int32_t RegisterCallbackProc(POSValidator validator, KOBStringAtom typeName,
                             POSValidatorCheckProc check, int32_t flags);
int32_t ValidateSchema(POSValidator validator);
}  // namespace pos_struct_validator

namespace pos_validator_methods {
int32_t Validate(POSValidator validator, POSObject object,
                 KOBStringAtom typeName, POSValidatorErrorProc onError);
}  // namespace pos_validator_methods

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STRUCT_VALIDATOR_H
