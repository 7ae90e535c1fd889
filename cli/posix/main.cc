// pdfsettings: reads, checks, changes and writes PDF conversion settings
// files through the settings component, loaded at run time as a host PDF
// library loads it.
#include "program.h"

int main(int argc, char** argv) { return pdfcli::RunProgram(argc, argv); }
