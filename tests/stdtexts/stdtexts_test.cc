#include "stdtexts_test.h"

#include "pdfsettings/standard_settings.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_string.h"

using namespace KOB_T_NMT;

CPOSDict ReadDict(const char* text) {
  const char* message = nullptr;
  CPOSObject object = CPOSObject::CreateFromText(text, &message, true);
  if (object.IsEmpty()) {
    ADD_FAILURE() << "CreateFromText failed: "
                  << (message != nullptr ? message : "(no message)");
    return CPOSDict();
  }
  CPOSDict dict(object, true);
  if (dict.IsEmpty()) ADD_FAILURE() << "the text is not a dictionary";
  return dict;
}

std::vector<std::string> KeysOf(const CPOSDict& dict) {
  std::vector<std::string> keys;
  CPOSDictIterator entry(dict);
  for (entry.Begin(); !entry.IsDone(); entry.Next()) {
    keys.emplace_back(entry.CurKey());
  }
  return keys;
}

std::string TextOf(const CPOSObject& value) {
  if (value.IsEmpty() || !CPOSString::IsPOSString(value)) return {};
  return CPOSString(value).Get();
}

CPOSDict Adopt(POSObject handle) {
  // The caller's reference goes back also when the wrapper cannot be made.
  struct Given {
    POSObject handle;
    ~Given() {
      static const pdfhost::ContainerProcs containers;
      containers.Release(handle);
    }
  } given{handle};
  return CPOSDict::TakeUnchecked(handle);
}

CPOSDict StandardSettingsDict() {
  std::string error;
  POSObject handle = pdfhost::StandardSettings(&error);
  if (handle == nullptr) {
    ADD_FAILURE() << "StandardSettings failed: " << error;
    return CPOSDict();
  }
  return Adopt(handle);
}

CPOSDict TypeOf(const CPOSDict& schema, const char* typeName) {
  return CPOSDict(schema.Get(typeName, false), false);
}

CPOSDict MembersOf(const CPOSDict& schema, const char* typeName,
                   const char* which) {
  return CPOSDict(TypeOf(schema, typeName).Get(which, false), false);
}
