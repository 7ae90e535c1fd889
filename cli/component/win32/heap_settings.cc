#include "component/heap_settings.h"

namespace pdfcli {

void SetHeapForLargeFiles() {}

}  // namespace pdfcli
