/*
 * Pairs one broker atom reference with a cached pointer to its text, so that reading the text
 * needs no host call. Moves hand both over together.
 */
#include "binding/string_atom.h"

#include <utility>

#include "binding/errors.h"
#include "binding/host_calls.h"

namespace KOB_T_NMT {
namespace {

const char* TextOf(KOBStringAtom atom) noexcept {
  const char* text = HostAtomText(atom);
  // Replaces a null text, so that Text() does not answer null.
  return text != nullptr ? text : "";
}

}  // namespace

CKOBStringAtom::CKOBStringAtom(const char* text) : atom_(HostNewAtom(text)) {
  if (atom_ == nullptr) ThrowBadAlloc();
  text_ = TextOf(atom_);
}

CKOBStringAtom::CKOBStringAtom(KOBStringAtom lent) noexcept {
  if (lent == nullptr) return;
  atom_ = HostAddRefAtom(lent);
  // When no reference is given the holder just stays empty, since this constructor must not throw.
  if (atom_ != nullptr) text_ = TextOf(atom_);
}

CKOBStringAtom::CKOBStringAtom(CKOBStringAtom&& other) noexcept
    : atom_(std::exchange(other.atom_, nullptr)),
      text_(std::exchange(other.text_, "")) {}

CKOBStringAtom& CKOBStringAtom::operator=(CKOBStringAtom&& other) noexcept {
  if (this != &other) {
    // The self test above keeps this from giving back the very atom being moved.
    if (atom_ != nullptr) HostDeleteAtom(atom_);
    atom_ = std::exchange(other.atom_, nullptr);
    text_ = std::exchange(other.text_, "");
  }
  return *this;
}

CKOBStringAtom::~CKOBStringAtom() {
  if (atom_ != nullptr) HostDeleteAtom(atom_);
}

}  // namespace KOB_T_NMT
