/*
 * Sets up a machine with admin and user settings folders and runs two host procedures against it,
 * one listing the settings and one giving the default folder. The StaticsMachine has to exist
 * before a case is called, since the cases only read what it laid out under root. ListCase turns
 * both the fault-free list and the list under test into plain Entry values through Entries, then
 * walks the second against the first. FolderCase copies the returned bytes into its outcome as
 * text.
 */
#include "reliability/statics_cases.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "reliability/host_handles.h"
#include "support/reg_text.h"
#include "support/registry_scene.h"
#include "support/system_scene.h"
#include "support/temp_folder.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// The closing bracket is left out on purpose: each use adds either "]" or a subkey and "]".
const char kAdminKey[] =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings";

// Reads big-endian two-byte units after an optional FE FF mark, up to a zero unit: 00 41 gives
// "A". A unit of 0x80 or more becomes "?", so this text suits only ASCII comparisons. Null and
// other kinds of object give a marker text instead of a failure.
std::string TextOf(POSObject unicode) {
  static const pdfhost::POSUnicodeStringProcs strings;
  std::string text;
  if (unicode == nullptr || strings.IsPOSUnicodeString(unicode) == 0) {
    return "<not a unicode string>";
  }
  const uint8_t* b = strings.Get(unicode);
  if (b[0] == 0xFE && b[1] == 0xFF) b += 2;
  for (; b[0] != 0 || b[1] != 0; b += 2) {
    const unsigned unit = (b[0] << 8) | b[1];
    text += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return text;
}

// The atom is needed only for the lookup and is deleted before returning, so repeated calls leave
// no atoms behind.
POSObject Member(POSObject dict, const char* key) {
  KOBStringAtom atom = Host().atoms.NewStringAtom(key);
  POSObject value = Host().dicts.Get(dict, atom);
  Host().atoms.DeleteStringAtom(atom);
  return value;
}

}  // namespace

// A missing ReadOnly leaves the default of -1, which matches neither 0 nor 1 and so fails a check
// for 1.
std::vector<Entry> Entries(POSObject list) {
  static const pdfhost::POSNumberProcs numbers;
  std::vector<Entry> entries;
  for (int32_t i = 0; i < Host().arrays.Count(list); ++i) {
    POSObject dict = Host().arrays.GetAt(list, i);
    Entry entry;
    entry.name = TextOf(Member(dict, "SettingsName"));
    entry.path = TextOf(Member(dict, "FullFilePath"));
    POSObject readOnly = Member(dict, "ReadOnly");
    if (readOnly != nullptr) entry.readOnly = numbers.Get(readOnly);
    POSObject flags = Member(dict, "ShowHide");
    entry.showHide = flags != nullptr;
    if (flags != nullptr) {
      // The fixed order makes the flags text comparable between lists: flags of 0 for Vectorn and
      // 1 for Webbrel give "Vectorn=0 Webbrel=1 ", trailing space included.
      for (const char* application :
           {"Pagemoor", "Pixmere", "Tessaline", "Vectorn", "Webbrel"}) {
        POSObject flag = Member(flags, application);
        if (flag != nullptr) {
          entry.flags += std::string(application) + "=" +
                         std::to_string(static_cast<int>(numbers.Get(flag))) +
                         " ";
        }
      }
    }
    entries.push_back(entry);
  }
  return entries;
}

namespace {

// Without a separator, find_last_of gives npos, and adding 1 wraps to 0, so the whole path comes
// back.
std::string FileName(const std::string& path) {
  return path.substr(path.find_last_of("/\\") + 1);
}

// The name an entry has when no override applies: ".../Mine.joboptions" gives "Mine". A file
// called just ".joboptions" keeps its full name, as the size must exceed the suffix.
std::string OwnName(const std::string& path) {
  const std::string name = FileName(path);
  const std::string suffix = ".joboptions";
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return name.substr(0, name.size() - suffix.size());
  }
  return name;
}

