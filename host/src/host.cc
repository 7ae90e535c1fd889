// The host's books as a whole: what is alive, the leak report, and Reset.

#include <string>
#include <vector>

#include "accounting.h"
#include "atom_table.h"
#include "broker.h"
#include "containers.h"
#include "error_objects.h"
#include "lookup.h"
#include "memory_blocks.h"
#include "pdfsettings/host.h"
#include "pos_text_reader.h"
#include "shared_buffers.h"
#include "streams.h"
#include "text_objects.h"

namespace pdfhost {
namespace {

std::string Join(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += ", ";
    joined += text;
  }
  return joined;
}

// Takes its argument by value, so the quotes go into a copy and the caller's texts stay as they
// were.
std::vector<std::string> Quoted(std::vector<std::string> texts) {
  for (std::string& text : texts) text = "\"" + text + "\"";
  return texts;
}

// Clears the resetting mark however Reset ends (a destroy procedure may
// throw).
struct ResettingScope {
  // While the mark is set, the procedures called by the resets run with the host knowing that it
  // is in Reset.
  ResettingScope() { internal::SetResetting(true); }
  ~ResettingScope() { internal::SetResetting(false); }
};

}  // namespace

// Reads each module's own count at the moment of the call; nothing is cached here, so a later
// change does not show in the result.
LiveCounts Live() {
  LiveCounts live;
  live.atoms = internal::LiveAtomCount();
  live.blocks = internal::LiveBlockCount();
  live.bytes = internal::LiveBlockBytes();
  live.containers = internal::LiveContainerCount();
  live.buffers = internal::LiveBufferCount();
  live.errors = internal::LiveErrorCount();
  live.containersByType = internal::LiveContainersByType();
  return live;
}

PeakCounts Peaks() {
  return {internal::PeakContainerCount(), internal::PeakAtomEntries(),
          internal::PeakBlockBytes()};
}

// Starts a new measuring period without touching live objects. For block bytes the peak restarts
// at what is live now, not at 0.
void ResetPeaks() {
  internal::ResetPeakContainerCount();
  internal::ResetPeakAtomEntries();
  internal::ResetPeakBlockBytes();
}

void KeepTextObjects(bool keep) { internal::KeepTexts(keep); }

KOBContainer KeptTextObject(const char* text, const char** message) {
  const char* ignored = nullptr;
  return internal::LentObjectOfText(text,
                                    message != nullptr ? message : &ignored);
}

std::string LeakReport() {
  internal::Forget();
  LiveCounts live = Live();
  std::string report;
  auto line = [&report](const std::string& text) { report += text + "\n"; };
  if (live.atoms != 0) {
    line("string atoms: " + std::to_string(live.atoms) + " (" +
         Join(Quoted(internal::LiveAtomTexts())) + ")");
  }
  if (live.blocks != 0) {
    line("memory blocks: " + std::to_string(live.blocks) + " holding " +
         std::to_string(live.bytes) + " bytes");
  }
  if (live.containers != 0) {
    std::vector<std::string> types;
    for (const auto& [type, count] : live.containersByType) {
      types.push_back(type + " " + std::to_string(count));
    }
    line("containers: " + std::to_string(live.containers) + " (" + Join(types) +
         ")");
  }
  if (live.buffers != 0) {
    line("shared buffers: " + std::to_string(live.buffers));
  }
  if (live.errors != 0) {
    line("error objects: " + std::to_string(live.errors) + " (" +
         Join(internal::LiveErrorTexts()) + ")");
  }
  for (const std::string& misuse : Misuses()) line("misuse: " + misuse);
  return report;
}

void Reset() {
  {
    ResettingScope resetting;
    internal::Forget();
    // Owners first: destroy and free procedures give back what they hold
    // through the host while it still exists.
    internal::ResetContainers();
    internal::ResetSharedBuffers();
    internal::ResetErrors();
    internal::ResetMemoryBlocks();
    internal::ResetAtoms();
  }
  internal::ResetStreams();
  internal::ResetBroker();
  internal::ResetLookup();
  internal::ResetAccounting();
}

}  // namespace pdfhost
