// Unloading the library without PDFSettingsTerminate, by dlclose and at the
// end of the process: the library's detach step makes sure the host sees no
// call while the library's static objects go, and what the component held
// stays behind in the host. And unloading it after Terminate, again and
// again: the library leaves no memory of its own behind.
#include <dlfcn.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "pdfsettings/component.h"
#include "pdfsettings/host.h"
#include "support/host_test.h"

namespace {

class UnloadTest : public HostTest {};

// Abandoning leaves exactly the component's two core-error references and
// the rows it registered; nothing else of it is alive.
void ExpectOnlyAbandonedBindingLeft(std::size_t registeredRows) {
  const pdfhost::LiveCounts live = pdfhost::Live();
  EXPECT_EQ(live.errors, 2u);
  EXPECT_EQ(live.atoms, 0u);
  EXPECT_EQ(live.blocks, 0u);
  EXPECT_EQ(live.containers, 0u);
  EXPECT_EQ(live.buffers, 0u);
  EXPECT_EQ(pdfhost::RegisteredRows().size(), registeredRows);
  EXPECT_TRUE(pdfhost::UnregisterLog().empty());
}

TEST_F(UnloadTest, DlcloseWithoutTerminateCallsNothingAndLeavesTheProcess) {
  std::string error;
  std::unique_ptr<pdfhost::Component> component =
      pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
  ASSERT_NE(component, nullptr) << error;
  ASSERT_TRUE(component->Initialize());
  const std::size_t rows = pdfhost::RegisteredRows().size();

  const std::uint64_t calls = pdfhost::CallCount();
  EXPECT_TRUE(component->UnloadWithoutTerminate());
  EXPECT_EQ(pdfhost::CallCount(), calls);
  EXPECT_EQ(dlopen(PDFSETTINGS_COMPONENT_PATH, RTLD_NOW | RTLD_NOLOAD),
            nullptr);

  ExpectOnlyAbandonedBindingLeft(rows);
  pdfhost::Reset();
}

// One load, start, stop and unload, then a host reset; false (with a
// failure) when a step fails or the library is still loaded after it.
bool LoadStartStopUnload() {
  std::string error;
  std::unique_ptr<pdfhost::Component> component =
      pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
  if (component == nullptr) {
    ADD_FAILURE() << error;
    return false;
  }
  const bool started = component->Initialize();
  EXPECT_TRUE(started);
  component.reset();  // terminates, then unloads
  void* still = dlopen(PDFSETTINGS_COMPONENT_PATH, RTLD_NOW | RTLD_NOLOAD);
  if (still != nullptr) {
    dlclose(still);
    ADD_FAILURE() << "the library is still loaded after its unload";
    return false;
  }
  // The host's own logs of the round (registrations, unregistrations) go,
  // so that what stays is the library's alone.
  pdfhost::Reset();
  return started;
}

// Each load of the library allocates what its code keeps for itself (the
// C++ runtime linked into it keeps some 70 KB for exceptions thrown when
// memory runs out); each unload must give it all back. After a few rounds
// (what the system's loader keeps for good), twenty more leave the heap
// where it was, within a margin far below one round's keep.
TEST_F(UnloadTest, RepeatedLoadAndUnloadLeavesNoMemory) {
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(LoadStartStopUnload());
  }
  const std::size_t before = mallinfo2().uordblks;
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(LoadStartStopUnload());
  }
  const std::size_t after = mallinfo2().uordblks;
  EXPECT_LE(after, before + 16 * 1024)
      << "the heap grew by " << (after - before) << " bytes in " << kRounds
      << " rounds of load and unload";
}

// In the child: the count of host calls just before exit, compared by an
// exit handler registered before the library was loaded, which therefore
// runs after the library's static objects are gone.
std::uint64_t gCallsAtExit = 0;
std::size_t gRowsAtExit = 0;

enum ChildStatus {
  kNoCallAtUnload = 0,
  kCalledAtUnload = 1,
  kHeldObjectsGiven = 2,
  kExitHandlerSkipped = 3,
  kLoadFailed = 4,
  kInitializeFailed = 5,
};

void CompareAtExit() {
  if (pdfhost::CallCount() != gCallsAtExit) _exit(kCalledAtUnload);
  const pdfhost::LiveCounts live = pdfhost::Live();
  if (live.errors != 2 || pdfhost::RegisteredRows().size() != gRowsAtExit) {
    _exit(kHeldObjectsGiven);
  }
  _exit(kNoCallAtUnload);
}

[[noreturn]] void RunChild() {
  std::atexit(CompareAtExit);
  std::string error;
  std::unique_ptr<pdfhost::Component> component =
      pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
  if (component == nullptr) _exit(kLoadFailed);
  if (!component->Initialize()) _exit(kInitializeFailed);
  // Neither terminated nor unloaded: the library goes with the process.
  component.release();
  gRowsAtExit = pdfhost::RegisteredRows().size();
  gCallsAtExit = pdfhost::CallCount();
  std::exit(kExitHandlerSkipped);
}

TEST_F(UnloadTest, ExitWithoutTerminateCallsNothing) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) RunChild();

  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status))
      << "child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kNoCallAtUnload);
}

}  // namespace
