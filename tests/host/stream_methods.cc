/*
 * Resolves stream methods by text: an entry of the three method lists becomes a GetMethod call
 * whose result lands in the member of the same name.
 */
#include "stream_methods.h"

#include <gtest/gtest.h>

#include "pdfsettings/host_procedures.h"

namespace {

// A method the stream lacks comes back as null without an error, so the slot is then null and the
// test goes on.
template <typename Proc>
void Fetch(KOBStream stream, const char* name, const char* typeName,
           Proc* slot) {
  pdfhost::ContainerProcs containers;
  pdfhost::StringProcs atoms;
  KOBStringAtom nameAtom = atoms.NewStringAtom(name);
  KOBStringAtom typeAtom = atoms.NewStringAtom(typeName);
  KOBProc proc = nullptr;
  EXPECT_EQ(containers.GetMethod(&proc, stream, nameAtom, typeAtom, 0),
            nullptr);
  atoms.DeleteStringAtom(nameAtom);
  atoms.DeleteStringAtom(typeAtom);
  *slot = reinterpret_cast<Proc>(proc);
}

}  // namespace

StreamMethods MethodsOf(KOBStream stream) {
  StreamMethods methods;
// One list entry supplies both lookup texts and the member, so the three cannot drift apart.
#define PDFSETTINGS_TEST_FETCH(name, type) \
  Fetch(stream, #name, #type, &methods.name);
  KOB_SIMPLE_STREAM_METHODS(PDFSETTINGS_TEST_FETCH)
  KOB_REWINDABLE_STREAM_METHODS(PDFSETTINGS_TEST_FETCH)
  KOB_POSITIONABLE_STREAM_METHODS(PDFSETTINGS_TEST_FETCH)
#undef PDFSETTINGS_TEST_FETCH
  return methods;
}
