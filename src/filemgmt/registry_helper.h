// RegistryHelper: the few registry reads the settings folders and the
// settings list need, over one key that a helper holds from construction to
// destruction. WinRegistryHelper is the implementation over the platform's
// registry calls.
//
// Ownership: a helper owns its key. Made with new (broker memory) and
// deleted through this base.
// Failure: no registry failure is an error; a missing key, value or subkey
// reads as "not set" or as fewer results. What can still be thrown is
// stated per operation.
// Threads: a helper belongs to the one call that made it.
#ifndef PDFSETTINGS_FILEMGMT_REGISTRY_HELPER_H
#define PDFSETTINGS_FILEMGMT_REGISTRY_HELPER_H

#include "binding/client_base.h"
#include "filemgmt/shared_unicode_string.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"

class RegistryHelper : public KOB_T_NMT::CKOBVirtualClientBase {
 public:
  // True when the helper holds a key.
  virtual bool IsOpen() const = 0;
  // Would record a folder computed from the shell; the component only reads
  // the registry, so this does nothing.
  virtual void StoreDefaultValue(const SharedUnicodeString& folder) = 0;
  // Fills value from the key's default value when it is a REG_SZ text that
  // is not empty, and answers true; otherwise false, value unchanged.
  // Throws only for a text that cannot be held (longer than 2047 units) or
  // for lack of memory.
  virtual bool ReadDefaultValue(SharedUnicodeString& value) const = 0;
  // Merges the per-application show/hide flags below the key's "ShowHide"
  // subkey into the cloak table, in place. Never throws: a failure ends the
  // merge and keeps what was merged so far.
  virtual void MergeShowHide(
      KOB_T_NMT::CPOSDict& cloakTable) const noexcept = 0;
  // The values of the subkey named applicationName (null: the key itself)
  // as a new array of [name, data] pairs of Unicode strings, in enumeration
  // order. Throws only when the result array cannot be made; failures after
  // that end the pairs early.
  virtual KOB_T_NMT::CPOSArray ReadValuePairs(
      const char* applicationName) const = 0;
};

#endif  // PDFSETTINGS_FILEMGMT_REGISTRY_HELPER_H
