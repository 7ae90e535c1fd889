// The joboptions texts the benchmark reads and writes, made here from fixed
// seeds so that every run measures the same bytes.
//
// Both texts use only syntax that the joboptions reader and a general PDF
// object parser read alike: decimal integers and reals without exponents,
// names without "#", literal strings without backslashes or parentheses,
// hex strings of hex digits only, booleans, arrays and dictionaries, no
// duplicate keys. Each is the settings dictionary, the operator and an
// empty page-device part, laid out as the writer lays out text (CR LF line
// ends, two spaces of indentation per level).
//
// Threads: pure functions.
#ifndef PDFSETTINGS_BENCH_BENCH_TEXTS_H
#define PDFSETTINGS_BENCH_BENCH_TEXTS_H

#include <string>
#include <string_view>

namespace bench {

// About 10 KB shaped like a full settings file: about a hundred entries of
// every kind, a few nested dictionaries and arrays, and a namespace array
// of dictionaries.
std::string SettingsFileText();

// About 1 MB of generated entries: names, numbers, literal and hex strings,
// booleans, and arrays and dictionaries nested up to three levels.
std::string SyntheticText();

// Hostile texts of about 500 KB, for the reader alone: entries that all fail
// and are dropped, then one entry that reads ('/End 1'). Literal strings
// that never close ('/K12 (never closed'), and name values of 256 bytes,
// one past the longest name.
std::string UnclosedStringsText();
std::string LongNamesText();

// The settings dictionary alone, "<<" to its ">>", without the operator and
// what follows it.
std::string_view DictionaryPart(std::string_view text);

}  // namespace bench

#endif  // PDFSETTINGS_BENCH_BENCH_TEXTS_H
