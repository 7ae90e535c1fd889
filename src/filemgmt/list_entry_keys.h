// The keys of a settings list entry, a dictionary per listed settings file:
// "SettingsName" (Unicode string), "FullFilePath" (Unicode string),
// "ReadOnly" (number 0 or 1), "ModDate" (bindata "MS_FILETIME", the 8 bytes
// of the last-write time, low word first) and, for cloaked presets,
// "ShowHide" (dictionary of application flags).
#ifndef PDFSETTINGS_FILEMGMT_LIST_ENTRY_KEYS_H
#define PDFSETTINGS_FILEMGMT_LIST_ENTRY_KEYS_H

inline constexpr const char* kSettingsNameKey = "SettingsName";
inline constexpr const char* kFullFilePathKey = "FullFilePath";
inline constexpr const char* kReadOnlyKey = "ReadOnly";
inline constexpr const char* kModDateKey = "ModDate";
inline constexpr const char* kShowHideKey = "ShowHide";
inline constexpr const char* kModDateType = "MS_FILETIME";

#endif  // PDFSETTINGS_FILEMGMT_LIST_ENTRY_KEYS_H
