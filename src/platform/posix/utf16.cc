/*
 * Converts between UTF-16 and UTF-8 one code point at a time. Each direction decodes a code point,
 * replaces or refuses a bad unit, and passes the result to an encoder that writes through Output.
 * Output goes on counting after the buffer is full, so the same pass serves for measuring and for
 * writing. A refusal returns at once, so out may already hold the characters before the bad unit.
 */
#include "platform/posix/utf16.h"

namespace platform::posix {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends the result of a conversion to out while whole characters fit.
template <typename Unit>
class Output {
 public:
  Output(Unit* out, std::size_t capacity) : out_(out), capacity_(capacity) {}

  void Put(const Unit* units, std::size_t count) {
    // Once something did not fit, length_ may exceed capacity_ and the unsigned subtraction would
    // wrap, so fits_ is tested first. With capacity 3, two characters of two bytes bring length_
    // to 4, and a third must not be written.
    if (fits_ && capacity_ - length_ >= count) {
      for (std::size_t i = 0; i < count; ++i) out_[length_ + i] = units[i];
    } else {
      fits_ = false;
    }
    length_ += count;
  }

  std::size_t Length() const { return length_; }

 private:
  Unit* out_;
  std::size_t capacity_;
  std::size_t length_ = 0;
  bool fits_ = true;
};

// Splits the code into groups of six bits from the low end, with the rest in the lead byte: U+20AC
// gives E2 82 AC.
void PutUtf8(Output<char>& out, char32_t code) {
  char bytes[4];
  std::size_t count;
  if (code < 0x80) {
    bytes[0] = static_cast<char>(code);
    count = 1;
  } else if (code < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (code >> 6));
    bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
    count = 2;
  } else if (code < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (code >> 12));
    bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
    count = 3;
  } else {
    bytes[0] = static_cast<char>(0xF0 | (code >> 18));
    bytes[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (code & 0x3F));
    count = 4;
  }
  out.Put(bytes, count);
}

void PutUtf16(Output<char16_t>& out, char32_t code) {
  if (code < 0x10000) {
    char16_t unit = static_cast<char16_t>(code);
    out.Put(&unit, 1);
    return;
  }
  // The 20 bits left after the subtraction are split in halves: U+1F600 becomes 0xF600, which
  // gives D83D DE00.
  code -= 0x10000;
  char16_t pair[2] = {static_cast<char16_t>(0xD800 | (code >> 10)),
                      static_cast<char16_t>(0xDC00 | (code & 0x3FF))};
  out.Put(pair, 2);
}

// One step of UTF-8 decoding: the code point and the bytes it took, or
// valid false with the length of the maximal ill-formed part (at least 1).
struct Decoded {
  char32_t code;
  std::size_t length;
  bool valid;
};

// Needs count to be at least 1, since the lead byte is read unchecked.
Decoded DecodeUtf8(const unsigned char* bytes, std::size_t count) {
  unsigned char lead = bytes[0];
  if (lead < 0x80) return {lead, 1, true};
  std::size_t needed;
  // Bounds for the next continuation byte. Some leads narrow them for the second byte only, so the
  // loop widens them again after each byte.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t code;
  // C0 and C1 are left out because they could only begin overlong forms of codes below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    code = lead & 0x0F;
    // After E0 a second byte below A0 would encode a code below 0x800, an overlong form.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no encoded surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {0, 1, false};
  }
  for (std::size_t i = 1; i <= needed; ++i) {
    // The offending byte is not counted in the length, so it is decoded again as a possible lead:
    // E2 82 41 gives a bad part of two bytes, then the letter A.
    if (i >= count || bytes[i] < low || bytes[i] > high) return {0, i, false};
    code = (code << 6) | (bytes[i] & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {code, needed + 1, true};
}

}  // namespace

std::size_t Utf16ToUtf8(const char16_t* units, std::size_t count, char* out,
                        std::size_t capacity, BadUnits bad) noexcept {
  Output<char> result(out, capacity);
  for (std::size_t i = 0; i < count; ++i) {
    char32_t unit = units[i];
    char32_t code = unit;
    if (IsHighSurrogate(unit) && i + 1 < count &&
        IsLowSurrogate(units[i + 1])) {
      code = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      if (bad == BadUnits::kRefuse) return kRefused;
      code = kReplacement;
    }
    PutUtf8(result, code);
  }
  return result.Length();
}

std::size_t Utf8ToUtf16(const char* bytes, std::size_t count, char16_t* out,
                        std::size_t capacity, BadUnits bad) noexcept {
  Output<char16_t> result(out, capacity);
  const unsigned char* next = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t left = count;
  while (left > 0) {
    Decoded step = DecodeUtf8(next, left);
    if (!step.valid && bad == BadUnits::kRefuse) return kRefused;
    PutUtf16(result, step.valid ? step.code : kReplacement);
    // The length is at least 1 and at most left, so the loop ends and left cannot wrap.
    next += step.length;
    left -= step.length;
  }
  return result.Length();
}

// With capacity 0 nothing is written, so the null buffer is not touched; empty input counts as
// valid.
bool IsValidUtf8(const char* bytes, std::size_t count) noexcept {
  return Utf8ToUtf16(bytes, count, nullptr, 0, BadUnits::kRefuse) != kRefused;
}

}  // namespace platform::posix
