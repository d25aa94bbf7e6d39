// The editor's cells as the print dialog asks for them: the visible part, all of them or the selection.
#pragma once

#include "widgets/print_dialog.h"

namespace mivo {

class TMDIChild;

class EditorPrintSource : public PrintSource {
public:
    explicit EditorPrintSource(TMDIChild& editor) : editor_(editor) {}

    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;

private:
    TMDIChild& editor_;
};

}  // namespace mivo
