/*
 * Derives a preset name from an entry's file path and gives the entry the flags the cloak table
 * holds under that name. PresetName cuts the path in wide units, then converts the rest to UTF-8
 * for use as a key; whatever it throws ends in the catch of AppendCloakSettings.
 */
#include "filemgmt/append_cloak_settings.h"

#include <cstring>

#include "binding/errors.h"
#include "filemgmt/list_entry_keys.h"
#include "filemgmt/wide_text.h"
#include "platform/path_separator.h"
#include "platform/unicode_conversion.h"
#include "pos/pos_unicode_string.h"

namespace {

using KOB_T_NMT::CPOSDict;

constexpr std::size_t kSuffixUnits = 11;  // ".joboptions"

// The preset that the entry's file is, as terminated UTF-8 text.
KOB_T_NMT::BrokerString PresetName(const CPOSDict& entry) {
  const KOB_T_NMT::CPOSUnicodeString path(entry.Get(kFullFilePathKey, false),
                                          false);
  WideText text;
  AppendUnits(path, text);
  std::size_t nameStart = text.size();
  // Stops just after the last separator; 0 means there is none.
  while (nameStart > 0 && text[nameStart - 1] != platform::kPathSeparator) {
    --nameStart;
  }
  if (nameStart == 0) {
    KOB_T_NMT::ThrowPDFSettingsError(
        "FileMgmt::AppendCloakSettings invalid path", 7);
  }
  // Keeps the cut below from reaching into the folder part. A name of exactly 11 units passes and
  // gives an empty preset name.
  if (text.size() - nameStart < kSuffixUnits) {
    KOB_T_NMT::ThrowMURException(KOB_T_NMT::kMathOverflow);
  }
  // The suffix goes first, while nameStart still fits the full path: with 21 units and nameStart
  // 5, the text shrinks to 10 units and then to the 5 of the name.
  text.resize(text.size() - kSuffixUnits);
  text.erase(text.begin(),
             text.begin() + static_cast<std::ptrdiff_t>(nameStart));
  text.push_back(0);

  // A length of -1 makes the call convert and count the terminating zero too.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), -1, nullptr, 0,
                                       nullptr, nullptr);
  if (size <= 0) KOB_T_NMT::ThrowBadAlloc();
  KOB_T_NMT::BrokerString name(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, text.data(), -1, name.data(), size,
                          nullptr, nullptr) != size) {
    KOB_T_NMT::ThrowBadAlloc();
  }
  name.resize(static_cast<std::size_t>(size) - 1);  // the converted zero
  // Drops a leading UTF-8 byte order mark, so that it does not become part of the key.
  if (name.compare(0, 3, "\xEF\xBB\xBF") == 0) name.erase(0, 3);
  return name;
}

}  // namespace

void AppendCloakSettings(CPOSDict& entry, const CPOSDict& cloakTable) noexcept {
  try {
    const KOB_T_NMT::BrokerString preset = PresetName(entry);
    const KOB_T_NMT::CPOSObject flags = cloakTable.Get(preset.c_str(), true);
    if (!flags.IsEmpty()) entry.Put(kShowHideKey, flags);
  } catch (...) {
    // The entry stays without "ShowHide".
  }
}
