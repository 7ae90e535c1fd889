/*
 * Keeps the names behind the duplicate test, turning a host string's big-endian bytes into native
 * UTF-16 units that can be hashed and compared.
 */
#include "filemgmt/listed_name_index.h"

#include <cstdint>

ListedNameIndex::Name ListedNameIndex::NameOf(
    const KOB_T_NMT::CPOSUnicodeString& settingsName) {
  const std::uint8_t* bytes = settingsName.Get();
  std::size_t units = 0;
  while (bytes[2 * units] != 0 || bytes[2 * units + 1] != 0) ++units;
  Name name(units, u'\0');
  for (std::size_t i = 0; i < units; ++i) {
    // Bytes 00 41 become the unit 0x0041, the letter A.
    name[i] = static_cast<char16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
  }
  return name;
}

bool ListedNameIndex::Contains(const Name& name) const {
  return names_.find(name) != names_.end();
}

void ListedNameIndex::Enter(const Name& name) { names_.insert(name); }

void ListedNameIndex::Forget(const Name& name) noexcept { names_.erase(name); }
