// Helpers of the view widget tests.
#include "views_test_support.h"

#include "model/canvas.h"
#include "model/schema.h"
#include "shell/mdi_child.h"
#include "support/schema_drawing.h"

#include <QFile>

#include <zlib.h>

#include <cmath>

namespace mivo::testing {

// Gives view tests a schema with a known answer and a way to read what was printed.
// DrawFirstOrderLoop() fills an editor's schema and FirstOrderLoopResponse() is the exact curve to
// compare its point A with. PdfContent() walks a PDF's streams and passes each to Inflate(),
// joining the results into one text.
void DrawFirstOrderLoop(TMDIChild& editor, bool withBAndC) {
    Schema& schema = editor.schema();
    Draw(schema,
         "0 lR 2 lR 10 lB\n"
         ". . rT rL rL tL");
    MarkPoint(schema, 0, 5, 0);
    schema.viewPoints[0].colour = Rgb(255, 0, 0);
    if (withBAndC) {
        MarkPoint(schema, 1, 3, 0);
        MarkPoint(schema, 2, 1, 0);
        schema.viewPoints[1].colour = Rgb(0, 128, 0);
        schema.viewPoints[2].colour = Rgb(0, 0, 255);
    }
    schema.step = 0.01;
    schema.autoStep = 0;
}

// Closing unit feedback round 1/(s+1) gives 1/(s+2): the curve settles at 1/2 with time constant
// 1/2. At t = 0.5 it is 0.5 (1 - 1/e), about 0.316.
double FirstOrderLoopResponse(double t) { return 0.5 * (1 - std::exp(-2 * t)); }

namespace {
// An empty result means the data is not a complete zlib stream; PdfContent() then keeps the raw
// bytes.
QByteArray Inflate(const QByteArray& data) {
    QByteArray out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    char buffer[65536];
    int status = Z_OK;
    // Each pass drains up to 64 KB of output. Cut-off input ends the loop too, since inflate()
    // reports an error once it can make no progress.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}
}  // namespace

QByteArray PdfContent(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = file.readAll();
    QByteArray content;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at)) {
        qsizetype begin = at + 6;
        if (pdf.mid(begin, 2) == "\r\n") begin += 2;
        else if (pdf.mid(begin, 1) == "\n") begin += 1;
        else {
            at = begin;  // "endstream"
            continue;
        }
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        // The line end before "endstream" stays in the data; inflate() stops at the end of its own
        // stream and ignores it.
        const QByteArray data = pdf.mid(begin, end - begin);
        const QByteArray inflated = Inflate(data);
        content += inflated.isEmpty() ? data : inflated;
        content += '\n';
        // Skips the whole word, or the "stream" inside "endstream" would be found next and taken
        // for an opening one.
        at = end + 9;
    }
    return content;
}

}  // namespace mivo::testing
