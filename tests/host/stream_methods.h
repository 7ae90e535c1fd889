// The methods of one host stream, fetched with GetMethod as a component
// fetches them; a member is null when the stream's type lacks it.
#ifndef PDFSETTINGS_TESTS_HOST_STREAM_METHODS_H
#define PDFSETTINGS_TESTS_HOST_STREAM_METHODS_H

#include "pdfsettings/kob_abi.h"

struct StreamMethods {
#define PDFSETTINGS_TEST_SLOT(name, type) type name = nullptr;
  KOB_SIMPLE_STREAM_METHODS(PDFSETTINGS_TEST_SLOT)
  KOB_REWINDABLE_STREAM_METHODS(PDFSETTINGS_TEST_SLOT)
  KOB_POSITIONABLE_STREAM_METHODS(PDFSETTINGS_TEST_SLOT)
#undef PDFSETTINGS_TEST_SLOT
};

StreamMethods MethodsOf(KOBStream stream);

#endif  // PDFSETTINGS_TESTS_HOST_STREAM_METHODS_H
