// Pictures of the views for a person to look at.
#pragma once

#include <QString>

namespace mivo::testing {

// The setup dialog, a transient window after one page and after a second in per-curve scales, the
// print dialog and the about box.
void SaveScreenshots(const QString& folder);

}  // namespace mivo::testing
