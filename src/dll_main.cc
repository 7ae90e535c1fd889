// The DLL's entry point on Windows. Of the four notifications only process
// detach is acted on: it runs the component's detach step (binding/detach.h)
// before the C runtime destroys the DLL's static objects, so that those make
// no call into a host that may be gone. Every notification answers TRUE.
#include "binding/detach.h"
#include "platform/win_types.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) KOB_T_NMT::ProcessDetach();
  return TRUE;
}
