// A pause point for the program's tests, compiled only into test builds
// (PDFSETTINGS_TEST_HOOKS): with PDFSETTINGS_TEST_HOLD_BEFORE_WRITE=PATH in
// the environment, a write (files/safe_write.h) makes the file PATH after
// the new file is written in its private folder and just before the
// program looks at the target for the last time, and waits until the test
// removes PATH (at most a minute). Tests use it to make a race certain: a
// second writer, a program that takes no lock, a planted link or a swapped
// folder acts while the first writer is held between its write and its
// move. With PDFSETTINGS_TEST_HOLD_BEFORE_MOVE=PATH the write is held the
// same way after its last look, immediately before the move: the moment
// no look can cover. In other builds it does nothing.
// Threads: main thread.
#ifndef PDFSETTINGS_CLI_FILES_TEST_HOLD_H
#define PDFSETTINGS_CLI_FILES_TEST_HOLD_H

namespace pdfcli {

inline constexpr const char* kHoldBeforeLastLook =
    "PDFSETTINGS_TEST_HOLD_BEFORE_WRITE";
inline constexpr const char* kHoldBeforeMove =
    "PDFSETTINGS_TEST_HOLD_BEFORE_MOVE";

// variable: one of the two names above.
void HoldForTest(const char* variable);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_TEST_HOLD_H
