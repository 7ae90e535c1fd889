/*
 * Gives the reliability tests short, null-tolerant helpers over the host's procedure tables:
 * taking and dropping references, cloning and comparing objects, and making buffers. All host
 * calls go through the one set of tables that Host builds on first use. Objects returned by Hold,
 * CloneOf and FromText carry a reference that the caller gives back with Drop; buffers go back
 * through DropBuffer.
 */
#include "reliability/host_handles.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace reliability {
namespace {

// Looks the method up by its name and the name of its type, and gives null when the host finds
// none. The cast is unchecked, so Proc must be the very type that typeName names. The atoms and
// any error are released here.
template <typename Proc>
Proc MethodOf(POSObject object, const char* name, const char* typeName) {
  const HostTables& host = Host();
  KOBStringAtom method = host.atoms.NewStringAtom(name);
  KOBStringAtom type = host.atoms.NewStringAtom(typeName);
  KOBProc proc = nullptr;
  KOBError error = host.containers.GetMethod(&proc, object, method, type, 0);
  host.atoms.DeleteStringAtom(type);
  host.atoms.DeleteStringAtom(method);
  if (error != nullptr) host.errors.Release(error);
  return reinterpret_cast<Proc>(proc);
}

}  // namespace

const HostTables& Host() {
  static const HostTables tables;
  return tables;
}

KOBContainer Hold(KOBContainer container) {
  return container != nullptr ? Host().containers.AddRef(container) : nullptr;
}

void Drop(KOBContainer container) {
  if (container != nullptr) Host().containers.Release(container);
}

void DropBuffer(KOBSharedBuffer buffer) {
  if (buffer != nullptr) Host().buffers.Release(buffer);
}

void DropError(KOBError error) {
  if (error != nullptr) Host().errors.Release(error);
}

POSObject CloneOf(POSObject object) {
  auto clone =
      MethodOf<POSObjectCloneProc>(object, "Clone", "POSObjectCloneProc");
  return clone != nullptr ? Hold(clone(object)) : nullptr;
}

// Null equals nothing, not even null, so callers for whom two nulls match must test for that
// first.
bool Equal(POSObject a, POSObject b) {
  if (a == nullptr || b == nullptr) return false;
  auto isEqual =
      MethodOf<POSObjectIsEqualProc>(a, "IsEqual", "POSObjectIsEqualProc");
  return isEqual != nullptr && isEqual(a, b) != 0;
}

// Text that gives no object yields null; the parser's message is dropped.
POSObject FromText(const std::string& text) {
  const char* message = nullptr;
  return Hold(Host().statics.CreateFromText(text.c_str(), &message));
}

KOBSharedBuffer BytesBuffer(const std::string& bytes) {
  KOBSharedBuffer buffer =
      Host().buffers.NewBuffer(bytes.size(), nullptr, nullptr, nullptr, 0);
  if (buffer != nullptr && !bytes.empty()) {
    std::memcpy(Host().buffers.GetBuffer(buffer), bytes.data(), bytes.size());
  }
  return buffer;
}

// Writes a byte order mark and then each byte as a big-endian UTF-16 unit: "ab" becomes FE FF 00
// 61 00 62. This suits ASCII paths only, as the bytes of a longer UTF-8 sequence would each become
// a unit of their own.
KOBSharedBuffer PathBuffer(const std::string& path) {
  std::string bytes = "\xFE\xFF";
  for (char c : path) {
    bytes += '\0';
    bytes += c;
  }
  return BytesBuffer(bytes);
}

std::string MessageOf(KOBError error) {
  const char* text =
      Host().atoms.GetCString(Host().errors.GetErrorMessage(error));
  return text != nullptr ? text : "";
}

int32_t NumberOf(KOBError error) { return Host().errors.GetID(error); }

// A file that cannot be opened gives "<missing>", which keeps it apart from an empty file.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace reliability
