// The Reg* calls of the stand-in: opening keys in the two hives, where the
// hives' files are, one reading per root-key open, and the calls' exact
// buffer rules, terminators and access masks.

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/io_faults.h"
#include "platform/posix/hive_snapshot.h"
#include "platform/registry.h"
#include "registry_test.h"

namespace {

// Drives the Reg* calls end to end: a test writes registry text to the files the fixture's
// variables name, opens keys from a hive root, and compares statuses, sizes and raw bytes with
// exact expectations. Order matters, because a root open reads the hive file, so text has to be
// written before the open that should see it, and keys opened earlier keep the earlier contents.
// OpenStatus serves where the outcome of an open is the whole question, while OpenForTest hands
// back a key that the test closes itself. Out parameters are often preset to wrong values, so that
// a call which forgets to write them is caught.
constexpr const char* kAdmin = "SOFTWARE\\Norvane\\PDF Admin Settings";

class RegistryCallsTest : public RegistryTest {};

// The explicit size keeps zero bytes in the string, so a comparison also covers terminators;
// building from the pointer alone would stop at the first zero.
std::string Bytes(const BYTE* data, DWORD size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Opens and closes at once, so a caller can check many paths without holding keys. The handle
// starts as the address of a local, a non-null value that is no key, so a failed open that leaves
// the output untouched shows up as an unexpected non-null handle.
LSTATUS OpenStatus(HKEY hive, const char* path, REGSAM access = KEY_READ) {
  HKEY key = reinterpret_cast<HKEY>(&access);  // must be reset on failure
  LSTATUS status = RegOpenKeyExA(hive, path, 0, access, &key);
  if (status == ERROR_SUCCESS) {
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  } else {
    EXPECT_EQ(key, nullptr);
  }
  return status;
}

// The file names just the deepest key, so the successful opens of SOFTWARE and ShowHide also show
// that the parents of a written key exist without sections of their own.
TEST_F(RegistryCallsTest, KeysOpenByPathWithoutRegardToCase) {
  WriteMachine(
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings\\"
       "ShowHide\\Vectorn]"});
  // Null and "" open the hive root itself. One trailing backslash is accepted, but a leading one
  // is a malformed path and gets its own status. Bytes that are not valid UTF-8, such as C3
  // followed by "(", count as a name that does not exist, not as a bad path.
  struct {
    const char* path;
    LSTATUS status;
  } cases[] = {
      {"SOFTWARE\\Norvane\\PDF Admin Settings", ERROR_SUCCESS},
      {"software\\NORVANE\\pdf admin settings\\showhide", ERROR_SUCCESS},
      {"SOFTWARE\\Norvane\\PDF Admin Settings\\ShowHide\\Vectorn\\",
       ERROR_SUCCESS},
      {"SOFTWARE", ERROR_SUCCESS},
      {nullptr, ERROR_SUCCESS},
      {"", ERROR_SUCCESS},
      {"SOFTWARE\\Norvane\\PDF Settings", ERROR_FILE_NOT_FOUND},
      {"SOFTWARE\\Norvane\\PDF Admin Settings\\ShowHide\\Vectorn\\X",
       ERROR_FILE_NOT_FOUND},
      {"SOFTWARE\\Norvane PDF", ERROR_FILE_NOT_FOUND},
      {"\\SOFTWARE", ERROR_BAD_PATHNAME},
      {"SOFTWARE\\\xC3(", ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, c.path), c.status)
        << (c.path ? c.path : "(null)");
  }
  // Below an open key, and the key itself again.
  HKEY admin = OpenForTest(HKEY_LOCAL_MACHINE, kAdmin);
  // Paths are resolved relative to the open key, one level per component. Vectorn sits two levels
  // below admin, so its bare name is not found: there is no search further down.
  EXPECT_EQ(OpenStatus(admin, "showhide\\vectorn"), ERROR_SUCCESS);
  EXPECT_EQ(OpenStatus(admin, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(OpenStatus(admin, "Vectorn"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(admin), ERROR_SUCCESS);
}

TEST_F(RegistryCallsTest, RightsToChangeTheRegistryAreRefused) {
  WriteMachine({"[HKEY_LOCAL_MACHINE\\K]"});
  // One right to change is enough for a refusal, even beside rights that would be granted, as
  // KEY_READ | KEY_SET_VALUE shows. The key K exists, so the status comes from the mask and not
  // from the path.
  for (REGSAM access :
       {KEY_SET_VALUE, KEY_CREATE_SUB_KEY, KEY_CREATE_LINK, KEY_WRITE,
        KEY_ALL_ACCESS, KEY_READ | KEY_SET_VALUE, 0x00010000u /* DELETE */}) {
    EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "K", access), ERROR_ACCESS_DENIED)
        << access;
  }
  // A mask of 0 opens too. Such a key is refused later, when values or subkeys are asked for,
  // which AccessMasksAreHonoured checks. The two WOW64 view flags change nothing here: both reach
  // the same K.
  for (REGSAM access : {0u, KEY_READ, KEY_QUERY_VALUE, KEY_ENUMERATE_SUB_KEYS,
                        KEY_READ | KEY_WOW64_64KEY, KEY_READ | KEY_WOW64_32KEY,
                        0x80000000u /* GENERIC_READ */}) {
    EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "K", access), ERROR_SUCCESS)
        << access;
  }
}

