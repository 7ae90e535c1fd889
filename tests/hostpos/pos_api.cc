/*
 * Gives tests typed access to the host's object tables and a readable text for an object.
 * LookUpPosApi builds the PosApi that the other functions take, CloneMethod and IsEqualMethod
 * fetch an object's own methods through GetMethod, and Describe turns an object tree into one line
 * that a test can compare. Held and Key tie a container reference and a string atom to a scope, so
 * they go back even when a test returns early.
 */
#include "hostpos/pos_api.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "pdfsettings/host.h"

namespace hostpos {

namespace {

// The failure is not fatal, so LookUpPosApi goes on and names every incomplete table in one run.
template <typename Table>
void ExpectComplete(const Table& table) {
  if (!table.Complete()) ADD_FAILURE() << "no complete " << Table::kInterface;
}

// Proc and typeName must name the same type, since the cast cannot check it. The two atoms serve
// the lookup alone and are deleted before the return. A failed lookup marks the test but does not
// stop it.
template <typename Proc>
Proc MethodOf(const PosApi& api, KOBContainer object, const char* name,
              const char* typeName) {
  KOBStringAtom method = api.atoms.NewStringAtom(name);
  KOBStringAtom type = api.atoms.NewStringAtom(typeName);
  KOBProc proc = nullptr;
  KOBError error = api.container.GetMethod(&proc, object, method, type, 0);
  EXPECT_EQ(error, nullptr) << "GetMethod " << name;
  api.atoms.DeleteStringAtom(type);
  api.atoms.DeleteStringAtom(method);
  return reinterpret_cast<Proc>(proc);
}

}  // namespace

PosApi LookUpPosApi() {
  PosApi api;
  ExpectComplete(api.number);
  ExpectComplete(api.string);
  ExpectComplete(api.unicode);
  ExpectComplete(api.bindata);
  ExpectComplete(api.array);
  ExpectComplete(api.dict);
  ExpectComplete(api.iterator);
  ExpectComplete(api.statics);
  ExpectComplete(api.container);
  ExpectComplete(api.atoms);
  return api;
}

POSObjectCloneProc CloneMethod(const PosApi& api, POSObject object) {
  return MethodOf<POSObjectCloneProc>(api, object, "Clone",
                                      "POSObjectCloneProc");
}

POSObjectIsEqualProc IsEqualMethod(const PosApi& api, POSObject object) {
  return MethodOf<POSObjectIsEqualProc>(api, object, "IsEqual",
                                        "POSObjectIsEqualProc");
}

// Gives -1 when the host has no count for the container, which keeps that case apart from a real
// count of 0.
int32_t RefCount(const PosApi& api, KOBContainer container) {
  int32_t* count = api.container.DebugGetRefCountAddr(container);
  return count != nullptr ? *count : -1;
}

const char* SignatureText(const PosApi& api, KOBContainer container) {
  const char* fields = reinterpret_cast<const char*>(container) +
                       api.container.GetOffsetToPrimaryInstance();
  const char* signature = nullptr;
  // The signature pointer is the second pointer-sized field of the primary instance. memcpy reads
  // it without assuming alignment or type.
  std::memcpy(&signature, fields + sizeof(const char*), sizeof signature);
  return signature;
}

// Nested values are described by recursion: an array of 1 and the string a becomes [1 'a'], and
// under the key K of a dictionary it becomes <K [1 'a']>. The first matching type test decides,
// and an object that matches none gives a question mark.
std::string Describe(const PosApi& api, POSObject object) {
  if (object == nullptr) return "null";
  if (api.number.IsPOSNumber(object)) {
    char text[64];
    auto result =
        std::to_chars(text, text + sizeof text, api.number.Get(object));
    // to_chars writes no closing zero, so the end comes from result.ptr.
    return std::string(text, result.ptr);
  }
  if (api.string.IsPOSString(object)) {
    return "'" + std::string(api.string.Get(object)) + "'";
  }
  if (api.unicode.IsPOSUnicodeString(object)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string units;
    const uint8_t* bytes = api.unicode.Get(object);
    // The text ends at a pair of zero bytes, so a single zero inside a pair does not stop it: FE
    // FF 00 41 00 00 gives u'FEFF 0041'.
    for (std::size_t i = 0; bytes[i] != 0 || bytes[i + 1] != 0; i += 2) {
      if (!units.empty()) units += ' ';
      for (uint8_t byte : {bytes[i], bytes[i + 1]}) {
        units += kHex[byte >> 4];
        units += kHex[byte & 15];
      }
    }
    return "u'" + units + "'";
  }
  if (api.bindata.IsPOSBinData(object)) {
    const char* bytes =
        static_cast<const char*>(api.bindata.GetBinData(object));
    // The size is passed along because binary data may contain zero bytes.
    return std::string(api.bindata.GetTypeName(object)) + "'" +
           std::string(bytes, api.bindata.GetSize(object)) + "'";
  }
  if (api.array.IsPOSArray(object)) {
    std::string text = "[";
    for (int32_t i = 0; i < api.array.Count(object); ++i) {
      if (i != 0) text += ' ';
      text += Describe(api, api.array.GetAt(object, i));
    }
    return text + "]";
  }
  if (api.dict.IsPOSDict(object)) {
    std::string text = "<";
    // Held keeps the iterator alive during the walk and releases it on return.
    Held iterator(api, api.iterator.NewPOSDictIterator(object));
    for (api.iterator.Begin(iterator); !api.iterator.IsDone(iterator);
         api.iterator.Next(iterator)) {
      std::string key = api.iterator.CurKey(iterator);
      KOBStringAtom atom = api.atoms.NewStringAtom(key.c_str());
      // A size above 1 means that an entry already follows the opening bracket.
      if (text.size() > 1) text += ' ';
      text += key + " " + Describe(api, api.dict.Get(object, atom));
      api.atoms.DeleteStringAtom(atom);
    }
    return text + ">";
  }
  return "?";
}

// Adds a reference of its own and leaves the caller's alone. It stores the address of api, which
// therefore has to outlive the Held.
Held::Held(const PosApi& api, KOBContainer container) : api_(&api) {
  if (container == nullptr) return;
  handle_ = api.container.AddRef(container);
  EXPECT_NE(handle_, nullptr) << "AddRef refused a handle";
}

Held& Held::operator=(Held&& other) noexcept {
  // Without this test a self-move would release the reference and then keep the released handle.
  if (this != &other) {
    // The old handle goes back through the old api_, so this comes before api_ is replaced.
    if (handle_ != nullptr) api_->container.Release(handle_);
    api_ = other.api_;
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Held::~Held() {
  if (handle_ != nullptr) api_->container.Release(handle_);
}

Key::Key(const PosApi& api, const std::string& text)
    : api_(api), atom_(api.atoms.NewStringAtom(text.c_str())) {
  EXPECT_NE(atom_, nullptr) << "NewStringAtom refused \"" << text << "\"";
}

Key::~Key() { api_.atoms.DeleteStringAtom(atom_); }

}  // namespace hostpos
