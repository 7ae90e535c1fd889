// Windows only: FreeLibrary without PDFSettingsTerminate. The DLL's
// DllMain acts on DLL_PROCESS_DETACH before the C runtime destroys the DLL's
// static objects, so the host sees no call while they go, and what the
// component held stays behind in the host.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdfsettings/component.h"
#include "pdfsettings/host.h"
#include "support/host_test.h"

namespace {

using DllUnloadTest = HostTest;

TEST_F(DllUnloadTest, FreeLibraryWithoutTerminateCallsNothingAndUnloads) {
  std::string error;
  std::unique_ptr<pdfhost::Component> component =
      pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
  ASSERT_NE(component, nullptr) << error;
  ASSERT_TRUE(component->Initialize());
  const std::size_t rows = pdfhost::RegisteredRows().size();

  const std::uint64_t calls = pdfhost::CallCount();
  EXPECT_TRUE(component->UnloadWithoutTerminate());
  EXPECT_EQ(pdfhost::CallCount(), calls);
  HMODULE still = nullptr;
  EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  L"pdfsettings.dll", &still));

  // The two core-error references and the registered rows are abandoned.
  const pdfhost::LiveCounts live = pdfhost::Live();
  EXPECT_EQ(live.errors, 2u);
  EXPECT_EQ(live.atoms, 0u);
  EXPECT_EQ(live.blocks, 0u);
  EXPECT_EQ(live.containers, 0u);
  EXPECT_EQ(live.buffers, 0u);
  EXPECT_EQ(pdfhost::RegisteredRows().size(), rows);
  EXPECT_TRUE(pdfhost::UnregisterLog().empty());
  pdfhost::Reset();
}

TEST_F(DllUnloadTest, TheDllExportsExactlyTheThreeFunctions) {
  std::string error;
  std::unique_ptr<pdfhost::Component> component =
      pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
  ASSERT_NE(component, nullptr) << error;
  HMODULE module = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 L"pdfsettings.dll", &module));
  // The export directory of the loaded image, read in place.
  const auto* base = reinterpret_cast<const unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt =
      reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  ASSERT_NE(entry.VirtualAddress, 0u);
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
      base + entry.VirtualAddress);
  EXPECT_EQ(exports->NumberOfFunctions, 3u);
  ASSERT_EQ(exports->NumberOfNames, 3u);
  const auto* names =
      reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::vector<std::string> found;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    found.emplace_back(reinterpret_cast<const char*>(base + names[i]));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"PDFSettingsGetVersion",
                                             "PDFSettingsInitialize",
                                             "PDFSettingsTerminate"}));
}

}  // namespace
