/*
 * Sorting by key puts requests for the same folder side by side, so one pass can merge them and
 * lock in key order.
 */
#include "files/folder_lock.h"

#include <algorithm>

namespace pdfcli {

FolderLocks::FolderLocks(std::vector<Wanted> folders) {
  std::stable_sort(folders.begin(), folders.end(),
                   [](const Wanted& a, const Wanted& b) {
                     return a.first->key() < b.first->key();
                   });
  for (std::size_t i = 0; i < folders.size(); ++i) {
    FolderLock::Need need = folders[i].second;
    while (i + 1 < folders.size() &&
           folders[i + 1].first->key() == folders[i].first->key()) {
      // A kRead and a kWrite request for one folder become one kWrite lock, with i left on the
      // last duplicate.
      ++i;
      if (folders[i].second == FolderLock::Need::kWrite)
        need = FolderLock::Need::kWrite;
    }
    locks_.emplace_back(*folders[i].first, need);
  }
}

}  // namespace pdfcli