class ListCase : public SweepCase {
 public:
  explicit ListCase(std::string root) : root_(std::move(root)) {}
  void Prepare() override {}
  Outcome Call() override {
    Outcome outcome;
    outcome.unowned = procs_.GetListofPDFSettings("SampleApp");
    outcome.failed = outcome.unowned == nullptr;
    return outcome;
  }
  // Checks only the entries that are present, so a shorter or even an empty list passes. The first
  // broken rule is reported and ends the comparison.
  bool SameResult(const Outcome& got, const Outcome& faultFree) const override {
    const std::vector<Entry> reference = Entries(faultFree.object);
    const std::vector<Entry> entries = Entries(got.object);
    // Position of each path in the fault-free list, which serves as the walk order.
    std::map<std::string, std::size_t> order;
    for (std::size_t i = 0; i < reference.size(); ++i) {
      order[reference[i].path] = i;
    }
    const std::string admin = WithSystemSeparators(root_ + "/admin/");
    const std::string user = WithSystemSeparators(root_ + "/user/");
    std::set<std::string> names;
    std::size_t last = 0;
    bool inUser = false;
    for (const Entry& entry : entries) {
      const bool fromAdmin = entry.path.rfind(admin, 0) == 0;
      const bool fromUser = entry.path.rfind(user, 0) == 0;
      if ((!fromAdmin && !fromUser) || !fs::exists(entry.path)) {
        ADD_FAILURE() << "an entry of no file walked: " << entry.path;
        return false;
      }
      // Once a user entry has been seen, no admin entry may follow.
      if (fromAdmin && inUser) {
        ADD_FAILURE() << "an admin entry after a user entry";
        return false;
      }
      inUser = fromUser;
      if (!names.insert(entry.name).second) {
        ADD_FAILURE() << "the name " << entry.name << " is listed twice";
        return false;
      }
      if (fromAdmin && entry.readOnly != 1) {
        ADD_FAILURE() << "an admin entry is writable: " << entry.path;
        return false;
      }
      const auto known = order.find(entry.path);
      // With the override "Standard" to "Company Standard", the file Standard.joboptions may be
      // listed under either name. Only the second counts as renamed, and it must match what the
      // fault-free list gave for that same path.
      const bool renamed = entry.name != OwnName(entry.path);
      if (renamed && (known == order.end() ||
                      reference[known->second].name != entry.name)) {
        ADD_FAILURE() << "an entry named " << entry.name
                      << " that no override gives";
        return false;
      }
      if (renamed && entry.readOnly != 1) {
        ADD_FAILURE() << "a renamed entry is writable: " << entry.name;
        return false;
      }
      // Paths the fault-free list lacks have no known position, so they are skipped here and leave
      // last alone. Known positions 0, 2, 3 pass although 1 is missing; 0, 2, 1 fails at the 1.
      if (known != order.end()) {
        if (known->second < last) {
          ADD_FAILURE() << "an entry out of walk order: " << entry.path;
          return false;
        }
        last = known->second;
      }
    }
    return true;
  }
  void Release() override {}

 private:
  std::string root_;
  pdfhost::SettingsStaticsProcs procs_;
};

class FolderCase : public SweepCase {
 public:
  void Prepare() override {}
  Outcome Call() override {
    Outcome outcome;
    outcome.buffer = procs_.GetDefaultPDFSettingsDirectory();
    outcome.failed = outcome.buffer == nullptr;
    return outcome;
  }
  // The length comes from the buffer's size, not from a terminator. A null buffer leaves the text
  // untouched.
  void Freeze(Outcome& outcome) override {
    if (outcome.buffer == nullptr) return;
    const char* bytes =
        static_cast<const char*>(Host().buffers.GetBuffer(outcome.buffer));
    outcome.text.assign(bytes, Host().buffers.GetSize(outcome.buffer));
  }
  void Release() override {}

 private:
  pdfhost::SettingsStaticsProcs procs_;
};

}  // namespace

StaticsMachine::StaticsMachine(const std::string& root) {
  const std::string admin = WithSystemSeparators(root + "/admin");
  const std::string user = WithSystemSeparators(root + "/user");
  fs::create_directories(admin);
  // Also makes the user folder, as the parent. Extra.joboptions is a directory despite its suffix.
  fs::create_directories(user + "/Extra.joboptions");
  system_scene::Confine(root);
  system_scene::WriteHive(
      root, "HKEY_CURRENT_USER",
      {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
       "@=" + RegString(user)});
  // "@" sets a key's default value. Vectorn has just that default, "0", while Webbrel has values
  // for two settings by name.
  system_scene::WriteHive(
      root, "HKEY_LOCAL_MACHINE",
      {std::string(kAdminKey) + "]", "@=" + RegString(admin),
       std::string(kAdminKey) + "\\SampleApp]",
       "\"Standard\"=\"Company Standard\"", "\"Press Quality\"=\"Print Shop\"",
       "\"Mine\"=\"My Own\"", std::string(kAdminKey) + "\\ShowHide\\Vectorn]",
       "@=\"0\"", std::string(kAdminKey) + "\\ShowHide\\Webbrel]",
       "\"Press Quality\"=\"1\"", "\"Mine\"=\"1\""});
  const char text[] = "<< /CompatibilityLevel 1.4 >> setkalderparams\r\n";
  for (const char* name : {"Standard", "Press Quality", "Smallest"}) {
    WriteWholeFile(admin + "/" + name + ".joboptions", text);
  }
  // "Standard" exists in the admin folder too, and "Company Standard" is the very name the
  // override gives to "Standard", so names can clash both directly and through a rename.
  for (const char* name :
       {"Standard", "Mine", "Company Standard", "Rich Content PDF"}) {
    WriteWholeFile(user + "/" + name + ".joboptions", text);
  }
  WriteWholeFile(user + "/Locked.joboptions", text);
  // Replaces the whole mode with 0444, so it has to come after the file is written.
  fs::permissions(user + "/Locked.joboptions", fs::perms::owner_read |
                                                   fs::perms::group_read |
                                                   fs::perms::others_read);
  WriteWholeFile(user + "/Extra.joboptions/Inner.joboptions", text);
}

StaticsMachine::~StaticsMachine() { system_scene::Forget(); }

// The factories build a new case on each call and hold their own copy of root. They do not make
// the machine.
std::vector<NamedCase> SettingsStaticsCases(const std::string& root) {
  return {
      {"GetDefaultPDFSettingsDirectory",
       [] { return std::unique_ptr<SweepCase>(new FolderCase()); }},
      {"GetListofPDFSettings",
       [root] { return std::unique_ptr<SweepCase>(new ListCase(root)); }},
  };
}

}  // namespace reliability
