// The one way the program writes a file: set, set --merge, apply, import,
// new, edit (and edit --new, and the web editor's save) and config
// set|unset all write through it. No update is lost to another pdfsettings
// or to a program that takes no lock, no link, name or lock file of
// another user turns a write against its user, and a file is never seen
// half written.
//
//   SafeWrite write(target, SafeWrite::Mode::kReplace, source);  // 1
//   write.Lock();                                                // 2
//   auto read = write.Read([&] { return Open(source); });
//   ... compute the new text; return early to write nothing ...
//   write.WriteOrRefuse([&](const std::string& path) {           // 3-6
//     component.Write(settings, path);
//   });
//   // the locks end when write goes
//
// 1. The constructor resolves the target's folder once, the link rule
//    applied level by level (files/held_folder.h), and holds it open;
//    every later step is relative to it. Nothing is locked or written
//    yet: a dry run stops here.
// 2. Lock takes the folder's lock (files/folder_lock.h; the source's
//    folder too, where it can), removes crashed writers' private folders
//    (files/stale_files.h) and looks at the target: anything but a regular
//    file or nothing is refused. With Mode::kCreate, Lock answers false
//    when something stands there already.
//    Read runs read again (at most kReadAttempts times) while the source
//    changes under it, and refuses a source above kMaxSettingsFileSize
//    before reading it.
// 3. Write makes a private folder in the held folder (mode 0700) and has
//    write make the new file at the path it is given, which reaches that
//    folder through the held folder's handle (files/private_folder.h).
//    The program then gives that file the old file's owner, group and
//    mode, refuses it above kMaxSettingsFileSize and flushes it.
//    PrivateFile and Commit are the same step in two halves, for a caller
//    that must act between them.
// 4. Immediately before the move, the target (and the source) are looked
//    at once more: device, inode, size, modification and change time, and
//    the kind of what stands at the name. Any difference from what was
//    read (or found under the lock) is "changed": nothing is written.
// 5. The file is moved to its name with renameat, which replaces the name
//    itself and never writes through a link, with RENAME_NOREPLACE where
//    the target was absent and RENAME_EXCHANGE where it was not: the file
//    that comes out must still be the one looked at (its change time
//    aside), or it gets its name back and nothing is written; a refused rename says why (another user's file
//    in a folder where only owners may replace, a file that appeared
//    meanwhile, on Windows a file open in another program). An action set
//    with BeforeMove (a backup of the old file) runs under the lock after
//    the last look and just before the move; what it throws stops the
//    write.
// 6. The folder is flushed to disk, the private folder removed, and the
//    lock goes with the object.
//
// What it cannot promise: in a folder that others may write without the
// sticky bit, another user may always rename or delete the file itself;
// and a program that takes no lock and, in the microseconds between step
// 4 and step 5, writes into the file in place and sets its old time back
// loses its change.
//
// Failure: every refusal throws CommandError (exit 2) with a message that
// names the file and says what to do; what read and write throw passes.
// Ownership: the object owns its held folders, locks and private folder.
// Threads: one thread per object.
#ifndef PDFSETTINGS_CLI_FILES_SAFE_WRITE_H
#define PDFSETTINGS_CLI_FILES_SAFE_WRITE_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "files/folder_lock.h"
#include "files/held_folder.h"
#include "files/private_folder.h"
#include "files/stable_read.h"

namespace pdfcli {

class SafeWrite {
 public:
  enum class Mode {
    kReplace,  // the file is replaced while it is the one read or found
    kCreate,   // the file is made only where nothing stands
  };

  // source: the file read, when it is another than target (set --output).
  SafeWrite(const std::string& target, Mode mode,
            const std::optional<std::string>& source = std::nullopt);
  SafeWrite(const SafeWrite&) = delete;
  SafeWrite& operator=(const SafeWrite&) = delete;
  ~SafeWrite();

  const HeldFolder& target() const { return target_; }

  // Step 2; false (kCreate only) when something stands at the target.
  bool Lock();
  // What stood at the target under the lock (or was read there).
  const Entry& expected() const { return expected_; }
  // The target must still be entry at the move (an edit's file, read long
  // before the lock).
  void Expect(const Entry& entry) { expected_ = entry; }

  template <typename ReadFunction>
  auto Read(ReadFunction read) {
    const HeldFolder& from = source_ ? *source_ : target_;
    Entry found;
    auto result = ReadWhileStable(
        from.path(), [&] { return from.Look(); }, read, &found);
    (source_ ? sourceRead_ : expected_) = found;
    return result;
  }

  // Steps 3 to 6: write(path) makes the new file at path. False, having
  // written nothing, when the target or source changed (or, kCreate,
  // something appeared at the target).
  template <typename WriteFunction>
  bool Write(WriteFunction write) {
    write(PrivateFile());
    return Commit();
  }
  // Write, with the refusals RefuseChanged and RefuseExisting.
  template <typename WriteFunction>
  void WriteOrRefuse(WriteFunction write) {
    if (!Write(write)) RefuseChanged();
  }

  // Runs action just before the move (see step 5).
  void BeforeMove(std::function<void()> action) {
    beforeMove_ = std::move(action);
  }

  // Step 3 alone: makes the private folder; the path to write at.
  std::string PrivateFile();
  // Steps 3 (the program's part) to 6.
  bool Commit();

  // "FILE changed on disk after it was read; nothing was written."
  [[noreturn]] void RefuseChanged() const;

  // What stands at the target now.
  Entry Look() const { return target_.Look(); }

 private:
  Mode mode_;
  HeldFolder target_;
  std::optional<HeldFolder> source_;
  std::optional<FolderLocks> locks_;
  std::unique_ptr<PrivateFolder> made_;
  Entry expected_;
  Entry sourceRead_;
  bool sourceChanged_ = false;
  std::function<void()> beforeMove_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_SAFE_WRITE_H
