// The POS interfaces that the lookup function answers: every method under
// its interface name, method name and procedure type name.
#include "object_model.h"
#include "pos_array.h"
#include "pos_bin_data.h"
#include "pos_dict.h"
#include "pos_dict_iterator.h"
#include "pos_dump.h"
#include "pos_number.h"
#include "pos_string.h"
#include "pos_text_reader.h"
#include "pos_unicode_string.h"
#include "struct_validator.h"

namespace pdfhost::internal {

// Each block below follows one pattern: PDFHOST_ROW is defined to turn a method name and its
// procedure type into one table entry, the interface's method list is expanded with it, and the
// finished table is registered. A method added to such a list thus enters the table without a
// change here, but needs a procedure of that name in the matching namespace.
void RegisterPosInterfaces() {
// The comma at the end of the row separates the entries inside the braces.
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_number, name, type),
  RegisterHostInterface("POSNumberInterface",
                        {POS_NUMBER_INTERFACE_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
// The rows differ in their namespace argument, so PDFHOST_ROW has to be undefined before it can be
// defined anew.
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_string, name, type),
  RegisterHostInterface("POSStringInterface",
                        {POS_STRING_INTERFACE_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_unicode_string, name, type),
  RegisterHostInterface("POSUnicodeStringInterface",
                        {POS_UNICODE_STRING_INTERFACE_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_bin_data, name, type),
  RegisterHostInterface("POSBinDataInterface",
                        {POS_BIN_DATA_INTERFACE_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_array, name, type),
  RegisterHostInterface("POSArrayInterface",
                        {POS_ARRAY_INTERFACE_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_dict, name, type),
  RegisterHostInterface("POSDictInterface",
                        {POS_DICT_INTERFACE_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_dict_iterator, name, type),
  RegisterHostInterface("POSDictIteratorInterface",
                        {POS_DICT_ITERATOR_INTERFACE_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
// The procedures of this namespace are spread over several sources: the dump and the text reader
// both add to it.
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_object_statics, name, type),
  RegisterHostInterface("POSObjectStatics",
                        {POS_OBJECT_STATICS_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
#define PDFHOST_ROW(name, type) \
  PDFHOST_METHOD(pos_struct_validator, name, type),
  RegisterHostInterface("POSStructValidatorInterface",
                        {POS_STRUCT_VALIDATOR_INTERFACE_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
}

}  // namespace pdfhost::internal
