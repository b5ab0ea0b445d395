#pragma once

#include "posimport/PosReaders.h"

// The readers of point-of-sale systems that leave dBASE tables behind.
namespace vesk::posimport {

// Panasonic 7500 polling files: the files `Setting 1` names (wildcards allowed), every row dated
// `Setting 2`, record type "PLU"; matched rows take the item's selling price.
NotFoundText ReadPanasonicPolling(const ReaderInput& input, RowSink& sink);
// Aloha: a yyyymmdd subfolder per business day from `Setting 1` to `Setting 2`, each with its
// gnditem.dbf, whose item records are summed per register, item and record kind (per item and kind
// when the terminals are consolidated).
NotFoundText ReadAlohaFolders(const ReaderInput& input, RowSink& sink);
// POSitouch ITMSALES.DBF: the store as the register, cost centre, shift and inventory number as the
// record number; matched rows take the item's selling price.
NotFoundText ReadPOSitouchSales(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