TEST_F(RegistryCallsTest, HandlesThatAreNotOpenAreRefused) {
  WriteMachine({"[HKEY_LOCAL_MACHINE\\K]", "@=\"x\""});
  // K exists, so it is the null output pointer that makes this open fail.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "K", 0, KEY_READ, nullptr),
            ERROR_INVALID_PARAMETER);
  HKEY key = OpenForTest(HKEY_LOCAL_MACHINE, "K");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The handle keeps its old value after the first close, so this call and the two below pass a
  // stale handle. Each has to recognise it as closed and return a status instead of using what it
  // once referred to.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size),
            ERROR_INVALID_HANDLE);
  HKEY below = nullptr;
  EXPECT_EQ(RegOpenKeyExA(key, nullptr, 0, KEY_READ, &below),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  // The root keys are always there; closing one does nothing.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  // Proves that the closes above left the root usable, since a root key that really closed would
  // make this open fail.
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "K"), ERROR_SUCCESS);
}

// Both files carry sections for both hives, with different texts under the same key names. A
// section counts only in the file of its own hive, so a user's file cannot supply or override
// machine settings.
TEST_F(RegistryCallsTest, EachHiveComesFromItsOwnFileOnly) {
  WriteMachine({"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]",
                "@=\"/srv/admin\"",
                "[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
                "@=\"/from/machine/file\""});
  WriteUser({"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
             "@=\"/home/u\"",
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]",
             "@=\"/posing/as/admin\"", "[HKEY_LOCAL_MACHINE\\Extra]"});
  // Reads the default value as a terminated text. The size passed is in bytes, 128 for the 64
  // units, and the zero-filled array makes the conversion to a string end properly even if the
  // query fails.
  auto folder = [](HKEY hive, const char* path) {
    HKEY key = OpenForTest(hive, path);
    WCHAR text[64] = {};
    DWORD size = sizeof text;
    EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    return std::u16string(text);
  };
  EXPECT_EQ(folder(HKEY_LOCAL_MACHINE, kAdmin), u"/srv/admin");
  EXPECT_EQ(folder(HKEY_CURRENT_USER, "Software\\Norvane\\PDF Settings"),
            u"/home/u");
  // Extra is written in the user's file alone, under the machine hive's name, so finding it here
  // would mean that the section had crossed over.
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "Extra"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryCallsTest, AMissingFileHoldsNoKeysAndAnUnreadableOneFails) {
  // No files at all.
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "SOFTWARE"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenStatus(HKEY_CURRENT_USER, "Software"), ERROR_FILE_NOT_FOUND);
  // Starts at 7 so that the expected 0 has to be written by the call. The root of a hive without a
  // file can still be queried and simply reports no subkeys.
  DWORD subkeys = 7;
  EXPECT_EQ(RegQueryInfoKeyA(HKEY_CURRENT_USER, nullptr, nullptr, nullptr,
                             &subkeys, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 0u);
  // A folder where the file should be cannot be read.
  std::filesystem::create_directories(MachineFile());
  // Unlike a missing file, one that exists but cannot be read must not pass for an empty hive.
  // Even the null path, which names just the root, fails, because the file is read when the root
  // is opened.
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "SOFTWARE"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, nullptr), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryCallsTest, AFileThatFailsToReadOrIsTooLargeFailsTheOpen) {
  using platform::IoCall;
  namespace io_faults = platform::io_faults;
  WriteMachine({"[HKEY_LOCAL_MACHINE\\K]"});
  // Takes the steps of reading in turn: open, fstat and read. Fired confirms that the injected
  // error was really reached, as otherwise a refusal for some other reason would pass the test.
  // Stop ends the injection before the next round.
  for (IoCall call : {IoCall::kOpen, IoCall::kFstat, IoCall::kRead}) {
    io_faults::FailNext(call, EIO);
    EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "K"), ERROR_ACCESS_DENIED)
        << platform::IoCallName(call);
    EXPECT_TRUE(io_faults::Fired()) << platform::IoCallName(call);
    io_faults::Stop();
  }
  // The same file opens once the faults are gone, so a failed reading is not remembered.
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "K"), ERROR_SUCCESS);

  // Grows the file to one byte above the limit, the smallest size that must be refused. The root
  // is opened with a null path, so the result cannot depend on finding a key.
  std::filesystem::resize_file(MachineFile(),
                               platform::posix::kMaxHiveFileBytes + 1);
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, nullptr), ERROR_ACCESS_DENIED);
}

