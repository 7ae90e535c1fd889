/*
 * Holds inputs to one size limit in two ways: by the size the file system reports, before reading,
 * and by counting bytes as they arrive. ReadLimitedFile uses both, since a file can grow after its
 * size was taken. Refusals leave as exceptions.
 */
#include "files/size_limit.h"

#include <fstream>
#include <optional>

#include "errors/command_error.h"
#include "files/file_identity.h"
#include "files/native_path.h"
#include "files/shown_path.h"
#include "files/write_limits.h"

namespace pdfcli {
namespace {

[[noreturn]] void Oversized(const std::string& what, const std::string& size,
                            const std::string& kind = "a settings file") {
  throw Failure(what + " holds " + size + ", more than the 16 MiB (" +
                std::to_string(kMaxSettingsFileSize) + " bytes) " + kind +
                " may have; it is not " + kind + ". Nothing was read.");
}

}  // namespace

void RefuseOversized(const std::string& path, std::uint64_t size) {
  // A size equal to the limit passes: 16777216 bytes are accepted, 16777217 refused.
  if (size <= kMaxSettingsFileSize) return;
  Oversized(Shown(path), std::to_string(size) + " bytes");
}

// Compares nothing itself: the caller has already found size to be over the limit.
void RefuseOversizedWrite(const std::string& path, std::uint64_t size) {
  throw Failure("cannot write " + Shown(path) + ": its new text would hold " +
                std::to_string(size) + " bytes, more than the 16 MiB (" +
                std::to_string(kMaxSettingsFileSize) +
                " bytes) a settings file may have, which no command could "
                "read again; nothing was written.");
}

void RefuseOversizedFile(const std::string& path) {
  const std::optional<FileIdentity> identity = FindIdentity(path);
  if (identity) RefuseOversized(path, identity->size);
}

std::string ReadLimited(std::istream& in, const std::string& what,
                        const std::string& kind) {
  std::string bytes;
  char block[65536];
  // A short last block makes read fail but leaves gcount above zero. For 70000 bytes the loop
  // appends 65536, then 4464, and ends when gcount is 0.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so an endless input is stopped at most one block past the limit.
    if (bytes.size() > kMaxSettingsFileSize) {
      Oversized(what,
                "more than " + std::to_string(kMaxSettingsFileSize) + " bytes",
                kind);
    }
  }
  // The loop ends alike at the end of input and on a read error; bad tells the error apart.
  if (in.bad()) throw Failure("cannot read " + what);
  return bytes;
}

}  // namespace pdfcli

namespace pdfcli {

bool ReadLimitedFile(const std::string& path, const std::string& what,
                     const std::string& kind, std::string* bytes) {
  const std::optional<FileIdentity> identity = FindIdentity(path);
  // Without an identity the size is unknown, and the open below decides what happens.
  if (identity && identity->size > kMaxSettingsFileSize) {
    Oversized(what, std::to_string(identity->size) + " bytes", kind);
  }
  std::ifstream in = OpenToRead(path);
  if (!in) return false;
  *bytes = ReadLimited(in, what, kind);
  return true;
}

}  // namespace pdfcli
