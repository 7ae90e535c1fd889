// The standard texts: the standard schema, the standard default settings and
// the default page marks for Japanese, as constants in the host's text
// syntax (the syntax CreateFromText reads), and the table that lists them.
//
// The schema is one dictionary from type name to type description; its 78
// types end with "PDFSettings", whose member dictionary "optional" names the
// 115 keys a settings dictionary may hold. The defaults are one dictionary
// of 102 of those keys, in the schema's order; the Japanese page marks one
// dictionary of four members of "LocalizedMarksDict". Each text is a single
// line: a key, TABs, its value and one blank per entry.
//
// The component holds the texts as data and no operation of its own reads
// them: the schema that validation uses always comes from the caller. The
// same source (src/settings/) is also built into the library
// pdfsettings_standard_texts, installed with this header, so that host
// programs hand the component exactly these bytes.
//
// Ownership: static, read-only, zero-terminated 8-bit texts that live as long
// as the program. Threads: immutable, safe from any thread.
#ifndef PDFSETTINGS_STANDARD_TEXTS_H
#define PDFSETTINGS_STANDARD_TEXTS_H

namespace PDFSettingsImpl {

extern const char StandardSchemaText[];
extern const char StandardDefaultsText[];
extern const char JapaneseMarksDefaultsText[];

// The three texts above, in this order.
inline constexpr int kStandardSettingsTextCount = 3;
extern const char* const StandardSettingsTexts[kStandardSettingsTextCount];

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_STANDARD_TEXTS_H
