// pdfsettings: reads, checks, changes and writes PDF conversion settings
// files through the settings component, loaded at run time as a host PDF
// library loads it.
#include <signal.h>

#include "program/program.h"

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) makes a write fail with EFBIG, which the
  // program reports, instead of killing it in the middle of a replace.
  signal(SIGXFSZ, SIG_IGN);
  return pdfcli::RunProgram(argc, argv);
}
