// The integral loop the optimisation tests tune, drawn with the library's own links.
#include "test_links.h"

#include "blocks/block_library.h"
#include "support/schema_drawing.h"

namespace mivo::testing {

void InstallTestLinks() { InstallBlockLibrary(); }

std::unique_ptr<Schema> IntegralLoop(double ki, double step) {
    auto schema = DrawSchema(
        "0 lR 2 lR 7 lR 10 lR 10 lB\n"
        ". . rT rL rL rL rL rL rL tL");
    MarkPoint(*schema, 0, 3, 0);
    IntegratorGain(*schema) = ki;
    schema->step = step;
    schema->autoStep = 0;
    return schema;
}

double& IntegratorGain(Schema& loop) { return dynamic_cast<ParamBlock&>(*loop.At(kIntegratorCol, 0)).params[0]; }

}  // namespace mivo::testing
