// The registry stand-in's key tree: destroying it takes no stack in
// proportion to its depth.

#include "platform/posix/registry_tree.h"

#include <memory>

#include "registry_test.h"

using platform::posix::RegistryKey;

namespace {

TEST_F(RegistryTest, DestroysAKeyTreeOfAnyDepth) {
  // A chain 300,000 keys deep, each but the last with a leaf beside the
  // next level, so that the keys taken up on the way have subkeys too.
  auto root = std::make_unique<RegistryKey>(u"", "");
  RegistryKey* key = root.get();
  for (int level = 0; level < 300000; ++level) {
    key->SubkeyOrAdd(u"leaf", "leaf");
    key = &key->SubkeyOrAdd(u"k", "k");
  }
  EXPECT_EQ(root->subkeys().size(), 2u);
  root.reset();
}

}  // namespace
