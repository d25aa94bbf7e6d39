// mivo-help-export: the palette, the part tables and fault messages as JSON, and the palette pictures.
#include "blocks/block_library.h"
#include "codegen/templates/block_templates.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/number_text.h"
#include "model/part_registry.h"
#include "model/schema.h"
#include "platform/output_file.h"
#include "shell/palette.h"
#include "shell/part_picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace mivo {
namespace {

// Writes one JSON object to standard output and a PNG per palette type to a folder. The main
// function walks the palette tabs first, saving pictures as it lists the codes, then the
// registered part types, then the fault messages. The JSON is assembled by hand, so each caption,
// name and message goes through Quoted, which escapes quotes and backslashes and passes other
// bytes unchanged.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// The step the automatic step choice takes for a schema of this one part, or null when the part does not
// lower it below what an empty schema gets.
std::string StepOf(TypeCode type) {
    // The empty schema gives the step to compare with. The test is strict, so a part that yields
    // the same step gets null.
    const Schema empty;
    Schema alone;
    alone.Put(0, 0, CreatePart(type));
    const double step = SmallestMaxStep(alone);
    return step < SmallestMaxStep(empty) ? Quoted(FormatNumber(step)) : "null";
}

std::string PartJson(const PartType& type) {
    std::ostringstream out;
    out << "{\"code\": " << type.code << ", \"name\": " << Quoted(type.name)
        << ", \"generatesCode\": " << (FindBlockTemplate(type.code) ? "true" : "false");
    // A sample part is created because the class, parameter names and default values are read from
    // an instance, not from the type entry.
    const auto part = CreatePart(type.code);
    // Parts that are not blocks get neither "blockClass" nor "step", so readers of the JSON must
    // treat both as optional.
    if (const Block* block = AsBlock(part.get())) {
        out << ", \"blockClass\": " << static_cast<int>(block->blockClass) << ", \"step\": " << StepOf(type.code);
    }
    out << ", \"params\": [";
    // Without a ParamBlock the list stays empty, but "params" is still written.
    if (const auto* block = dynamic_cast<const ParamBlock*>(part.get())) {
        for (int i = 0; i < block->paramCount; ++i) {
            out << (i ? ", " : "") << "{\"caption\": " << Quoted(block->GetParamName(i))
                << ", \"default\": " << Quoted(FormatNumber(block->params[static_cast<std::size_t>(i)])) << "}";
        }
    }
    out << "]}";
    return out.str();
}

// The palette button's picture of `type` as "<folder>/<code>.png".
bool SavePicture(TypeCode type, const std::string& folder) {
    const std::string file = folder + "/" + std::to_string(type) + ".png";
    const QPixmap picture = PaletteIcon(type).pixmap(QSize(41, 41));
    // The PNG is encoded in memory first, so WriteOutputFile is reached only once the encoding has
    // succeeded.
    QByteArray png;
    QBuffer buffer(&png);
    if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG") &&
        WriteOutputFile(file, std::string(png.constData(), static_cast<std::size_t>(png.size()))))
        return true;
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
}

}  // namespace
}  // namespace mivo

// Exits with 2 for a wrong argument count, 1 when a picture cannot be written and 0 on success.
int main(int argc, char** argv) {
    using namespace mivo;
    if (argc != 2) {
        std::fprintf(stderr, "usage: mivo-help-export PICTURE_FOLDER > parts.json\n");
        return 2;
    }
    // The platform is chosen while the application object is constructed, so this must come first.
    // The offscreen plugin lets pixmaps be drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Runs before the palette and the part types are walked, since the steps below create parts by
    // code.
    InstallBlockLibrary();
    const std::string folder = argv[1];

    std::cout << "{\"tabs\": [";
    bool first = true;
    for (const PaletteTab& tab : PaletteTabs()) {
        std::cout << (first ? "" : ", ") << "{\"caption\": " << Quoted(tab.caption) << ", \"types\": [";
        for (std::size_t i = 0; i < tab.types.size(); ++i) {
            std::cout << (i ? ", " : "") << tab.types[i];
            // Stopping here leaves the JSON on standard output incomplete, so callers must check
            // the exit code before using it.
            if (!SavePicture(tab.types[i], folder)) return 1;
        }
        std::cout << "]}";
        first = false;
    }
    std::cout << "],\n\"parts\": [";
    first = true;
    for (const PartType& type : PartTypes()) {
        std::cout << (first ? "\n" : ",\n") << PartJson(type);
        first = false;
    }
    std::cout << "],\n\"faults\": [";
    // Codes count from 1 through kLastErrorCode inclusive, so 0 gets no entry.
    for (int code = 1; code <= kLastErrorCode; ++code)
        std::cout << (code > 1 ? ",\n" : "\n") << "{\"code\": " << code
                  << ", \"message\": " << Quoted(ErrorMessage(code)) << "}";
    std::cout << "]}\n";
    return 0;
}
