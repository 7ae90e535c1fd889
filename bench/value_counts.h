// Value counts of a parsed settings dictionary on both sides of the
// benchmark, to check that both parsers saw the same text: every entry's
// value and every array element counts once, containers included, at every
// depth; the dictionary itself does not count.
//
// The joboptions side leaves out the "KalderData" tail entry, which is not
// part of the dictionary text the other side parses.
//
// Threads: like the objects counted, one thread.
#ifndef PDFSETTINGS_BENCH_VALUE_COUNTS_H
#define PDFSETTINGS_BENCH_VALUE_COUNTS_H

#include <cstddef>

#include <qpdf/QPDFObjectHandle.hh>

#include "pos/pos_dict.h"

namespace bench {

std::size_t CountValues(const KOB_T_NMT::CPOSDict& settings);
std::size_t CountValues(QPDFObjectHandle dictionary);

}  // namespace bench

#endif  // PDFSETTINGS_BENCH_VALUE_COUNTS_H
