// The exact partial results of the settings list's containments, with one
// user file "Mine" that an override renames to "My Own" and a "ShowHide"
// flag shows in Webbrel: the 1st, 2nd, ... failure point failing in turn,
// every answer must be the whole list, or one that the containments allow
// (the override not applied, "ShowHide" missing or partly merged, the file
// left out), or a
// reported failure of the whole list; and each containment must be met.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "reliability/host_handles.h"
#include "reliability/statics_cases.h"
#include "support/component_test.h"
#include "support/reg_text.h"
#include "support/system_scene.h"
#include "support/temp_folder.h"

namespace {

class ListContainmentsTest : public ComponentTest {
 protected:
  void SetUp() override {
    const std::string root = folder_.Path();
    for (const char* level : {"admin", "user"}) {
      std::filesystem::create_directories(root + "/" + level);
    }
    system_scene::Confine(root);
    const std::string admin =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings";
    system_scene::WriteHive(
        root, "HKEY_LOCAL_MACHINE",
        {admin + "]", "@=" + RegString(WithSystemSeparators(root + "/admin")),
         admin + "\\SampleApp]", "\"Mine\"=\"My Own\"",
         admin + "\\ShowHide\\Webbrel]", "\"Mine\"=\"1\""});
    system_scene::WriteHive(
        root, "HKEY_CURRENT_USER",
        {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
         "@=" + RegString(WithSystemSeparators(root + "/user"))});
    WriteWholeFile(root + "/user/Mine.joboptions", "<< >> setkalderparams\n");
    ComponentTest::SetUp();
    procs_ = std::make_unique<pdfhost::SettingsStaticsProcs>();
  }

  // The list in words: "name|read-only|flags" per entry, "-" for no
  // "ShowHide"; "<failed: report>" when the list failed.
  std::string ListNow() {
    return Words(procs_->GetListofPDFSettings("SampleApp"));
  }

  std::string Words(POSObject list) {
    if (list == nullptr) {
      const std::vector<std::string> reports = pdfhost::ReportedErrors();
      return "<failed: " + (reports.size() == 1 ? reports[0] : "?") + ">";
    }
    reliability::Hold(list);
    std::string text;
    for (const reliability::Entry& entry : reliability::Entries(list)) {
      text += entry.name + "|" +
              std::to_string(static_cast<int>(entry.readOnly)) + "|" +
              (entry.showHide ? entry.flags : "-") + ";";
    }
    reliability::Drop(list);
    return text;
  }

  void TearDown() override {
    ComponentTest::TearDown();
    system_scene::Forget();
  }

  TempFolder folder_;
  std::unique_ptr<pdfhost::SettingsStaticsProcs> procs_;
};

TEST_F(ListContainmentsTest, EveryPartialListIsOneTheContainmentsAllow) {
  ASSERT_EQ(ListNow(), "My Own|1|Webbrel=1 ;");
  const std::set<std::string> allowed = {
      "My Own|1|Webbrel=1 ;",  // whole
      "Mine|0|Webbrel=1 ;",    // the override not applied
      "Mine|1|Webbrel=1 ;",    // half applied: locked, not renamed
      "My Own|1|-;",           // "ShowHide" missing
      "Mine|0|-;",             // both
      "My Own|1|;",            // "ShowHide" partly merged: no flag yet
      "Mine|0|;",              // that, the override not applied
      "",                      // the file left out
      "<failed: bad allocation>",
      "<failed: invalid container>",
  };
  std::map<std::string, int> seen;
  for (std::uint64_t k = 1;; ++k) {
    pdfhost::ClearReportedErrors();
    const std::uint64_t before =
        pdfhost::AllocationCount(pdfhost::Resource::Any);
    pdfhost::FailNth(pdfhost::Resource::Any, k);
    POSObject made = procs_->GetListofPDFSettings("SampleApp");
    pdfhost::FailNth(pdfhost::Resource::Any, 0);
    const bool reached =
        pdfhost::AllocationCount(pdfhost::Resource::Any) - before >= k;
    const std::string list = Words(made);
    ++seen[list];
    EXPECT_EQ(allowed.count(list), 1u) << "failure point " << k << ": " << list;
    if (!reached) break;
  }
  for (const char* containment :
       {"Mine|0|Webbrel=1 ;", "My Own|1|-;", "My Own|1|;", ""}) {
    EXPECT_GT(seen[containment], 0) << "never met: " << containment;
  }
  RecordProperty("outcomes", ::testing::PrintToString(seen));
}

}  // namespace
