/*
 * Carries a write from lock to flush. Lock records what stands at the target in expected_, a read
 * may refresh it, PrivateFile gives the place for the new file, and Commit compares expected_ with
 * the disk before the move and again after an exchange. False from Commit means that another
 * program got there first, which RefuseChanged words for the user; other failures throw.
 * PrivateFile must come before Commit, which works on made_.
 */
#include "files/safe_write.h"

#include "errors/command_error.h"
#include "files/shown_path.h"
#include "files/size_limit.h"
#include "files/stale_files.h"
#include "files/test_hold.h"

namespace pdfcli {
namespace {

bool SameFile(const HeldFolder& a, const HeldFolder& b) {
  return a.key() == b.key() && a.name() == b.name();
}

}  // namespace

// An absent file passes, so the read itself meets the missing file.
void RefuseUnreadable(const std::string& path, const Entry& found) {
  if (found.kind == Entry::Kind::kRegular)
    RefuseOversized(path, found.identity.size);
  if (found.kind == Entry::Kind::kOther) {
    throw Failure(Shown(path) + " is " + found.what +
                  ", not a settings file; nothing was read or written.");
  }
}

void RefuseChangingFile(const std::string& path) {
  throw Failure(Shown(path) +
                " kept changing while it was read; nothing was written.\n"
                "Run the command again when the program changing it is "
                "done.");
}

SafeWrite::SafeWrite(const std::string& target, Mode mode,
                     const std::optional<std::string>& source)
    : mode_(mode), target_(target, mode == Mode::kReplace) {
  // A source that resolves to the target, though spelled differently, is dropped: Read then stores
  // its look in expected_, and the folder is wanted once, for writing.
  if (source && *source != target) {
    source_.emplace(*source);
    if (SameFile(*source_, target_)) source_.reset();
  }
}

// Members go in reverse order of declaration: the private folder first, while the locks and the
// held folder it refers to still stand.
SafeWrite::~SafeWrite() = default;

bool SafeWrite::Lock() {
  std::vector<FolderLocks::Wanted> wanted = {
      {&target_, FolderLock::Need::kWrite}};
  if (source_) wanted.emplace_back(&*source_, FolderLock::Need::kRead);
  locks_.emplace(std::move(wanted));
  RemoveStaleFiles(target_);
  expected_ = target_.Look();
  // In kCreate anything at the name, even of kind kOther, answers false before the refusal below
  // is reached.
  if (mode_ == Mode::kCreate) return expected_.kind == Entry::Kind::kAbsent;
  if (expected_.kind == Entry::Kind::kOther) {
    throw Failure("cannot write " + Shown(target_.path()) + ": it is " +
                  expected_.what +
                  ", which pdfsettings never replaces; nothing was "
                  "written.\nGive the path of a settings file.");
  }
  return true;
}

std::string SafeWrite::PrivateFile() {
  made_ = std::make_unique<PrivateFolder>(target_);
  return made_->file();
}

bool SafeWrite::Commit() {
  made_->Finish(expected_);
  HoldForTest(kHoldBeforeLastLook);
  sourceChanged_ = source_ && !(source_->Look() == sourceRead_);
  const Entry now = target_.Look();
  // The kCreate test is separate from the comparison: if Lock found a file and the caller went on,
  // now equals expected_, yet nothing may be replaced.
  if (sourceChanged_ || !(now == expected_) ||
      (mode_ == Mode::kCreate && now.kind != Entry::Kind::kAbsent)) {
    made_.reset();
    return false;
  }
  if (beforeMove_) beforeMove_();
  HoldForTest(kHoldBeforeMove);
  long error = 0;
  // With nothing expected, replace is false, so a file that appeared after the last look gives
  // kExists and keeps its name.
  const MoveResult moved =
      made_->Move(expected_.kind == Entry::Kind::kRegular, &error);
  if (moved == MoveResult::kExists) {
    made_.reset();
    return false;
  }
  if (moved == MoveResult::kExchanged) {
    // The file that had the name must be the one looked at (its change
    // time aside, which the exchange itself sets): a program that takes
    // no lock may have replaced it since.
    const Entry replaced = made_->Replaced();
    // Example: expected_ has inode 10 and another program renames inode 11 into place after the
    // last look; Replaced then shows 11, and SwapBack returns the name.
    const bool same = replaced.kind == Entry::Kind::kRegular &&
                      replaced.identity.device == expected_.identity.device &&
                      replaced.identity.inode == expected_.identity.inode &&
                      replaced.identity.size == expected_.identity.size &&
                      replaced.identity.modified == expected_.identity.modified;
    if (!same) {
      if (!made_->SwapBack()) {
        // Copied first, because reset destroys the object that holds the name.
        const std::string kept = made_->name();
        made_.reset();
        throw Failure(Shown(target_.path()) +
                      " was replaced by another program while it was "
                      "written, and the name could not be given back to "
                      "that program's file: it is kept in " +
                      Shown(target_.folder() + "/" + kept) +
                      ". Compare the two and keep the one you want.");
      }
      made_.reset();
      return false;
    }
  }
  if (moved == MoveResult::kRefused) {
    const std::string message = MoveRefusal(target_, error);
    made_.reset();
    throw Failure(message);
  }
  // After an exchange the old file goes with the private folder. This comes before the flush, so
  // the folder's removal is part of what is flushed.
  made_.reset();
  // The new file already has its name, so a failure here throws; false would tell the caller that
  // nothing was written.
  if (!SyncFolder(target_)) {
    throw Failure("wrote " + Shown(target_.path()) +
                  ", but its folder could not be flushed to disk; check the "
                  "file.");
  }
  return true;
}

void SafeWrite::RefuseChanged() const {
  const std::string& path = sourceChanged_ ? source_->path() : target_.path();
  // A new look, so the message tells the state now, which may differ from what Commit saw.
  const Entry now = sourceChanged_ ? source_->Look() : target_.Look();
  if (now.kind == Entry::Kind::kAbsent &&
      expected_.kind != Entry::Kind::kAbsent) {
    throw Failure(Shown(path) +
                  " cannot be found on disk any more; nothing was written.");
  }
  if (now.kind == Entry::Kind::kOther) {
    throw Failure(Shown(path) + " changed on disk after it was read: it is " +
                  now.what +
                  " now, which pdfsettings never writes through; nothing was "
                  "written.\nCheck what stands there and who made it.");
  }
  throw Failure(Shown(path) +
                " changed on disk after it was read; nothing was "
                "written.\nRun the command again to change the file as it "
                "is now.");
}

}  // namespace pdfcli
