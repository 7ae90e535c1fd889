// How the component marks the functions its shared library exports. On
// Linux the mark makes a symbol visible (the rest are hidden, and the
// version script keeps only the three); on Windows the DLL's .def file
// names the exports, so the mark is empty.
//
// Threads: a macro only.
#ifndef PDFSETTINGS_PLATFORM_LIBRARY_EXPORT_H
#define PDFSETTINGS_PLATFORM_LIBRARY_EXPORT_H

#if defined(_WIN32)
#define PDFSETTINGS_EXPORT
#else
#define PDFSETTINGS_EXPORT __attribute__((visibility("default")))
#endif

#endif  // PDFSETTINGS_PLATFORM_LIBRARY_EXPORT_H
