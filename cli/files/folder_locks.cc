/*
 * Turns a list of files into one lock per distinct folder, taken in sorted key order, so that two
 * runs naming the same folders in a different order cannot each hold a lock the other waits for.
 */
#include "files/folder_lock.h"

#include <algorithm>
#include <utility>

namespace pdfcli {

FolderLocks::FolderLocks(const std::vector<std::string>& files) {
  struct Folder {
    FolderKey key;
    std::string path;
    std::string file;
  };
  std::vector<Folder> folders;
  for (const std::string& file : files) {
    Folder folder{{}, ReplacementFolder(file), file};
    if (!FindFolderKey(folder.path, &folder.key)) continue;
    folders.push_back(std::move(folder));
  }
  std::stable_sort(
      folders.begin(), folders.end(),
      [](const Folder& a, const Folder& b) { return a.key < b.key; });
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // Sorting put equal keys side by side. A second lock on the same folder would wait for the
    // first one, held by this same object.
    if (i > 0 && folders[i].key == folders[i - 1].key) continue;
    locks_.emplace_back(folders[i].path, folders[i].file);
  }
}

}  // namespace pdfcli
