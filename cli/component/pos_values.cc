#include "component/pos_values.h"

namespace pdfcli {
namespace {

ContainerRef Made(const HostApi& host, POSObject object, const char* what) {
  if (object == nullptr) {
    throw HostFailure(std::string("the host could not make ") + what);
  }
  return ContainerRef::Retain(host, object);
}

}  // namespace

ContainerRef NewNumber(const HostApi& host, double value) {
  return Made(host, host.number.NewPOSNumber(value), "a number");
}

ContainerRef NewString(const HostApi& host, std::string_view text) {
  return Made(host, host.string.NewPOSString(std::string(text).c_str()),
              "a string");
}

ContainerRef NewBinData(const HostApi& host, std::string_view typeName,
                        std::string_view bytes) {
  return Made(host,
              host.bindata.NewPOSBinData(std::string(typeName).c_str(),
                                         bytes.data(), bytes.size()),
              "a bindata");
}

ContainerRef NewArray(const HostApi& host) {
  return Made(host, host.array.NewPOSArray(), "an array");
}

ContainerRef NewDict(const HostApi& host) {
  return Made(host, host.dict.NewPOSDict(), "a dictionary");
}

ContainerRef CloneOf(const HostApi& host, POSObject value) {
  auto clone = FindMethod<POSObjectCloneProc>(host, value, "Clone",
                                              "POSObjectCloneProc");
  if (clone == nullptr) throw HostFailure("the value cannot be copied");
  return Made(host, clone(value), "a copy of a value");
}

void Append(const HostApi& host, POSObject array, POSObject element) {
  if (host.array.Append(array, element) == 0) {
    throw HostFailure("the host could not add to an array");
  }
}

void SetAt(const HostApi& host, POSObject array, int32_t index,
           POSObject element) {
  if (host.array.SetAt(array, index, element) == 0) {
    throw HostFailure("the host could not replace an array element");
  }
}

void RemoveAt(const HostApi& host, POSObject array, int32_t index) {
  if (host.array.Remove(array, index) == 0) {
    throw HostFailure("the host could not remove an array element");
  }
}

void Remove(const HostApi& host, POSObject dict, std::string_view key) {
  AtomRef atom(host, key);
  if (host.dict.Remove(dict, atom.get()) == 0) {
    throw HostFailure("the host could not remove a dictionary entry");
  }
}

void Put(const HostApi& host, POSObject dict, std::string_view key,
         POSObject value) {
  AtomRef atom(host, key);
  if (host.dict.Put(dict, atom.get(), value) == 0) {
    throw HostFailure("the host could not put into a dictionary");
  }
}

PosKind KindOf(const HostApi& host, POSObject object) {
  if (object == nullptr) return PosKind::kNull;
  if (host.number.IsPOSNumber(object)) return PosKind::kNumber;
  if (host.string.IsPOSString(object)) return PosKind::kString;
  if (host.unicode.IsPOSUnicodeString(object)) return PosKind::kUnicodeString;
  if (host.bindata.IsPOSBinData(object)) return PosKind::kBinData;
  if (host.array.IsPOSArray(object)) return PosKind::kArray;
  if (host.dict.IsPOSDict(object)) return PosKind::kDict;
  return PosKind::kOther;
}

double NumberOf(const HostApi& host, POSObject number) {
  return host.number.Get(number);
}

std::string StringOf(const HostApi& host, POSObject string) {
  const char* text = host.string.Get(string);
  return text != nullptr ? text : "";
}

std::string BinTypeOf(const HostApi& host, POSObject bindata) {
  const char* type = host.bindata.GetTypeName(bindata);
  return type != nullptr ? type : "";
}

std::string BinBytesOf(const HostApi& host, POSObject bindata) {
  const auto* bytes =
      static_cast<const char*>(host.bindata.GetBinData(bindata));
  const std::size_t size = host.bindata.GetSize(bindata);
  return bytes != nullptr ? std::string(bytes, size) : std::string();
}

std::u16string UnitsOf(const HostApi& host, POSObject unicode) {
  std::u16string units;
  const uint8_t* bytes = host.unicode.Get(unicode);
  if (bytes == nullptr) return units;
  for (std::size_t i = 0; bytes[i] != 0 || bytes[i + 1] != 0; i += 2) {
    units.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
  }
  return units;
}

int32_t CountOf(const HostApi& host, POSObject array) {
  return host.array.Count(array);
}

POSObject ElementOf(const HostApi& host, POSObject array, int32_t index) {
  return host.array.GetAt(array, index);
}

namespace {

// Visits the keys of dict in its order until visit answers false; false
// then.
template <typename Visit>
bool ForEachKey(const HostApi& host, POSObject dict, const Visit& visit) {
  ContainerRef iterator =
      Made(host, host.iterator.NewPOSDictIterator(dict), "an iterator");
  for (host.iterator.Begin(iterator.get());
       host.iterator.IsDone(iterator.get()) == 0;
       host.iterator.Next(iterator.get())) {
    const char* key = host.iterator.CurKey(iterator.get());
    if (!visit(std::string_view(key != nullptr ? key : ""))) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> KeysOf(const HostApi& host, POSObject dict) {
  std::vector<std::string> keys;
  ForEachKey(host, dict, [&](std::string_view key) {
    keys.emplace_back(key);
    return true;
  });
  return keys;
}

bool ForEachEntry(
    const HostApi& host, POSObject dict,
    const std::function<bool(std::string_view key, POSObject value)>& visit) {
  return ForEachKey(host, dict, [&](std::string_view key) {
    return visit(key, ValueOf(host, dict, key));
  });
}

POSObject ValueOf(const HostApi& host, POSObject dict, std::string_view key) {
  AtomRef atom(host, key);
  return host.dict.Get(dict, atom.get());
}

bool EqualValues(const HostApi& host, POSObject a, POSObject b) {
  if (a == nullptr || b == nullptr) return false;
  auto isEqual = FindMethod<POSObjectIsEqualProc>(host, a, "IsEqual",
                                                  "POSObjectIsEqualProc");
  return isEqual != nullptr && isEqual(a, b) != 0;
}

}  // namespace pdfcli
