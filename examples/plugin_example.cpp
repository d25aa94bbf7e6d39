// The plug-in sample: drawn like the others, with the library named through the block's payload.
#include "plugin_example.h"

#include "blocks/plugin_policy.h"
#include "model/byte_cursor.h"
#include "support/schema_drawing.h"

#include <string_view>

namespace mivo::examples {
namespace {

// Names the library without loading it: the sample is written where the library need not be.
void NameLibrary(Part& block, std::string_view name) {
    ByteWriter payload(true);
    payload.U8(static_cast<std::uint8_t>(name.size()));
    payload.Bytes(name.data(), name.size());
    payload.Zeros(127 - name.size());
    const PluginPermission previous = CurrentPluginPermission();
    SetPluginPermission(PluginPermission::Refuse);
    ByteReader in(payload.bytes());
    block.Load(in);
    SetPluginPermission(previous);
}

}  // namespace

std::unique_ptr<Schema> PluginAtan2(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR lB . .\n"
        ". . 54 lR .\n"
        "0 lR lT . .");
    NameLibrary(*schema->At(2, 1), "libblokko.so");
    testing::MarkPoint(*schema, 0, 3, 1);
    schema->step = 0.1;
    schema->autoStep = 0;
    pageLength = 1.0;
    return schema;
}

}  // namespace mivo::examples
