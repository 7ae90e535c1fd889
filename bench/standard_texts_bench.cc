// Costs around the standard texts, measured in the joboptions benchmark's
// run (its main initialises the component):
//
//   texts/schema_create_from_text  CreateFromText of the standard schema
//                                  and the release of the result: the floor
//                                  of every validation, which must parse the
//                                  schema it was given
//   texts/standard_settings        pdfhost::StandardSettings: both texts
//                                  read and the defaults shaped after the
//                                  schema, as a host program makes new
//                                  settings
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "pdfsettings/host_procedures.h"
#include "pdfsettings/standard_settings.h"
#include "pdfsettings/standard_texts.h"
#include "pos/pos_object.h"

namespace {

void SchemaCreateFromText(benchmark::State& state) {
  for (auto _ : state) {
    KOB_T_NMT::CPOSObject schema = KOB_T_NMT::CPOSObject::CreateFromText(
        PDFSettingsImpl::StandardSchemaText, nullptr, false);
    benchmark::DoNotOptimize(schema.Handle());
  }
}
BENCHMARK(SchemaCreateFromText)->Name("texts/schema_create_from_text");

void StandardSettings(benchmark::State& state) {
  const pdfhost::ContainerProcs containers;
  for (auto _ : state) {
    std::string error;
    POSObject settings = pdfhost::StandardSettings(&error);
    if (settings == nullptr) throw std::runtime_error(error);
    containers.Release(settings);
  }
}
BENCHMARK(StandardSettings)->Name("texts/standard_settings");

}  // namespace
