// CKOBStringAtom: a holder of one reference to a broker string atom and of
// the atom's text.
//
// Ownership: the holder owns one reference, given back with DeleteStringAtom
// when it is destroyed. It is not copyable; moving hands the reference over
// and leaves the source empty. An empty holder's text is "".
//
// Failure: making one from a text raises std::bad_alloc ("bad allocation")
// when the broker gives no atom.
// Threads: none of its own.
#ifndef PDFSETTINGS_BINDING_STRING_ATOM_H
#define PDFSETTINGS_BINDING_STRING_ATOM_H

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

class CKOBStringAtom {
 public:
  // NewStringAtom(text).
  explicit CKOBStringAtom(const char* text);
  // An atom the host lends (an error object's message, for example): takes
  // a reference of its own with AddRef. A null atom gives an empty holder.
  explicit CKOBStringAtom(KOBStringAtom lent) noexcept;

  CKOBStringAtom(CKOBStringAtom&& other) noexcept;
  CKOBStringAtom& operator=(CKOBStringAtom&& other) noexcept;
  CKOBStringAtom(const CKOBStringAtom&) = delete;
  CKOBStringAtom& operator=(const CKOBStringAtom&) = delete;
  ~CKOBStringAtom();

  KOBStringAtom Handle() const noexcept { return atom_; }
  // Valid while this holder keeps the atom.
  const char* Text() const noexcept { return text_; }

 private:
  KOBStringAtom atom_ = nullptr;
  const char* text_ = "";
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_STRING_ATOM_H
