/*
 * Builds a tree of keys from a parsed registry file and hands out read-only views of it.
 * FileHiveView walks the document's sections in order, finds or makes a node for each level below
 * the hive and sets the section's values there, so sections that name the same key merge. The tree
 * is complete before the first view exists; views share its ownership, so a subkey view can
 * outlive the view it came from.
 */
#include "config/posix/registry_file_view.h"

#include "config/registry_name.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace pdfcli {
namespace {

// A key of the hive as the file gives it, its subkeys and values in the
// file's order, each found by its folded name through an index, so that a
// file of many values is read in linear time.
struct KeyNode {
  std::string name;
  // Nodes are held by pointer so that their addresses stay the same when this vector grows;
  // FileHiveView and the views keep pointers and references to them.
  std::vector<std::unique_ptr<KeyNode>> subkeys;
  std::vector<RegistryValueData> values;
  std::unordered_map<std::string, std::size_t>
      subkeyIndex;  // by FoldedRegistryName
  std::unordered_map<std::string, std::size_t>
      valueIndex;  // by FoldedRegistryName

  KeyNode* Find(std::string_view level) const {
    const auto found = subkeyIndex.find(FoldedRegistryName(level));
    return found == subkeyIndex.end() ? nullptr : subkeys[found->second].get();
  }

  KeyNode& FindOrAdd(const std::string& level) {
    // The size before the append is the new node's position; if the name is already there,
    // try_emplace leaves its index alone.
    const auto [at, added] =
        subkeyIndex.try_emplace(FoldedRegistryName(level), subkeys.size());
    if (!added) return *subkeys[at->second];
    subkeys.push_back(std::make_unique<KeyNode>());
    subkeys.back()->name = level;
    return *subkeys.back();
  }

  // A later value of the same name replaces the earlier one, which keeps
  // its place and its first spelling.
  void Set(RegistryValueData value) {
    const auto [at, added] =
        valueIndex.try_emplace(FoldedRegistryName(value.name), values.size());
    if (added) {
      values.push_back(std::move(value));
      return;
    }
    RegistryValueData& held = values[at->second];
    // Saved first, since the assignment below overwrites the name along with the type, data and
    // origin.
    const std::string firstSpelling = std::move(held.name);
    held = std::move(value);
    held.name = firstSpelling;
  }
};

std::string Bytes(const std::vector<std::uint8_t>& data) {
  return std::string(data.begin(), data.end());
}

class FileKeyView : public RegistryKeyView {
 public:
  FileKeyView(std::shared_ptr<const KeyNode> tree, const KeyNode& key)
      : tree_(std::move(tree)), key_(key) {}

  std::unique_ptr<RegistryKeyView> Subkey(
      const std::string& path) const override {
    const KeyNode* key = &key_;
    // For "A\B" this looks up A, then B; the last level has no separator and ends the loop. An
    // empty path looks up a subkey with an empty name, not this key itself.
    for (std::string_view rest = path; key != nullptr;) {
      const std::size_t separator = rest.find('\\');
      key = key->Find(rest.substr(0, separator));
      if (separator == std::string_view::npos) break;
      rest.remove_prefix(separator + 1);
    }
    if (key == nullptr) return nullptr;
    return std::make_unique<FileKeyView>(tree_, *key);
  }

  std::vector<std::string> SubkeyNames() const override {
    std::vector<std::string> names;
    for (const auto& subkey : key_.subkeys) names.push_back(subkey->name);
    return names;
  }

  std::vector<RegistryValueData> Values() const override { return key_.values; }

 private:
  // Keeps key_ valid, which refers to a node inside this tree.
  std::shared_ptr<const KeyNode> tree_;
  const KeyNode& key_;
};

}  // namespace

std::unique_ptr<RegistryKeyView> FileHiveView(
    const regfile::Document& document, const std::string& hiveName,
    const std::string& file, std::vector<ConfigWarning>& problems) {
  auto tree = std::make_shared<KeyNode>();
  for (const regfile::Section& section : document.sections()) {
    if (section.deleted || section.levels.empty()) continue;
    if (!SameRegistryName(section.levels.front(), hiveName)) {
      problems.push_back({file, static_cast<int>(section.line),
                          "a section of " + section.levels.front() +
                              " in the file of " + hiveName +
                              " is passed over; move it to that hive's file"});
      continue;
    }
    KeyNode* key = tree.get();
    // Level 0 is the hive, so a section of the hive alone puts its values in the root.
    for (std::size_t i = 1; i < section.levels.size(); ++i) {
      key = &key->FindOrAdd(section.levels[i]);
    }
    key->values.reserve(key->values.size() + section.values.size());
    key->valueIndex.reserve(key->values.size() + section.values.size());
    for (const std::size_t index : section.values) {
      const regfile::Value& value = document.values()[index];
      if (value.deleted) continue;
      RegistryValueData data;
      data.name = value.name;
      data.type = value.data.type;
      data.wide = Bytes(value.data.data);
      data.narrow = Bytes(value.data.narrow_data);
      data.origin = {Origin::Kind::kFile, file, static_cast<int>(value.line)};
      key->Set(std::move(data));
    }
  }
  // Taken before tree is moved from; the move passes on ownership and leaves the node where it is.
  const KeyNode& root = *tree;
  return std::make_unique<FileKeyView>(std::move(tree), root);
}

}  // namespace pdfcli
