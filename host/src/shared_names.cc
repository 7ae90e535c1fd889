#include "shared_names.h"

#include <cstring>
#include <new>

namespace pdfhost::internal {
namespace {

// A text laid out as its size, then its bytes and a zero.
char* NewText(std::string_view text) {
  if (text.size() >= UINT32_MAX) throw std::bad_alloc();
  auto size = static_cast<std::uint32_t>(text.size());
  char* block = new char[sizeof size + text.size() + 1];
  std::memcpy(block, &size, sizeof size);
  if (!text.empty()) std::memcpy(block + sizeof size, text.data(), size);
  block[sizeof size + size] = '\0';
  return block + sizeof size;
}

void DeleteText(const char* text) { delete[](text - sizeof(std::uint32_t)); }

struct Table {
  const char* texts[SharedName::kSharedNames] = {};
  // The blocks of those texts, from their start, so that a leak checker
  // sees them held.
  const char* blocks[SharedName::kSharedNames] = {};
  std::size_t count = 0;
  std::size_t last = 0;  // where the last look-up found its text
};
constinit Table table;

// The empty text: a size of zero and a zero byte.
struct EmptyText {
  std::uint32_t size = 0;
  char text[1] = {'\0'};
};
constinit EmptyText empty;

bool Owned(const char* text) {
  if (text == empty.text) return false;
  for (std::size_t i = 0; i < table.count; ++i) {
    if (table.texts[i] == text) return false;
  }
  return true;
}

}  // namespace

const char* SharedName::Empty() { return empty.text; }

std::size_t SharedName::SizeBefore(const char* text) {
  std::uint32_t size = 0;
  std::memcpy(&size, text - sizeof size, sizeof size);
  return size;
}

SharedName::SharedName(std::string_view text) : text_(empty.text) {
  if (text.empty()) return;
  auto same = [&](const char* shared) {
    return SizeBefore(shared) == text.size() &&
           std::memcmp(shared, text.data(), text.size()) == 0;
  };
  if (table.count != 0 && same(table.texts[table.last])) {
    text_ = table.texts[table.last];
    return;
  }
  for (std::size_t i = 0; i < table.count; ++i) {
    if (same(table.texts[i])) {
      table.last = i;
      text_ = table.texts[i];
      return;
    }
  }
  char* copy = NewText(text);
  if (table.count < kSharedNames) {
    table.last = table.count;
    table.blocks[table.count] = copy - sizeof(std::uint32_t);
    table.texts[table.count++] = copy;
  }
  text_ = copy;
}

SharedName::~SharedName() {
  // Only a copy made while the table was full is this name's own; the
  // table's texts are never freed, so a full table tells them apart.
  if (table.count == kSharedNames && Owned(text_)) DeleteText(text_);
}

}  // namespace pdfhost::internal
