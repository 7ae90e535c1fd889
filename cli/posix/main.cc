// pdfsettings: reads, checks, changes and writes PDF conversion settings
// files through the settings component, loaded at run time as a host PDF
// library loads it.
#include <csignal>

#include "program.h"

int main(int argc, char** argv) {
  // A file size limit then fails the write (EFBIG), which the program
  // reports, instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  return pdfcli::RunProgram(argc, argv);
}
