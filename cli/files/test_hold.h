// A pause point for the program's tests, compiled only into test builds
// (PDFSETTINGS_TEST_HOOKS): with PDFSETTINGS_TEST_HOLD_BEFORE_WRITE=PATH in
// the environment, a locked rewrite makes the file PATH just before it
// compares the file's identity for the last time, and waits until the test
// removes PATH (at most a minute). Tests use it to make a race certain: a
// second writer runs while the first is held between its read and its
// replace. In other builds it does nothing.
// Threads: main thread.
#ifndef PDFSETTINGS_CLI_FILES_TEST_HOLD_H
#define PDFSETTINGS_CLI_FILES_TEST_HOLD_H

namespace pdfcli {

void HoldBeforeWriteForTest();

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_TEST_HOLD_H
