#pragma once

#include "posimport/PosReaders.h"

// The readers of text files whose fields stand in fixed columns, read a line at a time.
namespace vesk::posimport {

// The universal link file UnivFile.<Setting 1>: every line a sale with its date, register, record type
// and number, quantity and value; matched rows take the item's selling price.
NotFoundText ReadKorvaneUniversalFile(const ReaderInput& input, RowSink& sink);
// The Sable detail file sabledet.<Setting 1>: only its 55-character lines that begin with a number.
NotFoundText ReadSableDetail(const ReaderInput& input, RowSink& sink);
// Custom files named by their day and register (yymmdd and one or two digits, ".PRN"), whose lines
// carry a record number, a record type ending in a price indicator, a quantity and two amounts.
NotFoundText ReadPRNCustomFile(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
