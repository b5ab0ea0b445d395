#pragma once

#include "posimport/PosReaders.h"

// The program's own export formats: files named "vkpos", the link's file ID (`Setting 1`, wildcards
// allowed) and the format's extension, holding the date, register number, record type, record number,
// quantity, price and value of each sale. They carry every key, so their rows are matched on all of
// them and keep the file's price.
namespace vesk::posimport {

// vkpos<ID>.mdb, table "POS Export Data".
NotFoundText ReadVeskAccessExport(const ReaderInput& input, RowSink& sink);
// vkpos<ID>.dbf, columns DATE, POS_NUMBER, RECORD_TYP, RECORD_NUM, QUANTITY, PRICE, VALUE.
NotFoundText ReadVeskDbaseExport(const ReaderInput& input, RowSink& sink);
// vkpos<ID>.txt, records of seven comma-delimited fields in that order.
NotFoundText ReadVeskTextExport(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