// Both registry variables are taken out of play, one by unsetting it and one by emptying it, so
// the paths come from the XDG variables and HOME. SetUp sets all five variables again for the next
// test.
TEST_F(RegistryCallsTest, WithoutTheVariablesTheFilesAreInTheXdgFolders) {
  const std::string machine = RegText({"[HKEY_LOCAL_MACHINE\\FromXdg]"});
  const std::string user = RegText({"[HKEY_CURRENT_USER\\FromXdg]"});
  unsetenv("NORVANE_MACHINE_REGISTRY");
  setenv("NORVANE_USER_REGISTRY", "", 1);  // empty counts as unset
  WriteBytes(ConfigDir() / "Norvane" / "pdfsettings.reg", machine);
  WriteBytes(ConfigHome() / "Norvane" / "pdfsettings.reg", user);
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "FromXdg"), ERROR_SUCCESS);
  EXPECT_EQ(OpenStatus(HKEY_CURRENT_USER, "FromXdg"), ERROR_SUCCESS);

  // The first absolute entry of XDG_CONFIG_DIRS.
  const std::filesystem::path second = Root() / "second";
  WriteBytes(second / "Norvane" / "pdfsettings.reg",
             RegText({"[HKEY_LOCAL_MACHINE\\FromSecond]"}));
  // The list holds a relative entry, then second, then the folder used above. The relative one is
  // skipped and second wins. The last folder still has its file with FromXdg, yet that key is not
  // found, so the folders are not merged.
  setenv("XDG_CONFIG_DIRS",
         ("relative:" + second.string() + ":" + ConfigDir().string()).c_str(),
         1);
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "FromSecond"), ERROR_SUCCESS);
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE, "FromXdg"), ERROR_FILE_NOT_FOUND);

  // HOME/.config when XDG_CONFIG_HOME is unset or relative.
  WriteBytes(Home() / ".config" / "Norvane" / "pdfsettings.reg",
             RegText({"[HKEY_CURRENT_USER\\FromHome]"}));
  // The file with FromXdg still lies in the folder used before, so finding FromHome shows that the
  // lookup has moved to HOME/.config.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(OpenStatus(HKEY_CURRENT_USER, "FromHome"), ERROR_SUCCESS);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(OpenStatus(HKEY_CURRENT_USER, "FromHome"), ERROR_SUCCESS);
  // No base at all: the user's hive has no file.
  unsetenv("HOME");
  // With no place to look, the hive behaves as if its file were missing: a named key is not found,
  // while the root itself opens on the next line.
  EXPECT_EQ(OpenStatus(HKEY_CURRENT_USER, "FromHome"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenStatus(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
}

TEST_F(RegistryCallsTest, KeysBelowOneRootOpenShareOneReadingOfTheFile) {
  WriteMachine({"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]",
                "@=\"/old\""});
  // This open takes the reading that the checks below rely on, so it has to come before the file
  // is written again.
  HKEY admin = OpenForTest(HKEY_LOCAL_MACHINE, kAdmin);
  WriteMachine({"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]",
                "@=\"/new\"",
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings\\"
                "ShowHide]"});
  // The open key and what is opened below it see the file as it was.
  EXPECT_EQ(OpenStatus(admin, "ShowHide"), ERROR_FILE_NOT_FOUND);
  // A null path below admin gives a second handle to the same key and the same reading. Through
  // the 8-bit call its default value is still "/old", 5 bytes with the terminator, although the
  // file now says "/new".
  HKEY again = OpenForTest(admin, nullptr);
  BYTE data[16] = {};
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(again, nullptr, nullptr, nullptr, data, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(Bytes(data, size), std::string("/old\0", 5));
  // A new open of the root reads the file afresh.
  EXPECT_EQ(OpenStatus(HKEY_LOCAL_MACHINE,
                       "SOFTWARE\\Norvane\\PDF Admin Settings\\ShowHide"),
            ERROR_SUCCESS);
  // The reading outlives the file.
  std::filesystem::remove(MachineFile());
  size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(admin, "", nullptr, nullptr, data, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(admin), ERROR_SUCCESS);
}

// The value name may be null or empty, and both mean the default value; the test switches between
// the two forms. Sizes are in bytes throughout, also for the wide call.
TEST_F(RegistryCallsTest, QueryGivesSizesTypesAndMoreDataAsWindowsDoes) {
  WriteMachine({"[HKEY_LOCAL_MACHINE\\K]", "@=\"/srv/x\"", "\"Empty\"=\"\"",
                "\"Exp\"=hex(2):25,00,48,00,00,00"});
  HKEY key = OpenForTest(HKEY_LOCAL_MACHINE, "K");
  // The size alone, with no buffer: bytes, terminator included.
  DWORD type = 0;
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, &type, nullptr, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // "/srv/x" is 6 units, 7 with the terminator, at 2 bytes each.
  EXPECT_EQ(size, 14u);
  // Too small by one byte: ERROR_MORE_DATA and the size needed.
  BYTE data[32];
  // The fill byte differs from what the call should write, so the check of data[14] further down
  // can tell an untouched byte from a written zero.
  std::memset(data, 0xAA, sizeof data);
  // After the refusal size holds 14, and the next call passes it on unchanged. This is the usual
  // pattern of asking, learning the size and trying again.
  size = 13;
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, data, &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 14u);
  // Exactly large enough.
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, data, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(Bytes(data, size), WideBytes(std::u16string(u"/srv/x\0", 7)));
  EXPECT_EQ(data[14], 0xAA);  // nothing written past the data
  // The empty text is its terminator, two bytes.
  EXPECT_EQ(RegQueryValueExW(key, u"empty", nullptr, &type, nullptr, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, 2u);
  // Other types as stored in the wide call.
  size = sizeof data;
  EXPECT_EQ(RegQueryValueExW(key, u"EXP", nullptr, &type, data, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  EXPECT_EQ(Bytes(data, size), WideBytes(std::u16string(u"%H\0", 3)));
  // Missing values, and the arguments Windows refuses.
  EXPECT_EQ(RegQueryValueExW(key, u"none", nullptr, &type, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  // The reserved argument must be null; even a pointer to a zero is refused. A data buffer without
  // a size is refused as well, since its length would be unknown, but leaving out both is a valid
  // test of whether the value exists.
  DWORD reserved = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"", &reserved, &type, nullptr, &size),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, &type, data, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);

  HKEY bare = nullptr;
  // This K has a named value and no default one. Asking for the default value then reports that it
  // is missing, which is different from a default value set to the empty text.
  WriteMachine({"[HKEY_LOCAL_MACHINE\\K]", "\"named\"=\"1\""});
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "K", 0, KEY_READ, &bare),
            ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(bare, nullptr, nullptr, &type, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  RegCloseKey(bare);
}

TEST_F(RegistryCallsTest, The8BitCallsGiveTextsAsUtf8WithTheirTerminators) {
  WriteMachine({"[HKEY_LOCAL_MACHINE\\K]", "@=\"0\"", "\"four\"=\"abcd\"",
                "\"num\"=dword:00000030", "\"zero\"=dword:00000000",
                "\"Caf\xC3\xA9\"=\"\xE2\x82\xAC\"",
                "\"exp\"=hex(2):25,00,e9,00,00,00",
                "\"multi\"=hex(7):61,00,00,00,62,00,00,00,00,00",
                "\"bin\"=hex:61,00", "\"lone\"=hex(1):00,d8,00,00"});
  HKEY key = OpenForTest(HKEY_LOCAL_MACHINE, "K");
  // As the cloak merge reads: a zeroed 4-byte buffer.
  auto four_bytes = [&](const char* name, DWORD* number) {
    *number = 0;
    DWORD size = 4;
    return RegQueryValueExA(key, name, nullptr, nullptr,
                            reinterpret_cast<BYTE*>(number), &size);
  };
  DWORD number = 0;
  EXPECT_EQ(four_bytes("", &number), ERROR_SUCCESS);
  EXPECT_EQ(number, 0x30u);  // "0" is the bytes 30 00
  EXPECT_EQ(four_bytes("NUM", &number), ERROR_SUCCESS);
  EXPECT_EQ(number, 0x30u);
  EXPECT_EQ(four_bytes("zero", &number), ERROR_SUCCESS);
  EXPECT_EQ(number, 0u);
  // "abcd" needs 5 bytes with its terminator, one more than the buffer has.
  EXPECT_EQ(four_bytes("four", &number), ERROR_MORE_DATA);

  // The sizes are those after conversion. "exp" is stored as 6 bytes and comes out as 4: one for
  // "%", two for "é" and one terminator. "multi" keeps both closing zeros. Binary data passes
  // through unchanged. The unpaired surrogate D800 in "lone" becomes U+FFFD, three bytes in UTF-8.
  struct {
    const char* name;
    DWORD type;
    std::string bytes;
  } cases[] = {
      {"", REG_SZ, std::string("0\0", 2)},
      {"four", REG_SZ, std::string("abcd\0", 5)},
      {"caf\xC3\xA9", REG_SZ, std::string("\xE2\x82\xAC\0", 4)},
      {"exp", REG_EXPAND_SZ, std::string("%\xC3\xA9\0", 4)},
      {"multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
      {"bin", REG_BINARY, std::string("a\0", 2)},
      {"lone", REG_SZ, std::string("\xEF\xBF\xBD\0", 4)},
  };
  for (const auto& c : cases) {
    // Each value is asked for twice, first for the size alone and then for the data, so the
    // announced size must match the bytes delivered.
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, c.name, nullptr, &type, nullptr, &size),
              ERROR_SUCCESS)
        << c.name;
    EXPECT_EQ(size, c.bytes.size()) << c.name;
    BYTE data[16] = {};
    size = sizeof data;
    EXPECT_EQ(RegQueryValueExA(key, c.name, nullptr, &type, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(Bytes(data, size), c.bytes) << c.name;
  }
  // A name that is not UTF-8 names no value.
  DWORD size = 0;
  // E9 on its own is "é" in Latin-1 and not valid UTF-8, so it must not match the stored "Café".
  EXPECT_EQ(RegQueryValueExA(key, "Caf\xE9", nullptr, nullptr, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryCallsTest, EnumValueAGivesTheDefaultValueWithAnEmptyName) {
  // The walk of an application's ShowHide subkey.
  WriteMachine({"[HKEY_LOCAL_MACHINE\\ShowHide\\Pixmere]",
                "\"Press Quality\"=\"1\"", "@=\"1\"", "\"My Preset\"=\"0\"",
                "\"Long\"=\"abcd\"", "\"After\"=\"0\""});
  HKEY key = OpenForTest(HKEY_LOCAL_MACHINE, "ShowHide\\Pixmere");
  DWORD values = 0;
  DWORD longest_name = 0;
  DWORD longest_data = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &values, &longest_name, &longest_data,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 5u);
  EXPECT_EQ(longest_name, 13u);  // "Press Quality"
  // The text is 5 bytes in UTF-8 and 10 in wide form, and the larger one is reported, so one
  // buffer size serves both kinds of call.
  EXPECT_EQ(longest_data, 10u);  // "abcd" wide, with its terminator

  std::vector<std::string> names;
  std::vector<std::string> data;
  std::vector<LSTATUS> results;
  // Runs one index past the last value on purpose, so that index 5 yields the status that ends the
  // walk.
  for (DWORD index = 0; index <= values; ++index) {
    // The longest name is counted without its terminator, hence the extra byte. The fill of 'x'
    // leaves no accidental zero, so the strlen check below holds only if the call wrote the
    // terminator itself.
    std::vector<char> name(longest_name + 1, 'x');
    DWORD name_size = longest_name + 1;
    BYTE bytes[4] = {};
    DWORD size = 4;
    LSTATUS status = RegEnumValueA(key, index, name.data(), &name_size, nullptr,
                                   nullptr, bytes, &size);
    results.push_back(status);
    if (status == ERROR_NO_MORE_ITEMS) break;
    EXPECT_EQ(std::strlen(name.data()), name_size);
    names.emplace_back(name.data(), name_size);
    // After ERROR_MORE_DATA size is the 5 bytes needed, more than the 4-byte buffer holds, so
    // taking that many would read past its end. The name is still delivered, and the walk goes on
    // to the next value.
    data.push_back(Bytes(bytes, status == ERROR_SUCCESS ? size : 0));
    if (status == ERROR_MORE_DATA) {
      EXPECT_EQ(size, 5u);
    }
  }
  // Values come in file order, with the default value at its own place and not moved to the front.
  EXPECT_EQ(names, (std::vector<std::string>{"Press Quality", "", "My Preset",
                                             "Long", "After"}));
  EXPECT_EQ(data, (std::vector<std::string>{
                      std::string("1\0", 2), std::string("1\0", 2),
                      std::string("0\0", 2), "", std::string("0\0", 2)}));
  EXPECT_EQ(results, (std::vector<LSTATUS>{
                         ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS,
                         ERROR_MORE_DATA, ERROR_SUCCESS, ERROR_NO_MORE_ITEMS}));

  // A name buffer without room for the terminator: ERROR_MORE_DATA, and the
  // size is left as it was.
  char name[9];
  DWORD name_size = 9;  // "My Preset" is 9 bytes
  EXPECT_EQ(RegEnumValueA(key, 2, name, &name_size, nullptr, nullptr, nullptr,
                          nullptr),
            ERROR_MORE_DATA);
  EXPECT_EQ(name_size, 9u);
  // No data buffer: the data size alone.
  char wide_enough[16];
  name_size = sizeof wide_enough;
  DWORD type = 0;
  DWORD size = 0;
  // Index 3 is "Long", whose data did not fit above. Without a buffer the same value succeeds and
  // gives its size.
  EXPECT_EQ(RegEnumValueA(key, 3, wide_enough, &name_size, nullptr, &type,
                          nullptr, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(RegEnumValueA(key, 0, nullptr, &name_size, nullptr, nullptr,
                          nullptr, nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryCallsTest, EnumValueWGivesStoredTextsByTheWideCounts) {
  // The walk of an application's name overrides.
  WriteMachine(
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin "
       "Settings\\SampleApp]",
       "\"Standard\"=\"Company Standard\"", "\"Press Quality\"=\"Print Shop\"",
       "\"Empty\"=\"\"", "\"\xC3\xA9t\xC3\xA9\"=\"\xF0\x9F\x98\x80\""});
  HKEY admin = OpenForTest(HKEY_LOCAL_MACHINE, kAdmin);
  // KEY_QUERY_VALUE by itself is enough both for the counts and for walking the values.
  HKEY key = OpenForTest(admin, "SampleApp", KEY_QUERY_VALUE);
  DWORD values = 0;
  DWORD longest_name = 0;
  DWORD longest_data = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &values, &longest_name, &longest_data,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 4u);
  EXPECT_EQ(longest_name, 13u);
  // "Company Standard" is 16 units, 17 with the terminator, so 34 bytes.
  EXPECT_EQ(longest_data, 34u);
  std::vector<std::u16string> pairs;
  for (DWORD index = 0;; ++index) {
    std::vector<WCHAR> name(longest_name + 1, 0);
    // The longest data is a count of bytes but is used here as a count of units, which gives about
    // twice the room needed. The zero fill keeps the text terminated.
    std::vector<WCHAR> data(longest_data + 1, 0);
    DWORD name_size = static_cast<DWORD>(name.size());
    DWORD data_size = static_cast<DWORD>(data.size() * sizeof(WCHAR));
    LSTATUS status =
        RegEnumValueW(key, index, name.data(), &name_size, nullptr, nullptr,
                      reinterpret_cast<BYTE*>(data.data()), &data_size);
    if (status != ERROR_SUCCESS) {
      EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
      break;
    }
    EXPECT_EQ(name_size, std::u16string(name.data()).size());
    pairs.push_back(std::u16string(name.data()) + u"=" + data.data());
  }
  // The emoji is one character but two UTF-16 units, so this also checks that surrogate pairs
  // arrive whole.
  EXPECT_EQ(pairs,
            (std::vector<std::u16string>{u"Standard=Company Standard",
                                         u"Press Quality=Print Shop", u"Empty=",
                                         u"\u00e9t\u00e9=\U0001F600"}));
  // The wide name count is in UTF-16 units: "été" needs 4 with the
  // terminator, where its UTF-8 form needs 6.
  WCHAR name[4];
  DWORD name_size = 4;
  EXPECT_EQ(RegEnumValueW(key, 3, name, &name_size, nullptr, nullptr, nullptr,
                          nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(name_size, 3u);
  RegCloseKey(key);
  RegCloseKey(admin);
}

// Webbrel has no section of its own and exists through Deeper. The second "vectorn" differs from
// the first in case alone, so it is the same key: it adds no entry, and the first spelling is the
// one reported.
TEST_F(RegistryCallsTest, EnumKeyExAGivesSubkeysInFileOrder) {
  WriteMachine({"[HKEY_LOCAL_MACHINE\\ShowHide\\Vectorn]",
                "[HKEY_LOCAL_MACHINE\\ShowHide\\Webbrel\\Deeper]",
                "[HKEY_LOCAL_MACHINE\\ShowHide\\Pagemoor]",
                "[HKEY_LOCAL_MACHINE\\ShowHide\\vectorn]"});
  HKEY key = OpenForTest(HKEY_LOCAL_MACHINE, "ShowHide");
  DWORD subkeys = 0;
  DWORD longest = 0;
  ASSERT_EQ(
      RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &longest,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 3u);
  EXPECT_EQ(longest, 8u);
  std::vector<std::string> names;
  for (DWORD index = 0; index < subkeys; ++index) {
    std::vector<char> name(longest + 1, 'x');
    DWORD size = longest + 1;
    // Starts as "abc" with size 4, so the empty class and the size of 0 expected below must come
    // from the call.
    char cls[4] = "abc";
    DWORD cls_size = 4;
    FILETIME written = {1, 1};
    ASSERT_EQ(RegEnumKeyExA(key, index, name.data(), &size, nullptr, cls,
                            &cls_size, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(cls), "");
    EXPECT_EQ(cls_size, 0u);
    EXPECT_EQ(size, std::strlen(name.data()));
    names.emplace_back(name.data());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Vectorn", "Webbrel", "Pagemoor"}));
  // One byte short for "Pagemoor". Unlike a data size, the name size is not raised to what is
  // needed, so a caller must take its buffer size from RegQueryInfoKeyA.
  char name[8];
  DWORD size = 8;  // "Pagemoor" with its terminator needs 9
  EXPECT_EQ(
      RegEnumKeyExA(key, 2, name, &size, nullptr, nullptr, nullptr, nullptr),
      ERROR_MORE_DATA);
  EXPECT_EQ(size, 8u);
  size = 8;
  EXPECT_EQ(
      RegEnumKeyExA(key, 3, name, &size, nullptr, nullptr, nullptr, nullptr),
      ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

TEST_F(RegistryCallsTest, QueryInfoKeyACountsAndMeasuresInUtf8Bytes) {
  WriteMachine({"[HKEY_LOCAL_MACHINE\\K\\\xC3\xA9\xC3\xA9\xC3\xA9]",
                "[HKEY_LOCAL_MACHINE\\K\\abcd]", "[HKEY_LOCAL_MACHINE\\K]",
                "\"\xE2\x82\xAC\xE2\x82\xAC\"=\"x\"",
                "\"euros\"=\"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\"",
                "\"wide\"=\"\xC3\xA9\xC3\xA9\"", "@=\"\""});
  HKEY key = OpenForTest(HKEY_LOCAL_MACHINE, "K");
  // Outputs that should end as zero start at 9, and the time at {1, 1}, because starting them at
  // zero would hide a call that never wrote them.
  DWORD subkeys = 0, longest_subkey = 0, longest_class = 9, values = 0,
        longest_name = 0, longest_data = 0, security = 9, class_size = 4;
  char cls[4] = "abc";
  FILETIME written = {1, 1};
  ASSERT_EQ(RegQueryInfoKeyA(key, cls, &class_size, nullptr, &subkeys,
                             &longest_subkey, &longest_class, &values,
                             &longest_name, &longest_data, &security, &written),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 2u);
  EXPECT_EQ(longest_subkey, 6u);  // "ééé": 3 units, 6 bytes
  EXPECT_EQ(values, 4u);          // the set default value counts
  EXPECT_EQ(longest_name, 6u);    // "€€": 2 units, 6 bytes
  // "€€€" is 8 bytes wide and 10 in UTF-8: the larger counts.
  EXPECT_EQ(longest_data, 10u);
  EXPECT_EQ(std::string(cls), "");
  EXPECT_EQ(class_size, 0u);
  EXPECT_EQ(longest_class, 0u);
  EXPECT_EQ(security, 0u);
  EXPECT_EQ(written.dwLowDateTime | written.dwHighDateTime, 0u);
  DWORD reserved = 0;
  EXPECT_EQ(
      RegQueryInfoKeyA(key, nullptr, nullptr, &reserved, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryCallsTest, AccessMasksAreHonoured) {
  WriteMachine(
      {"[HKEY_LOCAL_MACHINE\\K\\Sub]", "[HKEY_LOCAL_MACHINE\\K]", "@=\"1\""});
  // Each row gives the mask used at the open and the status expected from the two groups of calls.
  // Opening succeeds in every row, even with 0; the rights are enforced when the key is used.
  struct {
    REGSAM access;
    LSTATUS values;   // RegQueryValueExA, RegEnumValueA, RegQueryInfoKeyA
    LSTATUS subkeys;  // RegEnumKeyExA
  } cases[] = {
      {KEY_READ, ERROR_SUCCESS, ERROR_SUCCESS},
      {KEY_QUERY_VALUE, ERROR_SUCCESS, ERROR_ACCESS_DENIED},
      {KEY_ENUMERATE_SUB_KEYS, ERROR_ACCESS_DENIED, ERROR_SUCCESS},
      {0, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    HKEY key = OpenForTest(HKEY_LOCAL_MACHINE, "K", c.access);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, nullptr, &size),
              c.values)
        << c.access;
    char name[8];
    DWORD name_size = sizeof name;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &name_size, nullptr, nullptr, nullptr,
                            nullptr),
              c.values)
        << c.access;
    DWORD count = 0;
    // Asks for the number of subkeys alone, yet the right that counts is the one to query values,
    // not the one to enumerate subkeys.
    EXPECT_EQ(
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &count, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        c.values)
        << c.access;
    // The size is both input and output. Where the value call succeeded it now holds 0, the length
    // of the default value's name, and "Sub" would not fit without this reset.
    name_size = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(key, 0, name, &name_size, nullptr, nullptr, nullptr,
                            nullptr),
              c.subkeys)
        << c.access;
    // Opening below a key needs no right on it.
    EXPECT_EQ(OpenStatus(key, "Sub"), ERROR_SUCCESS);
    RegCloseKey(key);
  }
}

}  // namespace
