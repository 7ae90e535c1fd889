// The C++ runtime's emergency buffer, given back when the library leaves the
// process. Built only where the runtime is linked into the library (ordinary
// Linux builds, see the top-level CMakeLists.txt): each load of the library
// then allocates the buffer that its copy of the runtime keeps for throwing
// when memory runs out (some 70 KB), and the runtime never frees it by
// itself, so every dlclose would leave it behind in the host.
//
// The runtime's __gnu_cxx::__freeres frees it; the library's copy of the
// runtime is hidden, so the call reaches that copy and never a runtime the
// host uses. The object below is constructed before every other static
// object of the library, so its destructor runs after all of theirs (at
// dlclose or at exit), when none of the library's code runs any more.
//
// Threads: the destructor runs where the loader unloads the library.
// Failure: none.

namespace __gnu_cxx {
void __freeres();  // the runtime's own; no header declares it
}  // namespace __gnu_cxx

namespace {

struct ReleaseRuntimeAtUnload {
  ~ReleaseRuntimeAtUnload() { __gnu_cxx::__freeres(); }
};

__attribute__((init_priority(101))) ReleaseRuntimeAtUnload gReleaseAtUnload;

}  // namespace
