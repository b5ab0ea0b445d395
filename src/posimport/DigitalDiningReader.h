#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// Digital Dining's sales export, the workbook ORCOST.XLS: the sales date in cell F7 (its last ten
// characters), and from row 34 to the sheet's last used row (no row is left unread) a sale on every row
// whose column A begins with a four-digit item number, with its quantity (E), price (F) and value (G);
// rows keep the file's price.
NotFoundText ReadDigitalDiningWorkbook(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
