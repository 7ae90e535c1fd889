// The parts of held_folder.h that are the same on every system.
#include "files/held_folder.h"

#include <utility>

namespace pdfcli {

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : path_(std::move(other.path_)),
      folder_(std::move(other.folder_)),
      name_(std::move(other.name_)),
      key_(other.key_),
      handle_(other.handle_) {
  // No handle: -1 as a file descriptor, INVALID_HANDLE_VALUE on Windows.
  other.handle_ = -1;
}

}  // namespace pdfcli
