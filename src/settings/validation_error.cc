/*
 * Splits a failure text in two, copies each half into a POS string and adds the pair to the
 * running validation's result.
 */
#include "settings/validation_error.h"

#include <cstring>

#include "binding/errors.h"
#include "binding/memory_blocks.h"
#include "pos/pos_dict.h"
#include "pos/pos_string.h"
#include "settings/current_collector.h"
#include "settings/pos_validator_error_proc.h"

namespace PDFSettingsImpl {
namespace {

using KOB_T_NMT::CKOBByteBlock;
using KOB_T_NMT::CPOSString;

// A POS string of the count characters at text, through a terminated copy
// in broker memory.
CPOSString MakeString(const char* text, std::size_t count) {
  // The key is followed by a blank, not a terminator, so the copy needs one byte more.
  CKOBByteBlock block(count + 1);
  std::memcpy(block.Bytes(), text, count);
  block.Bytes()[count] = 0;
  return CPOSString(reinterpret_cast<const char*>(block.Bytes()));
}

}  // namespace

void OnValidationError(const char* failure) {
  POSValidatorErrorProc* collector = CurrentCollector();
  if (collector == nullptr) return;
  // A null text becomes an empty one, which has no blank and so throws below.
  if (failure == nullptr) failure = "";
  KOB_T_NMT::CPOSDict entry = KOB_T_NMT::CPOSDict::New();
  const char* blank = std::strchr(failure, ' ');
  if (blank == nullptr) KOB_T_NMT::ThrowPDFSettingsError(failure, 4);
  // For "Binding Invalid value" the blank is at index 7: the key is "Binding", the message starts
  // at 8.
  entry.Put("Key", MakeString(failure, blank - failure));
  const char* message = blank + 1;
  entry.Put("ErrorMsg", MakeString(message, std::strlen(message)));
  collector->Result().Append(entry);
}

}  // namespace PDFSettingsImpl
