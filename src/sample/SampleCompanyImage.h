#pragma once

#include <QString>

namespace vesk::sample {

// Installs the sample company at `path`, a file that does not exist yet: the image the build made with
// the program's own posting (the sample company's content and its thirteen weeks of history), copied
// page by page with SQLite's backup. A failure leaves no file behind.
void installSampleCompany(const QString& path);

} // namespace vesk::sample
