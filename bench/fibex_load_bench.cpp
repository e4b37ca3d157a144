// Load time of a complete FlexRay FIBEX file: parsing plus every reading step.

#include "fibex/FibexReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void LoadCompleteFlexRayFile(benchmark::State& state)
{
    const std::string path = std::string(OVRA_FIXTURE_DIR) + "/flexray_complete.xml";
    for (auto _ : state) {
        // A reader per open, as the database API creates one.
        ovra::fibex::FibexReader reader(path);
        if (reader.IsParsedOK() == 0) {
            state.SkipWithError("flexray_complete.xml did not load");
            break;
        }
        benchmark::DoNotOptimize(reader.database.get());
    }
}
BENCHMARK(LoadCompleteFlexRayFile)->Unit(benchmark::kMicrosecond);

}  // namespace
