/*
 * Ties reading and saving together through read_: each successful read or save records the file's
 * state, and the next Replace expects to find it unchanged.
 */
#include "edit/opened_file.h"

#include "files/held_folder.h"
#include "files/safe_write.h"
#include "files/stable_read.h"

namespace pdfcli {

void OpenedFile::Read(const std::function<void()>& read) {
  const HeldFolder held(path_);
  ReadWhileStable(
      path_, [&] { return held.Look(); }, read, &read_);
}

bool OpenedFile::Replace(const std::function<void(const std::string&)>& write,
                         bool overwrite) {
  SafeWrite save(path_, SafeWrite::Mode::kReplace);
  save.Lock();
  // With overwrite no expectation is set, so a changed file does not stop the write.
  if (!overwrite) save.Expect(read_);
  if (!save.Write(write)) return false;
  read_ = save.Look();
  return true;
}

bool OpenedFile::Create(const std::function<void(const std::string&)>& write) {
  SafeWrite save(path_, SafeWrite::Mode::kCreate);
  if (!save.Lock() || !save.Write(write)) return false;
  read_ = save.Look();
  return true;
}

}  // namespace pdfcli
