#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// InfoGenesis's PMX export (layout 5) ZXPACPMX.<Setting 1>: records of nine fields carrying their own
// sale date, register, item number, price, quantity and value; rows keep the file's price.
NotFoundText ReadInfoGenesisExport(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
