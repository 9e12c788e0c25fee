#pragma once
// The report's style sheet, stats/report.css, as the build carries it.
#include "assets/embedded_file.h"

namespace stats {

// As it is only.
extern const assets::EmbeddedFile REPORT_STYLE;

}  // namespace stats
