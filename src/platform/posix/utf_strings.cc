/*
 * Converts whole strings in two passes, the first without a buffer to learn the length, the second
 * into a string of that length. Both passes must use the same BadUnits for the lengths to agree.
 */
#include "platform/posix/utf_strings.h"

#include <utility>

#include "platform/posix/utf16.h"

namespace platform::posix {

bool ToUtf16(std::string_view text, std::u16string& out) {
  std::size_t length =
      Utf8ToUtf16(text.data(), text.size(), nullptr, 0, BadUnits::kRefuse);
  if (length == kRefused) return false;
  std::u16string converted(length, u'\0');
  Utf8ToUtf16(text.data(), text.size(), converted.data(), length,
              BadUnits::kRefuse);
  // Assigned last, so an allocation that throws above also leaves out as it was.
  out = std::move(converted);
  return true;
}

std::string ToUtf8(std::u16string_view text) {
  std::size_t length =
      Utf16ToUtf8(text.data(), text.size(), nullptr, 0, BadUnits::kReplace);
  std::string converted(length, '\0');
  Utf16ToUtf8(text.data(), text.size(), converted.data(), length,
              BadUnits::kReplace);
  return converted;
}

}  // namespace platform::posix
