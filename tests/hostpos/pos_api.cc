#include "hostpos/pos_api.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pdfsettings/host.h"

namespace hostpos {

namespace {

template <typename Proc>
void Bind(Proc* slot, const char* interfaceName, const char* name,
          const char* typeName) {
  *slot = pdfhost::Find<Proc>(interfaceName, name, typeName);
  if (*slot == nullptr) {
    ADD_FAILURE() << "no " << interfaceName << " " << name << " " << typeName;
  }
}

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
#define PDFTEST_ROW(name, type) Bind(&slots->name, interfaceName, #name, #type);
  {
    const char* interfaceName = "POSNumberInterface";
    auto* slots = &api.number;
    POS_NUMBER_INTERFACE_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "POSStringInterface";
    auto* slots = &api.string;
    POS_STRING_INTERFACE_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "POSUnicodeStringInterface";
    auto* slots = &api.unicode;
    POS_UNICODE_STRING_INTERFACE_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "POSBinDataInterface";
    auto* slots = &api.bindata;
    POS_BIN_DATA_INTERFACE_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "POSArrayInterface";
    auto* slots = &api.array;
    POS_ARRAY_INTERFACE_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "POSDictInterface";
    auto* slots = &api.dict;
    POS_DICT_INTERFACE_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "POSDictIteratorInterface";
    auto* slots = &api.iterator;
    POS_DICT_ITERATOR_INTERFACE_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "POSObjectStatics";
    auto* slots = &api.statics;
    POS_OBJECT_STATICS_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "KOBContainerInterface";
    auto* slots = &api.container;
    KOB_CONTAINER_INTERFACE_METHODS(PDFTEST_ROW)
  }
  {
    const char* interfaceName = "KOBStringInterface";
    auto* slots = &api.atoms;
    KOB_STRING_INTERFACE_METHODS(PDFTEST_ROW)
  }
#undef PDFTEST_ROW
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

int32_t RefCount(const PosApi& api, KOBContainer container) {
  int32_t* count = api.container.DebugGetRefCountAddr(container);
  return count != nullptr ? *count : -1;
}

const char* SignatureText(const PosApi& api, KOBContainer container) {
  const char* fields = reinterpret_cast<const char*>(container) +
                       api.container.GetOffsetToPrimaryInstance();
  const char* signature = nullptr;
  std::memcpy(&signature, fields + sizeof(const char*), sizeof signature);
  return signature;
}

Held::Held(const PosApi& api, KOBContainer container) : api_(&api) {
  if (container == nullptr) return;
  handle_ = api.container.AddRef(container);
  EXPECT_NE(handle_, nullptr) << "AddRef refused a handle";
}

Held& Held::operator=(Held&& other) noexcept {
  if (this != &other) {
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
